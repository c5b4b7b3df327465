/*
 * Turns a target transform a little each frame from a routine and remembers one local rotation to
 * go back to. The routine handle doubles as the running flag: starting fills it and stopping
 * clears it, so at most one Rotate loop is started at a time.
 */
#include "scene/effects/Rotator3D.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

Transform* Rotator3D::Target() const {
    return _target.Get();
}

void Rotator3D::Awake() {
    _target.Reset(&GetTransform());
    SetAsDefault();
}

void Rotator3D::SetTarget(Transform* target) {
    _target.Reset(target);
    SetAsDefault();
}

void Rotator3D::SetAsDefault() {
    if (Transform* target = Target()) {
        _defaultRotation = target->LocalRotation();
        _isRotationSet = true;
    }
}

void Rotator3D::ResetToDefault() {
    if (Transform* target = Target()) target->SetLocalRotation(_defaultRotation);
}

void Rotator3D::StartRotation() {
    if (_rotationRoutine) return;
    if (!_isRotationSet) SetAsDefault();
    _rotationRoutine = StartRoutine(Rotate());
}

void Rotator3D::StopRotation(bool resetToDefault) {
    // Without a running rotation this returns before the reset, so resetToDefault only matters
    // when a rotation is actually stopped.
    if (!_rotationRoutine) return;
    StopRoutine(*_rotationRoutine);
    _rotationRoutine.reset();
    if (resetToDefault) ResetToDefault();
}

// The loop has no end of its own and relies on StopRotation. A missing target skips the turn but
// keeps the loop waiting for one.
Routine Rotator3D::Rotate() {
    while (true) {
        if (Transform* target = Target()) {
            const Quaternion step = Quaternion::AngleAxis(_angularSpeed * Time::UnscaledDeltaTime(), _axes);
            // Multiplying the step on the right turns around the target's own axes. At 45 degrees
            // per second, a frame of 1/60 s adds 0.75 degrees.
            target->SetLocalRotation(target->LocalRotation() * step);
        }
        co_await NextFrame{};
    }
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Rotator3D, "Rotator3D");
