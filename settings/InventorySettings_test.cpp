/*
 * Checks InventorySettings by reading JSON text into it and comparing its lookups with literal
 * values. Equipment() loads one shared document and can lay a second over it, so a test swaps a
 * single list or flag and keeps the rest. The ascension cases also load PlayerCharacterSettings,
 * which links a weapon id to its damage type. The offer tests drive two pickers against ShopSave,
 * an in-memory record of earlier offers; steps that share one such record depend on their order.
 */
#include "settings/InventorySettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/EquipmentItem.h"

namespace wf::settings {
namespace {

using Prices = std::vector<ResourcePrice>;
using Ids = std::vector<std::string>;

// Several irregular entries carry the edge cases: the id twin appears twice, Rare has two level
// caps, the cap of Common is 0, and both equipment bands end at 20. Tidying any of them breaks an
// expected value below.
constexpr const char* kEquipment = R"({
    "_inventoryItemEconomyDescriptors": [
        {"_id": "helmet_a", "_type": "Helmet", "_tier": 1},
        {"_id": "sword_fire", "_type": "Weapon", "_tier": 1},
        {"_id": "sword_plain", "_type": "Weapon", "_tier": 1},
        {"_id": "twin", "_type": "Armor", "_tier": 2,
         "_rarityBoosts": [{"_rarity": "Common", "_boost": {"_boostType": "HealthBonus", "_valueToAdd": 1}},
                           {"_rarity": "Epic", "_boost": {"_boostType": "DodgeChance", "_valueToAdd": 2}},
                           {"_rarity": "Rare", "_boost": {"_boostType": "ToolBonus", "_valueToAdd": 3}}]},
        {"_id": "twin", "_type": "Cape", "_tier": 3}],
    "_itemsTierDropRates": [0.5, 0.3, 0.2],
    "_itemsPriceMultiplier": [1, 2, 3],
    "_rarityLevelCaps": [{"_type": "Common", "_value": 0}, {"_type": "Uncommon", "_value": 1},
                         {"_type": "Rare", "_value": 30}, {"_type": "Rare", "_value": 40}],
    "_weaponLevelUpPrices": [{"_maxLevel": 10, "_runes": 2, "_prices": [{"_type": "Money", "_amount": 100}]},
                             {"_maxLevel": 20, "_runes": 5,
                              "_prices": [{"_type": "Money", "_amount": 300}, {"_type": "Gold", "_amount": 1}]}],
    "_equipmentLevelUpPrices": [{"_maxLevel": 20, "_runes": 4, "_prices": [{"_type": "Wood", "_amount": 9}]},
                                {"_maxLevel": 20, "_runes": 6, "_prices": []}],
    "_weaponAscensionPrices": [
        {"_damageType": "Default", "_prices": [{"_rarity": "Rare", "_prices": [{"_type": "Money", "_amount": 1}]}]},
        {"_damageType": "Fire", "_prices": [{"_rarity": "Rare", "_prices": [{"_type": "Ruby", "_amount": 2}]}]}],
    "_equipmentAscensionPrices": [
        {"_equipmentType": "Helmet", "_prices": [{"_rarity": "Uncommon", "_prices": [{"_type": "Stone", "_amount": 3}]}]}],
    "_weaponDestructionRunes": 7, "_equipmentDestructionRunes": 3,
    "_weaponDestructionAddons": [{"_type": "Money", "_amount": 10}],
    "_coolWeaponDestructionAddons": [{"_type": "Gold", "_amount": 2}],
    "_equipmentDestructionAddons": [{"_type": "Wood", "_amount": 4}],
    "_legacyItemsShatterResources": [{"_rarity": "Common", "_prices": [{"_type": "MagicDust", "_amount": 5}]},
                                     {"_rarity": "Epic", "_prices": [{"_type": "OrbEpic", "_amount": 1}]}],
    "_arenaHubStoreProductSlots": 5,
    "_arenaHubStoreData": [{"_period": "Month"}, {"_period": "Unlimited"}, {"_period": "Week"}]
})";

// A weapon reaches its damage type in two steps: sword_fire names FireRing, whose _debuf says
// Fire; sword_plain names Quake, which has no _debuf. The ids must match those in kEquipment,
// since the ascension lookup needs both documents.
constexpr const char* kHero = R"({
    "_weaponDescriptors": [{"_id": "sword_fire", "_abilityAttackType": "FireRing", "_weaponType": "Sword"},
                           {"_id": "sword_plain", "_abilityAttackType": "Quake", "_weaponType": "Sword"}],
    "_abilityAttackDescriptors": [{"_type": "FireRing", "_debuf": {"_damageType": "Fire", "_time": 2}},
                                  {"_type": "Quake"}]
})";

