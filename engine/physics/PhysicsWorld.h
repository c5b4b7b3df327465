#pragma once
// The engine side of the physics world: colliders and rigid bodies register while they are enabled on
// active objects. Internal to engine/physics; game code uses the components and Physics.

#include <cstdint>

namespace wf {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    // A registered collider's volume or trigger flag changed.
    static void Changed(Collider& collider);
    // A body appeared above colliders (they may belong to it now), or is going (they belong elsewhere).
    static void Attached(Rigidbody& body);
    static void Forget(Rigidbody& body);
    // Whether the body is registered (enabled on an active object).
    static bool IsRegistered(const Rigidbody& body);
    // How many collider pairs the trigger reports have tested for contact since the world began (it
    // begins with the first registration after everything left).
    static std::uint64_t PairTests();

    // The world itself (defined beside the collision library, in Physics.cpp).
    class State;
};

}  // namespace wf
