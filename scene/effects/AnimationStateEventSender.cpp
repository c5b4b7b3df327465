/*
 * Turns animator state callbacks into one Send per visit. An entry opens the visit and works out
 * the wait, updates count it down, and exits matter in OnExit mode alone. These paths meet in
 * TrySend, where _done blocks a second send until a new entry clears it; ForceSend does not look
 * at that flag.
 */
#include "scene/effects/AnimationStateEventSender.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace wf::scene {

void AnimationStateEventSender::OnStateEnter(Animator&, const AnimatorStateInfo& stateInfo, int) {
    // A visit that has not sent yet keeps its own timing.
    if (_isEnterTriggered) return;
    _isEnterTriggered = true;
    _isExitTriggered = false;
    _done = false;
    // For a state of 1 s, a delay of 5 waits 1 s and -0.3 waits 0.7 s; -3 waits 0 s, which sends
    // on the first update, not at entry.
    if (_delay > 0)
        _time = std::min(_delay, stateInfo.length);
    else if (_delay < 0)
        _time = std::max(0.0f, stateInfo.length + _delay);
    else
        _time = 0;
    if (_mode == Mode::OnEnter || (_mode == Mode::AfterDelay && _delay == 0)) TrySend();
}

void AnimationStateEventSender::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (_mode != Mode::AfterDelay || _done) return;
    _time -= Time::UnscaledDeltaTime();
    if (_time <= 0) TrySend();
}

void AnimationStateEventSender::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    Exit();
}

void AnimationStateEventSender::OnStateMachineEnter(Animator&, int) {
    _isSubState = true;
}

void AnimationStateEventSender::OnStateMachineExit(Animator&, int) {
    // Cleared before Exit, which would otherwise return without sending.
    _isSubState = false;
    Exit();
}

void AnimationStateEventSender::Exit() {
    if (_mode != Mode::OnExit || _done || _isExitTriggered || _isSubState) return;
    _isExitTriggered = true;
    TrySend();
}

void AnimationStateEventSender::TrySend() {
    if (_done) return;
    // Lets the next entry open a new visit.
    _isEnterTriggered = false;
    _done = true;
    Send();
}

void AnimationStateEventSender::ForceSend() {
    _done = true;
    Send();
}

}  // namespace wf::scene