InventorySettings Equipment(const std::string& extra = "") {
    InventorySettings equipment;
    ser::FromJsonText(kEquipment, equipment);
    // The second read goes into the filled object: a key it names replaces the earlier value, list
    // included, and the other keys keep theirs. An empty string is skipped because it is not a
    // JSON document.
    if (!extra.empty()) ser::FromJsonText(extra, equipment);
    return equipment;
}

TEST(InventorySettings, TablesByIndexAndRarity) {
    const InventorySettings equipment = Equipment();
    // The tier is a zero-based index held within the list: -3 gives the first rate and 9 the last
    // of the three.
    const std::map<int, float> dropRates{{-3, 0.5f}, {0, 0.5f}, {1, 0.3f}, {2, 0.2f}, {9, 0.2f}};
    for (const auto& [tier, rate] : dropRates)
        EXPECT_FLOAT_EQ(equipment.GetItemTierDropRate(tier), rate) << tier;

    // Rare takes the third multiplier. Epic and Mythic lie past the end and give 1, not the last
    // entry's 3, so this lookup does not clamp the way the drop rates do.
    const std::map<ItemRarity, float> priceMultipliers{{ItemRarity::Common, 1.0f},
                                                       {ItemRarity::Rare, 3.0f},
                                                       {ItemRarity::Epic, 1.0f},
                                                       {ItemRarity::Mythic, 1.0f}};
    for (const auto& [rarity, multiplier] : priceMultipliers)
        EXPECT_FLOAT_EQ(equipment.GetItemPriceMultiplier(rarity), multiplier) << static_cast<int>(rarity);

    // The configured 0 for Common comes back as 1, as does the missing entry for Epic. Of the two
    // entries for Rare the earlier wins, 30 rather than 40.
    const std::map<ItemRarity, int> caps{
        {ItemRarity::Common, 1}, {ItemRarity::Uncommon, 1}, {ItemRarity::Rare, 30}, {ItemRarity::Epic, 1}};
    for (const auto& [rarity, cap] : caps)
        EXPECT_EQ(equipment.GetItemLevelCap(rarity), cap) << static_cast<int>(rarity);

    EXPECT_EQ(equipment.ArenaHubStoreProductSlots(), 3) << "three goods, five slots";
    // The count is the smaller of goods and configured slots. Eight goods, even as empty objects,
    // meet the limit of 5 that is kept from the shared document.
    const InventorySettings many = Equipment(R"({"_arenaHubStoreData": [{}, {}, {}, {}, {}, {}, {}, {}]})");
    EXPECT_EQ(many.ArenaHubStoreProductSlots(), 5);

    // Lengths are in seconds: a week is 7 * 86400, a month counts as 30 days and Unlimited as 360
    // days. A value outside the enumerators gets the Unlimited length.
    const std::map<TimePeriod, int> sellTimes{{TimePeriod::Day, 86400},
                                              {TimePeriod::Week, 604800},
                                              {TimePeriod::Month, 2592000},
                                              {TimePeriod::Unlimited, 31104000},
                                              {static_cast<TimePeriod>(9), 31104000}};
    for (const auto& [period, seconds] : sellTimes) {
        TimeLimitedResourceStoreData good;
        // The period is written as a number here and as a name in kEquipment; both forms are read.
        // The value 9 has no name, so only the number can express it.
        ser::FromJsonText(R"({"_period": )" + std::to_string(static_cast<int>(period)) + "}", good);
        EXPECT_EQ(good.GetSellTime(), seconds) << static_cast<int>(period);
    }
    EXPECT_EQ(equipment.ArenaHubStoreData()[0].GetSellTime(), 2592000);
    EXPECT_EQ(equipment.ArenaHubStoreData()[0].MaxPurchaseLimit(), 1) << "constructor default";
}

