#pragma once
// Copies the world position and rotation and the local scale of another transform, each when asked,
// after every frame's movement.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class TransformCopy final : public wf::Component {
public:
    void UpdateTarget(Transform* target) { _target.Reset(target); }
    Transform* Target() const { return _target.Get(); }
    void SetCopies(bool position, bool rotation, bool scale) {
        _copyPosition = position;
        _copyRotation = rotation;
        _copyScale = scale;
    }

protected:
    void LateUpdate() override;

private:
    bool _copyPosition = false;
    bool _copyRotation = false;
    bool _copyScale = false;
    Ref<Transform> _target;

public:
    WF_SERIALIZABLE(TransformCopy, WF_FIELD(_copyPosition), WF_FIELD(_copyRotation), WF_FIELD(_copyScale),
                    WF_FIELD(_target))
};

}  // namespace wf::scene
