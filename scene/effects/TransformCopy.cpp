/*
 * Mirrors the chosen parts of a target's transform in LateUpdate, so that moves made in Update are
 * already included; without a target the object stays as it is.
 */
#include "scene/effects/TransformCopy.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

void TransformCopy::LateUpdate() {
    Transform* target = _target.Get();
    if (!target) return;
    Transform& self = GetTransform();
    if (_copyPosition) self.SetPosition(target->Position());
    if (_copyRotation) self.SetRotation(target->Rotation());
    if (_copyScale) self.SetLocalScale(target->LocalScale());
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::TransformCopy, "TransformCopy");
