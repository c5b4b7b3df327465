#pragma once
// Keeps the direct children of its object fixed in the world while the object itself moves, turns or
// scales: each frame the object's transform reads changed, the children are moved, turned and rescaled
// back by the object's change since the last frame (grandchildren follow their parents). Optionally the
// children's rotation is left to follow, and the object's own box, sphere and capsule colliders and
// navigation obstacles have their centres moved back so that they too stay in place. The changed flag is
// not cleared here.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::lark {

class ChildrenTransformFreezer : public Component {
public:
    void SetAffectDisabled(bool value) { _affectDisabled = value; }
    void SetKeepColliders(bool value) { _keepColliders = value; }
    void SetRotateButKeepGeometry(bool value) { _rotateButKeepGeometry = value; }

protected:
    void Awake() override { Store(); }
    void Update() override;

private:
    void Store();
    void ShiftColliders();

    bool _affectDisabled = false;
    bool _keepColliders = false;
    bool _rotateButKeepGeometry = false;
    Vector3 _localPosition{0, 0, 0};
    Vector3 _position{0, 0, 0};
    Quaternion _rotation = Quaternion::identity;
    Vector3 _scale{1, 1, 1};

public:
    WF_SERIALIZABLE(ChildrenTransformFreezer, WF_FIELD(_affectDisabled), WF_FIELD(_keepColliders),
                    WF_FIELD(_rotateButKeepGeometry))
};

}  // namespace wf::lark
