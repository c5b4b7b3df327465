/*
 * Shows short-lived popups: a rising number, a counter of collected resources and a resource icon.
 * Their Create methods take a product from a factory and initialize it, which sets the look,
 * places it and starts the animation. The two counters animate in a routine and the icon in a
 * tween sequence, and they give themselves back when it ends. Since products are reused,
 * Initialize has to reset whatever the last run changed.
 */
#include "economy/popups/ResourcePopups.h"

#include <cmath>
#include <stdexcept>

#include "app/lark/TextCase.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "services/localization/LocalizationService.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "ui/palette/Palette.h"

namespace wf::economy {

namespace {

// Having no location counts as not being in an arena.
bool IsArenaLevel() {
    session::Location* location = session::Location::Instance();
    return location && location->IsArena();
}

void SetAlpha(Text* text, float alpha) {
    if (text) text->SetAlpha(alpha);
}

}  // namespace

// ---- SimpleCounter ----

SimpleCounter* SimpleCounter::Create(int count, Vector3 position, Color colour) {
    // The arena flag is the template key, so the factory needs a template for both answers where
    // both kinds of level use it.
    SimpleCounter* counter = TakeProduct<SimpleCounterFactory>("SimpleCounter.Create", IsArenaLevel());
    if (counter) counter->Initialize(count, position, colour);
    return counter;
}

void SimpleCounter::Initialize(int count, Vector3 position, Color colour) {
    SetValue(count);
    _position = position;
    if (_text) _text->SetColor(colour);
    UpdatePosition();
    StartRoutine(ShowRoutine());
}

// Zero stands for a dodge and shows a word in capitals, or the bare key while localization is not
// ready. Other values show their sign: 5 becomes "+5", and -3 stays "-3" because to_string brings
// the minus. The value is kept even without a text.
void SimpleCounter::SetValue(int value) {
    _value = value;
    if (!_text) return;
    if (value == 0) {
        auto& localization = services::LocalizationService::Instance();
        const std::string dodge = localization.IsReady()
                                      ? localization.GetLocalizedString(std::string(kDodgeKey))
                                      : std::string(kDodgeKey);
        _text->SetText(lark::TextCase::ToUpper(dodge, CultureInfo::CurrentCulture()));
    } else {
        _text->SetText((value > 0 ? "+" : "") + std::to_string(value));
    }
}

// Places the counter's own transform; the rise moves the text inside it, so placing again does not
// undo the rise.
void SimpleCounter::UpdatePosition() {
    scene::Helpers::PlaceWorldToRectPoint(GetTransform(), _position, _placement);
}

Routine SimpleCounter::ShowRoutine() {
    if (_text) {
        _text->CrossFadeAlpha(0.0f, 0.0f, false);
        _text->CrossFadeAlpha(1.0f, 0.0f, false);
        // A reused counter's text still stands where its last rise ended.
        _text->GetTransform().SetLocalPosition(Vector3::zero);
    }
    co_await NextFrame{};
    if (_text) _text->CrossFadeAlpha(1.0f, kFadeTime, false);
    float t = 0.0f;
    // t adds up seconds, so the rise lasts one second at any frame rate. At t = 0.5 the text
    // stands at half of kRiseSpeed.
    while (t < 1.0f) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        if (_text) _text->GetTransform().SetLocalPosition(Vector3::up * (kRiseSpeed * t));
    }
    if (_text) _text->CrossFadeAlpha(0.0f, kFadeTime, false);
    // The delay equals the fade, so the counter goes when its text has faded out.
    DestroyWithDelay(kFadeTime);
}

void SimpleCounter::OnDisable() {
    if (!_text) return;
    Color colour = _text->GetColor();
    colour.a = 0.0f;
    _text->SetColor(colour);
}

// ---- CollectResourceCounter ----

CollectResourceCounter* CollectResourceCounter::Create(Transform& collector) {
    CollectResourceCounter* counter =
        TakeProduct<CollectResourceCounterFactory>("CollectResourceCounter.Create");
    if (counter) counter->Initialize(collector);
    return counter;
}

// The count is added after the plain Create, because Initialize sets the value to 0 and would wipe
// out anything added earlier.
CollectResourceCounter* CollectResourceCounter::Create(Transform& collector, int count) {
    CollectResourceCounter* counter = Create(collector);
    if (counter) counter->AddCount(count);
    return counter;
}

// Without a loaded palette the colour comes from a default-built one, so callers get a colour in
// either case.
Color CollectResourceCounter::TextBeige() {
    if (const ui::Palette* palette = ui::Palette::Instance()) return palette->TextBeige;
    return ui::Palette().TextBeige;
}

// The collector's position is read once and the counter does not follow it afterwards. Random
// shifts of up to 1 on each axis spread counters that start at the same collector.
void CollectResourceCounter::Initialize(Transform& collector) {
    _spawnPoint = collector.Position() +
                  Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (_text) {
        // The tint lies at random between white and the beige. Its alpha stays 0 until the routine
        // shows the text.
        Color tint = Color::Lerp(Color{1, 1, 1, 1}, TextBeige(), Random::Range(0.0f, 1.0f));
        tint.a = 0.0f;
        _text->SetColor(tint);
    }
    SetOutlineAlfa(0.0f);
    SetValue(0);
    UpdatePosition();
    StartRoutine(ShowRoutine());
}

