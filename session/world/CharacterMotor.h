#pragma once
// Moves and turns a character through its physics body. (The hero moves through its navigation agent.)

#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class CharacterMotor : public wf::Component {
public:
    // Moves the body's position by offset.
    void Move(const Vector3& offset);
    // Turns the body to look along direction; a zero direction changes nothing.
    void Rotate(const Vector3& direction);
    void SetRigidbody(Rigidbody* body) { _rigidbody.Reset(body); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Rigidbody> _rigidbody;

public:
    WF_SERIALIZABLE(CharacterMotor, WF_FIELD(_rigidbody))
};

}  // namespace wf::session