TEST(InventorySettings, ItemCachesAndRecords) {
    const InventorySettings equipment = Equipment();
    // Declared after the settings are loaded, so the check for no messages concerns the lookups
    // alone.
    LogCapture capture;
    // A duplicate id: the type cache keeps the later record, the record lookup finds the earlier one.
    EXPECT_EQ(equipment.GetInventoryItemType("twin"), EquipmentItemType::Cape);
    // The next check dereferences the result, so a null pointer has to end the test here.
    ASSERT_NE(equipment.GetEquipmentItemEconomyDescriptor("twin"), nullptr);
    EXPECT_EQ(equipment.GetEquipmentItemEconomyDescriptor("twin")->Type(), EquipmentItemType::Armor);
    EXPECT_EQ(equipment.GetInventoryItemsOfType(EquipmentItemType::Weapon),
              (Ids{"sword_fire", "sword_plain"}));
    EXPECT_EQ(equipment.GetInventoryItemDescriptorsByType(EquipmentItemType::Weapon).size(), 2u);
    EXPECT_TRUE(capture.Records().empty());

    // An unknown id is logged and answered with Helmet, so the return value alone cannot tell a
    // miss from a real helmet.
    EXPECT_EQ(equipment.GetInventoryItemType("nothing"), EquipmentItemType::Helmet);
    EXPECT_TRUE(equipment.GetInventoryItemsOfType(EquipmentItemType::Pet).empty());
    // Both texts and their order are compared, so rewording a message or swapping the two calls
    // above fails here.
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{"Inventory item with id nothing was not found.",
                                        "Inventory items with type Pet was not found."}));
    EXPECT_EQ(equipment.GetEquipmentItemEconomyDescriptor("nothing"), nullptr);

    // Boosts from a rarity on, in list order.
    const InventoryItemEconomyDescriptor& twin = *equipment.GetEquipmentItemEconomyDescriptor("twin");
    std::vector<StatType> stats;
    // Epic admits the Common, Rare and Epic boosts. They come back as listed in the JSON, with
    // Epic ahead of Rare, not sorted by rarity.
    for (const RarityBoost& boost : twin.GetBoosts(ItemRarity::Epic)) stats.push_back(boost.Boost().Stat());
    EXPECT_EQ(stats,
              (std::vector<StatType>{StatType::HealthBonus, StatType::DodgeChance, StatType::ToolBonus}));
    // A boost counts when its rarity is not above the one asked for, so Uncommon admits just the
    // Common boost.
    EXPECT_EQ(twin.GetBoosts(ItemRarity::Uncommon).size(), 1u);
    // A boost without a multiplier must leave a product unchanged, hence 1 and not 0.
    EXPECT_FLOAT_EQ(RarityBoost().Boost().ValueToMul(), 1.0f);
}

TEST(InventorySettings, LevelUpPricesByBand) {
    const InventorySettings equipment = Equipment();
    // Level 5 takes the first band, 15 the second, 25 the one with the greatest max level.
    const std::map<int, Prices> weapon{
        {5, {{ResourceType::RuneWeaponSword, 2}, {ResourceType::Money, 100}}},
        {15, {{ResourceType::RuneWeaponSword, 5}, {ResourceType::Money, 300}, {ResourceType::Gold, 1}}},
        {25, {{ResourceType::RuneWeaponSword, 5}, {ResourceType::Money, 300}, {ResourceType::Gold, 1}}}};
    // Katana is paid in sword runes. The band's _runes come first and its _prices follow in order:
    // level 15 is past 10, so the band up to 20 gives 5 runes, 300 Money and 1 Gold.
    for (const auto& [level, prices] : weapon)
        EXPECT_EQ(equipment.GetWeaponLevelUpPrice(WeaponType::Katana, level), prices) << level;
    // The entry is kept with type None and the band's count of 2, so code that reads these prices
    // has to expect None.
    EXPECT_EQ(equipment.GetWeaponLevelUpPrice(WeaponType::Default, 1)[0],
              ResourcePrice(ResourceType::None, 2))
        << "the rune entry comes first even without a rune type";
    // Level 30 is past both bands, and both end at 20. The first one gives 4 runes and 9 Wood; the
    // second would give 6 runes and nothing else.
    EXPECT_EQ(equipment.GetEquipmentLevelUpPrice(EquipmentItemType::Shield, 30),
              (Prices{{ResourceType::RuneShield, 4}, {ResourceType::Wood, 9}}))
        << "the earliest of equal max levels";
    // Weapon bands come before equipment bands, repeats stay (Money twice), and rune types are
    // left out. The equipment band with empty _prices adds nothing.
    EXPECT_EQ(equipment.GetLevelUpResources(),
              (std::vector<ResourceType>{ResourceType::Money, ResourceType::Money, ResourceType::Gold,
                                         ResourceType::Wood}));

    // An emptied band list cannot price a level-up: logged, an empty price.
    const InventorySettings hollow =
        Equipment(R"({"_weaponLevelUpPrices": [], "_equipmentLevelUpPrices": []})");
    LogCapture capture;
    // Without a band there is no rune count either, so even the leading rune entry is absent.
    EXPECT_TRUE(hollow.GetWeaponLevelUpPrice(WeaponType::Sword, 3).empty());
    EXPECT_TRUE(hollow.GetEquipmentLevelUpPrice(EquipmentItemType::Helmet, 3).empty());
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
}

