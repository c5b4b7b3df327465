/*
 * Tests the reading of loot text and the swapping of owned equipment. The fixture loads five
 * items' worth of rules into four descriptors' types and tiers and works on the registered save,
 * whose inventory each case fills itself. The first test mixes good and bad entries in one text
 * and counts the errors; the second runs three ownership cases, looking at the loot, the save in
 * memory and the save file.
 */
#include "store/remoteoffers/RemoteOfferLoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Random.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::ItemRarity;
using settings::ResourceType;

// Three helmets of tier 1, one of tier 2, and an armour of tier 1.
class RemoteOfferLootTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_inventorySettings": {
            "_inventoryItemEconomyDescriptors": [
                {"_id": "helm_a", "_type": "Helmet", "_tier": 1}, {"_id": "helm_b", "_type": "Helmet", "_tier": 1},
                {"_id": "helm_c", "_type": "Helmet", "_tier": 2}, {"_id": "armor_a", "_type": "Armor", "_tier": 1}]}})");
        save = storage::RegisteredSave();
    }
    void TearDown() override {
        // The test's own hold on the save is given up before the base fixture takes its state
        // down.
        save.reset();
        PricesTest::TearDown();
    }
    const settings::GameSettings& Settings() { return *settings::GameSettings::Instance(); }
    void Own(const char* id, ItemRarity rarity) {
        storage::InventoryMembers(*save).GetInventory().push_back(
            std::make_shared<storage::EquipmentItem>(id, rarity, 1));
    }

    std::shared_ptr<storage::GameSaveData> save;
};

TEST_F(RemoteOfferLootTest, KeysMatchWithoutCaseAndUnknownValuesNeverEnterTheLoot) {
    LogCapture capture;
    RemoteOfferLoot loot;
    // The text has six bad entries: four resources (an unknown number, an unknown name, a negative
    // amount, a negative type) and two items (an unknown id, a rarity of 99). The error count
    // below relies on this.
    ASSERT_TRUE(RemoteOfferLoot::FromJson(R"({
        "resources": [{"resourcetype": "Wood", "AMOUNT": 10}, {"ResourceType": 2, "Amount": 5},
                      {"ResourceType": 987654, "Amount": 99999}, {"ResourceType": "Nonsense", "Amount": 1},
                      {"ResourceType": "Wood", "Amount": -5}, {"ResourceType": -1, "Amount": 3}],
        "guaranteedEquipment": [{"equipmentId": "helm_c", "rarity": "Epic"}, {"EquipmentId": "no_such_item"},
                                {"EquipmentId": "helm_a", "Rarity": 99}],
        "VariousEquipment": [{"EquipmentId": "armor_a", "Rarity": 1}],
        "noads": true, "SomethingElse": 1})",
                                          loot, &Settings()));
    ASSERT_EQ(loot.Resources.size(), 2u);
    EXPECT_EQ(loot.Resources[0].ResourceType, ResourceType::Wood);
    EXPECT_EQ(loot.Resources[0].Amount, 10);
    EXPECT_EQ(loot.Resources[1].ResourceType, static_cast<ResourceType>(2));
    EXPECT_EQ(loot.GuaranteedEquipment, (std::vector<OfferEquipmentReward>{{"helm_c", ItemRarity::Epic}}));
    // The number 1 is read as Uncommon, while "Epic" above came in as a name.
    EXPECT_EQ(loot.VariousEquipment, (std::vector<OfferEquipmentReward>{{"armor_a", ItemRarity::Uncommon}}));
    EXPECT_TRUE(loot.NoAds);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 6u);
    // An array parses but is no object, and the next text does not parse at all; both must give
    // false.
    EXPECT_FALSE(RemoteOfferLoot::FromJson("[1, 2]", loot, &Settings()));
    EXPECT_FALSE(RemoteOfferLoot::FromJson("{broken", loot, &Settings()));
}

// A various item the player owns at its rarity or better is swapped for another of its type and tier; the
// swap is written to the save file at once and offered again.
TEST_F(RemoteOfferLootTest, AnOwnedVariousItemIsSwappedAndTheSwapIsRemembered) {
    struct Case {
        ItemRarity owned;
        bool swapped;
    };
    // Below, equal to and above the offered Rare: equality already counts as owned well enough.
    const Case cases[] = {{ItemRarity::Common, false}, {ItemRarity::Rare, true}, {ItemRarity::Epic, true}};
    int offer = 0;
    for (const Case& c : cases) {
        storage::InventoryMembers(*save).GetInventory().clear();
        Own("helm_a", c.owned);
        RemoteOfferLoot loot;
        loot.GuaranteedEquipment = {{"armor_a", ItemRarity::Common}};
        loot.VariousEquipment = {{"helm_a", ItemRarity::Rare}};
        // The cases share one save, so each needs its own offer id; otherwise the swap recorded
        // for one would be reused by the next.
        const std::string id = "pub" + std::to_string(++offer);
        // The seed does not affect the outcome, since there is a single candidate to draw from.
        Rng random(7);
        const std::filesystem::path file = dir.Path() / storage::GameSaveDataSetup::SaveFileName;
        // Removed first, so that the file being there afterwards proves a write by this call.
        std::filesystem::remove(file);
        ActualizeOfferEquipment(id, loot, *save, Settings(), random);
        ASSERT_TRUE(loot.IsEquipmentReady());
        // A swap is written to the save file at once; no swap writes nothing.
        const std::optional<std::string> stored = Files::ReadAll(file);
        EXPECT_EQ(stored.has_value(), c.swapped) << int(c.owned);
        if (stored) {
            // The zero byte after the id makes the search match the id's end as well, not just a
            // longer text starting with it.
            EXPECT_NE(stored->find(id + std::string(1, '\0')), std::string::npos)
                << "the offer's swap is in the file";
        }
        EXPECT_EQ(loot.EquipmentRewards[0], (OfferEquipmentReward{"armor_a", ItemRarity::Common}));
        // Only helm_b has the type and tier of helm_a.
        const OfferEquipmentReward expected{c.swapped ? "helm_b" : "helm_a", ItemRarity::Rare};
        EXPECT_EQ(loot.EquipmentRewards[1], expected) << int(c.owned);
        EXPECT_EQ(storage::OfferMembers(*save).OffersEquipmentOverrides().count(id), c.swapped ? 1u : 0u);
        // Resolving again does not append twice; a new object of the same offer takes the saved swap.
        ActualizeOfferEquipment(id, loot, *save, Settings(), random);
        EXPECT_EQ(loot.EquipmentRewards.size(), 2u);
        // With the inventory empty, a fresh resolution would keep helm_a. Getting helm_b in the
        // swapped cases therefore proves that the record in the save was used.
        storage::InventoryMembers(*save).GetInventory().clear();
        RemoteOfferLoot again;
        again.VariousEquipment = {{"helm_a", ItemRarity::Rare}};
        ActualizeOfferEquipment(id, again, *save, Settings(), random);
        EXPECT_EQ(again.EquipmentRewards, (std::vector<OfferEquipmentReward>{expected}));
    }
}

}  // namespace
}  // namespace wf::store
