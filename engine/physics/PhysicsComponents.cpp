/*
 * Enters the collider and rigid body types in ComponentRegistry, once per process.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneDocument.h"

namespace wf {

void RegisterPhysicsComponents() {
    // A function-local static is initialised once, even when first calls run concurrently, so a
    // later call registers nothing twice.
    static const bool registered = [] {
        ComponentRegistry::Register<BoxCollider>("BoxCollider");
        ComponentRegistry::Register<SphereCollider>("SphereCollider");
        ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
        ComponentRegistry::Register<Rigidbody>("Rigidbody");
        return true;
    }();
    (void)registered;
}

}  // namespace wf
