/*
 * Exercises EquipmentItem and EquipmentHelper against small designer settings and a registered
 * game save. The fixture rebuilds the save around each test, because items find their inventory
 * and storage through the registered save instead of receiving them. Most cases are tables walked
 * in a loop, with SCOPED_TRACE naming the failing row. Items come either from the constructors,
 * which make keys, or from JSON through Loaded, which can hold states the constructors do not
 * give, such as an empty key.
 */
#include "storage/save/EquipmentItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "settings/RuneTypes.h"
#include "storage/save/EquipmentHelper.h"

#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

using settings::EquipmentItemType;
using settings::ItemRarity;
using settings::ResourceType;

// Common items reach level 10, Epic ones 30; a helmet (+10 health) and the legacy sword, each with a
// level-up price of 10 money plus a rune and an ascension price of one Uncommon orb.
constexpr const char* ItemSettingsJson = R"({
    "_inventorySettings": {
        "_itemsRarityMultipliers": [1],
        "_itemsRarityLevelMultipliers": [0],
        "_rarityLevelCaps": [{"_type": 0, "_value": 10}, {"_type": 3, "_value": 30}],
        "_inventoryItemEconomyDescriptors": [
            {"_id": "iron_hood", "_type": 0, "_rarityBoosts": [
                {"_rarity": 0, "_boost": {"_boostType": 0, "_valueToAdd": 10, "_valueToMul": 1}}]},
            {"_id": "wooden_sword", "_type": 3, "_rarityBoosts": []}],
        "_weaponLevelUpPrices": [{"_maxLevel": 30, "_runes": 1, "_prices": [{"_type": "Money", "_amount": 10}]}],
        "_equipmentLevelUpPrices": [{"_maxLevel": 30, "_runes": 1, "_prices": [{"_type": "Money", "_amount": 10}]}],
        "_weaponAscensionPrices": [{"_damageType": "Default", "_prices": [
            {"_rarity": "Uncommon", "_prices": [{"_type": "OrbUncommon", "_amount": 1}]}]}],
        "_equipmentAscensionPrices": [{"_equipmentType": "Helmet", "_prices": [
            {"_rarity": "Uncommon", "_prices": [{"_type": "OrbUncommon", "_amount": 1}]}]}]
    },
    "_playerCharacterSettings": {"_weaponDescriptors": [{"_id": "wooden_sword", "_weaponType": "Sword"}]},
    "_arenaSettings": {"_defaultWeapon": "arena_blade"},
    "_zoneSetting": {"_firstInventoryItemToSpawn": "lumberjack_axe"},
    "_remoteOffersSettings": {"_forbiddenToSellEquipment": ["founders_cape"]}
})";

// Gives every test the settings above and a newly registered save. TearDown undoes the set-up in
// reverse order, so resources and worn items from one test do not reach the next.
class EquipmentItemTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return ItemSettingsJson; }

    // The items read the registered save (the game's current one).
    void SetUp() override {
        DesignerSaveTest::SetUp();
        StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        testing::RegisterGameSaveProvider();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on without
        // a registered save.
        ASSERT_NE(RegisteredSave(), nullptr);
    }
    void TearDown() override {
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        DesignerSaveTest::TearDown();
    }
    // Dereferences the group without a null check, as Give does, so both are usable only after
    // SetUp has registered the save.
    static SaveInventoryMembers& Current() { return *SaveGroup<SaveInventoryMembers>(); }
    static void Give(ResourceType type, int amount) {
        SaveGroup<SaveStorageMembers>()->AddResource("PlayerStorage", type, amount, "test", true);
    }
    // Reads into a default item, so members left out of the JSON keep their defaults. No Validate
    // runs here, which lets tests see levels such as 0 or 40 exactly as stored.
    static EquipmentItem Loaded(const std::string& json) {
        EquipmentItem item;
        ser::FromJsonText(json, item);
        return item;
    }
};

