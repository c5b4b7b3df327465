/*
 * Holds a box's centre and full edge lengths, given out raw as settings or placed by the transform
 * as a world shape. Both setters end in Changed(), so a collider already in the physics world is
 * rebuilt.
 */
#pragma once
// A box volume: center and size in the object's local space.

#include "engine/physics/Collider.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        Changed();
    }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        Changed();
    }

    WorldShape GetWorldShape() const override;
    ShapeSettings GetShapeSettings() const override { return {_center, _size}; }

private:
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};

public:
    WF_SERIALIZABLE_DERIVED(BoxCollider, Collider, WF_MEMBER("m_Center", _center), WF_MEMBER("m_Size", _size))
};

}  // namespace wf