// The number is kept in _value even when there is no text to show it.
void CollectResourceCounter::SetValue(int value) {
    _value = value;
    if (_amountText) _amountText->SetValue(value);
}

void CollectResourceCounter::SetOutlineAlfa(float alpha) {
    for (Color& colour : _outline) colour.a = alpha;
}

void CollectResourceCounter::UpdatePosition() {
    scene::Helpers::PlaceWorldToRectPoint(GetTransform(), _spawnPoint + Vector3::up * kHeightAboveSpawn, _placement);
}

Routine CollectResourceCounter::ShowRoutine() {
    SetAlpha(_text.Get(), 1.0f);
    SetOutlineAlfa(1.0f);
    float t = 0.0f;
    // The fade holds back until late: alpha is about 0.97 at t = 0.5, still 0.5 at t = 0.9 and 0
    // at t = 1. The end is tested after the step is drawn, so the last step is applied before the
    // counter is given back.
    while (true) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        // The exponential ease-in from 1 to 0.
        const float alpha = 1.0f - std::pow(2.0f, 10.0f * (t - 1.0f));
        if (_text) {
            _text->GetTransform().SetLocalPosition({0, kRiseSpeed * t, 0});
            SetAlpha(_text.Get(), alpha);
        }
        SetOutlineAlfa(alpha * kOutlineShare);
        if (t >= 1.0f) break;
    }
    Destroy();
}

// ---- ResourceIconPopup ----

ResourceIconPopup* ResourceIconPopup::Create(settings::ResourceType type, Vector3 position) {
    ResourceIconPopup* popup = TakeProduct<ResourceIconPopupFactory>("ResourceIconPopup.Create");
    if (popup) popup->Initialize(type, position);
    return popup;
}

// A type without an icon clears the sprite, so a reused popup does not show the icon of its last
// use.
void ResourceIconPopup::Initialize(settings::ResourceType type, Vector3 position) {
    if (_image) {
        auto gameSettings = settings::GameSettings::Instance();
        const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(type) : nullptr;
        _image->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
    }
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    auto sequence = Tweening::CreateSequence();
    // The id is what OnDisable finds the sequence by. The fade-in is joined to the move and runs
    // beside it, while the fade-out is appended and waits for both: with a move of 1 s and fades
    // of 0.3 s the popup lasts 1.3 s.
    sequence.SetId(this).Append(DOMoveY(transform, position.y + _distance, _moveTime));
    if (_image) {
        Image* image = _image.Get();
        auto fade = [image](float alpha, float time) {
            return Tweening::ToAlpha([image] { return image->GetColor(); },
                                     [image](Color c) { image->SetColor(c); }, alpha, time);
        };
        sequence.Join(fade(1.0f, _fadeTime)).Append(fade(0.0f, _fadeTime));
    } else {
        // Without an image the interval takes the place of the fade-out, so the popup still waits
        // that long after the move.
        sequence.AppendInterval(_fadeTime);
    }
    // The callback runs later, so it holds a reference it can test instead of relying on the popup
    // still being there.
    Ref<ResourceIconPopup> self(this);
    sequence.AppendCallback([self] {
        if (self) self->Destroy();
    });
}

void ResourceIconPopupFactory::ShowResourceIconPopup(settings::ResourceType type, Vector3 position) {
    ResourceIconPopup* popup = nullptr;
    // An exception from Create is logged and swallowed here, so a popup that cannot be made does
    // not stop the caller; a null product is passed over as well.
    try {
        popup = Create();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    if (popup) popup->Initialize(type, position);
}

// Stops the sequence when the popup is switched off early. Otherwise it would go on moving the
// popup, and its callback could give back a product already in use again.
void ResourceIconPopup::OnDisable() {
    Tweening::Kill(this);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::SimpleCounter, "SimpleCounter");

WF_COMPONENT(wf::economy::SimpleCounterFactory, "SimpleCounterFactory");

WF_COMPONENT(wf::economy::CollectResourceCounter, "CollectResourceCounter");

WF_COMPONENT(wf::economy::CollectResourceCounterFactory, "CollectResourceCounterFactory");

WF_COMPONENT(wf::economy::ResourceIconPopup, "ResourceIconPopup");

WF_COMPONENT(wf::economy::ResourceIconPopupFactory, "ResourceIconPopupFactory");

// SimpleCounterFactory has a key, the arena flag, so its TypedFactory is instantiated along with
// the FactoryBase beneath it.
template class wf::scene::FactoryBase<wf::economy::SimpleCounterFactory,
                                      wf::economy::SimpleCounterFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::SimpleCounterFactory,
                                       wf::economy::SimpleCounterFactory::Product,
                                       wf::economy::SimpleCounterFactory::Key>;