// Saved, an item is exactly its five members, the rarity and level as numbers; read back it is equal.
TEST_F(EquipmentItemTest, AnItemIsSavedAsExactlyItsFiveMembers) {
    const EquipmentItem item("iron_hood", ItemRarity::EpicPlus, 12);
    const nlohmann::json json = ser::ToJson(item);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // nlohmann::json keeps object members sorted by name, hence this order and not the order of
    // declaration. Comparing the whole list catches an extra member as well as a missing one.
    EXPECT_EQ(keys, (std::vector<std::string>{"_id", "_isNew", "_key", "_level", "_rarity"}));
    EXPECT_TRUE(json["_rarity"].is_number_integer());
    EXPECT_EQ(json["_rarity"], 4);
    EXPECT_TRUE(json["_level"].is_number_integer());
    EXPECT_TRUE(json["_isNew"].is_boolean());
    EXPECT_TRUE(json["_key"].is_string());
    // Equality covers all five fields, so the key must survive the round trip too, not just the
    // id, rarity and level.
    EXPECT_EQ(Loaded(ser::ToJsonText(item)), item);

    // Only the id is given; the other four members must come from the default item.
    const EquipmentItem empty = Loaded(R"({"_id": "iron_hood"})");
    EXPECT_EQ(empty.Rarity(), ItemRarity::Common);
    EXPECT_EQ(empty.StoredLevel(), 0);
    EXPECT_FALSE(empty.IsNew());
    EXPECT_EQ(empty.Key(), Guid::Empty());
}

// The shown level is the stored one clamped to 1 .. the rarity's cap; the stored one changes only when
// levelled or set, which store at most the cap.
TEST_F(EquipmentItemTest, TheLevelIsClampedToTheRaritysCapUntilItIsStoredAgain) {
    // The level and maxLevel columns are the expected results. The first row gives clamp(0, 1, 10)
    // = 1 and the second clamp(40, 1, 10) = 10. In the last row a missing cap makes the maximum 1,
    // which pulls the stored 5 down to 1.
    const struct {
        const char* json;
        int level;
        int maxLevel;
    } cases[] = {
        {R"({"_id": "iron_hood", "_rarity": 0, "_level": 0})", 1, 10},
        {R"({"_id": "iron_hood", "_rarity": 0, "_level": 40})", 10, 10},
        {R"({"_id": "iron_hood", "_rarity": 3, "_level": 12})", 12, 30},
        {R"({"_id": "iron_hood", "_rarity": 7, "_level": 5})", 1, 1},  // no cap for Mythic: 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const EquipmentItem item = Loaded(c.json);
        EXPECT_EQ(item.Level(), c.level);
        EXPECT_EQ(item.MaxLevel(), c.maxLevel);
    }
    EquipmentItem over = Loaded(cases[1].json);
    EXPECT_EQ(over.StoredLevel(), 40);
    // The level goes down here: min(40 + 1, 10) stores 10.
    over.LevelUp();
    EXPECT_EQ(over.StoredLevel(), 10);
    over.SetLevel(40);
    EXPECT_EQ(over.StoredLevel(), 10);
    // Setting a level may also lower it; only the cap limits the value.
    over.SetLevel(3);
    EXPECT_EQ(over.StoredLevel(), 3);
}

TEST_F(EquipmentItemTest, ValidateRepairsTheLevelAndTheKeyOnly) {
    // The JSON has no "_key", so this item needs both repairs: level 0 and an empty key.
    EquipmentItem item = Loaded(R"({"_id": "iron_hood", "_rarity": 3, "_level": 0})");
    item.Validate();
    EXPECT_EQ(item.StoredLevel(), 1);
    EXPECT_NE(item.Key(), Guid::Empty());
    const Guid key = item.Key();
    // The second Validate meets a sound item and must leave it alone. A new key here would break
    // the link to a slot that holds the old one.
    item.SetLevel(7);
    item.Validate();
    EXPECT_EQ(item.Key(), key);
    EXPECT_EQ(item.StoredLevel(), 7);
}

// Re-forging raises the rarity one step at the given level (not clamped) below the top tier, and changes
// nothing at or above it.
TEST_F(EquipmentItemTest, ReforgeRaisesTheRarityBelowTheTopTierOnly) {
    // Each item starts at level 3 and is re-forged with level 7. The level column is therefore 7
    // where the re-forge took effect and 3 where it was refused.
    const struct {
        ItemRarity from;
        ItemRarity to;
        int level;
    } cases[] = {
        {ItemRarity::Common, ItemRarity::Uncommon, 7},
        {ItemRarity::Epic, ItemRarity::EpicPlus, 7},
        {ItemRarity::EpicPlus, ItemRarity::Legendary, 7},
        {ItemRarity::Legendary, ItemRarity::Legendary, 3},
        {ItemRarity::LegendaryPlus, ItemRarity::LegendaryPlus, 3},
        {ItemRarity::Mythic, ItemRarity::Mythic, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.from));
        EquipmentItem item("iron_hood", c.from, 3);
        const Guid key = item.Key();
        item.Reforge(7);
        EXPECT_EQ(item.Rarity(), c.to);
        EXPECT_EQ(item.StoredLevel(), c.level);
        // Worn slots refer to items by key, so a re-forge must keep it whether or not the rarity
        // changed.
        EXPECT_EQ(item.Key(), key);
    }
    EquipmentItem reset("iron_hood", ItemRarity::Epic, 12);
    reset.ResetAllUpgrades();
    EXPECT_TRUE(reset.IsBasic());
    // The three-argument constructor marked the item new, and the reset must not clear that flag.
    EXPECT_TRUE(reset.IsNew());
}

