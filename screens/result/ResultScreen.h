#pragma once
// The result of a level: a currency reward the player may multiply by watching a rewarded video and,
// optionally, a gift bar that unlocks a gift once full (at once, or for a second video). Leaving credits
// the reward ("result_x3") once, may ask for an app review or show an interstitial, and answers what was
// credited and whether the gift was unlocked; the screen does not grant the gift. Main thread; tweens on
// real time with the screen as id.

#include <string>
#include <string_view>

#include "caves/LootLogger.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "storage/save/ResourceStorageContainer.h"
#include "ui/buttons/NimboButton.h"
#include "ui/buttons/RewardedVideoButtonModule.h"
#include "ui/gifts/BaseGiftController.h"
#include "ui/gifts/GiftBoxController.h"
#include "ui/gifts/GiftItemController.h"
#include "ui/gifts/GiftUtils.h"
#include "ui/hud/Announcer.h"
#include "ui/rewards/CurrencyRewardControl.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct ResultScreenInput {
    storage::Currency Currency = storage::Currency::Money;
    std::string RewardText;
    int Reward = 0;
    int RewardMultiplier = 3;
    bool AllowToShowRateApp = true;
    bool ShowInterstitial = true;
    bool ShowGiftProgress = false;
    ui::GiftViewType GiftViewType = ui::GiftViewType::GiftItem;
    ui::GiftType GiftType = ui::GiftType::TempGift1;
    float GiftProgress = 0;
    float GiftProgressDiff = 0;
    bool GiftForRewardedVideo = false;
};

struct ResultScreenOutput {
    int Reward = 0;
    bool IsGiftUnlocked = false;
};

class ResultScreen : public ui::UIScreen<ResultScreen, ResultScreenInput, ResultScreenOutput> {
public:
    static constexpr std::string_view kTypeName = "Rewards.ResultScreen";
    static constexpr float CloseButtonDelay = 3.0f;
    static constexpr float Duration = 0.5f;
    static constexpr const char* CurrencyPlacement = "result_x3";
    // Elements pop in with an overshoot and the shade eases in; leaving runs the same curves backwards.
    static constexpr Ease ShowEase = Ease::OutBack;
    static constexpr Ease FadeInEase = Ease::OutQuad;
    static constexpr Ease HideEase = Ease::InBack;
    static constexpr Ease FadeOutEase = Ease::InQuad;
    static constexpr const char* kRewardAdsPlacement = "ad_rewarded_result_xmoney";
    static constexpr const char* kGiftAdsPlacement = "ad_rewarded_result_gift";
    static constexpr const char* kInterstitialPlacement = "ad_interstitial_result";

    // The gift view of the type; the not-implemented error for any other value.
    ui::BaseGiftController* GetGiftController(ui::GiftViewType giftViewType) const;

    void OnCloseButtonClicked();
    void OnAdImpressionCompleted(const services::IAdsImpressionResult& result);
    void OnGiftAdImpressionCompleted(const services::IAdsImpressionResult& result);
    // The first close wins.
    void Close(Result result) override;

    const ResultScreenInput& Input() const { return _params; }
    const ResultScreenOutput& Output() const { return _result; }
    bool IsNextButtonShown() const { return Shown(_nextButton.Get()); }
    bool IsCloseButtonShown() const { return Shown(_closeButton.Get()); }
    bool IsCloseButtonInteractable() const { return _closeButton && _closeButton->Interactable(); }
    bool IsGiftOfferShown() const;
    bool IsRewardControlShown() const {
        return _currencyRewardControl && _currencyRewardControl->IsVisible();
    }
    bool IsRootInteractable() const { return !_rootGroup || _rootGroup->Interactable(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static bool Shown(const ui::NimboButton* button) { return button && button->gameObject()->ActiveSelf(); }
    void AnimateIn();
    void ShowGiftProgress(float delay);
    void ShowAnnouncer(float delay);
    void ShowGiftOffer(float delay);
    void SetGiftOfferResult(bool isUnlocked, float delay);
    void ShowCurrencyRewardControl(float delay);
    void ShowCloseButton();
    void GiveReward(int value);
    void InternalClose(Result result, float delay);
    void KillTweens();
    void DoShow(Transform& transform, float duration, float delay);
    void DoHide(Transform& transform, float duration, float delay);
    void SetRootInteractable(bool value);
    void SetGiftVideoShown(bool shown);

    Ref<CanvasGroup> _rootGroup;
    Ref<CanvasGroup> _shade;
    Ref<Text> _caption;
    Ref<Text> _giftPercent;
    Ref<ui::GiftItemController> _giftViewController;
    Ref<ui::GiftBoxController> _giftBoxController;
    Ref<ui::Announcer> _announcer;
    Ref<ui::CurrencyRewardControl> _currencyRewardControl;
    Ref<ui::RewardedVideoButtonModule> _giftRewardedVideoButton;
    Ref<ui::NimboButton> _nextButton;
    Ref<ui::NimboButton> _closeButton;

    ResultScreenInput _params;
    ResultScreenOutput _result;
    Ref<ui::BaseGiftController> _giftController;
    bool _closing = false;
    bool _leaving = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _nextClick = 0;
    SubscriptionId _rewardWatched = 0;
    SubscriptionId _giftWatched = 0;

public:
    WF_SERIALIZABLE_DERIVED(ResultScreen, ui::UIScreenBase, WF_FIELD(_rootGroup), WF_FIELD(_shade),
                            WF_FIELD(_caption), WF_FIELD(_giftPercent), WF_FIELD(_giftViewController),
                            WF_FIELD(_giftBoxController), WF_FIELD(_announcer),
                            WF_FIELD(_currencyRewardControl), WF_FIELD(_giftRewardedVideoButton),
                            WF_FIELD(_nextButton), WF_FIELD(_closeButton))
};

}  // namespace wf::screens

namespace wf::screens {

// The end of an arena as its loot log shows it: the loot screen, then the result screen offering the
// arena's coins once more as the completion reward (multiplied for a video); `closed` runs once the
// result screen closed.
class ArenaResultLootScreen : public caves::ILootScreen {
public:
    void Show(const caves::LootScreenParameters& parameters, std::function<void()> closed) override;
    // The completion reward of the loot: its Money.
    static int CompletionReward(const caves::LootScreenParameters& parameters);
};

}  // namespace wf::screens
