// The populated save itself, and its offer, store and quest members.
#include "storage/save/testing/PopulatedGameSave.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/MemberRef.h"
#include "engine/serialization/Serialization.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage::testing {

// The offer timing, store and VIP, and quest members, each away from its default; shared with the
// save's round-trip test.
void PopulateStoreOfferAndQuestMembers(GameSaveData& save) {
    // Offer timing and the free-or-paid offer.
    const DateTime offerTime(2026, 2, 20, 8, 30, 0, 0, DateTimeKind::Utc);
    // One fixed UTC time serves most of the time members set below, so their values do not depend
    // on when the test runs.
    save.SetLastResourcePackOfferTime("pack_wood", offerTime);
    save.ResourceOffer().IncreaseLevelIndex(settings::ResourceType::Fish);
    save.ResourcePackOffer().SetLevelIndex(settings::ResourceType::Wood, 2);
    save.SetLastResourceOfferTime(settings::ResourceType::Fish, offerTime);
    save.ChangeResourceOfferBlocker(settings::ResourceType::Stone, 4);
    save.UpdateLastFountainResourceOfferTime("fountain_guid");
    save.SpecialOfferWasShown("special_1");
    save.TimeOfferWasShown("time_1");
    save.UpdateIAPResourceOfferTime(settings::IAPStoreBundleType::WinterPack);
    // Both overloads are used, one keyed by bundle type and one by a string id.
    save.WasShownOnEnable(settings::IAPStoreBundleType::FoodPack);
    save.WasShownOnEnable("oceanoffer");
    // The offer has to be added first: the next statement dereferences the pointer looked up for
    // the same type and overwrites the whole record behind it.
    save.AddIAPTimeLimitedOffer(settings::IAPStoreBundleType::SwampPack);
    *save.GetIAPTimeLimitedBundleData(settings::IAPStoreBundleType::SwampPack) = {true, offerTime, 2};
    save.SetIAPTimeLimitedBundleExpired(settings::IAPStoreBundleType::SakuraPack);
    save.MarkRemoteOfferAsShown("offer12");
    // The subscript creates the entry for offer12 when there is none, and the pair is then
    // appended to its overrides.
    save.OffersEquipmentOverrides()["offer12"].Overrides().emplace_back("sword_1", "sword_2");
    auto session = std::make_shared<FreePaidSessionData>("fp_spring");
    session->Start();
    save.UpdateCurrentFreePaidOfferSession(session);
    // The loot carries the same id as the session started above, so the two records belong to one
    // offer.
    save.AddFreePaidLoot(std::make_shared<FreePaidPurchaseData>("fp_spring", 1, "fpoffer1"));
    // Backpacks, pets and boosts have three timer containers each. All nine get a different key
    // and a different value (30 to 32, 40 to 42, 50 to 52), so a test that compares them notices
    // when two containers are swapped on writing or reading.
    save.BackpackActiveOfferTimeContainer().ActiveMap()[BackpackOfferId{"bag_fox"}] = 30.0f;
    save.BackpackOfferTimeContainer().ActiveMap()[BackpackOfferId{"bag_panda"}] = 31.0f;
    save.BackpackCooldownOfferTimeContainer().ActiveMap()[BackpackOfferId{"bag_shark"}] = 32.0f;
    save.CharacterActivePetOfferTimeContainer().ActiveMap()["pet_pig"] = 40.0f;
    save.CharacterPetOfferTimeContainer().ActiveMap()["pet_wolf"] = 41.0f;
    save.CharacterPetCooldownOfferTimeContainer().ActiveMap()["pet_seal"] = 42.0f;
    save.PlayerActiveBoostOfferTimeContainer().ActiveMap()[settings::UpgradeType::Axe] = 50.0f;
    save.PlayerBoostOfferTimeContainer().ActiveMap()[settings::UpgradeType::Pickaxe] = 51.0f;
    save.PlayerBoostCooldownOfferTimeContainer().ActiveMap()[settings::UpgradeType::Shovel] = 52.0f;
    // Set only when an offer of the chain ends.
    ser::FromJsonText(R"({"_nextFreePaidOfferStartTime": "2026-03-02T00:00:00Z"})", save);

    // The store and VIP.
    save.UpdateRewardedDailyProduct();
    save.UpdateRewardedDailyProduct();
    using Product = StoreScreenDailyProductDescriptor;
    // The two daily products differ in every argument, down to the last one (0 and 1), so the
    // entries cannot be mistaken for each other.
    save.UpdateDailyProducts("tutorial_1", {Product::Create(settings::ResourceType::Stone, 20,
                                                            settings::ResourceType::Money, 40, 0)});
    save.UpdateDailyProducts(
        "tutorial_2", {Product::Create(settings::ResourceType::Fish, 5, settings::ResourceType::Gold, 2, 1)});
    save.AddStoreNewProduct(StoreSectionType::Bank, "coins1");
    save.LockedBundleTypes().push_back(settings::IAPStoreBundleType::MinerPack);
    save.StoreStartedMissions().push_back("mission_2");
    save.SetIsStoreAvailable(true);
    save.SetGemsOfferStartTime(offerTime);
    save.SetIapOfferType("winteroffer");
    save.SetIapOfferTime(offerTime);
    save.SetIapMissionId("mission_3");
    save.ResourceOfferPurchaseTimes().emplace_back("oceanoffer");
    save.SetStoreTutorialWasShown(true);
    save.SetNoAdsTicketsWasAdded(true);
    save.SetNoAdsForceAfterRateAppWasShown(true);
    // One type becomes available and another is purchased, which keeps the two records apart.
    save.StoreBundleBecomeAvailable(settings::IAPStoreBundleType::DesertPack);
    save.StoreBundleWasPurchased(settings::IAPStoreBundleType::GemsPack);
    save.StoreGoldWasPurchased("gold1");
    save.MarkTransactionFulfilled("GPA.3312-7781-0042");
    save.SetLastStoreScreenItemsTime(offerTime);
    // The three screens get 8:30, 9:30 and 10:30, so that no two of these times are equal.
    save.SetLastStoreScreenPetsTime(offerTime.AddHours(1));
    save.SetLastStoreScreenBagsTime(offerTime.AddHours(2));
    save.VipOfferWasShown();
    save.MarkVipAsBought();
    save.SetNeedToShowVipScreen(true);

    // Quests.
    save.SetQuestState(2);
    save.SetHasQuestReward(true);
    save.SetQuestStarted("quest_a", false);
    // A caller that fills the step records itself must do so after this function, because
    // completing a quest starts them anew.
    save.SetQuestCompleted("quest_b");
    save.SetQuestTracked("quest_a");
    save.SetSequenceOwner("sequence_1", "npc_1");
    save.SetSequenceCompleted("sequence_2");
    // The query is static and so shared by all saves in the process. It is set just for the focus
    // call and cleared right after, or it would still answer in later tests. A caller with a query
    // of its own has to set it again afterwards.
    SaveQuestMembers::SetMissionLevelQuery([] { return std::string("Level"); });
    save.SetIsSideQuestInFocus(true);
    SaveQuestMembers::SetMissionLevelQuery(nullptr);
    save.UpdateActiveQuestTimeout("npc_2");
    save.SetQuestCameraTutorialShown(true);
    save.SetQuestButtonTutorialShown(true);
    save.SetQuestPointOwner("point_1", "npc_1");
    save.CompleteSideQuestCardTutorial();
}

