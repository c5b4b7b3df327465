#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent, and the world
// values composed through the parents.
//
// The changed flag (`HasChanged`) is set by every placement setter and by a change of parent, whether or
// not the value differs, and reads set on every descendant of a changed transform too (their world
// placement moved with it); only `SetHasChanged(false)` clears it, for this transform alone.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace wf {

class Transform;

// Hears when a transform's world placement may have changed: its own local position, rotation or scale, a
// parent's, or a move under another parent. Watching costs nothing until something changes, and a change
// with no watch on or below its transform costs one flag test.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    virtual ~TransformWatch() { Unwatch(); }

    void Watch(Transform& transform);
    // A transform destroyed first lets go of its watches itself.
    void Unwatch();
    Transform* Watched() const { return _transform; }

protected:
    // Called inside the change (newParent: the transform or one above it went under another parent): it
    // may take note, but must not change transforms or the hierarchy.
    virtual void OnPlacementChanged(bool newParent) = 0;

private:
    friend class Transform;
    Transform* _transform = nullptr;
};

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        MarkChanged();
        PlacementChanged();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        MarkChanged();
        PlacementChanged();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        MarkChanged();
        PlacementChanged();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e.x, e.y, e.z)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    // World scale, ignoring the skew that rotated non-uniform parents would add.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* parent) const;

    // Whether this transform or one above it changed since this transform's flag was last cleared.
    bool HasChanged() const;
    void SetHasChanged(bool changed);
    // Engine side: a placement change (setters and reparenting call it).
    void MarkChanged() { _changedAt = ++s_changeClock; }
    // Engine side: the placement written again with the values it holds, as a setter would (it reads
    // changed and its watches hear of it), without computing them again.
    void Rewritten() {
        MarkChanged();
        PlacementChanged();
    }
    // The change clock now: a stamp to ask ChangedAfter with.
    static unsigned long long ChangeClock() { return s_changeClock; }
    // Whether this transform or one above it changed after the stamp (a parent moved, a setter ran).
    bool ChangedAfter(unsigned long long stamp) const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class TransformWatch;
    friend class GameObject;

    void PlacementChanged() {
        if (_watchedBelow) NotifyWatches(false);
    }
    // Tells the watches on this transform and below; returns whether any are left.
    bool NotifyWatches(bool newParent);
    // The object went under another parent: the watches below now also hear of the new parents' changes.
    void ParentChanged();

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale{1, 1, 1};
    // Change stamps on one clock: a transform has changed when it or an ancestor changed after its own
    // flag was cleared, so a move costs no walk over the descendants. New transforms read changed.
    static inline unsigned long long s_changeClock = 0;
    unsigned long long _changedAt = ++s_changeClock;
    unsigned long long _clearedAt = 0;
    std::vector<TransformWatch*> _watches;
    // Set while a watch may sit on this transform or below it; every parent of a watched transform has it.
    // Cleared by the first change that finds no watch below.
    bool _watchedBelow = false;
};

}  // namespace wf
