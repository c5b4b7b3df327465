/*
 * Holds the reference to the UI camera and registers the component under both of its names.
 */
#include "ui/hud/UICamera.h"

#include "app/lark/EngineClassesExtensions.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

UICamera::~UICamera() = default;

// The type is qualified because inside the class the plain name Camera means this method.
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

WF_COMPONENT(wf::ui::UICamera, "UICamera");

WF_COMPONENT(wf::ui::UiCamera, "UiCamera");
