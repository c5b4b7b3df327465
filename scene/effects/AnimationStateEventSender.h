#pragma once
// An animator-state behaviour that sends one event per visit of its state: when the state is entered,
// when it is left (not from inside a sub-state machine), or after a delay (a negative delay counts back
// from the state's end; a delay longer than the state is cut to its length). Times are unscaled seconds.
// Subclasses say what sending does.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf::scene {

class AnimationStateEventSender : public StateMachineBehaviour {
public:
    enum class Mode : std::int32_t { OnEnter = 0, OnExit = 1, AfterDelay = 2 };
    WF_ENUM_NAMES_IN_CLASS(Mode, OnEnter, OnExit, AfterDelay)

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    virtual void OnStateMachineEnter(Animator& animator, int stateMachinePathHash);
    virtual void OnStateMachineExit(Animator& animator, int stateMachinePathHash);

    // Marks the visit done and sends at once, whatever the mode.
    void ForceSend();

    void SetMode(Mode mode) { _mode = mode; }
    void SetDelay(float seconds) { _delay = seconds; }

protected:
    virtual void Send() = 0;

private:
    void TrySend();
    void Exit();

    Mode _mode = Mode::OnEnter;
    float _delay = 0;
    float _time = 0;
    bool _done = false;
    bool _isSubState = false;
    bool _isEnterTriggered = false;
    bool _isExitTriggered = false;

public:
    WF_SERIALIZABLE(AnimationStateEventSender, WF_FIELD(_mode, ser::EnumAsName()), WF_FIELD(_delay))
};

}  // namespace wf::scene
