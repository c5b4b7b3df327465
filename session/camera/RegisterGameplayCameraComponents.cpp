/*
 * Registers the play-field camera, its targets and billboards under the names documents use for
 * them, once per process.
 */
#include "session/camera/RegisterGameplayCameraComponents.h"

#include "engine/scene/SceneDocument.h"
#include "session/camera/CameraTarget.h"
#include "session/camera/GameplayCamera.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameplayCamera);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CameraTarget);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::Billboard);

namespace wf::session {

void RegisterGameplayCameraComponents() {
    // Lives across calls, so a repeated call returns before it can register the same names a
    // second time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<GameplayCamera>("GameplayCamera");
    ComponentRegistry::Register<CameraTarget>("CameraTarget");
    ComponentRegistry::Register<Billboard>("Billboard");
}

}  // namespace wf::session
