/*
 * Enters four camera components in the component registry under the names given here. A
 * function-local flag, kept for the life of the process, sends every call after the first back
 * before it touches the registry, so several callers may ask for the same registration.
 */
#include "scene/camera/RegisterCameraComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/camera/BluredBackgroundImage.h"
#include "scene/camera/CameraBound.h"
#include "scene/camera/CameraFogModule.h"
#include "scene/camera/GameCamera.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::GameCamera);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::CameraFogModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::CameraBound);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::BluredBackgroundImage);

namespace wf::scene {

void RegisterCameraComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<GameCamera>("GameCamera");
    ComponentRegistry::Register<CameraFogModule>("CameraFogModule");
    ComponentRegistry::Register<CameraBound>("CameraBound");
    ComponentRegistry::Register<BluredBackgroundImage>(BluredBackgroundImage::kTypeName);
}

}  // namespace wf::scene