TEST(InventorySettings, AscensionDestructionAndShatter) {
    const InventorySettings equipment = Equipment();
    PlayerCharacterSettings hero;
    ser::FromJsonText(kHero, hero);
    struct Case {
        const char* id;
        ItemRarity rarity;
        // No value stands for a null result, which keeps "no price" distinct from a price list
        // that is empty.
        std::optional<Prices> prices;
    };
    const std::vector<Case> cases{
        {"sword_fire", ItemRarity::Rare, Prices{{ResourceType::Ruby, 2}}},    // the debuff's damage type
        {"sword_plain", ItemRarity::Rare, Prices{{ResourceType::Money, 1}}},  // no debuff: Default
        {"sword_plain", ItemRarity::Epic, std::nullopt},
        {"helmet_a", ItemRarity::Uncommon, Prices{{ResourceType::Stone, 3}}},
        {"twin", ItemRarity::Uncommon, std::nullopt},  // a cape without prices
    };
    for (const Case& c : cases) {
        // The result points at a list and is null when no price fits; the next line copies the
        // list so that contents are compared.
        const Prices* prices = equipment.GetAscensionPrice(c.id, c.rarity, hero);
        EXPECT_EQ(prices ? std::optional<Prices>(*prices) : std::nullopt, c.prices) << c.id;
    }
    // An owned item asks for the rarity after its own; past the highest there is none.
    struct ItemCase {
        storage::EquipmentItem item;
        const Prices* prices;
    };
    // Each expected pointer comes from the lookup by id with the rarity one step up: Uncommon asks
    // for Rare, Common for Uncommon. Mythic has no next step and expects null.
    const ItemCase items[] = {
        {{"sword_fire", ItemRarity::Uncommon, 4},
         equipment.GetAscensionPrice("sword_fire", ItemRarity::Rare, hero)},
        {{"helmet_a", ItemRarity::Common, 1},
         equipment.GetAscensionPrice("helmet_a", ItemRarity::Uncommon, hero)},
        {{"sword_plain", ItemRarity::Mythic, 1}, nullptr},
    };
    // This compares addresses, not contents: both overloads must return the very same list for the
    // same settings object.
    for (const ItemCase& c : items)
        EXPECT_EQ(equipment.GetAscensionPrice(c.item, hero), c.prices) << c.item.ID();
    // Two null pointers would also compare equal in the loop above, so these checks prove that
    // real prices were found.
    ASSERT_NE(items[0].prices, nullptr);
    ASSERT_NE(items[1].prices, nullptr);

    const InventorySettings noWeapon =
        Equipment(R"({"_inventoryItemEconomyDescriptors": [{"_id": "bow", "_type": 3}]})");
    // The hero settings have no weapon with this id. A weapon without a debuff falls back to
    // Default, but a missing weapon gets no price at all.
    EXPECT_EQ(noWeapon.GetAscensionPrice("bow", ItemRarity::Rare, hero), nullptr) << "no weapon record";

    // A weapon type without runes has no destruction result, whereas a level-up price keeps an
    // entry of type None for it.
    EXPECT_EQ(equipment.GetWeaponDestructionResult(WeaponType::Default, true), std::nullopt);
    // The addon lists are filled in kEquipment, yet just the 7 runes come back, because
    // _useAdditionalResources is not set there.
    EXPECT_EQ(equipment.GetWeaponDestructionResult(WeaponType::Bow, true),
              (Prices{{ResourceType::RuneWeaponArrow, 7}}));
    EXPECT_EQ(equipment.GetEquipmentDestructionResult(EquipmentItemType::Bag), std::nullopt);
    EXPECT_EQ(equipment.GetEquipmentDestructionResult(EquipmentItemType::Cape),
              (Prices{{ResourceType::RuneCape, 3}}));
    const InventorySettings addons = Equipment(R"({"_useAdditionalResources": true})");
    // With the flag on, the second argument picks the list that follows the runes: true takes
    // _coolWeaponDestructionAddons (2 Gold), false takes _weaponDestructionAddons (10 Money).
    EXPECT_EQ(addons.GetWeaponDestructionResult(WeaponType::Axe, true),
              (Prices{{ResourceType::RuneWeaponAxe, 7}, {ResourceType::Gold, 2}}));
    EXPECT_EQ(addons.GetWeaponDestructionResult(WeaponType::Axe, false),
              (Prices{{ResourceType::RuneWeaponAxe, 7}, {ResourceType::Money, 10}}));
    EXPECT_EQ(addons.GetEquipmentDestructionResult(EquipmentItemType::Helmet),
              (Prices{{ResourceType::RuneHelmet, 3}, {ResourceType::Wood, 4}}));

    EXPECT_EQ(*equipment.GetLegacyItemShatterResult(ItemRarity::Epic), (Prices{{ResourceType::OrbEpic, 1}}));
    EXPECT_EQ(*equipment.GetLegacyItemShatterResult(ItemRarity::Mythic),
              (Prices{{ResourceType::MagicDust, 5}}))
        << "a rarity without an entry takes the first";
    EXPECT_EQ(equipment.GetLegacyItemsShatterResources(),
              (std::vector<ResourceType>{ResourceType::MagicDust, ResourceType::OrbEpic}));
    // Weapon prices are gathered before equipment prices, each in the order of the JSON.
    EXPECT_EQ(equipment.GetAscensionResources(),
              (std::vector<ResourceType>{ResourceType::Money, ResourceType::Ruby, ResourceType::Stone}));
    LogCapture capture;
    // With an empty list there is no first entry to fall back on, so the result is null and one
    // error is logged. The settings are a temporary here, so a pointer into them must not be kept
    // beyond this statement.
    EXPECT_EQ(
        Equipment(R"({"_legacyItemsShatterResources": []})").GetLegacyItemShatterResult(ItemRarity::Rare),
        nullptr);
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

// The save's side of the shop pickers.
class ShopSave final : public IShopOfferProgress {
public:
    std::optional<std::string> GetLastOfferedShopItem(EquipmentItemType type) const override {
        auto it = last.find(type);
        return it == last.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetLastOfferedShopItem(EquipmentItemType type, const std::string& id) override {
        // An empty id is ignored and the earlier offer stays, so this call cannot erase what was
        // remembered.
        if (!id.empty()) last[type] = id;
    }
    bool IsRandomOfferedShopItem(EquipmentItemType type) const override { return random.count(type) != 0; }
    // The mark is never taken back by a method of this class: once random, a slot stays so, and
    // marking it twice changes nothing.
    void SetRandomOfferedShopItem(EquipmentItemType type) override { random.insert(type); }

    // Tests seed and read this directly. Reading a missing type with [] inserts an empty id, after
    // which the getter returns an empty string instead of no value.
    std::map<EquipmentItemType, std::string> last;
    std::set<EquipmentItemType> random;
};

// Helmets skip tier 2 and have two items in tier 1, so both climbing over a gap and swapping
// within a tier can be seen. Armor has a single item, which leaves nothing to swap.
constexpr const char* kShop = R"({"_inventoryItemEconomyDescriptors": [
    {"_id": "h1a", "_type": "Helmet", "_tier": 1}, {"_id": "h1b", "_type": "Helmet", "_tier": 1},
    {"_id": "h3", "_type": "Helmet", "_tier": 3}, {"_id": "a1", "_type": "Armor", "_tier": 1}]})";

