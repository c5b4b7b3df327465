/*
 * Enters the game HUD's two component types in the ComponentRegistry under the names that
 * templates use; a static flag, set on the first call, makes later calls return before they
 * register anything again.
 */
#include "session/hud/RegisterHudComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "session/hud/GameHudManager.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/UIShadow.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameHudManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::LevelResourceCountersHandler);

namespace wf::session {

void RegisterHudComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<GameHudManager>("GameHudManager");
    ComponentRegistry::Register<LevelResourceCountersHandler>("LevelResourceCountersHandler");
}

}  // namespace wf::session
