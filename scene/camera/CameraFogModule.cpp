/*
 * Subscribes to the render events while enabled and wraps the bound camera's render in a save and
 * a restore of the global fog switch.
 */
#include "scene/camera/CameraFogModule.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

void CameraFogModule::OnEnable() {
    ComponentModule::OnEnable();
    _preRender = wf::Camera::PreRender().Subscribe([this](wf::Camera& camera) { OnPreRender(camera); });
    _postRender = wf::Camera::PostRender().Subscribe([this](wf::Camera& camera) { OnPostRender(camera); });
}

void CameraFogModule::OnDisable() {
    wf::Camera::PreRender().Unsubscribe(_preRender);
    wf::Camera::PostRender().Unsubscribe(_postRender);
    _preRender = _postRender = 0;
}

void CameraFogModule::OnPreRender(wf::Camera& camera) {
    // The events are raised for all cameras, so the others are filtered out here.
    if (&camera != MainComponent() || _fogMode == FogMode::DoNotChange) return;
    // Read again at each render, so fog changes made by other code between frames are kept.
    _cachedFogEnabled = RenderSettings::Fog();
    RenderSettings::SetFog(_fogMode == FogMode::Enabled);
    _changed = true;
}

void CameraFogModule::OnPostRender(wf::Camera& camera) {
    // Depends on the flag, not the mode, so the fog is restored even if the mode changes during
    // the render.
    if (&camera != MainComponent() || !_changed) return;
    RenderSettings::SetFog(_cachedFogEnabled);
    _changed = false;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::CameraFogModule, "CameraFogModule");