TEST(InventorySettings, GenerateOfferItemClimbsTiersThenTurnsRandom) {
    InventorySettings shop;
    ser::FromJsonText(kShop, shop);
    ShopSave save;
    // Nothing offered yet: tier 1 without the (absent) last item.
    const std::optional<std::string> first = shop.GenerateOfferItem(EquipmentItemType::Helmet, false, save);
    // Either helmet of tier 1 may be picked, so both are accepted. The check must stop the test on
    // no value because first is dereferenced next.
    ASSERT_TRUE(first == "h1a" || first == "h1b") << first.value_or("none");
    // The picker itself records its offer; the following calls start from that record.
    EXPECT_EQ(save.last[EquipmentItemType::Helmet], *first);
    // The same tier again gives the other one.
    const std::optional<std::string> other = shop.GenerateOfferItem(EquipmentItemType::Helmet, false, save);
    EXPECT_NE(other, first);
    // Upgrading skips the empty tier 2.
    EXPECT_EQ(shop.GenerateOfferItem(EquipmentItemType::Helmet, true, save), "h3");
    // Past the highest tier the slot turns random.
    const std::optional<std::string> random = shop.GenerateOfferItem(EquipmentItemType::Helmet, true, save);
    // This picker marks the slot through the separate flag and still records the real id of the
    // item it offers.
    EXPECT_TRUE(save.IsRandomOfferedShopItem(EquipmentItemType::Helmet));
    ASSERT_TRUE(random.has_value());
    EXPECT_EQ(save.last[EquipmentItemType::Helmet], *random);
    // The only item of its tier stays the offer; a slot without items offers nothing.
    save.last[EquipmentItemType::Armor] = "a1";
    EXPECT_EQ(shop.GenerateOfferItem(EquipmentItemType::Armor, false, save), "a1");
    // The flag sends the call to the random pick, which must cope with a type that has no items.
    save.random.insert(EquipmentItemType::Pet);
    EXPECT_EQ(shop.GenerateOfferItem(EquipmentItemType::Pet, false, save), std::nullopt);
}

