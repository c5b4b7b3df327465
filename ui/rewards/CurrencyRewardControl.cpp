/*
 * Shows a reward's icon and amounts and scales the reward holder and the ad button in and out. The
 * setters for the currency, reward and multiplier redraw at once, and Start draws whatever the
 * designer's data holds. Show and Hide are gated by one visibility flag, and both begin by killing
 * the tweens tagged with this control, so a newer call replaces whatever the older one left
 * running. The button's endless pulse carries the same tag and ends the same way.
 */
#include "ui/rewards/CurrencyRewardControl.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::ui {

namespace {

// Used for growing and shrinking alike, depending on the target scale. The tag makes the tween
// reachable by the kills in Show, Hide and OnDestroy, and SetUpdate(true) keeps it running while
// the game's time scale is 0.
Tween Grow(Transform& transform, float to, float duration, float delay, Ease ease, const void* tag) {
    return DOScale(transform, to, duration).SetEase(ease).SetDelay(delay).SetId(TweenId(tag)).SetUpdate(true);
}

}  // namespace

// Only stores the references. The new views are filled by Start or by the next setter call.
void CurrencyRewardControl::SetViews(CanvasGroup* root, RectTransform* holder, Image* icon, wf::Text* value,
                                     wf::Text* multiplier, wf::Text* multiplied,
                                     RewardedVideoButtonModule* button) {
    _rootGroup.Reset(root);
    _rewardHolder.Reset(holder);
    _rewardIcon1.Reset(icon);
    _rewardValueText.Reset(value);
    _multiplierText.Reset(multiplier);
    _multipliedRewardText.Reset(multiplied);
    _button.Reset(button);
}

// The control keeps ownership of the result, so a caller should not hold the pointer across a
// SetCurrency call. Setting a null currency brings the designer's definition back.
const app::ICurrency* CurrencyRewardControl::Currency() const {
    return _currency ? _currency.get() : &_currencyDefinition;
}

void CurrencyRewardControl::SetCurrency(std::shared_ptr<const app::ICurrency> currency) {
    _currency = std::move(currency);
    UpdateIcons();
}

void CurrencyRewardControl::SetReward(int reward) {
    _reward = reward;
    UpdateTexts();
}

void CurrencyRewardControl::SetRewardMultiplier(int multiplier) {
    _rewardMultiplier = multiplier;
    UpdateTexts();
}

void CurrencyRewardControl::Start() {
    UpdateIcons();
    UpdateTexts();
}

void CurrencyRewardControl::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

void CurrencyRewardControl::UpdateIcons() {
    const app::ICurrency* currency = Currency();
    // A currency without an icon name gives a null sprite, which is still assigned, so the icon of
    // the previous currency does not stay behind.
    std::shared_ptr<Sprite> sprite =
        currency && !currency->Icon().empty() ? Sprite::Named(currency->Icon()) : nullptr;
    for (Image* image : {_rewardIcon1.Get(), _rewardIcon2.Get(), _rewardIcon2Outline.Get()}) {
        if (!image) continue;
        image->SetSprite(sprite);
        image->SetType(Image::Type::Simple);
        image->SetPreserveAspect(true);
    }
}

void CurrencyRewardControl::UpdateTexts() {
    if (wf::Text* text = _rewardValueText.Get()) text->SetText(std::to_string(_reward));
    if (wf::Text* text = _multiplierText.Get()) text->SetText("X" + std::to_string(_rewardMultiplier));
    // Widened before multiplying, because the product can exceed an int: 1,000,000,000 times 3 is
    // 3,000,000,000, above the limit of 2,147,483,647.
    if (wf::Text* text = _multipliedRewardText.Get())
        text->SetText(std::to_string(static_cast<long long>(_reward) * _rewardMultiplier));
}

void CurrencyRewardControl::Pulse() {
    // This tween has no end of its own, so the tag is what allows it to be stopped.
    if (RewardedVideoButtonModule* button = _button.Get())
        TweenPresetExtensions::DOBounceInfinite(button->GetTransform(), 0.03f, 0.18f).SetId(TweenId(this));
}

void CurrencyRewardControl::Show(bool animate, float duration, float delay) {
    if (_isVisible) return;
    _isVisible = true;
    // Stops a Hide that is still shrinking, whose completion would otherwise deactivate the object
    // just shown.
    Tweening::Kill(TweenId(this));
    GetGameObject().SetActive(true);
    RectTransform* holder = _rewardHolder.Get();
    RewardedVideoButtonModule* button = _button.Get();
    if (!animate) {
        // The scales are set outright because an earlier animated Hide may have left them at 0 or
        // part way.
        if (holder) holder->GetTransform().SetLocalScale(Vector3(1, 1, 1));
        if (button) button->GetTransform().SetLocalScale(Vector3(1, 1, 1));
        Pulse();
        return;
    }
    if (holder) {
        holder->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        Grow(holder->GetTransform(), 1, duration, delay, Ease::OutBack, this);
    }
    if (button) {
        button->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        Ref<CurrencyRewardControl> self(this);
        // The pulse waits for the growth to end, so the two do not animate the button together.
        // With the default times the holder is done at 0.3 s, and the button at 0.4 s.
        Grow(button->GetTransform(), 1, duration, delay + 0.1f, Ease::OutBack, this).OnComplete([self] {
            if (self) self->Pulse();
        });
    } else {
        Pulse();
    }
}

void CurrencyRewardControl::Hide(bool animate, float duration, float delay) {
    if (!_isVisible) return;
    _isVisible = false;
    // Ends the pulse and any growth still running, which would work against the shrinking.
    Tweening::Kill(TweenId(this));
    if (!animate) {
        GetGameObject().SetActive(false);
        return;
    }
    if (RectTransform* holder = _rewardHolder.Get())
        Grow(holder->GetTransform(), 0, duration, delay, Ease::InBack, this);
    Ref<CurrencyRewardControl> self(this);
    auto deactivate = [self] {
        if (self) self->GetGameObject().SetActive(false);
    };
    // The button starts 0.1 s after the holder and so finishes last, which is why its completion
    // is the one that deactivates the object.
    if (RewardedVideoButtonModule* button = _button.Get())
        Grow(button->GetTransform(), 0, duration, delay + 0.1f, Ease::InBack, this).OnComplete(deactivate);
    else
        deactivate();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::CurrencyRewardControl, "CurrencyRewardControl");
