/*
 * Fits the camera once on waking and again whenever ApplyFov or ApplySize is called; the
 * arithmetic lives in ScreenFit, built afresh from the current fields for each call.
 */
#include "scene/camera/GameCamera.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::scene {

wf::Camera* GameCamera::GetCamera() const {
    if (_camera) return _camera.Get();
    return GetComponent<wf::Camera>();
}

void GameCamera::Awake() {
    if (!GetCamera()) {
        Debug::LogError("GameCamera on '" + GetGameObject().Name() + "' has no camera to fit.");
        return;
    }
    ApplyFov();
    ApplySize();
}

void GameCamera::ApplyFov() {
    wf::Camera* camera = GetCamera();
    if (!camera) return;
    // The fit may yield no angle, and then no event is raised; ApplySize below reports its size
    // every time.
    if (auto fov = Fit().ApplyFov(*camera)) FovChanged.Invoke(*fov);
}

void GameCamera::ApplySize() {
    wf::Camera* camera = GetCamera();
    if (!camera) return;
    OrthographicSizeChanged.Invoke(Fit().ApplySize(*camera));
}

// Only stores the angle; the camera changes at the next ApplyFov.
void GameCamera::RecalculateHorizontalFov() {
    if (wf::Camera* camera = GetCamera())
        _horizontalFov = CalculateHorizontalFov(camera->FieldOfView(), camera->Aspect());
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::GameCamera, "GameCamera");
