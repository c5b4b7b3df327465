#include "missions/MissionWiring.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsManager.h"
#include "missions/quests/QuestMissionsManager.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/ShipGate.h"

namespace wf::missions {

namespace {

std::string CurrentMissionLevel() {
    MissionsManager* manager = MissionsManager::Instance();
    return manager ? manager->MissionLevel() : std::string();
}

void OnLevelStarted(session::Location& location) {
    MissionsManager* manager = MissionsManager::Instance();
    if (!manager) return;
    QuestMissionsManager* quests = QuestMissionsManager::Instance();
    if (!quests) {
        GameObject* holder = GameObject::Create("QuestMissionsManager", &location.GetTransform());
        quests = holder->AddComponent<QuestMissionsManager>();
    }
    // The first mission's start may already offer the available-quests hint.
    if (session::GameSession* session = session::GameSession::Instance()) session->SetAvailableQuests(quests);
    if (location.IsIsland())
        manager->LoadMissionsForCurrentLevel();
    else
        manager->LinkExistedMissionsToTheCurrentLevel();
    quests->Initialize();
    // Waits for the rescue set: on "Level" with the princess escaped, her fight, or the rescue action
    // completed and the next mission shown.
}

// The ship gate sails home while the current mission is to leave the island.
bool CurrentMissionLeavesIsland() {
    MissionsManager* manager = MissionsManager::Instance();
    return manager && manager->CurrentMissionLeavesIsland();
}

void OnLevelDisabled() {
    if (MissionsManager* manager = MissionsManager::Instance()) manager->UnlinkCurrentMission();
}

}  // namespace

void WireMissionHooks() {
    // A level restart stores the progress of an island counted by purchases first.
    session::GameManager::SetPurchaseBasedProgressHook(
        &IslandMissionsSet::CalculatePurchaseBasedLevelProgress);
    session::Location::SetMissionsHooks({&OnLevelStarted, &OnLevelDisabled});
    services::AnalyticsHelper::SetMissionLevelSource(&CurrentMissionLevel);
    storage::SaveQuestMembers::SetMissionLevelQuery(&CurrentMissionLevel);
    session::travel::ShipGate::SetLeaveIslandMissionSource(&CurrentMissionLeavesIsland);
    session::GameManager::SetLevelStoryHook(&StartWrenScreen::ShowIfRequired);
}

}  // namespace wf::missions
