#include "progression/tradeport/GemsMineLootScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::progression {

namespace {

constexpr float kIconSize = 154;
constexpr float kStartIconSize = 67;

void SetIconSize(Image& icon, float size) {
    if (RectTransform* rect = icon.GetComponent<RectTransform>()) {
        rect->SetAnchorMin(Vector2(0.5f, 0.5f));
        rect->SetAnchorMax(Vector2(0.5f, 0.5f));
        rect->SetSizeDelta(Vector2(size, size));
    }
}

}  // namespace

void GemsMineLootScreen::Awake() {
    UIScreen::Awake();
    if (_touchBlocker) _tap = _touchBlocker->onClick.Connect([this] { SkipPreview(); });
}

void GemsMineLootScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _screenParameters = std::move(parameters);
    InitializeRewardElements();
    EnableInteraction(false);
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_tapToContinue) {
        _tapToContinueAlpha = _tapToContinue->GetColor().a;
        _tapToContinue->SetAlpha(0);
    }
    ShowElements();
}

void GemsMineLootScreen::InitializeRewardElements() {
    for (const Ref<economy::LootResourceIndicator>& card : _items)
        if (card) Object::Destroy(card->gameObject());
    _items.clear();
    _resourceIndicators.clear();
    _floatingIcons.clear();
    economy::LootResourceIndicator* source = _resourceCardSource.Get();
    if (!_screenParameters.IsRewardsEnabled || !source) return;
    source->gameObject()->SetActive(false);
    for (const auto& [type, count] : _screenParameters.Resources) {
        if (count < 1) continue;
        economy::LootResourceIndicator* card =
            Instantiate(source, _grid ? _grid.Get() : source->GetTransform().Parent());
        card->gameObject()->SetActive(true);
        card->Init(type, 0);
        if (Image* icon = card->Icon()) icon->SetEnabled(false);
        _items.emplace_back(card);
        _resourceIndicators[type].Reset(card);
        _floatingIcons[type];
    }
    const Vector3 start(_screenParameters.MineIconPosition.x, _screenParameters.MineIconPosition.y, 0);
    for (const auto& [type, card] : _resourceIndicators) {
        Image* icon = card ? card->Icon() : nullptr;
        if (!icon) continue;
        const int count = _screenParameters.Resources[type];
        for (int i = 0; i < count; ++i) {
            Image* flying = Instantiate(icon, _root ? _root.Get() : &GetTransform());
            flying->gameObject()->SetActive(true);
            flying->SetEnabled(true);
            SetIconSize(*flying, kIconSize);
            flying->GetTransform().SetLocalScale(Vector3::one);
            flying->GetTransform().SetPosition(start);
            _floatingIcons[type].emplace_back(flying);
        }
    }
}

int GemsMineLootScreen::FlyingIcons() const {
    int count = 0;
    for (const auto& [type, icons] : _floatingIcons) count += static_cast<int>(icons.size());
    return count;
}

void GemsMineLootScreen::ShowElements() {
    float delay = 0.2f;
    for (const auto& [type, icons] : _floatingIcons) {
        Ref<economy::LootResourceIndicator> card = _resourceIndicators[type];
        for (const Ref<Image>& icon : icons) {
            if (!icon || !card) continue;
            SetIconSize(*icon, kStartIconSize);
            Ref<Image> kept = icon;
            if (RectTransform* rect = icon->GetComponent<RectTransform>()) {
                Ref<RectTransform> sized(rect);
                Tweening::To([sized] { return sized ? sized->SizeDelta().x : kIconSize; },
                             [sized](float size) {
                                 if (sized) sized->SetSizeDelta(Vector2(size, size));
                             },
                             kIconSize, 0.25f)
                    .SetDelay(delay)
                    .SetId(TweenId(icon.Get()))
                    .OnComplete([kept] {
                        if (kept) SetIconSize(*kept, kIconSize);
                    });
            }
            // The flight is the icon's too: a closing that completes the icon's tweens lands it first.
            DOMove(icon->GetTransform(), card->GetTransform().Position(), kFlightTime)
                .SetDelay(delay)
                .SetId(TweenId(icon.Get()))
                .OnComplete([kept, card] {
                    if (!kept || !card) return;
                    kept->GetTransform().SetPosition(card->GetTransform().Position());
                    card->SetCounterValue(card->Count() + 1);
                });
            delay += kIconStep;
        }
    }
    if (_canvasGroup)
        ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1.0f, 0.4f)
            .SetDelay(0.6f)
            .SetUpdate(true)
            .SetId(TweenId(this));
    ShowRewardsElements();
}

void GemsMineLootScreen::ShowRewardsElements() {
    if (_grid) _grid->gameObject()->SetActive(true);
    float delay = 0;
    for (const Ref<economy::LootResourceIndicator>& card : _items) {
        if (!card) continue;
        delay += 0.1f;
        ui::TweenPresetExtensions::DOBounce(card->GetTransform(), 0, 1.1f, 0.4f, 0.5f, delay)
            .SetUpdate(true)
            .SetId(TweenId(this));
    }
    if (_tapToContinue)
        ui::TweenPresetExtensions::DOFade(*_tapToContinue, _tapToContinueAlpha, 0.4f)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetId(TweenId(this));
    Ref<GemsMineLootScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(delay)
        .AppendCallback([self] {
            if (!self) return;
            self->_isCompleted = true;
            self->EnableInteraction(true);
        })
        .SetUpdate(true)
        .SetId(TweenId(this));
}

void GemsMineLootScreen::EnableInteraction(bool enable) {
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void GemsMineLootScreen::SkipPreview() {
    if (_isCompleted) Close();
}

void GemsMineLootScreen::Close() {
    if (_closing) return;
    _closing = true;
    EnableInteraction(false);
    Sequence sequence = Tweening::CreateSequence();
    float delay = 0.1f;
    for (const auto& [type, icons] : _floatingIcons) {
        Ref<economy::LootResourceIndicator> card = _resourceIndicators[type];
        for (const Ref<Image>& icon : icons) {
            if (!icon) continue;
            Tweening::Complete(TweenId(icon.Get()));
            if (card) icon->GetTransform().SetPosition(card->GetTransform().Position());
            SetIconSize(*icon, kIconSize);
            const Vector3 target =
                _backpackPoint ? _backpackPoint->Position() : icon->GetTransform().Position();
            sequence.Insert(delay, DOMove(icon->GetTransform(), target, 0.4f).OnStart([card] {
                if (!card) return;
                card->SetCounterValue(card->Count() - 1);
                if (card->Count() < 1) card->gameObject()->SetActive(false);
            }));
            sequence.Insert(delay, ui::TweenPresetExtensions::DOFade(*icon, 0.0f, 0.5f));
        }
        delay += 0.05f;
    }
    Ref<GemsMineLootScreen> self(this);
    sequence.AppendInterval(0.01f).OnComplete([self] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(ui::NoValue{});
    });
    ClosingStarted();
}

void GemsMineLootScreen::OnDestroy() {
    _tap.Disconnect();
    Tweening::Kill(TweenId(this));
    for (const auto& [type, icons] : _floatingIcons)
        for (const Ref<Image>& icon : icons)
            if (icon) Tweening::Kill(TweenId(icon.Get()));
    UIScreen::OnDestroy();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::GemsMineLootScreen, "GemsMineLootScreen");
