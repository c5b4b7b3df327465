/*
 * Gives one caller-owned save a fixed set of values, so tests can compare its stored forms against
 * something other than defaults. The save's own setters and trackers run first, and four helpers
 * then fill further member groups on the same object. Nothing is returned or checked here: the
 * filled save is the whole result.
 */
#include "storage/save/FilledSaveTestSupport.h"

#include "engine/core/DateTime.h"
#include "settings/SettingsEnums.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/testing/PopulatedGameSave.h"

namespace wf::storage::testing {

void Populate(GameSaveData& save) {
    save.SetMuteMusic(true);
    save.SetIsHapticEnabled(false);
    // The three currencies get different amounts, 1500, 12 and 4, so two of them swapped in a
    // stored form would not compare equal.
    save.SetCurrency(0, 1500, "test");
    save.SetCurrency(1, 12, "test");
    save.SetCurrency(3, 4, "test");

    save.SetPlayerName("Wren");
    save.SetLevelIndex(6);
    save.SetSubscriptionTimestamp(1'800'000'000);
    save.SetLastDailyTicketsTimestamp(1'790'000'000);
    save.SetHasReviewRequests(true);
    save.SetNoAdsOfferImpressions(3);
    save.SetIsCloudSaveActivated(true);
    // The returned id is dropped, so the call matters only for what it does to the save.
    save.CloudSaveInstanceId();
    save.SetCloudSaveTime(DateTime(2026, 2, 3, 4, 5, 6, 789, DateTimeKind::Utc));
    save.SetIsCloudSaveFirstSyncRequired(false);
    save.SetIsCloudSaveChangedManually(true);
    save.SetCorvKitIsPremium(true);
    save.IslandStepData().incommingCurrency[settings::ResourceType::Money] = 300;
    save.IslandStepData().outcommingCurrency[settings::ResourceType::Gold] = 2;
    save.IslandStepData().iapProductIds = {"coins1", "vip"};
    save.IslandStepData().sessionCount = 2;
    save.IslandInfoData().enemyKillCountCount = 9;
    save.IslandQuestStepData().currentQuest = "quest_1";
    save.TrackEquipmentUpgrade();
    // Drops are tracked twice and the neighbouring upgrade and purchase once each.
    save.TrackEquipmentDrop();
    save.TrackEquipmentDrop();
    save.TrackEquipmentBought();
    // Four calls carry three distinct ids: "coins1" comes twice, which puts a repeated purchase
    // into the tracked data.
    for (const char* id : {"coins1", "coins1", "vip", "offer_spring"}) save.TrackSuccessfulIAP(id);
    save.PurchasesJournal();
    save.SetScrollsCounterEnabled(true);
    save.SetGemsCounterEnabled(true);
    save.UpdateLastIslandOnlineTime("Level");
    save.UpdateLastIslandOnlineTime("Level_Desert");
    save.SetSpecialMineDataVersion(15);

    // The other groups: storages, purchases and upgrades, experience, missions, islands.
    save.AddResource("PlayerStorage", settings::ResourceType::Wood, 40, "test", true);
    save.AddResource("building_7", settings::ResourceType::Stone, 12, "test", true);
    save.PurchaseProduct("tree_1", true);
    save.PurchaseBlueprintProduct("axe_blueprint");
    save.SetXP(320);
    save.SetMissionCompleted("mission_1");
    save.SetMissionCompleted("mission_2");
    save.SetCurrentMission("mission_3");
    save.SetIslandWasVisitedValue("Level", true);
    save.SetIslandProgressValue("Level", 3);
    save.SetIslandName("Level_Desert", "Dunes");
    PopulateStoreOfferAndQuestMembers(save);
    PopulateEquipmentPassAndPetMembers(save);
    PopulateTradePortHomeAndFarmMembers(save);
    PopulatePatrolAndWorldMembers(save);
}

}  // namespace wf::storage::testing
