/*
 * Drives countdown texts by reading a remaining-time function, formatting the result and waiting
 * for the period the formatter returns. The base holds the function, the last time read and the
 * text view; the derived timers add only the means of waiting, a routine or a looping tween.
 * Starting by end time goes through the virtual stop and start, so it reaches the derived refresh.
 * A separate seconds countdown at the end subtracts frame time itself and shares none of this
 * state.
 */
#include "ui/timers/TimerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "services/localization/LocalizationService.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::ui {

// ---- TimerControllerBase ----

wf::Text* TimerControllerBase::TimerText() const {
    return _timerText.Get();
}

void TimerControllerBase::SetTimerText(wf::Text* text) {
    _timerText.Reset(text);
}

void TimerControllerBase::Awake() {
    _cultureSubscription = services::LocalizationService::Instance().ChangedCurrentCulture.Subscribe(
        [this] { UpdateTimerText(); });
    // Tells OnDestroy that the id is a real one; without Awake there is nothing to unsubscribe.
    _subscribed = true;
}

void TimerControllerBase::OnDestroy() {
    if (_subscribed)
        services::LocalizationService::Instance().ChangedCurrentCulture.Unsubscribe(_cultureSubscription);
    _subscribed = false;
}

void TimerControllerBase::StartTimer(DateTime endTime) {
    StopTimer();
    // The end time is captured by value and the clock read afresh on each call, so late refreshes
    // add no drift to the countdown.
    StartTimer([endTime] { return endTime - DeviceClock::UtcNow(); });
}

void TimerControllerBase::StartTimer(RemainingTimeFunc func) {
    remainingTimeFunc = std::move(func);
}

void TimerControllerBase::StopTimer() {
    ResetTimer();
}

// Rewrites the text from the last time read; it does not clear that time. The derived versions
// also drop their routine or tween handle.
void TimerControllerBase::ResetTimer() {
    UpdateTimerText();
}

void TimerControllerBase::OnEnded() {
    // Zeroed before the event, so listeners that ask for LastTime get zero even when the read came
    // out negative, and the text written afterwards shows zero.
    timer = TimeSpan();
    Ended.Invoke();
}

TimeSpan TimerControllerBase::ReadRemaining() {
    timer = remainingTimeFunc ? remainingTimeFunc() : TimeSpan();
    return timer;
}

// Formats the stored time without reading a new one, which lets a language change redraw a stopped
// timer. With no text view the period is still returned, so refreshing goes on.
float TimerControllerBase::UpdateTimerText() {
    float period = 1;
    std::string text;
    switch (_format) {
        case TimerFormat::Full:
            text = OfferTimeFormatter::ToTimerFullFormat(timer, period);
            break;
        case TimerFormat::Short:
            text = OfferTimeFormatter::ToTimerShortFormat(timer, period);
            break;
        default:
            text = OfferTimeFormatter::ToTimerLongFormat(timer, period);
            break;
    }
    if (wf::Text* view = _timerText.Get()) view->SetText(std::move(text));
    return period;
}

// ---- TimerController ----

void TimerController::StartTimer(RemainingTimeFunc func) {
    TimerControllerBase::StartTimer(std::move(func));
    // The first read happens inside this call: the text is set on return, and a time already up
    // has raised Ended by then.
    _timerRoutine = StartRoutine(Refresh());
}

void TimerController::StopTimer() {
    StopRoutine(_timerRoutine);
    TimerControllerBase::StopTimer();
}

void TimerController::ResetTimer() {
    TimerControllerBase::ResetTimer();
    _timerRoutine = {};
}

Routine TimerController::Refresh() {
    for (;;) {
        if (ReadRemaining().TotalMilliseconds() <= 0) {
            OnEnded();
            ResetTimer();
            co_return;
        }
        // The wait is chosen anew on each pass: a short timer at 90 minutes waits 60 seconds, and
        // below an hour 1 second.
        const float period = UpdateTimerText();
        co_await WaitForSeconds{period};
    }
}

// ---- TweenTimerController ----

bool TweenTimerController::IsRunning() const {
    return _timerTween.IsActive();
}

void TweenTimerController::StartTimer(RemainingTimeFunc func) {
    TimerControllerBase::StartTimer(std::move(func));
    UpdateTimerState();
}

void TweenTimerController::StopTimer() {
    KillTween();
    TimerControllerBase::StopTimer();
}

void TweenTimerController::ResetTimer() {
    TimerControllerBase::ResetTimer();
    _timerTween = Sequence();
}

void TweenTimerController::OnDestroy() {
    KillTween();
    TimerControllerBase::OnDestroy();
}

void TweenTimerController::KillTween() {
    if (_timerTween.IsActive()) _timerTween.Kill();
    _timerTween = Sequence();
}

// Runs once from StartTimer and then from the tween's own callback, so the kill below can end the
// very sequence that called it.
void TweenTimerController::UpdateTimerState() {
    if (ReadRemaining().TotalMilliseconds() <= 0) {
        OnEnded();
        KillTween();
        ResetTimer();
        return;
    }
    const float period = UpdateTimerText();
    const float larger = std::max(std::abs(period), std::abs(_updatePeriod));
    // Relative comparison: 3600 against 60 differs by 3540 with a tolerance of 0.0036. The tiny
    // floor keeps the tolerance above zero when both periods are 0.
    const bool samePeriod = std::abs(period - _updatePeriod) <
                            std::max(larger * 1e-6f, std::numeric_limits<float>::denorm_min() * 8);
    // Both tests are needed. The stored period outlives a stop, so a restart with the same period
    // would otherwise be left without a tween.
    if (_timerTween.IsActive() && samePeriod) return;
    _updatePeriod = period;
    KillTween();
    // The callback holds a reference it can test, not a bare pointer, since the sequence may still
    // call after the component is gone.
    Ref<TweenTimerController> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendCallback([self] {
        if (self) self->UpdateTimerState();
    });
    sequence.AppendInterval(period);
    sequence.SetLoops(-1).SetUpdate(true).SetLink(&GetGameObject());
    _timerTween = sequence;
}

// ---- UITimer ----

void UITimer::SetText(wf::Text* text) {
    _timer.Reset(text);
}

void UITimer::Initialize(float secondsLeft, std::function<void()> finishAction) {
    _finishAction = std::move(finishAction);
    _secondsLeft = secondsLeft;
    if (secondsLeft > 0) {
        Show(true);
    } else {
        Show(false);
        if (_finishAction) _finishAction();
    }
}

void UITimer::Show(bool visible) {
    GetGameObject().SetActive(visible);
}

void UITimer::Update() {
    _secondsLeft -= Time::DeltaTime();
    // Finish hides the object, which ends these updates, so the action runs once per countdown.
    if (_secondsLeft <= 0) {
        Finish();
        return;
    }
    // The scene's timer clock text: hours only once there is a whole one.
    const TimeSpan left = TimeSpan::FromSeconds(_secondsLeft);
    if (wf::Text* text = _timer.Get())
        text->SetText(left.TotalHours() >= 1.0 ? lark::ToHHMMSS(left) : lark::ToMMSS(left));
}

void UITimer::Finish() {
    // The object is still active while the action runs here; Initialize with no time left hides it
    // first.
    if (_finishAction) _finishAction();
    Show(false);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::TimerController, "TimerController");
WF_COMPONENT(wf::ui::TweenTimerController, "TweenTimerController");
WF_COMPONENT(wf::ui::UITimer, "UITimer");
