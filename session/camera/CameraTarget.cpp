/*
 * Gives a followed marker its position from its object's transform and turns each billboard
 * against the gameplay camera's view direction every frame; with no camera it keeps its rotation.
 */
#include "session/camera/CameraTarget.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "session/camera/GameplayCamera.h"

namespace wf::session {

Vector3 CameraTarget::Position() const {
    return GetTransform().Position();
}

void Billboard::Update() {
    if (GameplayCamera* camera = GameplayCamera::Instance())
        GetTransform().SetRotation(Quaternion::LookRotation(-camera->ViewDirection()));
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CameraTarget, "CameraTarget");

WF_COMPONENT(wf::session::Billboard, "Billboard");
