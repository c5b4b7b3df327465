#pragma once
// Turns its object towards a camera every frame (its forward axis at the camera, world down as the up
// hint), so a flat sprite faces the view. Without a camera set it takes the scene's main camera.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::lark {

class SpriteCameraFollower : public Component {
public:
    // The camera set, else the main camera (then kept); null when there is none.
    virtual wf::Camera* Camera();
    void SetCamera(wf::Camera* camera) { _camera.Reset(camera); }

protected:
    void Update() override;

private:
    Ref<wf::Camera> _camera;

public:
    WF_SERIALIZABLE(SpriteCameraFollower, WF_FIELD(_camera))
};

}  // namespace wf::lark