// A legacy item never offers a level-up or an ascension, whatever the player owns; a current item with
// the same prices does.
TEST_F(EquipmentItemTest, LegacyItemsOfferNoLevelUpOrAscension) {
    // Far more than the prices ask for: 10 money, one rune and one orb. Runes for both the sword
    // and the helmet are given, so a refusal below cannot come from a lack of resources.
    Give(ResourceType::Money, 1000);
    Give(ResourceType::OrbUncommon, 5);
    Give(settings::RuneTypes::ToRuneType(settings::WeaponType::Sword), 5);
    Give(settings::RuneTypes::ToRuneType(EquipmentItemType::Helmet), 5);
    // The sword has a weapon descriptor and prices in the settings, which leaves its legacy id as
    // the only reason for a refusal.
    const EquipmentItem sword("wooden_sword", ItemRarity::Common, 1);
    EXPECT_TRUE(sword.IsLegacy());
    EXPECT_FALSE(sword.IsLevelUpAvailable());
    EXPECT_FALSE(sword.IsAscensionAvailable());
    const EquipmentItem hood("iron_hood", ItemRarity::Common, 1);
    EXPECT_FALSE(hood.IsLegacy());
    EXPECT_TRUE(hood.IsLevelUpAvailable());
    EXPECT_TRUE(hood.IsAscensionAvailable());
    // The Common cap is 10, so Level() equals MaxLevel() and the price is never looked up.
    EXPECT_FALSE(EquipmentItem("iron_hood", ItemRarity::Common, 10).IsLevelUpAvailable()) << "at its cap";
    EXPECT_FALSE(EquipmentItem("iron_hood", ItemRarity::Legendary, 1).IsAscensionAvailable()) << "top tier";

    EXPECT_EQ(EquipmentHelper::LegacyIDs.size(), 47u);
    // Of these ids the test settings describe only "wooden_sword". The others work as well because
    // the legacy check comes before any lookup of type, descriptor or price.
    for (std::string_view id : EquipmentHelper::LegacyIDs) {
        SCOPED_TRACE(id);
        const EquipmentItem legacy{std::string(id), ItemRarity::Common, 1};
        EXPECT_FALSE(legacy.IsLevelUpAvailable());
        EXPECT_FALSE(legacy.IsAscensionAvailable());
    }
    EXPECT_FALSE(EquipmentHelper::IsEquipmentLegacy("Wooden_Sword")) << "ids compare case-sensitively";
}

