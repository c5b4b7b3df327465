#include "session/world/CharacterMotor.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::session {

void CharacterMotor::Move(const Vector3& offset) {
    if (_rigidbody) _rigidbody->SetPosition(_rigidbody->Position() + offset);
}

void CharacterMotor::Rotate(const Vector3& direction) {
    if (!_rigidbody || direction == Vector3::zero) return;
    _rigidbody->SetRotation(Quaternion::LookRotation(direction));
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CharacterMotor, "CharacterMotor");