// Fills a new save mostly through its ordinary operations, with ids and amounts computed from loop
// counters, so that each call builds the same records. The order of the steps matters in several
// places: the quest members come first, limits come before resources, and the current mission
// comes before the last XP change.
std::shared_ptr<GameSaveData> MakePopulatedGameSave() {
    using settings::ResourceType;
    auto save = std::make_shared<GameSaveData>();
    // The loops below that run t from 0 to 7 index this array, so it must keep at least eight
    // entries, and a ninth type is used only when their bounds are raised too.
    const ResourceType types[] = {ResourceType::Wood,  ResourceType::Stone,  ResourceType::IronOre,
                                  ResourceType::Fish,  ResourceType::Fruit,  ResourceType::Vegetable,
                                  ResourceType::Shell, ResourceType::Diamond};
    // First: completing quests reports the quest step to analytics, which starts the step record anew,
    // so the step records filled below must come after.
    PopulateStoreOfferAndQuestMembers(*save);
    save->SetPlayerName("Wren");
    save->SetLevelIndex(42);
    save->ChangeMoney(1'250'000, "bench");
    save->ChangeTickets(340, "bench");
    save->SetXP(180'000);
    save->SetPlayerXP(95'000);
    save->CloudSaveInstanceId();
    for (int storage = 0; storage < 60; ++storage) {
        const std::string id = "storage_" + std::to_string(storage);
        // The limit is set before the storage is filled. The largest amount is 100 + 59 * 7 + 7 =
        // 520, far below 5000, so the limit does not come into play.
        save->SetResourcesLimit(id, 5000);
        for (int t = 0; t < 8; ++t) save->AddResource(id, types[t], 100 + storage * 7 + t, "bench", true);
    }
    for (int t = 0; t < 8; ++t) save->AddResource("PlayerStorage", types[t], 20 + t, "bench", true);
    for (int island = 0; island < 40; ++island) {
        const std::string id = "Level_" + std::to_string(island);
        save->SetIslandWasVisitedValue(id, true);
        // Progress runs from 0 for Level_0 to 117 for Level_39, so the first island is visited but
        // has no progress.
        save->SetIslandProgressValue(id, island * 3);
        save->SetIslandName(id, "Island " + std::to_string(island));
        save->SetLocationAnalyticsStep(id, island);
        save->UpdateLastIslandOnlineTime(id);
    }
    for (int mission = 0; mission < 600; ++mission) {
        const std::string id = "mission_" + std::to_string(mission);
        // States run from 0 to 16 and additional states from 0 to 4. As 17 and 5 share no factor,
        // a pair of values comes back only after 85 missions.
        save->SetMissionStateValue(id, mission % 17);
        save->SetMissionAdditionalStateValue(id, mission % 5);
        save->SetMissionTracked(id);
        // Missions 0 to 449 are completed, which leaves 150 that have a state and were tracked but
        // are not completed by this loop.
        if (mission < 450) save->SetMissionCompletedInternal(id);
    }
    for (int product = 0; product < 500; ++product) {
        const std::string id = "product_" + std::to_string(product);
        // Every third product passes true, 167 of the 500, and every tenth, 50 in all, is bought
        // as an endless product too.
        save->PurchaseProduct(id, product % 3 == 0);
        if (product % 10 == 0) save->PurchaseEndlessProduct(id);
    }
    // The 300 purchases cycle through 60 ids, so each id is tracked five times and repeated
    // purchases are covered as well as first ones.
    for (int purchase = 0; purchase < 300; ++purchase)
        save->TrackSuccessfulIAP("iap_" + std::to_string(purchase % 60));
    save->PurchasesJournal();
    for (int t = 0; t < 8; ++t) {
        // Wood gets an entry of 0 and Diamond one of 7000, so an entry that is present with a zero
        // amount is part of the save.
        save->IslandStepData().incommingCurrency[types[t]] = 1000 * t;
        save->IslandStepData().iapProductIds.push_back("iap_" + std::to_string(t));
    }

    // The player's switches and counters.
    save->SetMuteMusic(true);
    save->SetMuteSfx(true);
    save->SetIsHapticEnabled(false);
    save->SetSubscriptionTimestamp(1'700'000'000);
    save->SetLastDailyTicketsTimestamp(1'700'086'400);
    save->SetLastDailyTicketsGiftTime(638'356'832'000'000'000);
    save->SetHasReviewRequests(true);
    save->SetNoAdsOfferImpressions(7);
    save->SetIsCloudSaveActivated(true);
    save->SetCloudSaveTime(DateTime(2026, 3, 14, 9, 26, 53, 0, DateTimeKind::Utc));
    save->SetIsCloudSaveFirstSyncRequired(false);
    save->SetIsCloudSaveChangedManually(true);
    save->SetCorvKitIsPremium(true);
    save->SetScrollsCounterEnabled(true);
    save->SetGemsCounterEnabled(true);
    // A player who started on an older build.
    save->SetOriginalDataVersion(SaveCoreMembers::StructureVersion - 4);
    // Both versions are set relative to StructureVersion, so they stay behind it when it is
    // raised. With a structure version of 17 they are 13 and 15.
    save->SetSpecialMineDataVersion(SaveCoreMembers::StructureVersion - 2);
    save->SetFishMigrationCompleted(true);
    save->SetShowNew55IslandVersionMigrationScreen(true);
    save->SetIsUserWithOldSpecialMineSettings(true);
    save->SetIsUserWithOldSpecialMineSettings2(true);
    // The three counters end up with different totals, so one written in another's place can be
    // noticed.
    for (int i = 0; i < 30; ++i) save->TrackEquipmentUpgrade();
    for (int i = 0; i < 12; ++i) save->TrackEquipmentDrop();
    for (int i = 0; i < 5; ++i) save->TrackEquipmentBought();
    // Iterates over pointers so that the two records inside the save are filled, not copies of
    // them.
    for (storage::IslandQuestStepData* step : {&save->IslandInfoData(), &save->IslandQuestStepData()}) {
        step->currentQuestSequence = "sequence_4";
        step->currentQuest = "quest_17";
        step->currentLocation = "Level_7";
        step->sessionCount = 23;
        // The + 1 keeps every amount above zero: Wood gets 1 and Diamond 3501.
        for (int t = 0; t < 8; ++t) step->outcommingCurrency[types[t]] = 500 * t + 1;
    }

    // World state: emitters waiting to grow back, damaged ones, the converter.
    for (int emitter = 0; emitter < 80; ++emitter) {
        const std::string id = "emitter_" + std::to_string(emitter);
        // The remainder keeps the minute within 0 to 59, as the hour is fixed. Emitters 60 to 79
        // therefore share their times with emitters 0 to 19.
        save->SetEmitterReviveTime(id, DateTime(2026, 3, 14, 10, emitter % 60, 0, 0, DateTimeKind::Utc));
        // Gives 0.25, 0.375, 0.5 or 0.625. A float holds each of these exactly, so they can be
        // compared for equality after being written and read.
        save->SetEmitterHealth(id, 0.25f + static_cast<float>(emitter % 4) * 0.125f);
    }
    save->SetIsMultiConverterEnabled(true);

    // Products beyond plain purchases.
    for (int product = 0; product < 40; ++product) {
        const std::string id = "product_" + std::to_string(product);
        // These ids were already bought in the product loop above, so the special transaction is
        // added to products that have a plain purchase.
        save->AddProductSpecialPurchaseTransaction(id);
        save->PurchaseBlueprintProduct("blueprint_" + std::to_string(product));
        // Only even blueprints are used, after their purchase, which leaves 20 used and 20 bought
        // but unused.
        if (product % 2 == 0) save->UseBlueprintProduct("blueprint_" + std::to_string(product));
        // Forty purchases over eight ids buy each staged product five times.
        save->PurchaseMultyStageProduct("stage_" + std::to_string(product % 8));
    }
    save->SetPrePurchasedTrees(true);
    save->SetUpgradeScreenMoneyRewardUseCount(9);
    save->SetLastUpgradeScreenMoneyTime(DateTime(2026, 3, 13, 18, 0, 0, 0, DateTimeKind::Utc));
    // Levels are added one call at a time, five for each of the four upgrade types.
    for (settings::UpgradeType type :
         {settings::UpgradeType::Axe, settings::UpgradeType::Pickaxe,
          settings::UpgradeType::PlayerBagCapacity, settings::UpgradeType::WorkerPower})
        for (int level = 0; level < 5; ++level) save->AddLevel(type);

    // Tutorials and experience.
    save->SetIsResourceTipTutorialWasShown(true);
    save->SetIsUpgradeTipTutorialWasShown(true);
    save->SetTutorialUpgradeType(settings::UpgradeType::Axe);
    save->SetCollectDiamondTutorial("collect_diamond_2");
    save->SetTutorialCollectDiamondCounter(3);
    save->SetTutorialStartTripCount(4);
    save->SetTutorialMakeTripID("make_trip_1");
    save->SetTutorialCompleteTripCounter(2);
    save->SetCompleteCavesTutorial("complete_caves_1");
    save->SetCompleteArenaTutorial("complete_arena_1");
    for (int i = 0; i < 14; ++i) {
        save->IncrementCompletedCaveCount();
        save->IncrementCompletedArenaCount();
        // The XP is tried for once, after the tenth completion of each kind. Four more completions
        // follow, so the counters have moved on since that attempt.
        if (i == 9) {
            save->TryAddCaveCompleteXP();
            save->TryAddArenaCompleteXP();
        }
    }
    save->SetTutorialXP(1'200);

    // Missions beyond their states.
    for (int tutorial = 0; tutorial < 60; ++tutorial) {
        const std::string id = "tutorial_" + std::to_string(tutorial);
        save->CompletedTutorials().insert(id);
        // All 60 tutorials are completed and every third one, 20 in all, is tracked as well, so
        // the two sets overlap without being equal.
        if (tutorial % 3 == 0) save->TrackedTutorials().insert(id);
        save->TutorialStates()[id] = tutorial % 7;
        save->TutorialAdditionalStates()[id] = tutorial % 4;
        save->CompleteMissionAction("action_" + std::to_string(tutorial));
    }
    // The assignment replaces the whole collection, unlike the inserts into the tutorial sets
    // above.
    save->UsedFossils() = {ResourceType::Stone, ResourceType::Diamond};
    save->SetCollectedHoleCount(31);
    // The kills cycle through enemy types 0 to 3, all of the same class: type 0 gets seven of the
    // 25 and the others six each.
    for (int kill = 0; kill < 25; ++kill)
        save->AddEnemyKilled(static_cast<settings::AIEnemyType>(kill % 4), settings::AIEnemyClass::Soldier);
    save->SetKilledBossCount(6);
    save->SetPreviousUpgradeHomeTutorial("upgrade_home_2");
    save->SetUpgradeHomeTutorialCount(2);
    // The current mission unlocks the island level's progress: XP earned meanwhile is held back.
    save->SetCurrentMission(std::string("mission_451_") + SaveMissionMembers::UnlockLevelProgressMask);
    save->SetCurrentMissionTrackId("track_451");
    save->SetLockXPProduct("level_progress_8");
    // Raises the XP by 1,500 over the 180,000 set near the start. This must stay after
    // SetCurrentMission, or the gain would not be held back.
    save->SetXP(181'500);

    // Where the player is and has been.
    save->SetCurrentLocation("Level_7");
    // Both fractions, .5 and .25, are exact in a float, so the position survives a round trip
    // unchanged.
    save->SetCurrentPosition(Vector3(12.5f, 0, -40.25f));
    save->SetLastIslandName("Island 7");
    // Visits every third island, 0 to 39, which makes 14 completed islands and as many mystery
    // islands that appeared. Only the seven with an even number, 0 to 36 in steps of six, are
    // opened too.
    for (int island = 0; island < 40; island += 3) {
        const std::string id = "Level_" + std::to_string(island);
        save->IslandWasCompleted(id);
        save->MysteryIslandWasAppeared("Mystery_" + std::to_string(island));
        if (island % 2 == 0) save->MysteryIslandWasOpened("Mystery_" + std::to_string(island));
        save->IslandWasOpenedOnMap(id);
    }
    save->SetPremiumColorUnlocked(VezoderuColorType::Orange);
    save->SetPremiumEmblemUnlocked(VezoderuEmblemType::Emblem_3);
    save->SetPremiumPatternUnlocked(VezoderuPatternType::Pattern2);
    save->SetCurrentWildIslandId("wild_3");

    // What no operation of this build writes (or writes only with island designer data), as a save
    // read from disk may hold it.
    ser::FindMember(*save, "_lastTutorialMakeTripID")->Set("make_trip_0");
    ser::FindMember(*save, "_lastIslandLocation")->Set("Level_7");
    // The remaining groups are added to the same object, after the quest step that would have
    // cleared the step records.
    PopulateEquipmentPassAndPetMembers(*save);
    PopulateTradePortHomeAndFarmMembers(*save);
    PopulatePatrolAndWorldMembers(*save);
    return save;
}

}  // namespace wf::storage::testing
