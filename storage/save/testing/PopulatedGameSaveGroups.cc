// The populated save's equipment, pass and pet members, its trade port, home and farm, and its patrol and
// world records.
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
#include "storage/save/MineMiniGameContainer.h"

namespace wf::storage::testing {

// The equipment, backpack, arena, pass and pet members, each away from its default; shared with the save's
// round-trip test. Items are worn and obsolete members set as a save read from disk holds them, since the
// sample designer data lists none of these items.
void PopulateEquipmentPassAndPetMembers(GameSaveData& save) {
    // One fixed UTC moment serves the dates below, so they do not depend on the clock of the
    // machine that runs the fill.
    const DateTime time(2026, 2, 21, 10, 15, 0, 0, DateTimeKind::Utc);
    // Equipment and boosts.
    save.SetAbilityCharge(12.5f);
    save.GetBoostProductLevelContainer("statue_1").SetLevelIndex(2);
    // The three remainders cycle separately: names item_0 to item_11, rarity values 0 to 7, last
    // constructor argument 1 to 9. Item 13, for instance, becomes item_1 with rarity 5 and last
    // argument 5. Names recur, but the three cycles line up again only after 72 items, so no two
    // of these 30 share all three values.
    for (int item = 0; item < 30; ++item)
        save.CollectItem(
            std::make_shared<EquipmentItem>("item_" + std::to_string(item % 12),
                                            static_cast<settings::ItemRarity>(item % 8), 1 + item % 9),
            "bench", true);
    // The items have to be collected before this line: front() needs a non-empty inventory, and
    // the JSON below reads indexes 0 and 3, so at least four entries must be there.
    save.GetInventory().front()->SetIsNew(false);
    save.SetIsFirstEquippedItemWasSpawned(true);
    save.SetFirstEquippedItemTutorialStep(2);
    save.SetFirstSwordTutorialStep(3);
    save.SetIsAscensionTutorialPrepared(true);
    // A flag passed false counts as filled only where a new save holds true. The test compares
    // each member with that of a freshly built save, so a value equal to the default would be
    // reported.
    save.SetIsFirstAscensionTutorial(false);
    save.SetSelectedInventorySorter(2);
    save.SetInventorySortedDescending(false);
    // Two equipment slots refer to inventory items by key, and the keys are read at run time, so
    // this must follow the collecting loop. They are spliced in without escaping, so ToString has
    // to give text that can stand inside a JSON string. The read goes into a save that is already
    // partly filled and relies on members the text does not name keeping their values.
    ser::FromJsonText(R"({"_purchasedBoostProducts": ["statue_1"], "_newCollectedItems": {"item_1": 2},
                          "_collectedItems": {"item_2": 3}, "_equippedItems": {"3": "item_3"},
                          "_upgradedItems": {"item_4": 5}, "_equipment": {"3": ")" +
                          save.GetInventory()[3]->Key().ToString() + R"(", "0": ")" +
                          save.GetInventory()[0]->Key().ToString() + R"("}})",
                      save);

    // Backpacks.
    save.TryCollectBackpack("bag_fox", true);
    save.TryCollectBackpack("bag_panda", true);
    // The active backpack is one of the two collected above. The shark and kitty bags below are
    // marked seen without being collected here.
    save.SetActivePlayerBackpack("bag_panda");
    save.MarkBackpackSeen("bag_shark", true);
    save.MarkBackpackSeen("bag_kitty", false);
    save.SetPlayerBackpackCapacityBonusAdsCount(3);
    save.SetPlayerBackpackEarnSpace(15);
    save.SetPlayerBackpackPaidSpaceVIP(20);
    // The returned counts are dropped; the calls are made for the increase.
    save.GetAndIncreaseBackpackSeenCount("bag_fox");
    save.GetAndIncreaseBackpackSeenCount("bag_shark");
    ser::FromJsonText(R"({"_playerCharacterBackpack": 12, "_currentAdsOfferBackpack": "bag_shark",
                          "_playerBackpackGetSkinCount": 4})",
                      save);

    // Managed draws, cooldowns, shop offers and the hub store.
    save.SphereRebornContainer().SetCounter(0, 2);
    save.SphereDropContainer().SetCounter(1, 5);
    save.SetLastHealthPotionsRewardedTime(time);
    // AddMinutes returns a new value and leaves the const time alone, so this entry holds 10:20
    // while its neighbours hold 10:15.
    save.SetLastOrbsShardsRewardedTime(1, time.AddMinutes(5));
    save.SetArenaLastVisitDate("arena_1", time);
    save.SetArenaVisitCount("arena_1", 7);
    // The result is dropped, so the call counts only for what it changes in the save. The same
    // goes for the hub store index call below.
    save.GetNextAbilityDemo();
    save.SetIsBonusLootCollected(true);
    save.SetLastOfferedShopItem(settings::EquipmentItemType::Weapon, "item_3");
    save.SetRandomOfferedShopItem(settings::EquipmentItemType::Cape, true);
    save.SetLastShopItemsOfferTime(time);
    save.GetArenaHubStoreActiveProductsIdx();
    save.SetChestCollectStep(6);
    save.SetForcedChestMoneyXFactor(true);

    // Passes.
    save.GetBattlePassSeason("bp_1").Start(time);
    save.GetBattlePassSeason("bp_1").SetIsPremiumPurchased(true);
    save.GetFarmPassSeason("fp_1").Start(time);
    save.GetFarmPassSeason("fp_1").AddPassPoints(45);
    // The season is looked up by id for each step, so the start, the premium flag and both rewards
    // build up only because the lookup gives back the stored season by reference.
    save.GetBattlePassSeason("bp_1").TakeReward(0, 0);
    save.GetBattlePassSeason("bp_1").TakeReward(3, 1);
    // The mission is filled from JSON before it is added, so the save receives it complete. Its
    // progress of 3 stays below the target of 10.
    auto mission = std::make_shared<ActivePassMission>();
    ser::FromJsonText(R"({"_mission": {"_type": 17, "_target": 10}, "_progress": 3})", *mission);
    save.AddFarmPassMission(mission);
    save.SetActiveFarmPassHasNotViewedMissions(true);
    save.SetIsFarmPassRewardClaimTutorialPassed(true);
    save.SetIsFarmPassBonusChestTutorPassed(true);

    // Pets, the princess, the wardrobe and building views.
    save.SetFreePetWasGotten(true);
    save.SetFirstPetWasGotten(true);
    save.SetPlayerCharacterPet(settings::CharacterPetType::Wolf);
    save.SetPrincessInventory("dress_red");
    save.AddPurchasedPrincessInventory("dress_red");
    save.WardrobeData().PurchaseScreenOpeningNumber = 2;
    save.SetForceWardrobeOffers(true);
    save.BuildingsViewData();
}

