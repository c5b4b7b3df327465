#pragma once
// A rigid body: the colliders on its object and below it move with it. A dynamic body is simulated each
// fixed step (gravity, velocity, forces, collisions with solid colliders) and writes its pose back to the
// transform; a kinematic one follows its transform (or MovePosition) and pushes dynamic bodies. Either kind
// lets its colliders report triggers.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

namespace physics_detail {
struct BodyRecord;
struct ColliderRecord;
}  // namespace physics_detail

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about (bit values as designers store them).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Kept at least 1e-7.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
    RigidbodyConstraints Constraints() const { return static_cast<RigidbodyConstraints>(_constraints); }
    void SetConstraints(RigidbodyConstraints constraints) { _constraints = static_cast<int>(constraints); }

    // Velocity in world units per second; angular velocity in radians per second.
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 velocity);

    // The body's pose is its transform's; setting it teleports.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Moves the body there at the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Forces and torques act on a dynamic body at the next fixed step; a kinematic body ignores them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Drops every force, torque and impulse waiting for the next fixed step (what a sleep and wake-up of
    // the body does); its velocities stay.
    void ClearPendingForces();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class PhysicsWorld;
    physics_detail::BodyRecord* _record = nullptr;
    // The registered colliders that had this as their attached body when the physics world last placed them
    // (whether or not this body is registered itself).
    std::vector<physics_detail::ColliderRecord*> _attached;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = 0;
    Vector3 _velocity;
    Vector3 _angularVelocity;

    // Waiting for the next fixed step.
    bool _velocityChanged = false;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation = Quaternion::identity;
    Vector3 _force;                // newtons, over the step
    Vector3 _linearChange;         // added to the velocity at once
    Vector3 _torque;               // over the step
    Vector3 _angularAcceleration;  // over the step, regardless of the inertia
    Vector3 _torqueImpulse;        // through the inertia, at once
    Vector3 _angularChange;        // added to the angular velocity at once

public:
    WF_SERIALIZABLE(Rigidbody, WF_MEMBER("m_Mass", _mass), WF_MEMBER("m_Drag", _drag),
                    WF_MEMBER("m_AngularDrag", _angularDrag), WF_MEMBER("m_UseGravity", _useGravity),
                    WF_MEMBER("m_IsKinematic", _isKinematic), WF_MEMBER("m_Constraints", _constraints))
};

}  // namespace wf
