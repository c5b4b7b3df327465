#pragma once
// An obstacle that navigation agents steer around: a box or an upright capsule placed by its centre and
// size in the object's local space, optionally carving a hole in the navigation mesh. Headless, the
// navigation mesh is not built yet: the obstacle keeps its shape for whoever reads it.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class NavMeshObstacle : public Component {
public:
    enum class Shape { Capsule = 0, Box = 1 };

    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    bool Carving() const { return _carve; }
    void SetCarving(bool value) { _carve = value; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Shape _shape = Shape::Box;
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
    bool _carve = false;

public:
    WF_SERIALIZABLE(NavMeshObstacle, WF_MEMBER("m_Shape", _shape), WF_MEMBER("m_Center", _center),
                    WF_MEMBER("m_Size", _size), WF_MEMBER("m_Carve", _carve))
};

}  // namespace wf