// The trade port and worker, home, farm, mine and story members, each away from its default; shared with
// the save's round-trip test. Home purchases pay into the tutorial pool here, so the player's experience
// stays as the other groups set it.
void PopulateTradePortHomeAndFarmMembers(GameSaveData& save) {
    using settings::AIResourceCollectorType;
    using settings::HomeRoomType;
    using settings::ResourceType;
    // The trade port and the workers.
    TradePortShipContainer& ship = save.GetTradePortShipContainer("ship_1");
    // The ship variable is a reference into the save, so these setters change the stored container
    // directly.
    ship.SetInterval(90);
    ship.UpdateLastIterationTime(12);
    ship.SetCurrentOrderSet({{ResourceType::Wood, 6}, {ResourceType::Stone, 4}});
    // The reward is asked of the save under the same ship id while the reference is still held, so
    // GetPortReward must not move or replace that container.
    ship.SetCurrentReward(save.GetPortReward("ship_1"));
    ship.Capacity().SetLevelIndex(2);
    ship.Delivery().SetLevelIndex(1);
    save.PortProduction().SetLevelIndex(3);
    save.SetTradePortInfoWasShown(true);
    save.DedicatedFactoryLevelContainers()["factory_old"].SetLevelIndex(2);
    save.GetDedicatedUpgradeLevelContainer("mill_1", settings::UpgradeType::Axe).SetLevelIndex(4);
    save.CompleteDedicatedUpgradeTutorial();
    save.CompleteWorkerSetupTutorial();
    save.CompleteWorkerUpgradeTutorial();
    save.SetWorkerName("house_1", "TOM");
    save.ResourceCollectorToHouseLinks()["house_old"] = {"collector_old",
                                                         AIResourceCollectorType::StoneCollector};
    save.SettlementWorkers()[AIResourceCollectorType::WoodCollector] = 2;
    SettlementWorkerContainer& workers = save.GetSettlementWorkerContainer("Level");
    workers.AddSettlementWorker(AIResourceCollectorType::FishCollector);
    // The link uses the collector type added on the line before and the house named above, so the
    // worker records refer to one another consistently.
    workers.LinkResourceCollectorToHouse({"collector_1", AIResourceCollectorType::FishCollector}, "house_1");
    save.AddWaterWorkerActivityTime("pump_1", 120);

    // The home and the opening story.
    save.SetLibraryTutorialWasShown(true);
    save.SetMuseumTutorialWasShown(true);
    save.SetIntroWasPassed(true);
    save.SetStartWrenWasShown(true);
    save.SetFirstHomeEntering(false);
    save.SetHomeLevel(2);
    // The rotation has unit length, since 0.7071068 squared is about 0.5 and appears twice.
    // Changed components should keep that sum at 1.
    const HomeRoomContainer::PlacedObject objects[] = {
        {"Tropical_Bed_Brown", ObjectPose({1.5f, 0, -2}, Quaternion(0, 0.7071068f, 0, 0.7071068f))}};
    save.GetRoom(HomeRoomType::DefaultRoom).SetRoomData(objects, "Floor_Wooden", "Wall_Plaster");
    // The flag has to be on before the purchase and goes off right after it, so that only this
    // purchase runs under it.
    save.SetHomeProductMissionActive(true);
    save.PurchaseHomeProduct("Tropical_Bed_Brown");
    save.SetHomeProductMissionActive(false);
    // The name matches the product just bought and the object put in the room, so the three
    // records agree.
    save.PlacedHomeProduct("Tropical_Bed_Brown");
    save.InitializeNewPurchasedHomeProduct(settings::HomeScreenType::Decor);
    save.GetHomeShopPlaceContainer("shop_place_big").SetProduct("Wooden_Chair");
    save.GetHomeShopPlaceContainer("shop_place_big").UpdatePresentationTime();
    save.ResetPresentedInShopHomeProducts();
    save.SetRoomCleaned(HomeRoomType::LeftRoom, 3);
    save.SetTrashCleaned(HomeRoomType::RightRoom, 1, 4);
    // Adds to the current value instead of setting a fixed one, so anything the earlier home calls
    // gave is kept: a value of 10 would become 50.
    save.SetHomeXp(save.HomeXp() + 40);

    // Farms, mines and the story's milestones.
    save.IsHoldingAnimal = true;
    save.SetAnimalCount("farm_sheep", 4);
    save.GetResourceMineContainer("mine_stone").SetInterval(45);
    save.SetSpecialResourceMineActive("mine_emerald", true);
    save.SpecialMineProduction().SetLevelIndex(ResourceType::Emerald, 2);
    save.SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 1);
    save.SpecialMineCapacity().SetLevelIndex(ResourceType::Ruby, 3);
    save.SetResourceMinesGradesLevel(5);
    // Validating would also move the data version, which the core members keep at an older one.
    ser::FindMember(save, "_completedSpecialMineSettingsMigration")
        ->Set(nlohmann::json::array({"gem_mines_to_17"}));
    save.SetPrincessWasEscaped(true);
    save.SetPrincessCaveCompleted(true);
    save.SetPrincessEscapedStoryWasShown(true);
    save.SetKrackenWasDefeated(true);
    save.UnlockFisherLevel(3);
    save.SetBluePortalStoneWasFound(true);
    save.SetGreenPortalStoneWasFound(true);
    save.SetRedPortalStoneWasFound(true);
}

