/*
 * Checks the save's inventory, from collecting and removing items to worn slots, stat boosts,
 * reports and events, against results worked out from one small block of settings JSON. A typical
 * test builds an item, collects it, wears it, then reads back values or the events gathered on the
 * way. Handlers are subscribed before the action they watch, so nothing it raises is missed. The
 * expected numbers follow from the JSON, so changing a boost, a level cap or an ability there
 * means working them out again.
 */
#include "storage/save/SaveInventoryMembers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::AbilityAttackType;
using settings::EquipmentItemType;
using settings::ItemRarity;
using settings::StatType;

// A sword (a weapon with the fire ring, +5 attack, ×1.5 attack from Legendary on), an axe (a weapon with
// the quake, +2 health), a helmet (+10 health), a cape that no weapon list knows, and a statue boost
// product of +2 then +3 health. Items reach level 10.
constexpr const char* InventorySettingsJson = R"({
    "_inventorySettings": {
        "_itemsRarityMultipliers": [1],
        "_itemsRarityLevelMultipliers": [0],
        "_rarityLevelCaps": [{"_type": 0, "_value": 10}, {"_type": 5, "_value": 10}],
        "_inventoryItemEconomyDescriptors": [
            {"_id": "sword", "_type": 3, "_rarityBoosts": [
                {"_rarity": 0, "_boost": {"_boostType": 18, "_valueToAdd": 5, "_valueToMul": 1}},
                {"_rarity": 5, "_boost": {"_boostType": 18, "_valueToAdd": 0, "_valueToMul": 1.5}}]},
            {"_id": "axe", "_type": 3, "_rarityBoosts": [
                {"_rarity": 0, "_boost": {"_boostType": 0, "_valueToAdd": 2, "_valueToMul": 1}}]},
            {"_id": "helmet", "_type": 0, "_rarityBoosts": [
                {"_rarity": 0, "_boost": {"_boostType": 0, "_valueToAdd": 10, "_valueToMul": 1}}]}]
    },
    "_playerCharacterSettings": {"_weaponDescriptors": [
        {"_id": "sword", "_abilityAttackType": 12}, {"_id": "axe", "_abilityAttackType": 16}]},
    "_arenaSettings": {"_defaultWeapon": "sword"},
    "_monumentSettings": {"_monumentDescriptors": [
        {"_id": "statue", "_boosts": [{"_boostType": 0, "_valueToAdd": 2, "_valueToMul": 1},
                                      {"_boostType": 0, "_valueToAdd": 3, "_valueToMul": 1}]}]}
})";

class SaveInventoryMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return InventorySettingsJson; }

    // The item belongs to no inventory yet. Tests collect it before wearing it, because a slot
    // holds just a key and GetEquippedItem looks that key up among the held items.
    static SaveInventoryMembers::ItemPtr Item(const std::string& id, ItemRarity rarity = ItemRarity::Common,
                                              int level = 1) {
        return std::make_shared<EquipmentItem>(id, rarity, level);
    }
    // A stored item as a save read from disk holds it: level and key as given.
    static SaveInventoryMembers::ItemPtr Loaded(const std::string& json) {
        // Fields the JSON leaves out keep what the default constructor gave them; the collecting
        // test relies on this to get an item with an empty key.
        auto item = std::make_shared<EquipmentItem>();
        ser::FromJsonText(json, *item);
        return item;
    }
    // The item, its owned-item count and its source of each item report of that kind ("TrackItem",
    // "TrackItemLoss") for the sword or the helmet; the context that follows is not compared.
    std::vector<std::string> ItemReports(const std::string& operation) const {
        std::vector<std::string> reports;
        for (const std::string& event : Reports(operation)) {
            // The trailing space makes this a whole-word match, so an id that merely begins with
            // "sword" is not counted.
            if (!event.starts_with("sword ") && !event.starts_with("helmet ")) continue;
            std::istringstream words(event);
            std::string item, owned, source;
            words >> item >> owned >> source;
            reports.push_back(item + " " + owned + " " + source);
        }
        return reports;
    }
    // Counts the recalculation callbacks per stat.
    void WatchRecalculations() {
        // The callbacks share ownership of the list, so it lives as long as one of them is still
        // subscribed. Each entry is a stat in the order raised, which lets tests check order as
        // well as number.
        auto calls = std::make_shared<std::vector<StatType>>();
        for (StatType stat : {StatType::HealthBonus, StatType::AttackPowerBonus})
            Inventory().SubscribeBoostRecalculationEvent(stat, [calls, stat] { calls->push_back(stat); });
        _recalculations = calls;
    }
    // Null until WatchRecalculations runs, so a test must call that before reading it. Tests clear
    // the list between steps to look at one action at a time.
    std::shared_ptr<std::vector<StatType>> _recalculations;
};

