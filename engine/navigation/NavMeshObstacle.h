#pragma once
// An obstacle that navigation agents go around while it is enabled: a box or an upright capsule (radius
// half the size's x, height the size's y) placed by its centre and size in the object's local space.
//
// A carving obstacle cuts its footprint, widened by the agents' radius, out of the navigation mesh: the
// tiles under it are baked again when it is enabled, disabled, moved or changed. A non-carving obstacle is
// cheaper and coarser: the mesh stays as baked and the polygons its footprint touches are left out of
// every path and every agent move while it is enabled.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class NavMeshObstacle : public Component {
public:
    enum class Shape { Capsule = 0, Box = 1 };

    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape);
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);
    bool Carving() const { return _carve; }
    void SetCarving(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Changed();

    Shape _shape = Shape::Box;
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
    bool _carve = false;

public:
    WF_SERIALIZABLE(NavMeshObstacle, WF_MEMBER("m_Shape", _shape), WF_MEMBER("m_Center", _center),
                    WF_MEMBER("m_Size", _size), WF_MEMBER("m_Carve", _carve))
};

}  // namespace wf
