#include "app/lark/ChildrenTransformFreezer.h"

#include <cstddef>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::lark {

namespace {

Vector3 Divide(Vector3 a, Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

// How much the scale grew per axis; an axis whose stored scale was 0 has no growth to undo (a zero scale
// is never stored by the update, only by an object created flat).
Vector3 Growth(Vector3 current, Vector3 stored) {
    auto axis = [](float c, float s) { return s == 0 ? 1.0f : c / s; };
    return {axis(current.x, stored.x), axis(current.y, stored.y), axis(current.z, stored.z)};
}

template <class C>
void MoveCentres(GameObject& go, Vector3 shift) {
    for (C* c : go.GetComponents<C>()) c->SetCenter(c->Center() - shift);
}

}  // namespace

void ChildrenTransformFreezer::Store() {
    const Transform& t = GetTransform();
    _localPosition = t.LocalPosition();
    _position = t.Position();
    _rotation = t.Rotation();
    _scale = t.LocalScale();
}

void ChildrenTransformFreezer::Update() {
    Transform& self = GetTransform();
    if (self.HasChanged()) {
        const Vector3 s = self.LocalScale();
        if (s.x == 0 || s.y == 0 || s.z == 0) return;
        const Quaternion delta = _rotation * Quaternion::Inverse(self.Rotation());
        const Vector3 p = self.Position();
        const Vector3 ratio = Growth(s, _scale);
        // Only the direct children are held in place (their own children follow them); an inactive one
        // only when disabled children are affected too. Walked here rather than collected with every
        // descendant's transform, as this runs on every frame the object moves.
        for (std::size_t i = 0; i < self.ChildCount(); ++i) {
            Transform* child = self.GetChild(i);
            if (!_affectDisabled && !child->gameObject()->ActiveInHierarchy()) continue;
            if (!_rotateButKeepGeometry) EngineClassesExtensions::RotateAround(*child, p, delta);
            child->SetLocalScale(Divide(child->LocalScale(), ratio));
            child->SetLocalPosition(Divide(child->LocalPosition(), ratio));
            child->SetPosition(child->Position() - (p - _position));
        }
        if (_keepColliders) ShiftColliders();
    }
    Store();
}

void ChildrenTransformFreezer::ShiftColliders() {
    const Transform& t = GetTransform();
    const Vector3 shift = Quaternion::Inverse(t.LocalRotation()) * (t.LocalPosition() - _localPosition);
    GameObject& go = GetGameObject();
    MoveCentres<BoxCollider>(go, shift);
    MoveCentres<SphereCollider>(go, shift);
    MoveCentres<CapsuleCollider>(go, shift);
    MoveCentres<NavMeshObstacle>(go, shift);
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::ChildrenTransformFreezer, "ChildrenTransformFreezer");
