/*
 * Turns a set of options into tweened icons: an icon comes from a pool, bursts to a random point,
 * waits its turn, flies to the target and goes back to the pool in Arrive. The icons of one call
 * share a Flight, kept alive by the tween callbacks after Show has returned; its counts tell which
 * arrival is the last, and that one lowers the counter. The currency pools are static and outlive
 * a single effect. Options have to be complete before Show, and SetCurrency belongs before
 * SetCurrencyAmount, because the count is derived once and then kept.
 */
#include "ui/rewards/FlyingCurrencyFx.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/HudManager.h"

namespace wf::ui {

namespace {

// The image belongs to its new scene object, which stays until the pool's Return destroys it. A
// null sprite is skipped and the image is still made.
Image* NewImage(Transform& parent, const char* name, std::shared_ptr<Sprite> sprite) {
    GameObject* go = GameObject::Create(name, &parent);
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    if (sprite) image->SetSprite(std::move(sprite));
    return image;
}

// What the icons of one effect share: how many started, how many arrived, whether the source gave out.
struct Flight {
    FlyingCurrencyFx::ShowOptions options;
    std::shared_ptr<FlyingCurrencyFx::IParticlesPool> pool;
    int started = 0;
    int arrived = 0;
    bool gaveOut = false;
    // Set once this flight has lifted the counter, so that a flight that did not lift it does not
    // lower it either.
    bool raised = false;
};

void LowerCounter(Flight& flight) {
    if (!flight.raised) return;
    // Cleared first, so a second call does nothing, even when the counter is gone by now.
    flight.raised = false;
    if (CurrencyControl* control = flight.options.GetCurrencyControl()) control->SetOnTop(false);
}

// Runs at the end of an icon's movement. The image may have been destroyed in the meantime; the
// arrival is counted all the same, otherwise the last one would not be recognised and the counter
// would stay lifted.
void Arrive(const std::shared_ptr<Flight>& flight, Ref<Image> image) {
    if (Image* icon = image.Get()) {
        // The fade is still running at this moment and shares the image's id, so it is stopped
        // before the image is given back.
        Tweening::Kill(TweenId(icon));
        flight->pool->Return(icon);
    }
    if (flight->options.FlyEndRepeatFx) flight->options.FlyEndRepeatFx();
    ++flight->arrived;
    // With 6 icons wanted and a source that gave out after 2, the second arrival is the last; with
    // a full flight it is the sixth.
    const bool last = flight->gaveOut ? flight->arrived == flight->started
                                      : flight->arrived == flight->options.ParticlesCount;
    if (!last) return;
    LowerCounter(*flight);
    // A source that gave out already called back when it did.
    if (!flight->gaveOut && flight->options.Callback) flight->options.Callback();
}

}  // namespace

void FlyingCurrencyFx::IParticlesPool::Return(Image* image) {
    if (image && image->gameObject()) Object::Destroy(image->gameObject());
}

Image* FlyingCurrencyFx::CurrencyDefinitionParticlesPool::Get(Transform& parent) {
    std::shared_ptr<Sprite> sprite;
    // Looked up again at each Get, so a pool kept from an earlier scene uses the HUD that is there
    // now.
    if (HudManager::HasInstance() || FindObjectOfType<HudManager>()) {
        try {
            sprite = Sprite::Named(
                HudManager::Instance().GetCurrencyDefinition(static_cast<int>(_currency)).Icon());
        } catch (const std::exception&) {
            // A HUD without this currency: the icon flies without a sprite.
        }
    }
    return NewImage(parent, "CurrencyParticle", std::move(sprite));
}

Image* FlyingCurrencyFx::CustomImageParticlesPool::Get(Transform& parent) {
    // A failed load leaves the template empty, so the next Get tries again; a successful one is
    // reused.
    if (!_template) {
        std::optional<TextAsset> asset = Resources::Load(_resourcesPath);
        if (asset) {
            try {
                _template = Template::Parse(asset->text, _resourcesPath);
            } catch (const std::exception& error) {
                Debug::LogError("The template '" + _resourcesPath + "' cannot be read: " + error.what());
            }
        }
    }
    if (!_template) {
        Debug::LogError("Failed to laod resource at path '" + _resourcesPath + "'");
        return nullptr;
    }
    GameObject* copy = Instantiate(*_template, &parent);
    if (Image* image = copy ? copy->GetComponent<Image>() : nullptr) return image;
    // A template without an Image on its root object is of no use here; its copy is removed so
    // that it does not stay under the parent.
    if (copy) Object::Destroy(copy);
    Debug::LogError("Failed to laod resource at path '" + _resourcesPath + "'");
    return nullptr;
}

Image* FlyingCurrencyFx::CustomSpriteParticlesPool::Get(Transform& parent) {
    return NewImage(parent, "CustomParticle", _sprite);
}

void FlyingCurrencyFx::ShowOptions::SetCurrency(storage::Currency currency) {
    _currency = currency;
    _currencyControl.Reset();
    if (HudManager::HasInstance() || FindObjectOfType<HudManager>()) {
        try {
            _currencyControl.Reset(HudManager::Instance().GetCurrencyControl(static_cast<int>(currency)));
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    if (CurrencyControl* control = _currencyControl.Get()) {
        if (!Parent)
            if (wf::RectTransform* rect = control->RectTransform()) Parent.Reset(&rect->GetTransform());
        // The position is read now, not during the flight: a counter that moves later is not
        // followed.
        if (!_targetPosition)
            if (wf::Image* icon = control->Image()) _targetPosition = icon->GetTransform().Position();
    }
    UpdateParticlesCount();
}

void FlyingCurrencyFx::ShowOptions::SetCurrencyAmount(int amount) {
    _currencyAmount = amount;
    UpdateParticlesCount();
}

void FlyingCurrencyFx::ShowOptions::UpdateParticlesCount() {
    // An amount of 0 gives a count of 0, which still reads as unset, so SetCurrency can come
    // first. The other way round, an amount of 200 is counted as Money, the default: 200 / 100 =
    // 2, raised to 15, and a later Ticket no longer makes it 20.
    if (ParticlesCount > 0) return;
    ParticlesCount = GetParticlesCountFor(_currencyAmount, _currency);
}

bool FlyingCurrencyFx::ShowOptions::Validate() const {
    return Parent && _targetPosition.has_value() && ParticlesCount > 0;
}

int FlyingCurrencyFx::GetParticlesCountFor(int value, storage::Currency currency) {
    // Negative amounts pass through too, and Validate then refuses the count.
    if (value < 15) return value;
    const int divisor = currency == storage::Currency::Money ? 100 : 10;
    // Integer division, then the limits: 1999 Money gives 19, 1000 gives 10 and so 15, 5000 gives
    // 50 and so 30.
    return std::clamp(value / divisor, 15, 30);
}

std::map<storage::Currency, std::shared_ptr<FlyingCurrencyFx::IParticlesPool>>&
FlyingCurrencyFx::ParticlesPools() {
    static std::map<storage::Currency, std::shared_ptr<IParticlesPool>> pools;
    return pools;
}

void FlyingCurrencyFx::ResetForTests() {
    ParticlesPools().clear();
}

void FlyingCurrencyFx::Show(ShowOptions options) {
    if (!options.Validate()) {
        if (options.Callback) options.Callback();
        return;
    }
    // A reference into the map, so the pool made on the next line is stored for later effects of
    // this currency.
    std::shared_ptr<IParticlesPool>& pool = ParticlesPools()[options.Currency()];
    if (!pool) pool = std::make_shared<CurrencyDefinitionParticlesPool>(options.Currency());
    Show(std::move(options), pool);
}

void FlyingCurrencyFx::Show(ShowOptions options, std::shared_ptr<IParticlesPool> pool) {
    if (options.ParticlesCount <= 0 || !pool) return;
    auto flight = std::make_shared<Flight>();
    flight->options = std::move(options);
    flight->pool = std::move(pool);
    // The parameter has been moved from; from here on the options are read through the flight.
    const ShowOptions& o = flight->options;
    const Vector3 target = o.TargetPosition().value_or(Vector3(0, 0, 0));

    for (int i = 0; i < o.ParticlesCount; ++i) {
        // The icons are created and burst together; the stagger is spent waiting at the burst
        // point. Icon 9 waits 0.27 s there and arrives after 0.2 + 0.27 + 0.7 = 1.17 s.
        const float s = kStagger * static_cast<float>(i);
        // Asked again for each icon: a parent that is gone is treated like a source that gave out.
        Transform* parent = o.Parent.Get();
        Image* image = parent ? flight->pool->Get(*parent) : nullptr;
        if (!image) {
            // Set before the callback and the return: the icons already in the air now finish
            // against the number started, and the last of them does not call back again.
            flight->gaveOut = true;
            if (o.Callback) o.Callback();
            // Nothing in the air: nothing will lower the counter later.
            if (flight->started == 0) LowerCounter(*flight);
            return;
        }
        ++flight->started;
        // Done after an image was obtained, so a source that fails on the first icon leaves the
        // counter untouched.
        if (o.SetCurrencyControlOnTop)
            if (CurrencyControl* control = o.GetCurrencyControl()) {
                control->SetOnTop(true);
                flight->raised = true;
            }

        Transform& transform = image->GetTransform();
        transform.SetPosition(o.SourcePosition);
        image->SetColor(Color(1, 1, 1, 0));
        // A random direction and a distance of 30 to 150 give the burst point. With r = 100 and
        // theta = π/3 the offset is about (50, 87), and as it points right, arc is -1.
        const float r = Random::Range(30.0f, 150.0f);
        const float theta = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const Vector3 burst = o.SourcePosition + Vector3(r * std::cos(theta), r * std::sin(theta), 0);
        const float arc = r * std::cos(theta) > 0 ? -1.0f : 1.0f;
        const TweenId id(image);
        Ref<Image> ref(image);

        Sequence movement = Tweening::CreateSequence();
        // One id for the movement, the fade and the scaling lets Arrive stop them with a single
        // Kill.
        movement.SetId(id).SetUpdate(true);
        movement.Append(DOMove(transform, burst, kBurstTime).SetEase(Ease::OutExpo));
        // Placed before the stagger wait, so it runs 0.2 s after the start whatever the icon's
        // index.
        if (o.BurstEndRepeatFx)
            movement.AppendCallback([flight, i, burst] { flight->options.BurstEndRepeatFx(i, burst); });
        movement.AppendInterval(s);
        movement.Append(
            TweenPresetExtensions::DOFlyTo(transform, target, kFlyTime, arc).SetEase(Ease::InOutQuad));
        movement.AppendCallback([ref, flight, i] {
            // Icon 0 has no stagger and lands first; this runs before its own FlyEndRepeatFx.
            if (i == 0 && flight->options.FirstHitCallback) flight->options.FirstHitCallback();
            Arrive(flight, ref);
        });

        Sequence fade = Tweening::CreateSequence();
        fade.SetId(id).SetUpdate(true);
        fade.Append(Tweening::ToAlpha([ref] { return ref ? ref->GetColor() : Color(1, 1, 1, 0); },
                                      [ref](Color c) {
                                          if (ref) ref->SetColor(c);
                                      },
                                      1.0f, 0.1f));
        // The fade out starts at 0.1 + s + 0.75 = 0.85 + s and would end at 0.95 + s. The icon
        // lands at 0.9 + s, so it is taken away about half faded.
        fade.AppendInterval(s + 0.75f);
        fade.Append(Tweening::ToAlpha([ref] { return ref ? ref->GetColor() : Color(1, 1, 1, 0); },
                                      [ref](Color c) {
                                          if (ref) ref->SetColor(c);
                                      },
                                      0.0f, 0.1f));

        const float k = Random::Range(o.StartingScaleMin, o.StartingScaleMax);
        // A scale within 0.01 of 1 is not worth a tween. Otherwise the icon keeps its size during
        // the burst and the wait, then grows to 1 exactly over the flight: s + 0.2 + 0.7 = 0.9 +
        // s.
        if (std::fabs(k - 1.0f) > 0.01f) {
            transform.SetLocalScale(Vector3(k, k, k));
            DOScale(transform, 1.0f, kFlyTime)
                .SetEase(Ease::InSine)
                .SetDelay(s + kBurstTime)
                .SetId(id)
                .SetUpdate(true);
        }
    }
}

}  // namespace wf::ui
