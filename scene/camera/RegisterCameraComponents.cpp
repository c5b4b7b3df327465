#include "scene/camera/RegisterCameraComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/camera/BluredBackgroundImage.h"
#include "scene/camera/CameraBound.h"
#include "scene/camera/CameraFogModule.h"
#include "scene/camera/GameCamera.h"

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
