/*
 * Shows a result as a chain of animated steps and pays out its currency. OnLoaded hides the parts
 * and AnimateIn starts either the announcer or the gift's progress; both lead to
 * ShowCurrencyRewardControl, with the gift's offer and opening in between when its progress is
 * full. The close button, the next button, the back button or a watched ad then goes through
 * GiveReward and InternalClose to Close, which plays the exit before the base class closes.
 * _leaving marks that a payout has begun and _closing that the exit runs; together they stop a
 * second payout and late callbacks. At the end, ArenaResultLootScreen puts the loot screen in
 * front of this one.
 */
#include "screens/result/ResultScreen.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "app/core/Exceptions.h"
#include "app/lark/EngineClassesExtensions.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/loot/LootScreen.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/review/AppReviewServiceHelper.h"
#include "session/hud/GameHudManager.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

using ui::TweenPresetExtensions::DOFade;

// Accepts null, so callers can pass the optional parts without checking them.
void SetShown(Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

// The handlers capture the raw screen, so their ids are kept for OnDestroy to remove them. Both
// buttons share one handler: what a click means depends on the step the screen is in, not on the
// button.
void ResultScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { OnCloseButtonClicked(); });
    if (_nextButton) _nextClick = _nextButton->AddOnClick([this] { OnCloseButtonClicked(); });
    if (ui::RewardedVideoButtonModule* video =
            _currencyRewardControl ? _currencyRewardControl->Button() : nullptr) {
        video->SetAdsPlacement(kRewardAdsPlacement);
        _rewardWatched = video->AdImpressionCompleted.Subscribe(
            [this](ui::RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                OnAdImpressionCompleted(result);
            });
    }
    if (_giftRewardedVideoButton) {
        _giftRewardedVideoButton->SetAdsPlacement(kGiftAdsPlacement);
        _giftWatched = _giftRewardedVideoButton->AdImpressionCompleted.Subscribe(
            [this](ui::RewardedVideoButtonModule&, const services::IAdsImpressionResult& result) {
                OnGiftAdImpressionCompleted(result);
            });
    }
}

// May return null when the chosen part is not set, and the callers check for it. OnLoaded asks
// even when no gift progress is shown, so a value outside the enum throws there in either case.
ui::BaseGiftController* ResultScreen::GetGiftController(ui::GiftViewType giftViewType) const {
    switch (giftViewType) {
        case ui::GiftViewType::GiftItem:
            return _giftViewController.Get();
        case ui::GiftViewType::GiftBox:
            return _giftBoxController.Get();
    }
    throw app::NotImplementedException(Format(CultureInfo::Invariant(), "Gift type '{0}' is not implemented.",
                                              static_cast<int>(giftViewType)));
}

