/*
 * Turns action requests and the character's own displacement into animator parameters. Actions go
 * out as triggers named by their enum value, while Update feeds in a smoothed forward speed that
 * MoveSpeed also reports. Without an animator the parameter setters do nothing.
 */
#include "scene/animation/CharacterAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::scene {

std::string CharacterActionTrigger(CharacterAction action) {
    return "CharacterAction_" + ser::NameOrNumber(action);
}

void CharacterAnimator::DoCharacterAction(CharacterAction action) {
    SetTrigger(CharacterActionTrigger(action));
    // Runs even when no animator took the trigger.
    if (FeedbacksLibrary* feedbacks = FeedbacksLibrary::Instance()) feedbacks->PlayToolUse(action);
}

void CharacterAnimator::SetTrigger(std::string_view name) {
    if (_animator) _animator->SetTrigger(name);
}

void CharacterAnimator::ResetAllTriggers() {
    if (!_animator) return;
    for (const auto& parameter : _animator->Parameters())
        if (parameter.type == AnimatorControllerParameterType::Trigger)
            _animator->ResetTrigger(parameter.NameHash());
}

void CharacterAnimator::InitCharacterArrival() {
    if (!_animator) return;
    // A walking trigger still pending could otherwise pull the animator out of the arrival pose.
    _animator->ResetTrigger(CharacterActionWalking);
    _animator->SetTrigger(CharacterActionArrival);
    _animator->Play(kArrivalPose);
}

void CharacterAnimator::SetFloat(int id, float value) {
    if (_animator) _animator->SetFloat(id, value);
}

void CharacterAnimator::SetInteger(int id, int value) {
    if (_animator) _animator->SetInteger(id, value);
}

void CharacterAnimator::SetBool(int id, bool value) {
    if (_animator) _animator->SetBool(id, value);
}

float CharacterAnimator::MoveSpeed() const {
    // Unsigned, so walking backwards counts as speed; sideways movement adds nothing.
    return std::fabs(_currentMoveDirection);
}

void CharacterAnimator::Update() {
    if (_disableDirectionUpdate) return;
    const float dt = std::max(Time::DeltaTime(), std::numeric_limits<float>::denorm_min());
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 velocity = transform.InverseTransformDirection((position - _previousPosition) / dt);
    // Local z: positive forwards, negative backwards.
    _moveDirection = velocity.z;
    // Share of the gap closed this frame: at dt 0.02 it is 0.4, so from 0 towards 3 the value goes
    // 1.2, then 1.92. From 0.05 s up it reaches the target at once.
    const float t = std::clamp(20.0f * dt, 0.0f, 1.0f);
    _currentMoveDirection += (_moveDirection - _currentMoveDirection) * t;
    SetFloat(Direct, _currentMoveDirection);
    _previousPosition = position;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::CharacterAnimator, "CharacterAnimator");
