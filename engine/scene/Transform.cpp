/*
 * World placement is worked out from local values by walking up the parents, and the results are
 * kept with a stamp from a change clock shared by all transforms. World-space setters turn their
 * argument into the parent's space and then go through the local setters, while hierarchy calls
 * are handed to the GameObject. Watches hear of placement changes through a walk down the tree,
 * which the _watchedBelow flags limit to branches that may hold a watch.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace wf {

void TransformWatch::Watch(Transform& transform) {
    if (_transform == &transform) return;
    Unwatch();
    _transform = &transform;
    transform._watches.push_back(this);
    // The climb can stop at the first flagged transform because a flagged transform's ancestors
    // are flagged too.
    for (Transform* t = &transform; t && !t->_watchedBelow; t = t->Parent()) t->_watchedBelow = true;
}

void TransformWatch::Unwatch() {
    if (!_transform) return;
    auto& list = _transform->_watches;
    auto it = std::find(list.begin(), list.end(), this);
    // The last entry fills the gap, so the order of the watches is not kept. Ancestor flags stay
    // set until a later NotifyWatches finds nothing below them.
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    _transform = nullptr;
}

Transform::~Transform() {
    // A watch may outlive its transform; with the pointer cleared, its next Unwatch returns early
    // instead of reaching into a destroyed list.
    for (TransformWatch* w : _watches) w->_transform = nullptr;
}

// Returns whether a watch remains here or below and refreshes the flag on the way back up, so
// stale flags cost one visit.
bool Transform::NotifyWatches(bool newParent) {
    bool any = !_watches.empty();
    for (TransformWatch* w : _watches) w->OnPlacementChanged(newParent);
    for (auto& child : gameObject()->Children()) {
        Transform* t = &child->GetTransform();
        if (t->_watchedBelow && t->NotifyWatches(newParent)) any = true;
    }
    _watchedBelow = any;
    return any;
}

void Transform::ParentChanged() {
    if (!_watchedBelow) return;
    // The new ancestors must be flagged, or later walks from above would skip this branch.
    for (Transform* t = Parent(); t && !t->_watchedBelow; t = t->Parent()) t->_watchedBelow = true;
    NotifyWatches(true);
}

bool Transform::PlacedAfterSlow(unsigned long long stamp) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t->_placedAt > stamp) return true;
    return false;
}

// The compositions below run in the same order whether or not a parent's value is kept (a rotation and a
// scale compose from this transform up, so they never start from a parent's kept value): a kept value is
// the one a fresh composition would give, bit for bit.
Vector3 Transform::LossyScale() const {
    if (KeptSince(_scaleAt)) return _scale;
    Vector3 s = _localScale;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->_localScale);
    _scale = s;
    // Stamped with the clock as it stands: reading a value is not a change and must not advance
    // it.
    _scaleAt = s_changeClock;
    return s;
}

Quaternion Transform::Rotation() const {
    if (KeptSince(_rotationAt)) return _rotation;
    Quaternion q = _localRotation;
    // The parent goes on the left, so the child's own rotation is applied first.
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->_localRotation * q;
    _rotation = q;
    _rotationAt = s_changeClock;
    return q;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    if (!p) return _localPosition;
    if (KeptSince(_positionAt)) return _position;
    // Recurses through the parent's Position up to the root, filling the kept values on the way.
    _position = p->TransformPoint(_localPosition);
    _positionAt = s_changeClock;
    return _position;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Position() + Rotation() * Vector3::Scale(local, LossyScale());
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return Rotation() * Vector3::Scale(local, LossyScale());
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 local = Quaternion::Inverse(Rotation()) * (world - Position());
    Vector3 s = LossyScale();
    // An axis scaled to zero has no inverse and gives 0 instead of infinity or NaN. Otherwise,
    // with position x 10, scale 2 and no rotation, world x 16 gives (16 - 10) / 2 = 3.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
}

void Transform::SetPosition(const Vector3& p) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * q : q);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    Quaternion r = Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (inWorldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - Position();
    // Squared length, so a target nearer than about 1e-6 gives no usable direction and the
    // rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return t;
}

std::size_t Transform::ChildCount() const {
    return gameObject()->ChildCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    return &gameObject()->GetChild(index)->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* go = gameObject()->FindChild(path);
    return go ? &go->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject()->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    gameObject()->SetSiblingIndex(1 << 30);
}

// An ancestor's change counts as this transform's own, but is measured against this transform's
// clearing stamp, so clearing one leaves the others' answers alone.
bool Transform::HasChanged() const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t->_changedAt > _clearedAt) return true;
    return false;
}

bool Transform::ChangedAfter(unsigned long long stamp) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t->_changedAt > stamp) return true;
    return false;
}

void Transform::SetHasChanged(bool changed) {
    if (changed)
        MarkChanged();
    else
        _clearedAt = ++s_changeClock;
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == parent) return true;
    return false;
}

}  // namespace wf