// Most of the work goes through references into the save, such as patrol, event, mine, set and
// cave, so later calls must not invalidate one still in use.
void PopulatePatrolAndWorldMembers(GameSaveData& save) {
    // The patrol: started, a few steps earned, the quick earning spent once.
    AfkPatrolData& patrol = save.AfkPatrol();
    patrol.UpdateAfkPatrolRewards();
    for (int step = 0; step < 4; ++step) patrol.AddAfkPatrolStep(true);
    // The answer is ignored, so the quick earning is used below whatever this returns.
    patrol.IsPatrolQuickEarningAvailable();
    patrol.UsePatrolQuickEarning();
    patrol.SpendAfkPatrolAd();
    patrol.AfkPatrolScreenWasShowed();
    save.Monuments().Upgrade("monument_1");
    save.Monuments().TrackMonumentsUpgradeTime("monument_1");
    // This monument is only queried; the upgrade and its time tracking above concern monument_1.
    save.Monuments().MonumentUpgradeStartAvailable("monument_2");
    save.ResourceExchanger().ResourceExchangerWasOpened();
    GameEvent& event = save.GameEventsData().AddGameEvent("winter_festival");
    event.SetIsActive(true);
    event.GetEventBundleData("winter_bundle").PurchasesCount = 1;
    event.GetEventDynamicProductData("winter_wood_pack").PurchasesCount = 2;
    event.GetEventResourceData(settings::ResourceType::Candy).SetCollectedResourceCountPerDay(12);
    // Candy is looked up a second time, so the daily count and the last spawn time belong to the
    // same resource record.
    event.GetEventResourceData(settings::ResourceType::Candy)
        .GetEventResourceConditionData(settings::GameEventResourceSource::Enemy)
        .SetLastSpawnResourceDateTime(DateTime(2026, 12, 21, 9, 30, 0, 0, DateTimeKind::Utc));
    event.OnEventCurrencyGet(40);
    // The emplace call builds a new pass in place and discards one already there, so it must come
    // before the reward is taken; calling it again would lose that reward.
    event.PassData().emplace().TakeReward(2, 1);
    // Event and bundle names repeat those used above, so the purchase points at records that
    // exist.
    save.GameEventsData().AddEventBundlePurchaseData("eventoffer0", {"winter_festival", "winter_bundle"});
    GameEventDebugData debug;
    debug.SetModifiedEventId("winter_festival");
    debug.SetEventDuration(3600);
    save.GameEventsData().SetGameEventDebugData(debug);
    storage::MineMiniGame::Container& mine = save.GetMineMiniGameContainer();
    mine.AddFirstLine();
    mine.InitializeWayUp();
    mine.ResetBackgroundToolMiningTime();
    mine.Reward();
    mine.BeginFlight("MineMiniGame", settings::ResourceType::Stone, 3);
    save.SetIsLeaderboardAvailable(true);
    save.SetLastUpdateInfoMailId("update_mail_7");

    // The world.
    IslandZoneUpdateContainer* families[] = {&save.HoleUpdate(), &save.BigTreeUpdate(),
                                             &save.ResourceSpawnPointUpdate(), &save.SurfaceEnemyUpdate(),
                                             &save.AnimalUpdate()};
    // Each family gets the same values through a base pointer. A family added to the save later
    // needs its own entry in the array to be filled here.
    for (IslandZoneUpdateContainer* family : families) {
        family->SetActiveElement("zone_1", "element_1");
        // The clear names another zone, so the element just made active in zone_1 is not the one
        // being cleared.
        family->ClearActiveElement("zone_2", "element_2");
        family->UseAsFirst("element_1");
        family->UpdateTime();
    }
    IslandEnemySetContainer& set = save.GetIslandEnemySet("enemy_set_1");
    set.SetOverallEnemiesCount(3);
    // One kill against an overall count of 3 leaves the set partly defeated, and it is unlocked
    // separately.
    set.SetEnemyKilled("enemy_1");
    set.SetUnlocked(true);
    save.SetCaveGate("gate_1", "Cave_1");
    // Unlike gate_1, which is given its cave by name, gate_2 is left to the save's own choice, and
    // the returned cave is not used.
    save.GetNextCave("gate_2");
    save.CompleteOneOfFirstCaves("Cave_First_1");
    save.SetIsDungeonStoreResourceAvailable(true);
    save.IncreaseDungeonCompletionRate("Cave_1");
    save.SetZoneDontReviveResourceStatus("Cave_1", "emitter_3");
    IslandCaveStateContainer& cave = save.GetIslandCaveStateContainer("Cave_1");
    cave.SetEntityHealthCondition("enemy_2", 0.5f);
    // The drop is written into the cave's own resource store, and its position is set separately
    // on the next line.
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
