/*
 * Installs the upper layers' answers into the hooks of the layers below and gathers into one
 * GameWiring value what the caller has to keep. The component check comes first, so when it throws
 * no hook has been installed yet. Collaborators are mostly handed over as functions or factories
 * rather than finished objects: the camera source, for one, is a function, so the camera is looked
 * up when a caller asks for it. The designer settings type has its own entry point because it is
 * needed earlier in the start-up.
 */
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
#include "scene/helpers/Helpers.h"
#include "screens/ScreensWiring.h"
#include "screens/wardrobe/WardrobeScreen.h"
#include "session/animation/AnimationStateBehaviours.h"
#include "session/camera/GameplayCamera.h"
#include "settings/GameSettingsData.h"
#include "store/manager/StoreManager.h"
#include "store/ui/WardrobeStore.h"
#include "worldui/WorldUiWiring.h"

namespace wf::app {

GameWiring WireGame() {
    // Scene documents name components: two types under one name would load as whichever registered first.
    CheckComponentRegistrations();
    economy::WireEconomyHooks();
    creatures::WireEnemyHooks();
    creatures::WireIslandWorkers();
    // The store manager is looked up inside the lambda, so that happens on each call of the
    // factory and not while the hooks are being wired.
    equipment::WireEquipmentHooks(
        std::make_shared<screens::WardrobeScreenOpener>(
            [] { return std::make_shared<store::WardrobeOffersStore>(store::StoreManager::Instance()); }),
        store::MakeWardrobeStore);
    missions::WireMissionHooks();
    GameWiring wiring;
    wiring.shellScreens = screens::WireScreenHooks(store::MakeBackpackStore);
    worldui::WireWorldUiHooks();
    // The connection is kept in the result because the berths get their screens only as levels
    // load, long after this function has returned.
    wiring.connections.push_back(
        progression::HandTradePortScreensToBerths(std::make_shared<progression::TradePortScreens>()));
    wiring.connections.push_back(progression::HandMonumentScreenToMuseums());
    events::PassMissionsManager::WireSaveSync();
    wiring.eventLog = std::make_unique<devconsole::GameEventLogger>();
    session::RegisterAnimationStateBehaviours();
    // Health bars, popups, world buttons and emojis sit over the world as the gameplay camera sees it.
    scene::Helpers::SetGameplayCameraSource(&session::GameplayCamera::CurrentCamera);
    return wiring;
}

void RegisterDesignerSettings() {
    NimboGameSettings<>::SetAssetType<settings::GameSettingsData>();
}

}  // namespace wf::app
