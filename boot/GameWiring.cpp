#include "boot/GameWiring.h"

#include <memory>

#include "creatures/ai/IslandWorkers.h"
#include "creatures/enemies/EnemyWiring.h"
#include "economy/EconomyWiring.h"
#include "engine/scene/ComponentNames.h"
#include "equipment/EquipmentWiring.h"
#include "events/farmpass/PassMissionsManager.h"
#include "missions/MissionWiring.h"
#include "progression/monuments/MonumentBlueprintScreen.h"
#include "progression/tradeport/TradeShipScreens.h"
#include "screens/ScreensWiring.h"
#include "screens/wardrobe/WardrobeScreen.h"
#include "session/animation/AnimationStateBehaviours.h"
#include "settings/GameSettingsData.h"
#include "store/ui/WardrobeStore.h"
#include "worldui/WorldUiWiring.h"

namespace wf::app {

std::shared_ptr<screens::ShellScreensOpener> WireGame() {
    // Scene documents name components: two types under one name would load as whichever registered first.
    CheckComponentRegistrations();
    economy::WireEconomyHooks();
    creatures::WireEnemyHooks();
    creatures::WireIslandWorkers();
    equipment::WireEquipmentHooks(std::make_shared<screens::WardrobeScreenOpener>(),
                                  store::MakeWardrobeStore);
    missions::WireMissionHooks();
    std::shared_ptr<screens::ShellScreensOpener> shell = screens::WireScreenHooks();
    worldui::WireWorldUiHooks();
    progression::WireTradePortScreens();
    progression::WireMonumentScreen();
    events::PassMissionsManager::WireSaveSync();
    session::RegisterAnimationStateBehaviours();
    return shell;
}

void RegisterDesignerSettings() {
    NimboGameSettings<>::SetAssetType<settings::GameSettingsData>();
}

}  // namespace wf::app
