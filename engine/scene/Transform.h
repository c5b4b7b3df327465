#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent, and the world
// values composed through the parents.
//
// The changed flag (`HasChanged`) is set by every placement setter and by a change of parent, whether or
// not the value differs, and reads set on every descendant of a changed transform too (their world
// placement moved with it); only `SetHasChanged(false)` clears it, for this transform alone.
//
// The world position, rotation and scale are each kept once worked out, until this transform or one above
// it is placed again or goes under another parent: a read then costs a walk up the parents comparing
// stamps instead of composing every parent's values (a deep interface element read many times a frame).
// A kept value is the one the composition gave, bit for bit.

#include <cstring>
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
        const bool moved = !SameBits(_localPosition, p);
        _localPosition = p;
        MarkChanged(moved);
        PlacementChanged();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        const bool moved = !SameBits(_localRotation, q);
        _localRotation = q;
        MarkChanged(moved);
        PlacementChanged();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        const bool moved = !SameBits(_localScale, s);
        _localScale = s;
        MarkChanged(moved);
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

    Transform* Parent() const { return _parent; }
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
    void MarkChanged() { _changedAt = _placedAt = s_lastPlacedAt = ++s_changeClock; }
    // A setter's change: the flag is set whatever the value, the kept world values go only when the value
    // differs (a canvas placing its root anew at the same spot keeps them for everything below).
    void MarkChanged(bool moved) {
        _changedAt = ++s_changeClock;
        if (moved) _placedAt = s_lastPlacedAt = _changedAt;
    }
    // Engine side: the object went under a parent without its changed flag being set (a new object put in
    // place): the world values kept for it and below no longer hold.
    void MarkPlaced() { _placedAt = s_lastPlacedAt = ++s_changeClock; }
    // Engine side: the placement written again with the values it holds, as a setter would (it reads
    // changed and its watches hear of it), without computing them again; the kept world values hold.
    void Rewritten() {
        MarkChanged(false);
        PlacementChanged();
    }
    // The change clock now: a stamp to ask ChangedAfter with.
    static unsigned long long ChangeClock() { return s_changeClock; }
    // Whether this transform or one above it changed after the stamp (a parent moved, a setter ran).
    bool ChangedAfter(unsigned long long stamp) const;
    // Whether this transform or one above it was placed after the stamp: a setter given a value that
    // differs, a new parent, or a new object put in place. While not, the world position, rotation and
    // scale read the same to the bit as they did at the stamp (a write of the same value does not count).
    bool PlacedAfter(unsigned long long stamp) const {
        return s_lastPlacedAt > stamp && PlacedAfterSlow(stamp);
    }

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
    // When this transform was last placed or put under another parent, on the same clock; and when each
    // kept world value was worked out (0: none kept). A kept value holds while no transform from this one
    // up has been placed since: surely so while none at all has (many reads of a frame come between two
    // placements), otherwise as the walk up the parents finds.
    static inline unsigned long long s_lastPlacedAt = 0;
    unsigned long long _placedAt = s_lastPlacedAt = _changedAt;
    mutable unsigned long long _positionAt = 0;
    mutable unsigned long long _rotationAt = 0;
    mutable unsigned long long _scaleAt = 0;
    mutable Vector3 _position;
    mutable Quaternion _rotation;
    mutable Vector3 _scale;
    bool KeptSince(unsigned long long at) const { return at != 0 && !PlacedAfter(at); }
    bool PlacedAfterSlow(unsigned long long stamp) const;
    // Bit for bit: a zero of the other sign is another value (it can turn up in what is composed from it).
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // The parent object's transform, set with the object's parent: the walks up the parents are the most
    // frequent thing a placement read does.
    Transform* _parent = nullptr;
    std::vector<TransformWatch*> _watches;
    // Set while a watch may sit on this transform or below it; every parent of a watched transform has it.
    // Cleared by the first change that finds no watch below.
    bool _watchedBelow = false;
};

}  // namespace wf
