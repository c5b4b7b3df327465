#include "ui/hud/UICamera.h"

#include "engine/render/Camera.h"
#include "ui/core/EngineClassesExtensions.h"

namespace wf::ui {

UICamera::~UICamera() = default;

wf::Camera* UICamera::Camera() const {
    return _camera.Get();
}

void UICamera::SetCamera(wf::Camera* camera) {
    _camera.Reset(camera);
}

void UICamera::ResetToOwnCamera() {
    _camera.Reset(EngineClassesExtensions::GetRequiredComponent<wf::Camera>(GetGameObject()));
}

}  // namespace wf::ui
