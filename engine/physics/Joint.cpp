/*
 * Works out a joint's connected anchor on demand: automatic mode derives it from the current pose
 * at each read, manual mode returns the stored value.
 */
#include "engine/physics/Joint.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {

Vector3 Joint::AnchorInConnectedSpace() const {
    const Vector3 world = GetTransform().TransformPoint(_anchor);
    const Rigidbody* body = _connectedBody.Get();
    return body ? body->GetTransform().InverseTransformPoint(world) : world;
}

Vector3 Joint::ConnectedAnchor() const {
    return _autoConfigureConnectedAnchor ? AnchorInConnectedSpace() : _connectedAnchor;
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    // Without this return, a repeated false would overwrite an anchor set by hand since the first
    // one.
    if (_autoConfigureConnectedAnchor == value) return;
    // Switching off keeps the anchor where the pose put it.
    if (!value) _connectedAnchor = AnchorInConnectedSpace();
    _autoConfigureConnectedAnchor = value;
}

}  // namespace wf

WF_COMPONENT(wf::CharacterJoint, "CharacterJoint");
