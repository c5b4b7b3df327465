#pragma once
// An editing marker of a point (a sphere of `_size` in `_color`); in the game it removes itself as soon
// as it is created.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::lark {

class SphereGizmo : public Component {
protected:
    void Awake() override { Object::Destroy(this); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _size = 0.1f;
    Color _color{1, 0, 1, 1};

public:
    WF_SERIALIZABLE(SphereGizmo, WF_FIELD(_size), WF_FIELD(_color))
};

}  // namespace wf::lark