// The parameters are stored first because the steps below and the whole later chain read them from
// _params.
void ResultScreen::OnLoaded(Parameters parameters) {
    _params = parameters;
    _result = {};
    if (_currencyRewardControl) {
        // Hidden without animation; ShowCurrencyRewardControl brings it in when its turn comes.
        _currencyRewardControl->Hide(false);
        if (session::GameHudManager* hud = session::GameHudManager::Instance())
            _currencyRewardControl->SetCurrencyDefinition(
                hud->GetCurrencyDefinition(static_cast<int>(_params.Currency)));
        _currencyRewardControl->SetReward(_params.Reward);
        // An empty text leaves the caption as it is.
        if (!_params.RewardText.empty())
            if (Text* caption = _currencyRewardControl->RewardText()) caption->SetText(_params.RewardText);
    }
    _giftController.Reset(GetGiftController(_params.GiftViewType));
    SetShown(_giftPercent.Get(), false);
    SetGiftVideoShown(false);
    SetShown(_giftController.Get(), false);
    if (_params.ShowGiftProgress && _giftController) {
        _giftController->SetGift(_params.GiftType);
        // Starts at the old progress; ShowGiftProgress later animates it to the old value plus
        // GiftProgressDiff.
        _giftController->SetProgress(_params.GiftProgress);
    }
    SetShown(_announcer.Get(), false);
    SetShown(_nextButton.Get(), false);
    SetShown(_closeButton.Get(), false);
    // Also holds back the device back button, which checks this flag, until a later step turns it
    // on.
    if (_closeButton) _closeButton->SetInteractable(false);
    UIScreen::OnLoaded(parameters);
    // Settles the layout before the entrance starts.
    if (auto* rect = GetGameObject().GetComponent<RectTransform>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    AnimateIn();
}

// The scale is set to zero at once, not in the sequence, so the part stays unseen during the
// delay. The screen's id on the sequence lets KillTweens stop it.
void ResultScreen::DoShow(Transform& transform, float duration, float delay) {
    transform.SetLocalScale({0, 0, 0});
    Sequence show = Tweening::CreateSequence();
    show.SetId(TweenId(this)).SetUpdate(true);
    show.AppendInterval(delay);
    show.Append(DOScale(transform, 1, duration).SetEase(ShowEase));
}

// Sets no starting scale, so a part caught halfway through its entrance shrinks from the size it
// has.
void ResultScreen::DoHide(Transform& transform, float duration, float delay) {
    Sequence hide = Tweening::CreateSequence();
    hide.SetId(TweenId(this)).SetUpdate(true);
    hide.AppendInterval(delay);
    hide.Append(DOScale(transform, 0, duration).SetEase(HideEase));
}

void ResultScreen::SetRootInteractable(bool value) {
    if (_rootGroup) _rootGroup->SetInteractable(value);
}

void ResultScreen::SetGiftVideoShown(bool shown) {
    if (_giftRewardedVideoButton) _giftRewardedVideoButton->GetGameObject().SetActive(shown);
}

// OnCloseButtonClicked and OnBackButtonPressed use this to tell a refusal of the gift from leaving
// the screen.
bool ResultScreen::IsGiftOfferShown() const {
    return _giftRewardedVideoButton && _giftRewardedVideoButton->GetGameObject().ActiveSelf();
}

void ResultScreen::AnimateIn() {
    if (_shade) {
        _shade->SetAlpha(0);
        DOFade(*_shade, 1, Duration).SetEase(FadeInEase).SetId(TweenId(this)).SetUpdate(true);
    }
    // The delay handed to the next step: with a caption, which starts at 0.1, the rest follows at
    // 0.2.
    float d = 0.1f;
    if (_caption) {
        DoShow(_caption->GetTransform(), 0.5f, 0.1f);
        d = 0.2f;
    }
    if (_params.ShowGiftProgress)
        ShowGiftProgress(d);
    else
        ShowAnnouncer(d);
}

// Used when there is no gift progress to show. The reward control follows with the same delay and
// does not wait for the announcer.
void ResultScreen::ShowAnnouncer(float d) {
    if (_announcer) {
        SetShown(_announcer.Get(), true);
        // A checked reference, since the announcer may be gone when the delayed call comes.
        Ref<ui::Announcer> announcer(_announcer.Get());
        lark::EngineClassesExtensions::Delayed(
            *this,
            [announcer] {
                if (announcer) announcer->ShowGoodInfinite();
            },
            d + 0.1f);
    }
    ShowCurrencyRewardControl(d);
}

// Adds the new progress to the old one. From 0.5 with 0.25 more, p is 0.75 and the reward comes in
// beside the moving bar; from 0.75 with 0.25 more, p is 1 and the gift has to be dealt with before
// the reward appears.
void ResultScreen::ShowGiftProgress(float d) {
    const float p = _params.GiftProgress + _params.GiftProgressDiff;
    if (!_giftController) {
        ShowCurrencyRewardControl(d);
        return;
    }
    SetShown(_giftController.Get(), true);
    if (!_giftController->IsProgressViewEmbedded() && _giftPercent) {
        SetShown(_giftPercent.Get(), true);
        DoShow(_giftPercent->GetTransform(), 0.5f, d);
    }
    DoShow(_giftController->GetTransform(), 0.4f, 0.1f);
    if (p < 1) {
        // Starts 0.7 seconds after the step's own delay, 0.9 in all when a caption is present, by
        // which time the gift has finished its 0.4-second entrance.
        _giftController->SetProgressWithAnimation(p, d + 0.7f, 0.5f, [] {});
        ShowCurrencyRewardControl(d);
        return;
    }
    // Input stays off until the bar is full, so that no click can leave before the gift is
    // offered.
    SetRootInteractable(false);
    Ref<ResultScreen> self(this);
    _giftController->SetProgressWithAnimation(p, d + 0.7f, 0.5f, [self] {
        // Once closing, Close has turned input off, and turning it back on here would undo that.
        if (!self || self->_closing) return;
        self->SetRootInteractable(true);
        self->ShowGiftOffer(0);
    });
}

// Without the video condition the gift opens straight away. Otherwise the video button and the
// close button appear together: watching accepts the gift, closing refuses it.
void ResultScreen::ShowGiftOffer(float d) {
    if (!_params.GiftForRewardedVideo) {
        SetGiftOfferResult(true, d);
        return;
    }
    SetGiftVideoShown(true);
    if (ui::NimboButton* button = _giftRewardedVideoButton ? _giftRewardedVideoButton->Button() : nullptr)
        DoShow(button->GetTransform(), 0.5f, d);
    if (_giftRewardedVideoButton)
        services::AnalyticsHelper::TrackRewardedVideoOffer(*_giftRewardedVideoButton);
    ShowCloseButton();
}

// Both answers end at the currency reward. A refusal, or a missing controller, goes there at once;
// an unlocked gift goes there after the box has opened.
void ResultScreen::SetGiftOfferResult(bool isUnlocked, float d) {
    _result.IsGiftUnlocked = isUnlocked;
    if (!isUnlocked || !_giftController) {
        ShowCurrencyRewardControl(d);
        return;
    }
    // Blocks clicks while the box opens; the callback below turns input on again.
    SetRootInteractable(false);
    SetGiftVideoShown(false);
    Ref<ResultScreen> self(this);
    _giftController->OpenGiftBoxWithAnimation([self, d] {
        if (!self || self->_closing) return;
        self->SetRootInteractable(true);
        self->ShowCurrencyRewardControl(d);
    });
}

// The last step before leaving. A positive reward shows the reward control, with its video offer,
// and the delayed close button; a reward of 0 has nothing to multiply, so just the next button
// appears.
void ResultScreen::ShowCurrencyRewardControl(float d) {
    // Also ends the gift offer: while its button is active, a click on close would count as
    // another refusal.
    SetGiftVideoShown(false);
    if (_params.Reward > 0) {
        if (_currencyRewardControl) {
            _currencyRewardControl->Show(true, 0.5f, d);
            if (ui::RewardedVideoButtonModule* video = _currencyRewardControl->Button())
                services::AnalyticsHelper::TrackRewardedVideoOffer(*video);
        }
        ShowCloseButton();
        return;
    }
    SetShown(_closeButton.Get(), false);
    // Interactable although hidden: OnBackButtonPressed refuses the press unless this button can
    // be used, so without it the back button would do nothing beside the next button.
    if (_closeButton) _closeButton->SetInteractable(true);
    if (_nextButton) {
        SetShown(_nextButton.Get(), true);
        DoShow(_nextButton->GetTransform(), 0.5f, d);
    }
}

// Can run twice on one screen, for the gift offer and again for the reward. The fade has the
// button as its id, so the first run can be killed without touching the other tweens; left alive,
// it would enable the button too early.
void ResultScreen::ShowCloseButton() {
    if (!_closeButton) return;
    ui::NimboButton* button = _closeButton.Get();
    Tweening::Kill(TweenId(button));
    SetShown(button, true);
    button->SetInteractable(false);
    button->SetAlpha(0);
    Ref<ui::NimboButton> ref(button);
    Sequence fade = Tweening::CreateSequence();
    fade.SetId(TweenId(button)).SetUpdate(true);
    fade.AppendInterval(CloseButtonDelay);
    // The button takes clicks from the moment the fade begins, not from its end.
    fade.AppendCallback([ref] {
        if (ref) ref->SetInteractable(true);
    });
    fade.Append(DOFade(*button, 1, 0.5f).SetEase(FadeInEase));
}

// With the gift offer open, the first click refuses the gift and moves on to the reward; the next
// one collects the plain reward and leaves.
void ResultScreen::OnCloseButtonClicked() {
    if (_leaving || _closing) return;
    if (IsGiftOfferShown()) {
        SetGiftOfferResult(false, 0);
        return;
    }
    _result.Reward = _params.Reward;
    GiveReward(_params.Reward);
    InternalClose(_result, 0.5f);
}

// An ad that was not watched to its end changes nothing: the offer and the close button stay. A
// watched one pays the multiplied reward in place of the plain one, so 50 with a multiplier of 3
// pays 150.
void ResultScreen::OnAdImpressionCompleted(const services::IAdsImpressionResult& result) {
    if (_leaving || _closing || !result.IsWatched()) return;
    const int amount = _params.Reward * _params.RewardMultiplier;
    _result.Reward = amount;
    GiveReward(amount);
    InternalClose(_result, 0.5f);
}

// Here an unwatched ad counts as a refusal, unlike the reward's ad, and the screen moves on
// without the gift.
void ResultScreen::OnGiftAdImpressionCompleted(const services::IAdsImpressionResult& result) {
    if (_leaving || _closing) return;
    SetGiftOfferResult(result.IsWatched(), 0);
}

// The save is changed first and the HUD's effect follows, so the payout does not depend on the
// effect being played.
void ResultScreen::GiveReward(int value) {
    std::shared_ptr<app::NimboGameSaveData> save = app::NimboGameSaveData::Instance();
    const int index = static_cast<int>(_params.Currency);
    if (save) save->ChangeCurrency(index, value, CurrencyPlacement);
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) {
        Text* source = _currencyRewardControl ? _currencyRewardControl->RewardValueText() : nullptr;
        // The effect starts from the reward's number, or from the screen's own position when there
        // is none.
        const Vector3 position = source ? source->GetTransform().Position() : GetTransform().Position();
        // The effect can outlast the save object; the weak pointer does not keep it alive, and the
        // getter then answers 0.
        std::weak_ptr<app::NimboGameSaveData> weak = save;
        hud->SetCurrencyWithFx(
            _params.Currency, value,
            [weak, index] {
                std::shared_ptr<app::NimboGameSaveData> current = weak.lock();
                return current ? static_cast<int>(current->GetCurrency(index)) : 0;
            },
            position, 1.5f);
    }
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
        library->PlaySpendResource(settings::ResourceType::Money);
}

