#include "ui/hud/UICamera.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneDocument.h"

namespace wf::ui {

UICamera::~UICamera() = default;

wf::Camera* UICamera::Camera() const {
    return _camera.Get();
}

void UICamera::SetCamera(wf::Camera* camera) {
    _camera.Reset(camera);
}

void UICamera::ResetToOwnCamera() {
    _camera.Reset(lark::EngineClassesExtensions::GetRequiredComponent<wf::Camera>(GetGameObject()));
}

}  // namespace wf::ui

WF_COMPONENT_REGISTRATION(wf::ui::UICamera);

WF_COMPONENT_REGISTRATION(wf::ui::UiCamera);
