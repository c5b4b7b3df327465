/*
 * Both components do their one job in Awake and then stay idle, as neither asks for frame
 * callbacks.
 */
#include "home/rooms/SmallSceneComponents.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "session/camera/GameplayCamera.h"
#include "settings/GameSettings.h"

namespace wf::home {

WF_COMPONENT(wf::home::UseHomeHandler, "UseHomeHandler");
WF_COMPONENT(wf::home::WorldCanvas, "WorldCanvas");

void UseHomeHandler::Awake() {
    const auto* settings = settings::GameSettings::Instance();
    // Only ever hides the object: with no settings instance, or with the feature on, the object
    // keeps the active state the scene gave it.
    if (settings && !settings->UseHome() && _useHomeHandlerBase) _useHomeHandlerBase->SetActive(false);
}

void WorldCanvas::Awake() {
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (canvas && camera) canvas->SetWorldCamera(camera->GetCamera());
}

}  // namespace wf::home
