#include "storage/save/SaveShopOfferProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/InventorySettings.h"
#include "storage/save/PopulatedSaveTestSupport.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::EquipmentItemType;

// Two weapons of tier 1 and one of tier 2. The populated save last offered the weapon "item_3", which
// names no item, and has turned the cape's offers random.
constexpr const char* WeaponsJson = R"({"_inventorySettings": {"_inventoryItemEconomyDescriptors": [
    {"_id": "sword_t1a", "_type": "Weapon", "_tier": 1}, {"_id": "sword_t1b", "_type": "Weapon", "_tier": 1},
    {"_id": "sword_t2", "_type": "Weapon", "_tier": 2}, {"_id": "cape_t1", "_type": "Cape", "_tier": 1}]}})";

class SaveShopOfferProgressTest : public testing::PopulatedSaveTest {
protected:
    void SetUp() override {
        PopulatedSaveTest::SetUp();
        Configure(WeaponsJson);
        Settings().SetShopOfferProgress(std::make_shared<SaveShopOfferProgress>(_save));
    }
    void TearDown() override {
        Settings().SetShopOfferProgress(nullptr);
        PopulatedSaveTest::TearDown();
    }
    std::optional<std::string> Offer(EquipmentItemType type, bool upgrade) const {
        return Settings().GetInventorySettings().GenerateOfferItem(type, upgrade,
                                                                   *Settings().ShopOfferProgress());
    }
};

// The picker walks up the tiers with every upgrade offer, each offer remembered in the save, until no
// higher tier is left and the slot's offers turn random in the save.
TEST_F(SaveShopOfferProgressTest, OffersWalkUpTheTiersAndAreRememberedInTheSave) {
    ASSERT_EQ(testing::Arena(*_save).GetLastOfferedShopItem(EquipmentItemType::Weapon), "item_3");
    const std::optional<std::string> first = Offer(EquipmentItemType::Weapon, false);
    ASSERT_TRUE(first == "sword_t1a" || first == "sword_t1b") << first.value_or("none");
    EXPECT_EQ(testing::Arena(*_save).GetLastOfferedShopItem(EquipmentItemType::Weapon), first);

    EXPECT_EQ(Offer(EquipmentItemType::Weapon, true), "sword_t2");
    EXPECT_EQ(testing::Arena(*_save).GetLastOfferedShopItem(EquipmentItemType::Weapon), "sword_t2");
    EXPECT_FALSE(testing::Arena(*_save).IsRandomOfferedShopItem(EquipmentItemType::Weapon));

    const std::optional<std::string> beyond = Offer(EquipmentItemType::Weapon, true);
    EXPECT_TRUE(testing::Arena(*_save).IsRandomOfferedShopItem(EquipmentItemType::Weapon))
        << "no tier above 2";
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(testing::Arena(*_save).GetLastOfferedShopItem(EquipmentItemType::Weapon), beyond);
}

// A slot the save has turned random offers any of its items; a blank id is not remembered.
TEST_F(SaveShopOfferProgressTest, TheSavesRandomSlotsAndBlankIds) {
    ASSERT_TRUE(testing::Arena(*_save).IsRandomOfferedShopItem(EquipmentItemType::Cape));
    EXPECT_EQ(Offer(EquipmentItemType::Cape, false), "cape_t1");
    EXPECT_EQ(testing::Arena(*_save).GetLastOfferedShopItem(EquipmentItemType::Cape), "cape_t1");

    SaveShopOfferProgress progress(_save);
    progress.SetLastOfferedShopItem(EquipmentItemType::Cape, " ");
    EXPECT_EQ(progress.GetLastOfferedShopItem(EquipmentItemType::Cape), "cape_t1");
    EXPECT_FALSE(progress.IsRandomOfferedShopItem(EquipmentItemType::Helmet));
    progress.SetRandomOfferedShopItem(EquipmentItemType::Helmet);
    EXPECT_TRUE(testing::Arena(*_save).IsRandomOfferedShopItem(EquipmentItemType::Helmet));
}

TEST_F(SaveShopOfferProgressTest, AViewOfAGoneSaveRemembersNothing) {
    auto save = testing::NewGameSave();
    SaveShopOfferProgress progress(save);
    progress.SetLastOfferedShopItem(EquipmentItemType::Armor, "armor_1");
    EXPECT_EQ(progress.GetLastOfferedShopItem(EquipmentItemType::Armor), "armor_1");
    save.reset();
    EXPECT_EQ(progress.GetLastOfferedShopItem(EquipmentItemType::Armor), std::nullopt);
    EXPECT_FALSE(progress.IsRandomOfferedShopItem(EquipmentItemType::Armor));
}

}  // namespace
}  // namespace wf::storage
