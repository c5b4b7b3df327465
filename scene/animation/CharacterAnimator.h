#pragma once
// The one place through which gameplay starts a character's actions and sets its animator parameters. An
// action is the animator trigger named after it. Every frame, unless told not to, it drives the float
// "Direct" from the character's forward speed, smoothed (20 x frame time of the gap per frame).

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAction.h"

namespace wf::scene {

class CharacterAnimator : public wf::Component {
public:
    static constexpr const char* kArrivalPose = "Arrival_Pose";

    static constexpr int Direct = Animator::StringToHash("Direct");
    static constexpr int CharacterActionWalking = Animator::StringToHash("CharacterAction_Walking");
    static constexpr int CharacterActionArrival = Animator::StringToHash("CharacterAction_Arrival");

    // Sets the action's trigger and plays the action's tool feedback.
    void DoCharacterAction(CharacterAction action);
    void SetTrigger(std::string_view name);
    // Resets every trigger the animator declares, so that no queued action fires later.
    void ResetAllTriggers();
    // Walking off, arrival on, and the arrival pose at once.
    void InitCharacterArrival();
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetSpeed(float value) { SetFloat(Direct, value); }

    // The smoothed forward speed, without its sign.
    float MoveSpeed() const;
    bool IsActionsActive() const { return _isActionsActive; }
    Animator* GetAnimator() const { return _animator.Get(); }
    void ReplaceAnimator(Animator* animator) { _animator.Reset(animator); }
    void SetDisableDirectionUpdate(bool value) { _disableDirectionUpdate = value; }

protected:
    void Update() override;

private:
    Ref<Animator> _animator;
    bool _disableDirectionUpdate = false;
    float _moveDirection = 0;
    float _currentMoveDirection = 0;
    // Starts at the origin, as the game's always has: the first frame measures movement from there.
    Vector3 _previousPosition = Vector3::zero;
    bool _isActionsActive = false;

public:
    WF_SERIALIZABLE(CharacterAnimator, WF_FIELD(_animator), WF_FIELD(_disableDirectionUpdate),
                    WF_FIELD(_isActionsActive))
};

}  // namespace wf::scene
