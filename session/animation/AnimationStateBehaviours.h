#pragma once
// Behaviours attached to animator states in designer data, so the state machine drives its own
// parameters: set an integer on entry, pick a random integer on entry (a pose variant), set an exit
// trigger once a looping state has run for a while, or call an animation event a while into a state.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

// On entering its state, sets the integer parameter _name to _value.
class AnimationSetInteger : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    std::string _name;
    int _value = 0;

public:
    WF_SERIALIZABLE(AnimationSetInteger, WF_FIELD(_name), WF_FIELD(_value))
};

// On entering its state, sets the integer parameter _name to a random whole number in [0, _limit).
class AnimationSetIntegerRandom : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    std::string _name;
    int _limit = 0;

public:
    WF_SERIALIZABLE(AnimationSetIntegerRandom, WF_FIELD(_name), WF_FIELD(_limit))
};

// Counts the frame time spent in its state; the first time it exceeds _time, sets _exitTrigger (once per
// entry into the state).
class AnimationTimeLoop : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    bool Finished() const { return _finished; }

private:
    float _time = 1;
    std::string _exitTrigger;
    float _timer = 0;
    bool _finished = false;

public:
    WF_SERIALIZABLE(AnimationTimeLoop, WF_FIELD(_time), WF_FIELD(_exitTrigger))
};

// Stands for an event placed on its state's clip: once its state has run for _time seconds, calls
// _functionName on the animator's object (once per entry into the state).
class AnimationEventAtTime : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    float _time = 0;
    std::string _functionName;
    float _timer = 0;
    bool _fired = false;

public:
    WF_SERIALIZABLE(AnimationEventAtTime, WF_FIELD(_time), WF_FIELD(_functionName))
};

// Stands for events placed on a looping clip (a walk's footfalls): each time its state's play passes one of
// _marks (where in the clip, 0..1 of its length, at the state's and the animator's speed), calls
// _functionName on the animator's object, on every loop for as long as the state runs. A frame long enough
// to pass a mark more than once calls it as many times.
class AnimationLoopEvent : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    std::vector<float> _marks;
    std::string _functionName;
    float _played = 0;  // the state's normalised time when last looked at

public:
    WF_SERIALIZABLE(AnimationLoopEvent, WF_FIELD(_marks), WF_FIELD(_functionName))
};

// Makes the five available to animator data under their class names.
void RegisterAnimationStateBehaviours();

}  // namespace wf::session
