#include "missions/RegisterMissionsComponents.h"

#include "engine/scene/SceneDocument.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/RegisterIslandMissionComponents.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "storage/save/GameSaveData.h"

namespace wf::missions {

namespace {

std::string CurrentMissionLevel() {
    MissionsManager* manager = MissionsManager::Instance();
    return manager ? manager->MissionLevel() : std::string();
}

void OnLevelStarted(session::Location& location) {
    MissionsManager* manager = MissionsManager::Instance();
    if (!manager) return;
    if (location.IsIsland())
        manager->LoadMissionsForCurrentLevel();
    else
        manager->LinkExistedMissionsToTheCurrentLevel();
    // Waits for the rescue set: on "Level" with the princess escaped, her fight, or the rescue action
    // completed and the next mission shown.
}

void OnLevelDisabled() {
    if (MissionsManager* manager = MissionsManager::Instance()) manager->UnlinkCurrentMission();
}

}  // namespace

void RegisterMissionsComponents() {
    RegisterIslandMissionComponents();
    static bool registered = false;
    if (!registered) {
        registered = true;
        ComponentRegistry::Register<Mission>(Mission::kTypeName);
        ComponentRegistry::Register<ActionMissionCondition>(ActionMissionCondition::kTypeName);
        ComponentRegistry::Register<CollectResourceMissionCondition>(
            CollectResourceMissionCondition::kTypeName);
        ComponentRegistry::Register<PurchaseMissionCondition>(PurchaseMissionCondition::kTypeName);
        ComponentRegistry::Register<AnyPurchaseMissionCondition>(AnyPurchaseMissionCondition::kTypeName);
        ComponentRegistry::Register<MissionsManager>(MissionsManager::kTypeName);
    }
    session::Location::SetMissionsHooks({&OnLevelStarted, &OnLevelDisabled});
    services::AnalyticsHelper::SetMissionLevelSource(&CurrentMissionLevel);
    storage::GameSaveData::SetMissionLevelQuery(&CurrentMissionLevel);
}

}  // namespace wf::missions
