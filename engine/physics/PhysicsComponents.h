#pragma once
// Registers the physics components under the names scene documents use ("BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody"). Safe to call more than once.

namespace wf {

void RegisterPhysicsComponents();

}  // namespace wf
