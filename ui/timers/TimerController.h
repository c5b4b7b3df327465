#pragma once
// Countdown texts of offer buttons, popups and store items.
// - TimerControllerBase: a text that counts down to an end time (or what a remaining-time function
//   returns) in one of three formats, refreshed at the rhythm the shown text needs, re-formatted when the
//   language changes, raising Ended once when the time is up. After the end the text shows the zero time;
//   after StopTimer the last time read.
// - TimerController refreshes on game time through a routine (it stops while the game is paused);
//   TweenTimerController through a looping real-time tween (it goes on while paused).
// - UITimer: a plain seconds countdown on game time that hides itself and calls its finish action at 0.

#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"

namespace wf {
class Text;
}

namespace wf::ui {

class TimerControllerBase : public Component {
public:
    enum class TimerFormat { Full = 0, Long = 1, Short = 2 };
    using RemainingTimeFunc = std::function<TimeSpan()>;

    Event<> Ended;

    // Stops a running timer, then counts down to endTime (UTC) against the device's clock.
    void StartTimer(DateTime endTime);
    virtual void StartTimer(RemainingTimeFunc remainingTimeFunc);
    virtual void StopTimer();
    virtual void ResetTimer();

    TimerFormat Format() const { return _format; }
    void SetFormat(TimerFormat format) { _format = format; }
    wf::Text* TimerText() const;
    void SetTimerText(wf::Text* text);
    TimeSpan LastTime() const { return timer; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // Sets the remaining time to zero and raises Ended.
    virtual void OnEnded();
    // Reads the remaining time (zero without a function).
    TimeSpan ReadRemaining();
    // Writes the last time read in the format; returns the format's refresh period in seconds.
    float UpdateTimerText();

    RemainingTimeFunc remainingTimeFunc;
    TimeSpan timer;

private:
    Ref<wf::Text> _timerText;
    TimerFormat _format = TimerFormat::Short;
    SubscriptionId _cultureSubscription = 0;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE(TimerControllerBase, WF_FIELD(_timerText), WF_FIELD(_format))
};

class TimerController : public TimerControllerBase {
public:
    using TimerControllerBase::StartTimer;
    // Does not stop a running routine (StartTimer(endTime) does).
    void StartTimer(RemainingTimeFunc func) override;
    void StopTimer() override;
    void ResetTimer() override;
    bool IsRunning() const { return _timerRoutine.IsRunning(); }

private:
    Routine Refresh();

    RoutineHandle _timerRoutine;

public:
    WF_SERIALIZABLE_DERIVED(TimerController, TimerControllerBase)
};

class TweenTimerController : public TimerControllerBase {
public:
    using TimerControllerBase::StartTimer;
    void StartTimer(RemainingTimeFunc func) override;
    void StopTimer() override;
    void ResetTimer() override;
    float UpdatePeriod() const { return _updatePeriod; }
    bool IsRunning() const;

protected:
    void OnDestroy() override;

private:
    void UpdateTimerState();
    void KillTween();

    Sequence _timerTween;
    float _updatePeriod = 0;

public:
    WF_SERIALIZABLE_DERIVED(TweenTimerController, TimerControllerBase)
};

class UITimer : public Component {
public:
    // The finish action replaces any earlier one. Shown while seconds > 0; else hidden and finished now.
    void Initialize(float secondsLeft, std::function<void()> finishAction);
    void Show(bool visible);
    float SecondsLeft() const { return _secondsLeft; }
    void SetText(wf::Text* text);

protected:
    void Update() override;

private:
    void Finish();

    Ref<wf::Text> _timer;
    float _secondsLeft = 120;
    std::function<void()> _finishAction;

public:
    WF_SERIALIZABLE(UITimer, WF_FIELD(_timer), WF_FIELD(_secondsLeft))
};

}  // namespace wf::ui
