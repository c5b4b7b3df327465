/*
 * Turns collider settings and transforms into world-space volumes and answers bounds, containment
 * and closest-point questions about them. Each GetWorldShape override places its local centre with
 * Place and fills in the WorldShape fields its kind uses; bounds(), Contains and ClosestPoint then
 * switch on that kind, so a new kind needs a branch in all three. Enabling adds the collider to
 * PhysicsWorld and disabling removes it, while a non-null _record decides whether setters have
 * anyone to notify.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {
namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxComponent(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right : axis == 2 ? Vector3::forward : Vector3::up;
}

// The two centres of a capsule's end spheres.
void CapsuleEnds(const Collider::WorldShape& s, Vector3& a, Vector3& b) {
    // A halfSegment of 0 puts both ends on the centre, and the capsule then behaves as a sphere.
    Vector3 half = s.rotation * (AxisVector(s.axis) * s.halfSegment);
    a = s.center + half;
    b = s.center - half;
}

// Projects p onto the line from a to b and clamps the result to the segment. Equal ends return a
// early, which keeps the division away from zero. With a = (0, 1.5, 0), b = (0, -1.5, 0) and p =
// (3, 0, 0), t is 4.5 / 9 = 0.5 and the result is the origin.
Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float lengthSquared = ab.SqrMagnitude();
    if (lengthSquared <= 0) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Keeps p when it lies within radius of core, else returns the surface point on the line from core
// to p. Core at the origin, p = (0, 0, 5) and radius 2 scale d by 0.4 to (0, 0, 2). As radius is
// not negative, p equal to core returns early and never divides by zero.
Vector3 PushOut(Vector3 core, Vector3 p, float radius) {
    Vector3 d = p - core;
    float distance = d.Magnitude();
    if (distance <= radius) return p;
    return core + d * (radius / distance);
}

}  // namespace

Collider::~Collider() {
    // Normally gone already through OnDisable; a collider destroyed without its disable step still leaves.
    if (_record) PhysicsWorld::Remove(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Remove(*this);
}

// Without a record there is nothing to rebuild: the setter has stored its value, and GetWorldShape
// reads it afresh on its next call.
void Collider::Changed() {
    if (_record) PhysicsWorld::Changed(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    return go ? go->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Bounds Collider::bounds() const {
    if (!IsActiveAndEnabled()) return Bounds();
    WorldShape s = GetWorldShape();
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            // Extents of the rotated box along the world axes.
            Vector3 ax = Abs(s.rotation * Vector3(s.halfExtents.x, 0, 0));
            Vector3 ay = Abs(s.rotation * Vector3(0, s.halfExtents.y, 0));
            Vector3 az = Abs(s.rotation * Vector3(0, 0, s.halfExtents.z));
            // The corner furthest along a world axis sums the absolute parts of the three half
            // edges. A 2 x 2 x 2 box turned 45 degrees about y reaches 0.707 + 0.707 along x;
            // Bounds takes the full size, hence the doubling to 2.83.
            return Bounds(s.center, (ax + ay + az) * 2.0f);
        }
        case WorldShape::Kind::Sphere:
            return Bounds(s.center, Vector3::one * (2.0f * s.radius));
        case WorldShape::Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(s, a, b);
            // Starts as a point at one end, grows to hold the other, then widens by the diameter
            // so that each side gains one radius.
            Bounds box(a, Vector3::zero);
            box.Encapsulate(b);
            box.Expand(2.0f * s.radius);
            return box;
        }
    }
    return Bounds();
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return GetWorldShape().ClosestPoint(position);
}

Vector3 Collider::WorldShape::ClosestPoint(Vector3 position) const {
    // Only the box branch reads the inverse, so the other kinds skip the inversion and pass
    // rotation as a filler.
    return ClosestPoint(position, kind == Kind::Box ? Quaternion::Inverse(rotation) : rotation);
}

// Uses the same comparisons as ClosestPoint, so the two agree on points lying on the surface. For
// a box, inverseRotation must be the inverse of rotation.
bool Collider::WorldShape::Contains(Vector3 position, Quaternion inverseRotation) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 local = inverseRotation * (position - center);
            return std::clamp(local.x, -halfExtents.x, halfExtents.x) == local.x &&
                   std::clamp(local.y, -halfExtents.y, halfExtents.y) == local.y &&
                   std::clamp(local.z, -halfExtents.z, halfExtents.z) == local.z;
        }
        case Kind::Sphere:
            return (position - center).Magnitude() <= radius;
        case Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(*this, a, b);
            return (position - NearestOnSegment(a, b, position)).Magnitude() <= radius;
        }
    }
    return false;
}

Vector3 Collider::WorldShape::ClosestPoint(Vector3 position, Quaternion inverseRotation) const {
    const WorldShape& s = *this;
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            Vector3 local = inverseRotation * (position - s.center);
            Vector3 clamped(std::clamp(local.x, -s.halfExtents.x, s.halfExtents.x),
                            std::clamp(local.y, -s.halfExtents.y, s.halfExtents.y),
                            std::clamp(local.z, -s.halfExtents.z, s.halfExtents.z));
            // Hands back position itself, since rotating it to local space and back could change
            // it by rounding.
            if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return position;
            return s.center + s.rotation * clamped;
        }
        case WorldShape::Kind::Sphere:
            return PushOut(s.center, position, s.radius);
        case WorldShape::Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(s, a, b);
            return PushOut(NearestOnSegment(a, b, position), position, s.radius);
        }
    }
    return position;
}

namespace {

// World placement of a local centre, with the transform's chain walked once.
struct Placement {
    Vector3 center;
    Quaternion rotation;
    Vector3 scale;
};

// Scales the local centre first, then rotates and moves it. An unrotated object at (1, 2, 3) with
// scale (2, 1, 1) puts the centre (1, 0, 0) at (3, 2, 3).
Placement Place(const Transform& t, Vector3 localCenter) {
    Placement p;
    p.rotation = t.Rotation();
    p.scale = t.LossyScale();
    p.center = t.Position() + p.rotation * Vector3::Scale(localCenter, p.scale);
    return p;
}

}  // namespace

Collider::WorldShape BoxCollider::GetWorldShape() const {
    Placement p = Place(GetTransform(), _center);
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = p.center;
    s.rotation = p.rotation;
    // A negative size or mirrored scale must not give negative extents, because std::clamp needs
    // its lower bound no higher than its upper one.
    s.halfExtents = Abs(Vector3::Scale(_size, p.scale)) * 0.5f;
    return s;
}

Collider::WorldShape SphereCollider::GetWorldShape() const {
    Placement p = Place(GetTransform(), _center);
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = p.center;
    s.rotation = p.rotation;
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) becomes 1.5.
    s.radius = std::fabs(_radius) * MaxComponent(Abs(p.scale));
    return s;
}

Collider::WorldShape CapsuleCollider::GetWorldShape() const {
    Placement p = Place(GetTransform(), _center);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.center = p.center;
    s.rotation = p.rotation;
    // Settled before the scale lookups below, which use it as an index.
    s.axis = (_direction >= 0 && _direction <= 2) ? _direction : 1;
    Vector3 scale = Abs(p.scale);
    float axisScale = scale[s.axis];
    // The two axes across the capsule: for axis 2 these are 0 and 1. The larger one keeps the
    // cross-section round.
    float crossScale = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
    s.radius = std::fabs(_radius) * crossScale;
    float height = std::fabs(_height) * axisScale;
    // Height includes both end caps, so the radius comes off each half. Height 3 and radius 0.5
    // leave 1; height 0.4 would leave -0.3, and the clamp to 0 makes a sphere.
    s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
    return s;
}

}  // namespace wf

// These strings are the type names scene documents use for the components, so changing one breaks
// documents that name it.
WF_COMPONENT(wf::BoxCollider, "BoxCollider");
WF_COMPONENT(wf::SphereCollider, "SphereCollider");
WF_COMPONENT(wf::CapsuleCollider, "CapsuleCollider");
