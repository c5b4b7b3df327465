#pragma once
// The panel that offers to multiply a reward by watching a rewarded video: the reward's currency icon, the
// base amount, the multiplier ("X3") and the multiplied amount, with the ad button pulsing gently while
// shown. It starts counted as visible, so a screen hides it first before showing it.

#include <memory>

#include "app/core/CurrencyDefinition.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {

class CurrencyRewardControl : public Component, public INimboUi {
public:
    static constexpr int kDefaultMultiplier = 3;

    RewardedVideoButtonModule* Button() const { return _button.Get(); }
    wf::Text* RewardText() const { return _rewardText.Get(); }
    wf::Text* RewardValueText() const { return _rewardValueText.Get(); }
    wf::Text* MultiplierText() const { return _multiplierText.Get(); }
    wf::Text* MultipliedRewardText() const { return _multipliedRewardText.Get(); }

    // The currency set by code, else the designer's.
    const app::ICurrency* Currency() const;
    void SetCurrency(std::shared_ptr<const app::ICurrency> currency);
    int Reward() const { return _reward; }
    void SetReward(int reward);
    int RewardMultiplier() const { return _rewardMultiplier; }
    void SetRewardMultiplier(int multiplier);
    bool IsVisible() const { return _isVisible; }

    // Grows the holder, then the button 0.1 s later, on real time; the button pulses once grown. Nothing
    // when already visible.
    void Show(bool animate, float duration = 0.3f, float delay = 0);
    // Shrinks them the same way and deactivates the object after the button. Nothing when hidden.
    void Hide(bool animate, float duration = 0.3f, float delay = 0);

    float alpha() const override { return _rootGroup ? _rootGroup->Alpha() : 0.0f; }
    void SetAlpha(float value) override {
        if (_rootGroup) _rootGroup->SetAlpha(value);
    }
    Transform* transform() const override { return &GetTransform(); }

    // Designer data for a control built in code.
    void SetViews(CanvasGroup* root, RectTransform* holder, Image* icon, wf::Text* value,
                  wf::Text* multiplier, wf::Text* multiplied, RewardedVideoButtonModule* button);
    void SetCurrencyDefinition(app::CurrencyDefinition definition) {
        _currencyDefinition = std::move(definition);
    }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateIcons();
    void UpdateTexts();
    void Pulse();

    Ref<CanvasGroup> _rootGroup;
    Ref<RectTransform> _rewardHolder;
    Ref<Image> _rewardIcon1;
    Ref<Image> _rewardIcon2;
    Ref<Image> _rewardIcon2Outline;
    Ref<wf::Text> _rewardText;
    Ref<wf::Text> _rewardValueText;
    Ref<wf::Text> _multiplierText;
    Ref<wf::Text> _multipliedRewardText;
    Ref<RewardedVideoButtonModule> _button;
    app::CurrencyDefinition _currencyDefinition;
    int _rewardMultiplier = kDefaultMultiplier;
    std::shared_ptr<const app::ICurrency> _currency;
    int _reward = 0;
    bool _isVisible = true;

public:
    WF_SERIALIZABLE(CurrencyRewardControl, WF_FIELD(_rootGroup), WF_FIELD(_rewardHolder),
                    WF_FIELD(_rewardIcon1), WF_FIELD(_rewardIcon2), WF_FIELD(_rewardIcon2Outline),
                    WF_FIELD(_rewardText), WF_FIELD(_rewardValueText), WF_FIELD(_multiplierText),
                    WF_FIELD(_multipliedRewardText), WF_FIELD(_button), WF_FIELD(_currencyDefinition),
                    WF_FIELD(_rewardMultiplier))
};

}  // namespace wf::ui
