#pragma once
// A sphere volume: center in the object's local space and radius (scaled by the largest axis of the
// object's scale).

#include "engine/physics/Collider.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        Changed();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        Changed();
    }

    WorldShape GetWorldShape() const override;
    ShapeSettings GetShapeSettings() const override { return {_center, {}, _radius}; }

private:
    Vector3 _center{0, 0, 0};
    float _radius = 0.5f;

public:
    WF_SERIALIZABLE_DERIVED(SphereCollider, Collider, WF_MEMBER("m_Center", _center),
                            WF_MEMBER("m_Radius", _radius))
};

}  // namespace wf
