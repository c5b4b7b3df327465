/*
 * Keeps a body's velocities and pending input, and reports the body to the physics world as it
 * wakes, is enabled, is disabled or is destroyed. Forces, torques and move targets are only
 * recorded here, in members that the physics world can reach as a friend; they take effect at the
 * next fixed step. The pose is not stored: it is read from and written to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf {

Rigidbody::~Rigidbody() {
    // A body with neither a record nor attached colliders goes without a call into the physics
    // world.
    if (_record) PhysicsWorld::Remove(*this);
    if (!_attached.empty()) PhysicsWorld::Forget(*this);
}

void Rigidbody::Awake() {
    // A body attached while disabled changes what the colliders below it belong to all the same.
    PhysicsWorld::Attached(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Add(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero or a negative mass becomes 1e-7, so an impulse is not divided by zero in AddForce.
    _mass = mass < 1e-7f ? 1e-7f : mass;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    _velocity = velocity;
    // Velocity changes and impulses added before this call are dropped, while a waiting _force
    // still acts on the new velocity.
    _linearChange = Vector3::zero;
    _velocityChanged = true;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _angularVelocity = velocity;
    _angularChange = Vector3::zero;
    _torqueImpulse = Vector3::zero;
    _velocityChanged = true;
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    // Without this, a MovePosition still waiting would pull the body away from where it was just
    // put.
    _hasMovePosition = false;
    GetTransform().SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    _hasMoveRotation = false;
    GetTransform().SetRotation(rotation);
}

void Rigidbody::MovePosition(Vector3 position) {
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = rotation;
    _hasMoveRotation = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // Turned into a force with the mass of this moment: 10 at mass 2 adds 20, and a later
            // SetMass does not alter that.
            _force += force * _mass;
            break;
        case ForceMode::Impulse:
            _linearChange += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _linearChange += force;
            break;
    }
}

void Rigidbody::ClearPendingForces() {
    _force = _linearChange = Vector3::zero;
    _torque = _angularAcceleration = _torqueImpulse = _angularChange = Vector3::zero;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            // Kept apart from _angularChange because it still has to go through the inertia,
            // whereas AddForce can divide by the mass at once.
            _torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularChange += torque;
            break;
    }
}

}  // namespace wf

WF_COMPONENT(wf::Rigidbody, "Rigidbody");
