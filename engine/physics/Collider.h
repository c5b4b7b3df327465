#pragma once
// A collision volume on a game object, placed by the object's transform (world position, rotation and
// lossy scale). A trigger reports bodies entering, staying in and leaving it (OnTriggerEnter, Stay, Exit on
// the components of both objects and of the attached rigid bodies' objects); a solid one stops dynamic
// bodies. Queries (Physics) see colliders that are enabled on active objects.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Rigidbody;
namespace physics_detail {
struct ColliderRecord;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        _isTrigger = trigger;
        Changed();
    }

    // The surface the collider rubs and bounces with (null: the engine's default one). A body takes the
    // material of its first solid collider that has one.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
        _sharedMaterial = std::move(material);
        Changed();
    }

    // The rigid body on this object or the nearest parent that has one, or null.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the volume; an empty box at the origin while the collider is disabled or
    // its object inactive.
    Bounds bounds() const;
    // The point of the volume nearest to position (position itself when it is inside).
    Vector3 ClosestPoint(Vector3 position) const;

    // The volume in world space, as the physics world builds it.
    struct WorldShape {
        enum class Kind { Box, Sphere, Capsule };
        Kind kind = Kind::Box;
        Vector3 center;
        Quaternion rotation = Quaternion::identity;
        Vector3 halfExtents;    // box
        float radius = 0;       // sphere, capsule
        float halfSegment = 0;  // capsule: half the distance between the centres of its end spheres
        int axis = 1;           // capsule: 0 x, 1 y, 2 z of its own rotation

        // The point of the volume nearest to position (position itself when it is inside).
        Vector3 ClosestPoint(Vector3 position) const;
        // The same with the inverse of rotation given (for many points against one volume).
        Vector3 ClosestPoint(Vector3 position, Quaternion inverseRotation) const;
        // Whether position is inside or on the volume (where ClosestPoint gives position itself).
        bool Contains(Vector3 position, Quaternion inverseRotation) const;
    };
    virtual WorldShape GetWorldShape() const = 0;
    // What GetWorldShape takes besides the transforms above the collider: the volume's own settings
    // (the unused ones 0), so that a shape worked out before stands while they and the transforms'
    // local placements stay the same.
    struct ShapeSettings {
        Vector3 center;
        Vector3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
    };
    virtual ShapeSettings GetShapeSettings() const = 0;

protected:
    Collider() = default;
    // A setter changed the volume: the physics world rebuilds it before its next use.
    void Changed();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRecord* _record = nullptr;
    bool _isTrigger = false;
    std::shared_ptr<PhysicMaterial> _sharedMaterial;

public:
    WF_SERIALIZABLE(Collider, WF_MEMBER("m_IsTrigger", _isTrigger))
};

}  // namespace wf
