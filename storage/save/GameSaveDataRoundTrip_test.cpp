// The whole save, every member group away from its defaults, read back from the text and BSON it writes.

#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SavePetMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/SaveWorldMembers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "settings/SettingsEnums.h"
#include "storage/save/FilledSaveTestSupport.h"
#include "storage/save/GameSaveDataTestSupport.h"

namespace wf::storage {
namespace {

using testing::GameSaveDataTest;
using testing::Populate;

// One save is filled by Populate, sent through JSON text and through BSON, and each copy is
// checked twice: first as a whole against the source, then through single getters with known
// values. Between the two halves a populated save is compared with a fresh one, group by group.
// That step gives the round trips their worth: a member still at its default would come back right
// even if it had never been written, because a new save already holds that value.
TEST_F(GameSaveDataTest, AWholeSaveRoundTripsThroughJsonAndBson) {
    // Set before the first save is built, so that resources looked up while a save is filled or
    // read come from the builtin folder of the test data.
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    GameSaveData save;
    Populate(save);

    // Starts at the defaults, so the values expected below can only have come from the text.
    GameSaveData fromJson;
    ser::FromJsonText(ser::ToJsonText(save), fromJson);
    // Both sides go through ToJson, so a member that ToJson leaves out would be missing from both
    // trees and the comparison would still hold. The getters below close that gap with literal
    // values.
    EXPECT_EQ(ser::ToJson(fromJson), ser::ToJson(save));
    EXPECT_EQ(fromJson.PlayerName(), "Wren");
    EXPECT_EQ(fromJson.GetCurrency(3), 4);
    // Two keys lead to this amount, the building and the resource type, so the 12 shows that the
    // inner map came back under the right building.
    EXPECT_EQ(fromJson.GetResource("building_7", settings::ResourceType::Stone), 12);
    EXPECT_TRUE(fromJson.IsProductPurchased("tree_1"));
    EXPECT_EQ(fromJson.XP(), 320);
    EXPECT_TRUE(fromJson.IsMissionCompleted("mission_2"));
    EXPECT_EQ(fromJson.GetIslandProgressValue("Level"), 3);
    // ASSERT rather than EXPECT: the next two lines go through the pointer, and a null session has
    // to end the test here.
    ASSERT_NE(fromJson.FreePaidOfferSessionData(), nullptr);
    EXPECT_EQ(fromJson.FreePaidOfferSessionData()->OfferId(), "fp_spring");
    EXPECT_TRUE(fromJson.FreePaidOfferSessionData()->IsActive());
    EXPECT_EQ(fromJson.UnCompletedFreePaidPurchases().size(), 1u);
    EXPECT_EQ(fromJson.StoreScreenDailyProductsTutorialId(), "tutorial_2");
    EXPECT_EQ(fromJson.StoreScreenDailyProducts()[0].ResourceType(), settings::ResourceType::Fish);
    EXPECT_TRUE(fromJson.IsNewStoreProduct(StoreSectionType::Bank, "coins1"));
    EXPECT_TRUE(fromJson.NeedToShowVipScreen());
    EXPECT_EQ(fromJson.CurrentQuest(), "quest_a");
    EXPECT_TRUE(fromJson.IsSequenceCompleted("sequence_2"));
    // Only needed as the out parameter; the check is that an owner is found for the sequence, not
    // which one.
    std::string owner;
    EXPECT_TRUE(fromJson.TryGetSequenceOwner("sequence_1", owner));
    // The size is asserted first because the next line indexes slot 5.
    ASSERT_EQ(fromJson.GetInventory().size(), 30u);
    // Dereferenced on both sides, so the contents of the two items are compared and not the
    // addresses of two separate objects.
    EXPECT_EQ(*fromJson.GetInventory()[5], *save.GetInventory()[5]);
    // The expected key comes from slot 3 of the source inventory, so this checks that the weapon
    // slot of the loaded save still leads to the item that was equipped, and not merely to some
    // weapon.
    EXPECT_EQ(fromJson.GetEquippedItem(settings::EquipmentItemType::Weapon)->Key(),
              save.GetInventory()[3]->Key());
    // Compares the two flags with each other, so it holds for either value and asks only that the
    // load does not change it.
    EXPECT_TRUE(fromJson.IsBackpackNewlyOwned("bag_panda") == save.IsBackpackNewlyOwned("bag_panda"));
    EXPECT_EQ(fromJson.GetArenaVisitCount("arena_1"), 7);
    EXPECT_EQ(fromJson.GetFarmPassSeason("fp_1").PassPoints(), 45);
    EXPECT_TRUE(fromJson.GetBattlePassSeason("bp_1").IsRewardTaken(3, 1));
    // Exactly one mission must come back, which also makes the index 0 in the next two lines
    // valid.
    ASSERT_EQ(fromJson.ActiveFarmPassMissions().size(), 1u);
    EXPECT_EQ(fromJson.ActiveFarmPassMissions()[0]->ID(), "DigHole");
    EXPECT_EQ(fromJson.ActiveFarmPassMissions()[0]->Progress(), 3);
    EXPECT_EQ(fromJson.GameEventsData(), save.GameEventsData());
    // The equality above would also hold if both sides lacked the event, so its presence is
    // asserted before the pointer is used.
    ASSERT_NE(fromJson.GameEventsData().GetGameEvent("winter_festival"), nullptr);
    EXPECT_TRUE(fromJson.GameEventsData().GetGameEvent("winter_festival")->PassData()->IsRewardTaken(2, 1));
    EXPECT_EQ(fromJson.PlayerCharacterPet(), settings::CharacterPetType::Wolf);
    EXPECT_EQ(fromJson.GetTradePortShipContainer("ship_1").CurrentOrderSet(),
              save.GetTradePortShipContainer("ship_1").CurrentOrderSet());
    EXPECT_EQ(fromJson.GetSettlementWorkerContainer("Level").GetResourceCollectorContainer("house_1").id,
              "collector_1");
    EXPECT_EQ(fromJson.HomeLevel(), 2);
    EXPECT_TRUE(fromJson.WasHomeProductPlaced("Tropical_Bed_Brown"));
    EXPECT_EQ(fromJson.GetRoom(settings::HomeRoomType::DefaultRoom).InteriorObjects(),
              save.GetRoom(settings::HomeRoomType::DefaultRoom).InteriorObjects());
    EXPECT_EQ(fromJson.GetAnimalCount("farm_sheep"), 4);
    EXPECT_EQ(fromJson.GetUpgradeLevel(settings::ResourceType::Ruby, settings::UpgradeMineType::Capacity), 4);
    EXPECT_TRUE(fromJson.RedPortalStoneWasFound());

    // The populated save leaves no member of the offer, store, quest, equipment, backpack, arena, pass,
    // pet, trade port, home, farm, patrol and world groups at its default, so the comparisons above and below
    // cover every one of them.
    GameSaveData fresh;
    // Walks the keys of the default tree and expects a different value under the same key of the
    // populated tree. A number that defaults to 0, for example, passes with 4 and fails with 0.
    // The key is streamed into the failure message, so a member that Populate does not set is
    // reported by name.
    const auto everyMemberSet = [](const nlohmann::json& populated, const nlohmann::json& defaults) {
        // at() throws when the populated tree lacks the key, so a member missing there fails the
        // test instead of being passed over.
        for (const auto& [key, value] : defaults.items()) EXPECT_NE(populated.at(key), value) << key;
    };
    // The cast hands ToJson the type of one group instead of the whole save, and as a reference it
    // makes no sliced copy. The calls below do the same for the other groups; a new group needs
    // its own call here to be covered.
    everyMemberSet(ser::ToJson(static_cast<const SaveOfferMembers&>(save)),
                   ser::ToJson(static_cast<const SaveOfferMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveStoreMembers&>(save)),
                   ser::ToJson(static_cast<const SaveStoreMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveQuestMembers&>(save)),
                   ser::ToJson(static_cast<const SaveQuestMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveInventoryMembers&>(save)),
                   ser::ToJson(static_cast<const SaveInventoryMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveBackpackMembers&>(save)),
                   ser::ToJson(static_cast<const SaveBackpackMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveArenaMembers&>(save)),
                   ser::ToJson(static_cast<const SaveArenaMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePassMembers&>(save)),
                   ser::ToJson(static_cast<const SavePassMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePetMembers&>(save)),
                   ser::ToJson(static_cast<const SavePetMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveTradePortMembers&>(save)),
                   ser::ToJson(static_cast<const SaveTradePortMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveHomeMembers&>(save)),
                   ser::ToJson(static_cast<const SaveHomeMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveFarmMembers&>(save)),
                   ser::ToJson(static_cast<const SaveFarmMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SavePatrolMembers&>(save)),
                   ser::ToJson(static_cast<const SavePatrolMembers&>(fresh)));
    everyMemberSet(ser::ToJson(static_cast<const SaveWorldMembers&>(save)),
                   ser::ToJson(static_cast<const SaveWorldMembers&>(fresh)));

    // BSON keeps no date-time kind, so the two are compared in BSON.
    const auto bytes = ser::ToBson(save);
    // A second empty target, so nothing read from the JSON text can make the BSON checks pass.
    GameSaveData fromBson;
    ser::FromBson(bytes, fromBson);
    // The loaded save is written again and must give the same bytes, so the order of members and
    // of container entries has to be stable from one write to the next.
    EXPECT_EQ(ser::ToBson(fromBson), bytes);
    // Times are compared with the source save and not with literals, so these lines hold whatever
    // instants Populate chose.
    EXPECT_EQ(fromBson.CloudSaveTime(), save.CloudSaveTime());
    EXPECT_EQ(fromBson.IslandOnlineTimes(), save.IslandOnlineTimes());
    EXPECT_EQ(fromBson.PurchasesJournal(), save.PurchasesJournal());
    EXPECT_EQ(fromBson.GameEventsData(), save.GameEventsData());
    EXPECT_EQ(fromBson.GetBattlePassSeason("bp_1"), save.GetBattlePassSeason("bp_1"));
    EXPECT_EQ(fromBson.FreePaidOfferSessionData()->StartTime(), save.FreePaidOfferSessionData()->StartTime());
    EXPECT_EQ(fromBson.NextFreePaidOfferStartTime(), save.NextFreePaidOfferStartTime());
    EXPECT_EQ(fromBson.StoreScreenDailyUpdateTime(), save.StoreScreenDailyUpdateTime());
    EXPECT_EQ(fromBson.TryGetResourceOfferPurchaseTime("oceanoffer"),
              save.TryGetResourceOfferPurchaseTime("oceanoffer"));
    EXPECT_EQ(fromBson.GetArenaLastVisitDate("arena_1"), save.GetArenaLastVisitDate("arena_1"));
    // Compares the whole collection, so a season lost or added by the load is caught as well; the
    // earlier check of bp_1 looks at that one season only.
    EXPECT_EQ(fromBson.BattlePassSeasons(), save.BattlePassSeasons());
    EXPECT_EQ(fromBson.GetInventory()[7]->Key(), save.GetInventory()[7]->Key());
    EXPECT_EQ(fromBson.GetWorkerActivityTime("pump_1"), save.GetWorkerActivityTime("pump_1"));
    EXPECT_EQ(fromBson.GetHomeShopPlaceContainer("shop_place_big").PresentationTime(),
              save.GetHomeShopPlaceContainer("shop_place_big").PresentationTime());
    EXPECT_EQ(fromBson.GetResourceMineContainer("mine_stone").Interval(), 45);
    EXPECT_EQ(fromBson.AfkPatrol().StartPatrolTime(), save.AfkPatrol().StartPatrolTime());
    EXPECT_EQ(fromBson.AfkPatrol().AfkPatrolStepsCount(), save.AfkPatrol().AfkPatrolStepsCount());
    EXPECT_EQ(fromBson.Monuments().GetMonumentLastUpgradeTime("monument_1"),
              save.Monuments().GetMonumentLastUpgradeTime("monument_1"));
    EXPECT_EQ(fromBson.BigTreeUpdate(), save.BigTreeUpdate());
    EXPECT_TRUE(fromBson.GetIslandEnemySet("enemy_set_1").Unlocked());
    EXPECT_EQ(fromBson.GetIslandEnemySet("enemy_set_1").KilledEnemyCount(), 1);
    // The amount sits two levels down, in a resource container inside the cave's container, so the
    // 7 shows that nested objects are read back too.
    EXPECT_EQ(fromBson.GetIslandCaveStateContainer("Cave_1").DroppedResources().GetResource(
                  settings::ResourceType::Wood),
              7);
    EXPECT_EQ(fromBson.GetIslandCaveStateContainer("Cave_1").LastStoreTime(),
              save.GetIslandCaveStateContainer("Cave_1").LastStoreTime());
    EXPECT_EQ(fromBson.GetDungeonCompletedStat("Cave_1"), 2);
    EXPECT_EQ(fromBson.GetCaveGates(), save.GetCaveGates());
}

}  // namespace
}  // namespace wf::storage