TEST_F(SaveInventoryMembersTest, CollectingValidatesMarksAndReportsTheItemBeforeItEntersTheInventory) {
    // The level, the new flag and the missing key all differ from what collecting must leave
    // behind, so each later check proves a change.
    const auto stored = Loaded(R"({"_id": "sword", "_rarity": 0, "_level": 0, "_isNew": false})");
    ASSERT_EQ(stored->Key(), Guid::Empty());
    // Starts true so that the check below also fails if the handler never runs.
    bool foundByHandler = true;
    std::vector<int> counts;
    Inventory().InventoryItemCollected.Subscribe([&](EquipmentItem& item, const std::string&) {
        foundByHandler = Inventory().GetItemFromInventory(item.Key()) != nullptr;
    });
    Inventory().NewInventoryItemsCountChanged.Subscribe([&](int count) { counts.push_back(count); });

    Inventory().CollectItem(stored, "drop", false);
    EXPECT_EQ(stored->StoredLevel(), 1);
    EXPECT_NE(stored->Key(), Guid::Empty());
    EXPECT_TRUE(stored->IsNew());
    // This has to come before the second collect: by then the object is held, and the handler
    // would find it by its key.
    EXPECT_FALSE(foundByHandler);
    // The same object twice is held twice.
    Inventory().CollectItem(stored, "drop", false);
    EXPECT_EQ(Inventory().GetItemsCount("sword"), 2);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    Inventory().ClearNewCollectedItems();
    EXPECT_EQ(counts.back(), 0);
    EXPECT_EQ(Inventory().NewCollectedItemsCount(), 0);
}

TEST_F(SaveInventoryMembersTest, ReportsCountTheSameIdAndRarityBeforeACollectAndAnyRarityAfterARemoval) {
    Inventory().CollectItem(Item("sword", ItemRarity::Rare), "drop", true);
    Inventory().CollectItem(Item("sword"), "IapStore", true);
    Inventory().CollectItem(Item("sword"), "chest", true);
    // A copy of the pointer, not a reference into the vector: after the first removal the front is
    // a different sword, and the second removal must name the one already gone.
    const auto removed = Inventory().GetInventory().front();
    Inventory().RemoveItem(removed, "Shop_iAP");
    // Removing an item no longer held still reports.
    Inventory().RemoveItem(removed, "");
    // The second sword reports 0 owned because the one held is Rare and it is Common; the third
    // finds one Common sword and reports 1. Source 5 comes from the "Iap" in IapStore.
    EXPECT_EQ(ItemReports("TrackItem"), (std::vector<std::string>{"sword 0 1", "sword 0 5", "sword 1 1"}));
    // Once the Rare sword is gone two Common ones remain, so the loss reports 2 although no Rare
    // is left. The repeated removal takes nothing out, so the count stays 2, and its empty
    // placement gives source 1.
    EXPECT_EQ(ItemReports("TrackItemLoss"), (std::vector<std::string>{"sword 2 5", "sword 2 1"}));
}

