/*
 * Runs a money button that switches between an offer and a countdown, and sets the captions and
 * the width of a button that shortens a wait. Initialize and a completed ad both lead to
 * CheckState, which works out the remaining seconds from the saved reward time and the cooldown in
 * the settings; SetState then swaps the two scene objects and starts or stops the routine. At zero
 * the routine asks CheckState again, so the device clock has the last word, not the sum of frame
 * times. The views must be set before Awake, which subscribes to them.
 */
#include "ui/rewards/RewardTimers.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

namespace {

// Hours, minutes and seconds from one hour up, minutes and seconds below.
std::string TimerText(double seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(seconds);
    // 3600 s is exactly one hour and takes the long form; 3599 s takes the short one.
    return t.TotalHours() >= 1.0 ? lark::ToHHMMSS(t) : lark::ToMMSS(t);
}

}  // namespace

void TimerRewardedButton::SetViews(ITicketRewardedVideoButton* module, wf::Text* rewardText,
                                   NimboButton* timerButton, wf::Text* timerText) {
    _ticketRewardedVideoButtonModule.Reset(module);
    _rewardText.Reset(rewardText);
    _timerButton.Reset(timerButton);
    _timerText.Reset(timerText);
}

void TimerRewardedButton::Awake() {
    if (ITicketRewardedVideoButton* module = _ticketRewardedVideoButtonModule.Get()) {
        _completed = module->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
        // Remembered apart from the view, so that OnDestroy unsubscribes from this very object
        // even if SetViews has put another in its place.
        _subscribedModule.Reset(module);
    }
    if (NimboButton* timer = _timerButton.Get()) {
        _timerClick = timer->AddOnClick([this] { TimerWasPressed(); });
        _subscribedTimer.Reset(timer);
    }
}

void TimerRewardedButton::OnDestroy() {
    if (ITicketRewardedVideoButton* module = _subscribedModule.Get())
        module->TicketAdUseCompleted.Unsubscribe(_completed);
    _subscribedModule.Reset();
    if (NimboButton* timer = _subscribedTimer.Get()) timer->RemoveOnClick(_timerClick);
    _subscribedTimer.Reset();
}

void TimerRewardedButton::Initialize(IUpgradeRewardButtonHandler* handler, const std::string& adsPlacement,
                                     const std::string& ticketPlacement, const std::string& sourcePlacement) {
    // The placement and the handler are stored before UpdateMoneyAmount, which may ask the handler
    // for the amount.
    _sourcePlacement = sourcePlacement;
    _handler = handler;
    if (ITicketRewardedVideoButton* module = _ticketRewardedVideoButtonModule.Get())
        module->Initialize(adsPlacement, ticketPlacement);
    // Needed although CheckState can refresh the amount too: SetState returns early when the state
    // does not change, and the text would then stay unfilled.
    UpdateMoneyAmount();
    CheckState();
}

// The handler's value counts when the settings ask for progression and a handler is set; otherwise
// the fixed amount of the settings does. Without settings the last amount is kept and the text is
// written again.
void TimerRewardedButton::UpdateMoneyAmount() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (settings && settings->UpgradeScreenMoneyUseProgression() && _handler)
        _moneyAmount = _handler->GetRewardButtonValue();
    else if (settings)
        _moneyAmount = settings->UpgradeScreenMoneyAmount();
    UpdateText();
}

void TimerRewardedButton::UpdateText() {
    if (wf::Text* text = _rewardText.Get()) text->SetText("+" + std::to_string(_moneyAmount));
}

void TimerRewardedButton::CheckState() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    const int cooldown = settings ? settings->UpgradeScreenMoneyTime() : 0;
    // Stays at -1 without a save group, which leads to the reward button.
    long long elapsed = -1;
    if (products) {
        const double seconds =
            (DeviceClock::UtcNow() - products->LastUpgradeScreenMoneyTime()).TotalSeconds();
        // Cut to whole seconds, so the wait left is rounded up: with a cooldown of 300 and 120.7 s
        // gone, elapsed is 120 and 180 s remain.
        elapsed = std::max(static_cast<long long>(std::trunc(seconds)), -1LL);
    }
    // Without settings the cooldown is 0, this cannot hold, and the reward is offered.
    if (elapsed >= 0 && elapsed < cooldown) {
        // Written even when the timer state is already on: SetState then returns early, and the
        // running routine counts on from this value.
        _time = static_cast<float>(cooldown - elapsed);
        SetState(TimerRewardedButtonState::Timer);
    } else {
        SetState(TimerRewardedButtonState::RewardButton);
    }
}

