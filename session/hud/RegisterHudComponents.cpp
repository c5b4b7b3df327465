#include "session/hud/RegisterHudComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "session/hud/GameHudManager.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/UIShadow.h"

namespace wf::session {

void RegisterHudComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<GameHudManager>("GameHudManager");
    ComponentRegistry::Register<LevelResourceCountersHandler>("LevelResourceCountersHandler");
}

}  // namespace wf::session
