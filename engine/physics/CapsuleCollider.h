#pragma once
// A capsule volume: center in the object's local space, radius, total height (end to end, at least two
// radii) and the local axis it lies along (0 x, 1 y, 2 z).

#include "engine/physics/Collider.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class CapsuleCollider : public Collider {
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
    float Height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        Changed();
    }
    int Direction() const { return _direction; }
    // Values outside 0..2 are kept as given and read as the y axis.
    void SetDirection(int direction) {
        _direction = direction;
        Changed();
    }

    WorldShape GetWorldShape() const override;
    ShapeSettings GetShapeSettings() const override { return {_center, {}, _radius, _height, _direction}; }

private:
    Vector3 _center{0, 0, 0};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;

public:
    WF_SERIALIZABLE_DERIVED(CapsuleCollider, Collider, WF_MEMBER("m_Center", _center),
                            WF_MEMBER("m_Radius", _radius), WF_MEMBER("m_Height", _height),
                            WF_MEMBER("m_Direction", _direction))
};

}  // namespace wf
