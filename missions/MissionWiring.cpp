#include "missions/MissionWiring.h"

#include <memory>
#include <string>

#include "creatures/npcs/AINPC.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "missions/IslandMissionsSet.h"
#include "missions/IslandSessionSources.h"
#include "missions/MissionsManager.h"
#include "missions/quests/QuestMissionsManager.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "missions/tutorial/HudHints.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "travel/ShipGate.h"

namespace wf::missions {

namespace {

std::string CurrentMissionLevel() {
    MissionsManager* manager = MissionsManager::Instance();
    return manager ? manager->MissionLevel() : std::string();
}

// On "Level" once she escaped the kraken: the princess stands where her rescue fight is (which starts), at
// the world origin when the level has no rescue set (the rescue counts as done), else at the level's spot
// for her, else two units left of the hero.
void PlacePrincess(session::Location& location) {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (location.Princess() || location.LevelName() != MissionsManager::MainLevel || !farm ||
        !farm->PrincessWasEscaped())
        return;
    Vector3 position = Vector3::zero;
    if (RescuePrincessMissionSet::HasActiveMission()) {
        if (RescuePrincessMissionSet* set = RescuePrincessMissionSet::Instance()) {
            position = set->GetTransform().Position();
            set->StartMission();
        } else {
            if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
                missions->CompleteMissionAction(RescuePrincessMissionSet::kRescueId);
            if (MissionsManager* manager = MissionsManager::Instance()) manager->TryToShowMission(true);
        }
    } else if (const Transform* spot = location.PrincessSpawnPoint()) {
        position = spot->Position();
    } else if (const session::PlayerCharacter* hero = location.GetPlayerCharacter()) {
        position = hero->GetTransform().Position() + Vector3::left * 2.0f;
    }
    if (creatures::AINPC* princess = creatures::AINPC::Create(settings::AINPCType::Princess, position, false))
        location.SetPrincess(&princess->GetGameObject());
}

void OnLevelStarted(session::Location& location) {
    // The store's daily products read what the island still needs; the HUD's hints show on the tutorial
    // layer.
    if (session::GameSession* session = session::GameSession::Instance()) {
        IslandMissionsSet* set = IslandMissionsSet::Instance();
        session->SetIslandRequirements(set ? std::make_shared<IslandStoreRequirements>(*set) : nullptr);
        session->SetHudHints(&HudHints::Shared());
        // The counters the session made when the level loaded knew nothing of the island's content.
        if (set)
            if (session::LevelResourceCountersHandler* counters = session->LevelResourceCounters())
                counters->Initialize(CounterContent(*set));
    }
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
    PlacePrincess(location);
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
