#include "app/lark/SpriteCameraFollower.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::lark {

wf::Camera* SpriteCameraFollower::Camera() {
    if (!_camera) _camera.Reset(wf::Camera::main());
    return _camera.Get();
}

void SpriteCameraFollower::Update() {
    if (wf::Camera* camera = Camera())
        GetTransform().LookAt(camera->GetTransform().Position(), Vector3{0, -1, 0});
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::SpriteCameraFollower, "SpriteCameraFollower");