void TimerRewardedButton::SetState(TimerRewardedButtonState state) {
    if (state == _state) return;
    _state = state;
    ITicketRewardedVideoButton* module = _ticketRewardedVideoButtonModule.Get();
    NimboButton* timer = _timerButton.Get();
    if (state == TimerRewardedButtonState::Timer) {
        if (module) module->GetGameObject().SetActive(false);
        if (timer) timer->GetGameObject().SetActive(true);
        // Stopped before it is started, so that two routines do not count the same _time down
        // twice as fast.
        StopTimer();
        StartTimer();
    } else if (state == TimerRewardedButtonState::RewardButton) {
        // Refreshed before the button appears, as the handler's value may have changed during the
        // wait.
        UpdateMoneyAmount();
        if (module) module->GetGameObject().SetActive(true);
        if (timer) timer->GetGameObject().SetActive(false);
        StopTimer();
    }
}

void TimerRewardedButton::StartTimer() {
    _timerRoutine = StartRoutine(TimerRoutine());
}

void TimerRewardedButton::StopTimer() {
    if (_timerRoutine.IsRunning()) StopRoutine(_timerRoutine);
    // An empty handle means no countdown; the routine relies on this when it clears the handle
    // itself.
    _timerRoutine = {};
}

Routine TimerRewardedButton::TimerRoutine() {
    while (true) {
        _time -= Time::DeltaTime();
        // The extra 0.3 s keeps the text from showing a second that has all but passed.
        if (wf::Text* text = _timerText.Get()) text->SetText(TimerText(std::max(0.0, double(_time) + 0.3)));
        // The text is set before the wait, so the last frame of the countdown still shows before
        // the state is checked.
        co_await NextFrame{};
        if (_time <= 0) {
            UpdateMoneyAmount();
            // Forgotten while the state is checked, so the switch to the reward does not stop this routine
            // from inside; while the clock still says wait, it counts on.
            RoutineHandle self = _timerRoutine;
            _timerRoutine = {};
            CheckState();
            // SetState has switched to the reward button, so the countdown ends here. Otherwise
            // CheckState has put the remaining seconds into _time and the loop goes on with them.
            if (_state != TimerRewardedButtonState::Timer) co_return;
            _timerRoutine = self;
        }
    }
}

void TimerRewardedButton::TimerWasPressed() {
    try {
        if (const auto& alerts = AlertsService::Instance())
            AlertsServiceExtensions::ShowMessage(*alerts, "", kWaitMessageKey, kWaitMessageDuration);
    } catch (const std::exception& error) {
        // A scene without the alerts service shows no toast; the tap changes nothing else.
        Debug::LogException(error);
    }
}

void TimerRewardedButton::OnTicketAdUseCompleted(bool /*isTicket*/, bool isWatched) {
    // A used ticket is reported as watched too, so this flag alone decides; an ad broken off
    // leaves money and cooldown as they are.
    if (!isWatched) return;
    // Credited before UpdateMoneyAmount below, so the player gets the amount the button showed and
    // not a newly computed one.
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        storage->AddResource(kPlayerStorage, settings::ResourceType::Money, _moneyAmount, _sourcePlacement,
                             false);
    if (auto products = storage::SaveGroup<storage::SaveProductMembers>()) {
        // Saved before CheckState, which then finds about 0 s elapsed and starts the full
        // cooldown.
        products->SetLastUpgradeScreenMoneyTime(DeviceClock::UtcNow());
        products->SetUpgradeScreenMoneyRewardUseCount(products->UpgradeScreenMoneyRewardUseCount() + 1);
    }
    UpdateMoneyAmount();
    CheckState();
}

void TimeReduceRewardedButton::SetReduceTime(int seconds) {
    // Whole minutes, rounded down: 150 s become 2. The formatter keeps its own copy, as it is used
    // after this call has returned.
    const int minutes = seconds / 60;
    auto formatter = [minutes](const CultureInfo*, const std::string& text) {
        return Format(CultureInfo::Invariant(), text, minutes);
    };
    for (services::LocalizedTextModule* caption :
         {_rewardButtonTextModule.Get(), _ticketButtonTextModule.Get()})
        if (caption) caption->SetFormatter(formatter);
    // Comes after the captions, because their texts can change the width that is measured.
    AdjustWidth();
}

void TimeReduceRewardedButton::AdjustWidth() {
    // When this is off, the width from the layout is left alone.
    if (!controlButtonWidth) return;
    RectTransform* info = _buttonInfo.Get();
    auto* own = GetComponent<RectTransform>();
    if (!info || !own) return;
    // Only the width follows the content; the height stays as it was laid out.
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, info->Size().x + kWidthPadding);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::TimerRewardedButton, "TimerRewardedButton");
WF_COMPONENT(wf::ui::TimeReduceRewardedButton, "TimeReduceRewardedButton");