TEST_F(EquipmentItemTest, RarityTextsUseTheLowerCaseKeyAndThePlusRaritiesTheirBase) {
    // "common_key" is left out to reach the fallback. There is no "epicplus_key" either, so "Epic
    // +1" can come only from the base rarity's text.
    _saveServices->texts = {{"epic_key", "Epic"}, {"legendary_key", "Legendary"}, {"rare_key", "Rare"}};
    const struct {
        ItemRarity rarity;
        const char* key;
        const char* text;
    } cases[] = {
        {ItemRarity::Common, "common_key", "common_key"},  // no text: the key, logged
        {ItemRarity::Rare, "rare_key", "Rare"},
        {ItemRarity::EpicPlus, "epicplus_key", "Epic +1"},
        {ItemRarity::LegendaryPlus, "legendaryplus_key", "Legendary +1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // For plus rarities the key and the text part ways: the key keeps the full name, while the
        // text is built from the base rarity's key.
        EXPECT_EQ(EquipmentHelper::ToLocalizationKey(c.rarity), c.key);
        EXPECT_EQ(EquipmentHelper::ToLocalizedString(c.rarity), c.text);
    }
    EXPECT_EQ(EquipmentItem("iron_hood").GetLocalizationKey(), "iron_hood_name_key");
}

TEST_F(EquipmentItemTest, TheNameIsTheLocalizedTextOfTheNameKeyOrTheKeyWithoutOne) {
    _saveServices->texts = {{"iron_hood_name_key", "Iron hood"}};
    EXPECT_EQ(EquipmentItem("iron_hood").GetLocalizedName(), "Iron hood");
    // "bone_mask" appears in neither the texts nor the settings; the name key is built from the id
    // alone, so an unknown item still yields one.
    EXPECT_EQ(EquipmentItem("bone_mask").GetLocalizedName(), "bone_mask_name_key");
}

// Legacy ids, the arena's default weapon, the world's first item and the remote offers' forbidden list
// never drop; the match is exact.
TEST_F(EquipmentItemTest, ForbiddenToDropAreLegacyDefaultFirstAndListedIdsOnly) {
    // The four forbidden rows each reach a different rule, in the order the code checks them: the
    // legacy list, the arena weapon, the first spawned item and the offers' list. "Founders_cape"
    // differs from a listed id only in its capital letter.
    const struct {
        const char* id;
        bool forbidden;
    } cases[] = {
        {"wooden_sword", true},
        {"arena_blade", true},
        {"lumberjack_axe", true},
        {"founders_cape", true},
        {"iron_hood", false},
        {"Founders_cape", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(EquipmentHelper::IsForbiddenToDrop(c.id), c.forbidden);
    }
}

TEST_F(EquipmentItemTest, MakersGiveFreshKeysAndTheirOwnNewFlags) {
    const EquipmentItem plain("iron_hood");
    EXPECT_EQ(plain.Rarity(), ItemRarity::Common);
    EXPECT_EQ(plain.StoredLevel(), 1);
    EXPECT_FALSE(plain.IsNew());
    EXPECT_NE(plain.Key(), Guid::Empty());

    // Level 40 is above the Epic cap of 30, and the constructor stores it unclamped. The copy must
    // carry the 40 as well, since IsTheSame compares stored levels.
    EquipmentItem source("iron_hood", ItemRarity::Epic, 40);
    // With the source's flag cleared, a true flag on the copy can come only from the maker and not
    // from copying the field.
    source.SetIsNew(false);
    const EquipmentItem copy = EquipmentItem::CopyOf(source);
    EXPECT_NE(copy.Key(), source.Key());
    EXPECT_TRUE(copy.IsNew());
    EXPECT_TRUE(copy.IsTheSame(source)) << "same id, rarity and stored level";
    // The stored levels give 43 - 40 = 3. Clamped levels would both be 30 and give 0, so this also
    // shows that the comparison ignores the cap.
    EXPECT_EQ(copy.CompareByLevelTo(EquipmentItem("iron_hood", ItemRarity::Epic, 43)), 3);
}

// A worn item is equipped by its key; levelling it rebuilds the worn boosts, at its cap too.
TEST_F(EquipmentItemTest, AWornItemIsEquippedByKeyAndItsChangesRebuildTheBoosts) {
    // Level 10 is the Common cap, so the later LevelUp leaves the number unchanged while still
    // telling the inventory.
    auto hood = std::make_shared<EquipmentItem>("iron_hood", ItemRarity::Common, 10);
    Current().CollectItem(hood, "test", true);
    // Collecting an item does not put it on; only EquipItem does.
    EXPECT_FALSE(hood->IsEquipped());
    Current().EquipItem(hood);
    EXPECT_TRUE(hood->IsEquipped());
    // The copy has the same id, rarity and level but its own key, so it does not count as worn.
    EXPECT_FALSE(EquipmentItem::CopyOf(*hood).IsEquipped());
    int recalculations = 0;
    // Subscribed after EquipItem, so the counter sees only what LevelUp causes.
    Current().SubscribeBoostRecalculationEvent(settings::StatType::HealthBonus, [&] { ++recalculations; });
    hood->LevelUp();
    EXPECT_EQ(hood->StoredLevel(), 10);
    EXPECT_EQ(recalculations, 1);
    // This item was never collected or equipped. It shares the hood's id, yet its key differs, so
    // levelling it must leave the counter at 1.
    EquipmentItem other("iron_hood", ItemRarity::Common, 1);
    other.LevelUp();
    EXPECT_EQ(recalculations, 1) << "an item not worn rebuilds nothing";
}

}  // namespace
}  // namespace wf::storage
