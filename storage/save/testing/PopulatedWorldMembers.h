#pragma once
// The idle patrol, monument, exchanger, game-event and mine records, and the open world's zones, enemy
// sets, caves and arenas, each away from its default; shared by the populated save and the save's
// round-trip test. Cave names are those of the sample designer data ("Cave_1", "Cave_Fish_1").

#include <nlohmann/json.hpp>

#include "engine/core/MathTypes.h"
#include "engine/serialization/MemberRef.h"
#include "settings/SettingsEnums.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage::testing {

inline void PopulatePatrolAndWorldMembers(GameSaveData& save) {
    // The patrol: started, a few steps earned, the quick earning spent once.
    AfkPatrolData& patrol = save.AfkPatrol();
    patrol.UpdateAfkPatrolRewards();
    for (int step = 0; step < 4; ++step) patrol.AddAfkPatrolStep(true);
    patrol.IsPatrolQuickEarningAvailable();
    patrol.UsePatrolQuickEarning();
    patrol.SpendAfkPatrolAd();
    patrol.AfkPatrolScreenWasShowed();
    save.Monuments().Upgrade("monument_1");
    save.Monuments().TrackMonumentsUpgradeTime("monument_1");
    save.Monuments().MonumentUpgradeStartAvailable("monument_2");
    save.ResourceExchanger().ResourceExchangerWasOpened();
    save.GameEventsData();
    save.GetMineMiniGameContainer();
    save.SetIsLeaderboardAvailable(true);
    save.SetLastUpdateInfoMailId("update_mail_7");

    // The world.
    IslandZoneUpdateContainer* families[] = {&save.HoleUpdate(), &save.BigTreeUpdate(),
                                             &save.ResourceSpawnPointUpdate(), &save.SurfaceEnemyUpdate(),
                                             &save.AnimalUpdate()};
    for (IslandZoneUpdateContainer* family : families) {
        family->SetActiveElement("zone_1", "element_1");
        family->ClearActiveElement("zone_2", "element_2");
        family->UseAsFirst("element_1");
        family->UpdateTime();
    }
    IslandEnemySetContainer& set = save.GetIslandEnemySet("enemy_set_1");
    set.SetOverallEnemiesCount(3);
    set.SetEnemyKilled("enemy_1");
    set.SetUnlocked(true);
    save.SetCaveGate("gate_1", "Cave_1");
    save.GetNextCave("gate_2");
    save.CompleteOneOfFirstCaves("Cave_First_1");
    save.SetIsDungeonStoreResourceAvailable(true);
    save.IncreaseDungeonCompletionRate("Cave_1");
    save.SetZoneDontReviveResourceStatus("Cave_1", "emitter_3");
    IslandCaveStateContainer& cave = save.GetIslandCaveStateContainer("Cave_1");
    cave.SetEntityHealthCondition("enemy_2", 0.5f);
    cave.DroppedResources().AddResource(settings::ResourceType::Wood, 7, "death", true);
    cave.SetDroppedResourcesPoint(Vector3(1.0f, 2.0f, 3.0f));
    cave.UpdateStoreTime();
    cave.SetCollectedResourceCounter(4);
    save.IslandCaveUpdateTime();
    save.DistantIslandUpdateTime();
    save.SetArenaLevelIndex(2);
    save.SetSpecialArenaLevelIndex(1);
    save.CollectCaveObject("Cave_1", "chest_1");
    // Offered on a distant island only, which the sample designer data's island map does not place.
    ser::FindMember(save, "_randomDistantIslandCaves")->Set(nlohmann::json{{"Fish", {"Cave_Fish_1"}}});
}

}  // namespace wf::storage::testing