// Unlike GenerateOfferItem, this picker marks a random slot by storing the word "random" as the
// last offered id. Each block has its own save, so no state passes between blocks.
TEST(InventorySettings, GenerateItemOfferByCase) {
    InventorySettings shop;
    ser::FromJsonText(kShop, shop);
    {
        ShopSave save;  // nothing offered: the lowest tier with items
        const auto offer = shop.GenerateItemOffer(EquipmentItemType::Helmet, false, save);
        EXPECT_TRUE(offer == "h1a" || offer == "h1b");
        EXPECT_EQ(save.last[EquipmentItemType::Helmet], *offer);
    }
    {
        ShopSave save;
        save.last[EquipmentItemType::Helmet] = "h1a";
        // Leaving out h1a leaves h1b as the single candidate in tier 1, so the result is exact
        // despite the random choice.
        EXPECT_EQ(shop.GenerateItemOffer(EquipmentItemType::Helmet, false, save), "h1b");
        save.last[EquipmentItemType::Helmet] = "h3";
        EXPECT_EQ(shop.GenerateItemOffer(EquipmentItemType::Helmet, false, save), "h3")
            << "alone in its tier";
        // An id that is not in the settings has no tier to continue from. It gives no offer, and
        // does not start afresh as an empty save does.
        save.last[EquipmentItemType::Helmet] = "gone";
        EXPECT_EQ(shop.GenerateItemOffer(EquipmentItemType::Helmet, false, save), std::nullopt);
    }
    {
        ShopSave save;  // upgrade from tier 1: tier 2 is empty, so the slot turns "random", tier 3 answers
        save.last[EquipmentItemType::Helmet] = "h1a";
        EXPECT_EQ(shop.GenerateItemOffer(EquipmentItemType::Helmet, true, save), "h3");
        // The real id is what remains stored, so the next upgrade starts from tier 3.
        EXPECT_EQ(save.last[EquipmentItemType::Helmet], "h3");
        // From tier 3 the empty tier 4 turns the slot random; that random offer is the answer.
        EXPECT_TRUE(shop.GenerateItemOffer(EquipmentItemType::Helmet, true, save).has_value());
        // The offer was returned but its id is not stored; the slot keeps the marker.
        EXPECT_EQ(save.last[EquipmentItemType::Helmet], "random");
    }
    {
        ShopSave save;  // "random": any item, not remembered
        save.last[EquipmentItemType::Helmet] = "random";
        // The marker has to be recognised before any lookup by id, or it would end like "gone"
        // with no offer. Asking for an upgrade makes no difference here.
        const auto offer = shop.GenerateItemOffer(EquipmentItemType::Helmet, true, save);
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(save.last[EquipmentItemType::Helmet], "random");
    }
    {
        ShopSave save;  // armour has only tier 1: upgrading turns it random and keeps that offer
        save.last[EquipmentItemType::Armor] = "a1";
        // With one armour item the random pick can only be a1, which makes the result exact.
        EXPECT_EQ(shop.GenerateItemOffer(EquipmentItemType::Armor, true, save), "a1");
        EXPECT_EQ(save.last[EquipmentItemType::Armor], "random");
    }
}

}  // namespace
}  // namespace wf::settings
