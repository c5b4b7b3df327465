/*
 * Does the components' work once, in Awake, and the helpers' work in functions that keep no state
 * of their own.
 */
#include "scene/components/SmallComponents.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::scene {

void LayerChanger::Awake() {
    // The layer is read here once, so it must be set before the object awakes; a later SetLayer
    // changes only the field.
    lark::EngineClassesExtensions::SetLayerRecursively(&GetGameObject(), _layer);
}

void MetaObjectsSkinSelector::Awake() {
    // Removes this component only; its object stays.
    Object::Destroy(this);
}

std::string StringFormats::ToXString(int value) {
    return Format("x{0:0}", value);
}

void RigidbodyExtensions::ResetAllForces(Rigidbody& body) {
    body.ClearPendingForces();
}

void RigidbodyExtensions::ResetAllForcesAndMovement(Rigidbody& body) {
    body.ClearPendingForces();
    body.SetVelocity(Vector3::zero);
    body.SetAngularVelocity(Vector3::zero);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::LayerChanger, "LayerChanger");
WF_COMPONENT(wf::scene::MetaObjectsSkinSelector, "MetaObjectsSkinSelector");
