/*
 * Polls for the level camera and the fog module, and logs how the cameras draw. Watch finds both
 * and connects Drawn to the pre-render event, so fog is read at each draw, not at each Watch. Both
 * methods log only what differs from the state kept in the fields.
 */
#include "tools/wrenfall/CameraWatch.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "scene/camera/CameraFogModule.h"
#include "scene/camera/GameCamera.h"

namespace wf::tools {

// Leaves _enabled as it was; the next enabled Watch tells the camera again and reconnects.
void CameraWatch::Clear() {
    _fitted.Reset(nullptr);
    _fogModule.Reset(nullptr);
    _fog.clear();
    _preRender = {};
    _listening = false;
}

void CameraWatch::Watch() {
    if (!_enabled) return;
    scene::GameCamera* fitted = scene::GameCamera::Instance();
    if (fitted && fitted != _fitted.Get()) {
        // Kept before the camera is checked, so a GameCamera whose GetCamera gives null is not
        // tried again.
        _fitted.Reset(fitted);
        if (const Camera* camera = fitted->GetCamera())
            Debug::Log(
                Format(CultureInfo::Invariant(),
                       "Camera: '{0}' is fitted to the {1} x {2} screen: a field of view of {3:0.0} "
                       "degrees, keeping the {4:0.0} degrees across of the {5:0} x {6:0} reference screen; "
                       "orthographic size "
                       "{7:0}",
                       camera->GetGameObject().Name(), Screen::Width(), Screen::Height(),
                       camera->FieldOfView(), fitted->HorizontalFov(), fitted->ReferenceWidth(),
                       fitted->ReferenceHeight(), camera->OrthographicSize()));
    }
    // The fog is read as each camera starts to draw, after every fog module has set it: the watcher listens
    // again whenever a new module comes up, so that it hears each draw after the modules do.
    scene::CameraFogModule* module = FindObjectOfType<scene::CameraFogModule>();
    // Without _listening, a scene with no fog module would compare null with null and never
    // connect.
    if (module != _fogModule.Get() || !_listening) {
        _fogModule.Reset(module);
        _listening = true;
        _preRender = Camera::PreRender().Connect([this](Camera& camera) { Drawn(camera); });
    }
}

void CameraWatch::Drawn(Camera& camera) {
    const std::string name = camera.GetGameObject().Name();
    const bool fog = RenderSettings::Fog();
    auto told = _fog.find(name);
    // A first draw is told even without fog: off, off, on gives two lines. Cameras sharing a name
    // share one entry.
    if (told != _fog.end() && told->second == fog) return;
    _fog[name] = fog;
    Debug::Log("Camera: '" + name + "' draws " + (fog ? "through the fog" : "without fog"));
}

}  // namespace wf::tools