// Waits so that the effect can be seen, then asks for a review or shows an interstitial, and
// closes. A review request takes the place of the interstitial, so the player never gets both.
void ResultScreen::InternalClose(Result result, float delay) {
    // Set before the wait: _closing is not set until Close, and a second click in between would
    // pay again.
    _leaving = true;
    SetRootInteractable(false);
    Ref<ResultScreen> self(this);
    auto leave = [self, result] {
        if (!self) return;
        if (self->_params.AllowToShowRateApp && services::AppReviewServiceHelper::IsReviewRequestAllowed()) {
            services::AppReviewServiceHelper::TryRequestReview();
            self->Close(result);
            return;
        }
        const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance();
        if (!self->_params.ShowInterstitial || !ads) {
            self->Close(result);
            return;
        }
        ads->ShowInterstitial(kInterstitialPlacement, [self, result](const services::IAdsImpressionResult&) {
            // The ad can finish after the screen was closed some other way; Close then returns at
            // once because _closing is set.
            if (self) self->Close(result);
        });
    };
    if (delay <= 0) {
        leave();
        return;
    }
    Sequence wait = Tweening::CreateSequence();
    // Shares the screen's id, so a direct call to Close during the wait kills this step and no ad
    // or review request follows.
    wait.SetId(TweenId(this)).SetUpdate(true);
    wait.AppendInterval(delay);
    wait.AppendCallback(leave);
}