TEST_F(SaveInventoryMembersTest, PlacementsContainingIapInAnyCaseAreInAppPurchases) {
    const struct {
        const char* placement;
        int source;
    } cases[] = {{"iap", 5}, {"Store_IAP_pack", 5}, {"xIaPx", 5}, {"drop", 1}, {"", 1}, {"ia p", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SaveInventoryMembers::ParseItemSourceType(c.placement), c.source) << c.placement;
}

TEST_F(SaveInventoryMembersTest, TheFirstItemsAdvanceTheEquipmentTutorials) {
    // The weapon step depends on what came before: 10 when the sword is the very first item, 0
    // when a helmet preceded it, and still -1 while no weapon has been collected.
    const struct {
        std::vector<const char*> items;
        bool ignoreTutorial;
        int itemStep, weaponStep;
    } cases[] = {
        {{"sword"}, false, 0, 10},
        {{"helmet"}, false, 0, -1},
        {{"helmet", "sword"}, false, 0, 0},
        {{"sword"}, true, -1, -1},
    };
    for (const auto& c : cases) {
        // The first-item flag and steps persist in a save, so each case needs its own.
        testing::FreshSave save;
        for (const char* id : c.items)
            testing::Inventory(save).CollectItem(Item(id), "drop", c.ignoreTutorial);
        // Holds for the ignoreTutorial case too: the flag is set while both steps stay at -1.
        EXPECT_TRUE(testing::Inventory(save).IsFirstEquippedItemWasCollected());
        EXPECT_EQ(testing::Inventory(save).FirstEquippedItemTutorialStep(), c.itemStep) << c.items.back();
        EXPECT_EQ(testing::Inventory(save).FirstSwordTutorialStep(), c.weaponStep) << c.items.back();
    }
}

TEST_F(SaveInventoryMembersTest, EquippingPassesTheStatsOfTheItemsInvolvedOnce) {
    WatchRecalculations();
    std::vector<std::string> equipped;
    Inventory().InventoryItemEquipped.Subscribe([&](EquipmentItemType type, EquipmentItem* item) {
        equipped.push_back(ser::NameOrNumber(type) + " " + (item ? item->ID() : "none"));
    });
    const auto sword = Item("sword");
    const auto axe = Item("axe");
    Inventory().CollectItem(sword, "drop", true);
    Inventory().CollectItem(axe, "drop", true);

    Inventory().EquipItem(sword);
    EXPECT_EQ(*_recalculations, (std::vector<StatType>{StatType::AttackPowerBonus}));
    _recalculations->clear();
    Inventory().EquipItem(axe);
    // Replacing a worn item recalculates the stats of both: first attack, which the sword no
    // longer gives, then health from the axe. Leaving out the old item would keep listeners on a
    // stale attack value.
    EXPECT_EQ(*_recalculations, (std::vector<StatType>{StatType::AttackPowerBonus, StatType::HealthBonus}));
    EXPECT_EQ(Inventory().GetEquippedItem(EquipmentItemType::Weapon), axe);

    _recalculations->clear();
    Inventory().UnEquipItem(EquipmentItemType::Helmet);  // an empty slot: nothing
    Inventory().UnEquipItem(EquipmentItemType::Weapon);
    // Emptying the slot reports health because the axe's bonus is lost. The unequip of the bare
    // helmet slot adds neither a stat nor an equip event.
    EXPECT_EQ(*_recalculations, (std::vector<StatType>{StatType::HealthBonus}));
    EXPECT_EQ(equipped, (std::vector<std::string>{"Weapon sword", "Weapon axe", "Weapon none"}));
    EXPECT_FALSE(Inventory().IsItemTypeEquipped(EquipmentItemType::Weapon));
}

TEST_F(SaveInventoryMembersTest, TheWornWeaponGivesTheAbilityAndActionsByRarity) {
    std::vector<AbilityAttackType> changes;
    Inventory().CurrentAbilityAttackTypeChanged.Subscribe(
        [&](AbilityAttackType type) { changes.push_back(type); });
    EXPECT_EQ(Inventory().CurrentWeaponItemRarityActionCount(), 2);

    // Legendary comes first so that Common has to bring the count down from 6; starting with
    // Common would pass on the initial 2 alone.
    const struct {
        ItemRarity rarity;
        int actions;
    } cases[] = {{ItemRarity::Legendary, 6}, {ItemRarity::Common, 2},   {ItemRarity::Uncommon, 3},
                 {ItemRarity::Rare, 4},      {ItemRarity::EpicPlus, 5}, {ItemRarity::Mythic, 6}};
    for (const auto& c : cases) {
        const auto sword = Item("sword", c.rarity);
        Inventory().CollectItem(sword, "drop", true);
        Inventory().EquipItem(sword);
        EXPECT_EQ(Inventory().CurrentWeaponItemRarityActionCount(), c.actions) << static_cast<int>(c.rarity);
    }
    EXPECT_EQ(Inventory().CurrentAbilityAttackType(), AbilityAttackType::FireRing);
    Inventory().UnEquipItem(EquipmentItemType::Weapon);
    EXPECT_EQ(Inventory().CurrentAbilityAttackType(), AbilityAttackType::None);
    // Emptying the slot resets the attack type but not the action count, which keeps the 6 of the
    // last sword, the Mythic one.
    EXPECT_EQ(Inventory().CurrentWeaponItemRarityActionCount(), 6);
    // Six swords were worn, yet FireRing appears once: wearing another weapon with the same attack
    // type raises no change.
    EXPECT_EQ(changes,
              (std::vector<AbilityAttackType>{AbilityAttackType::FireRing, AbilityAttackType::None}));
}

TEST_F(SaveInventoryMembersTest, BoostsOfWornItemsAndProductsApplyToTheirStats) {
    // With no boosts the formula leaves the value less the decrement: (1 + 0) × (100 + 0) − 1 =
    // 99.
    EXPECT_FLOAT_EQ(Inventory().ApplyBoostStats(StatType::HealthBonus, 100, 1), 99);
    // A Legendary sword also keeps the Common entry's +5, so both of its boosts count. A
    // _valueToMul of 1.5 contributes 0.5 to the multiplier sum, and 1 contributes nothing.
    const auto legendary = Item("sword", ItemRarity::Legendary);
    Inventory().CollectItem(legendary, "drop", true);
    Inventory().EquipItem(legendary);
    // (1 + 0.5) × (10 + 5) − 2.
    EXPECT_FLOAT_EQ(Inventory().ApplyBoostStats(StatType::AttackPowerBonus, 10, 2), 20.5f);

    WatchRecalculations();
    Inventory().AddProductBoost("statue");
    Inventory().AddProductBoost("statue");    // already bought
    Inventory().AddProductBoost("fountain");  // no descriptor
    // One entry for three calls: the repeated purchase and the unknown id both stop before a
    // recalculation.
    EXPECT_EQ(*_recalculations, (std::vector<StatType>{StatType::HealthBonus}));
    EXPECT_FLOAT_EQ(Inventory().ApplyBoostStats(StatType::HealthBonus, 100, 0), 102);
    Inventory().IncrementProductBoost("statue");
    EXPECT_EQ(Inventory().GetBoostProductLevelIndex("statue"), 1);
    // The second level's +3 replaces the first level's +2; adding them up would give 105.
    EXPECT_FLOAT_EQ(Inventory().ApplyBoostStats(StatType::HealthBonus, 100, 0), 103);
    // A missing descriptor is logged and skipped.
    Inventory().CollectItem(Item("cape"), "drop", true);
    Inventory().EquipItem(Inventory().GetInventory().back());
    EXPECT_FLOAT_EQ(Inventory().ApplyBoostStats(StatType::AttackPowerBonus, 10, 2), 20.5f);
    // None is no stat to subscribe to.
    EXPECT_EQ(Inventory().SubscribeBoostRecalculationEvent(StatType::None, [] { FAIL(); }), 0u);
    Inventory().InvokeBonusRecalculationEvent(StatType::None);
}

TEST_F(SaveInventoryMembersTest, EnsuringAnItemAddsOneSilentlyWhenNoneIsHeld) {
    int collected = 0;
    Inventory().InventoryItemCollected.Subscribe([&](EquipmentItem&, const std::string&) { ++collected; });
    Inventory().EquipDefaultWeapon();
    ASSERT_EQ(Inventory().GetInventory().size(), 1u);
    EXPECT_EQ(Inventory().GetEquippedItem(EquipmentItemType::Weapon)->ID(), "sword");
    EXPECT_EQ(collected, 0);
    EXPECT_TRUE(Reports("TrackItem").empty());
    // The sword added above is Common, so this call finds it and wears it instead of adding a
    // second.
    Inventory().EnsureItemEquipped("sword", ItemRarity::Common);
    EXPECT_EQ(Inventory().GetInventory().size(), 1u);
}

TEST_F(SaveInventoryMembersTest, TheAbilityChargeMovesByTheGameplayBonus) {
    std::vector<float> reported;
    Inventory().AbilityChargeChanged.Subscribe([&](float charge) { reported.push_back(charge); });
    SaveInventoryMembers::SetAbilityChargeBonusQuery([] { return std::optional<float>(0.5f); });
    // From a charge of 0, the bonus of 0.5 turns the 10 into 10 × 1.5 = 15.
    Inventory().SetAbilityCharge(10);
    EXPECT_FLOAT_EQ(Inventory().AbilityCharge(), 15);
    // The bonus is still in force, but passing the charge already held does not scale it again to
    // 22.5.
    Inventory().SetAbilityCharge(15);  // unchanged: no report
    // The query is static and so outlives this save; ending with one that answers no bonus keeps
    // the 0.5 from reaching later tests.
    SaveInventoryMembers::SetAbilityChargeBonusQuery([] { return std::optional<float>(); });
    Inventory().SetAbilityCharge(5);
    EXPECT_EQ(reported, (std::vector<float>{15, 5}));
}

TEST_F(SaveInventoryMembersTest, LevelsAreClampedToTheRarityCap) {
    EXPECT_EQ(Item("sword", ItemRarity::Common, 40)->Level(), 10);
    EXPECT_EQ(Item("sword", ItemRarity::Rare, 4)->Level(), 1);  // no cap for Rare: 1
    Inventory().CollectItem(Item("sword", ItemRarity::Common, 7), "drop", true);
    Inventory().CollectItem(Item("helmet", ItemRarity::Common, 3), "drop", true);
    EXPECT_EQ(Inventory().GetInventoryMaxUpgradeLevel(), 7);
    const EquipmentItemType helmets[] = {EquipmentItemType::Helmet};
    // The sword's level 7 is left out because its type is not in the list.
    EXPECT_EQ(Inventory().GetInventoryMaxUpgradeLevel(helmets), 3);
}

}  // namespace
}  // namespace wf::storage
