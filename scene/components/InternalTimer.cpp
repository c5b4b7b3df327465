/*
 * Counts down frame by frame and sends both natural expiry and an early end through Finish, which
 * alone raises the event.
 */
#include "scene/components/InternalTimer.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

void InternalTimer::Run(float seconds) {
    _secondsLeft = seconds;
    _isFired = false;
    SetEnabled(true);
}

void InternalTimer::Finish(bool fire) {
    _secondsLeft = 0;
    const bool raise = fire && !_isFired;
    // Set, like the switch-off, before the event is raised, so a handler may call Run and its
    // restart is not undone.
    _isFired = true;
    SetEnabled(false);
    if (raise) Finished.Invoke();
}

void InternalTimer::Pause() {
    SetEnabled(false);
}

void InternalTimer::Resume() {
    SetEnabled(true);
}

void InternalTimer::Update() {
    _secondsLeft -= Time::UnscaledDeltaTime();
    if (_secondsLeft > 0) return;
    Finish(true);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::InternalTimer, "InternalTimer");