// The close button's fade runs under its own id, so killing the screen's id alone would let it
// enable the button during the exit.
void ResultScreen::KillTweens() {
    Tweening::Kill(TweenId(this));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
    if (_closeButton) Tweening::Kill(TweenId(_closeButton.Get()));
    for (Component* c :
         {static_cast<Component*>(_nextButton.Get()), static_cast<Component*>(_caption.Get()),
          static_cast<Component*>(_giftPercent.Get()), static_cast<Component*>(_giftController.Get()),
          static_cast<Component*>(_giftRewardedVideoButton.Get())})
        if (c) Tweening::Kill(TweenId(&c->GetTransform()));
}

// The first close wins, and its result is the one passed on. It does not check _leaving, because
// InternalClose sets that before calling here.
void ResultScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    _leaving = true;
    SetRootInteractable(false);
    // Has to come before the exit tweens below, which use the screen's id and would be killed
    // along with the old ones.
    KillTweens();
    ClosingStarted();
    if (_announcer && _announcer->gameObject()->ActiveSelf()) _announcer->Hide();
    if (_closeButton && _closeButton->gameObject()->ActiveSelf())
        DOFade(*_closeButton, 0, 0.5f).SetEase(FadeOutEase).SetId(TweenId(this)).SetUpdate(true);
    if (_nextButton && _nextButton->gameObject()->ActiveSelf()) DoHide(_nextButton->GetTransform(), 0.5f, 0);
    // Collects the delay of the shade, so that it ends no earlier than the parts. With the reward
    // control and the percent shown, d goes 0.1, then 0.2, and the shade fades from 0.2 to 0.7,
    // when the percent ends too.
    float d = 0;
    if (_currencyRewardControl && _currencyRewardControl->IsVisible()) {
        _currencyRewardControl->Hide(true, 0.5f, 0.1f);
        d = 0.1f;
    }
    if (_caption) DoHide(_caption->GetTransform(), 0.5f, d);
    if (_giftPercent) DoHide(_giftPercent->GetTransform(), 0.5f, d += 0.1f);
    if (_giftController && _giftController->gameObject()->ActiveSelf()) {
        Sequence gift = Tweening::CreateSequence();
        gift.SetId(TweenId(this)).SetUpdate(true);
        gift.AppendInterval(0.1f);
        gift.Append(DOScale(_giftController->GetTransform(), 0, 0.4f).SetEase(HideEase));
    }
    Ref<ResultScreen> self(this);
    auto done = [self, result] {
        // Calls the base version by name: the screen's own Close would return at once, as _closing
        // is already set.
        if (self) self->UIScreen::Close(result);
    };
    // Without a shade there is no fade to wait for, so the screen closes at once.
    if (!_shade) {
        done();
        return;
    }
    Sequence shade = Tweening::CreateSequence();
    shade.SetId(TweenId(this)).SetUpdate(true);
    shade.AppendInterval(d);
    shade.Append(DOFade(*_shade, 0, 0.5f).SetEase(FadeOutEase));
    shade.AppendCallback(done);
}

