/*
 * Lets animator states set parameters, set triggers and fire events by themselves. Entering a
 * state resets its behaviour's progress, and each update advances it and compares it with the
 * configured time or marks. RegisterAnimationStateBehaviours ties the classes to the names used in
 * animator data.
 */
#include "session/animation/AnimationStateBehaviours.h"

#include <cmath>

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace wf::session {

void AnimationSetInteger::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.SetInteger(_name, _value);
}

void AnimationSetIntegerRandom::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // A limit of 0 or less leaves nothing to draw from: the range gives 0.
    animator.SetInteger(_name, Random::Range(0, _limit));
}

void AnimationTimeLoop::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    _timer = 0;
    _finished = false;
}

void AnimationTimeLoop::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // Keeps the trigger from being set again after it has been consumed or reset within the same
    // stay.
    if (_finished) return;
    _timer += Time::DeltaTime();
    // Strictly past: with _time 1 and steps of 0.25, the fourth update waits and the fifth sets
    // the trigger.
    if (_timer > _time) {
        animator.SetTrigger(_exitTrigger);
        _finished = true;
    }
}

void AnimationEventAtTime::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    _timer = 0;
    _fired = false;
    // An event at the clip's start.
    if (_time <= 0) {
        _fired = true;
        animator.FireEvent(_functionName);
    }
}

void AnimationEventAtTime::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (_fired) return;
    _timer += Time::DeltaTime();
    // Reaching the time is enough here: 0.5 with steps of 0.25 fires on the second update.
    if (_timer < _time) return;
    _fired = true;
    animator.FireEvent(_functionName);
}

void AnimationLoopEvent::OnStateEnter(Animator&, const AnimatorStateInfo& stateInfo, int) {
    // Starting from the entry position keeps marks at or before it from firing.
    _played = stateInfo.normalizedTime;
}

void AnimationLoopEvent::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int) {
    const float from = _played;
    const float to = stateInfo.normalizedTime;
    _played = to;
    // Standing still or moving backwards fires nothing, but the new position is already stored.
    if (to <= from) return;
    // Every loop k whose mark k + m lies in (from, to].
    for (int loop = static_cast<int>(std::floor(from)); loop <= static_cast<int>(std::floor(to)); ++loop)
        for (float mark : _marks) {
            const float at = static_cast<float>(loop) + mark;
            // Leaving out from and including to means a mark hit exactly fires once, not again
            // next frame.
            if (at > from && at <= to) animator.FireEvent(_functionName);
        }
}

void RegisterAnimationStateBehaviours() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    StateBehaviourRegistry::Register<AnimationSetInteger>("AnimationSetInteger");
    StateBehaviourRegistry::Register<AnimationSetIntegerRandom>("AnimationSetIntegerRandom");
    StateBehaviourRegistry::Register<AnimationTimeLoop>("AnimationTimeLoop");
    StateBehaviourRegistry::Register<AnimationEventAtTime>("AnimationEventAtTime");
    StateBehaviourRegistry::Register<AnimationLoopEvent>("AnimationLoopEvent");
}

}  // namespace wf::session