// A press is swallowed while input is off or the close button is not ready yet. During the gift
// offer it is swallowed too but still counts as a refusal; otherwise it collects the reward as a
// click would.
void ResultScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (!IsRootInteractable() || !IsCloseButtonInteractable()) {
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
        return;
    }
    if (IsGiftOfferShown()) ui::BackButtonPressedEventArgsExtensions::Suppress(args);
    OnCloseButtonClicked();
}

// Removes what Awake added, since those handlers hold the raw screen. An id of 0 means nothing was
// subscribed.
void ResultScreen::OnDestroy() {
    KillTweens();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_nextButton && _nextClick) _nextButton->RemoveOnClick(_nextClick);
    if (ui::RewardedVideoButtonModule* video =
            _currencyRewardControl ? _currencyRewardControl->Button() : nullptr)
        if (_rewardWatched) video->AdImpressionCompleted.Unsubscribe(_rewardWatched);
    if (_giftRewardedVideoButton && _giftWatched)
        _giftRewardedVideoButton->AdImpressionCompleted.Unsubscribe(_giftWatched);
    UIScreen::OnDestroy();
}

// Adds up the money entries and skips counts of 0 or less, so the result is never negative. The
// sum is kept in a long long and capped: 1,300,000,000 becomes 1,000,000,000, which fits an int.
// Loot without money gives 0, and the result screen then shows its next button.
int ArenaResultLootScreen::CompletionReward(const caves::LootScreenParameters& parameters) {
    long long money = 0;
    for (const auto& [type, count] : parameters.Resources)
        if (type == settings::ResourceType::Money && count > 0) money += count;
    return money > 1000000000 ? 1000000000 : static_cast<int>(money);
}

// Runs the loot screen, then the result screen, then `closed`, which may be empty.
void ArenaResultLootScreen::Show(const caves::LootScreenParameters& parameters,
                                 std::function<void()> closed) {
    // Worked out now, since the callback runs later and `parameters` is a reference that may be
    // gone by then.
    const int reward = CompletionReward(parameters);
    // Shared by the normal end and the failure path; whichever comes first empties it, so it runs
    // at most once.
    auto done = std::make_shared<std::function<void()>>(std::move(closed));
    LootScreenOpener().Show(parameters, [reward, done] {
        ResultScreenInput input;
        input.Reward = reward;
        try {
            ResultScreen::Show(input, [done](ResultScreenOutput) {
                if (*done) std::exchange(*done, {})();
            });
        } catch (const std::exception& e) {
            Debug::LogError(std::string("ResultScreen: ") + e.what() + "; the arena's result is not shown.");
            if (*done) std::exchange(*done, {})();
        }
    });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ResultScreen, "ResultScreen");
