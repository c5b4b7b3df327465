// The save's game context (holdings, upgrades, factories, farms, ships, the backpack) and its item upgrade
// context. The save is reached group by group and its contexts through the fixture, so this file does not
// compile the save class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/GameSaveDataAnalyticsTestSupport.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::storage {
namespace {

using nlohmann::ordered_json;
using settings::ResourceType;
using settings::UpgradeType;
using testing::GameSaveDataAnalyticsTest;
using testing::Keys;

// Runs on an untouched save without calling SetGameplay, so it shows which keys are present by
// default and which need something to report.
TEST_F(GameSaveDataAnalyticsTest, AnEmptySaveReportsNoHoldingsAndEveryGemMineKind) {
    const ordered_json context = GameContextData();
    for (const std::string& key : Keys(context)) {
        // rfind with position 0 matches only at the start of the key, so this asks whether the key
        // begins with "ra_", not whether it contains it.
        EXPECT_NE(key.rfind("ra_", 0), 0u) << key;
        // The search is case-sensitive: "gem_mine_Ruby_Capacity" and "ul_IronFactoryCapacity" do
        // not contain "_capacity" and pass.
        EXPECT_EQ(key.find("_capacity"), std::string::npos) << key;
        EXPECT_EQ(key.find("_animals_count"), std::string::npos) << key;
    }
    // The port's production level is reported even at 0, unlike ship capacities and animal counts,
    // which are left out.
    EXPECT_EQ(context["ul_trade_port_production"], 0);
    std::vector<std::string> gemKeys;
    for (const std::string& key : Keys(context))
        if (key.rfind("gem_mine_", 0) == 0) gemKeys.push_back(key);
    // Ruby stands twice in the settings but gives one group of three keys, placed where it is
    // first listed. Sapphire has no mine in the settings and gets no keys here.
    EXPECT_EQ(gemKeys, (std::vector<std::string>{"gem_mine_Ruby_Production", "gem_mine_Ruby_Speed",
                                                 "gem_mine_Ruby_Capacity", "gem_mine_Emerald_Production",
                                                 "gem_mine_Emerald_Speed", "gem_mine_Emerald_Capacity"}));
    EXPECT_EQ(Keys(context).front(), "level");
    // PlayerPower already stands at level 2 here, so a count of 0 shows that starting levels are
    // not counted as upgrades.
    EXPECT_EQ(context["skill_upgrades_count"], 0);
    EXPECT_EQ(context["construction_upgrades_count"], 0);
    // The text form is the same map.
    EXPECT_EQ(ser::ParseJsonText(GameContext()), context);
}

// Gives neighbouring entries different values, so that a key which read the wrong record would
// show up as a wrong number.
TEST_F(GameSaveDataAnalyticsTest, TheGameContextReportsHoldingsUpgradesFactoriesFarmsShipsAndTheBackpack) {
    // 20.5 has an exact binary form, so widening the float to a double loses nothing and the
    // backpack sum at the end can be compared exactly.
    SetGameplay(GameplayAnalyticsValues{.PlayerBag = 20.5f});
    Storage().AddResource("PlayerStorage", ResourceType::Wood, 4, "test", true);
    Products().AddLevel(UpgradeType::PlayerPower);  // 2 -> 3
    Products().AddLevel(UpgradeType::IronFactoryCapacity);
    Products().AddLevel(UpgradeType::IronFactoryCapacity);
    // Raised on purpose, so that the missing "ul_CrystalMines" key is due to its being a mine type
    // and not to an unchanged level.
    Products().AddLevel(UpgradeType::CrystalMines);
    Products().PurchaseProduct("mill_1", false);
    // Level indexes count from 0 while the context reports from 1, so index 2 is expected as 3.
    // The record is found by the receiver id "mill_1", but the key is built from the product id
    // "mill".
    TradePort().GetDedicatedUpgradeLevelContainer("mill_1", UpgradeType::Sickle).SetLevelIndex(2);
    Farms().SetAnimalCount("farm_a", 3);
    // An explicit count of 0 must leave the farm out, just as if it had no entry.
    Farms().SetAnimalCount("farm_b", 0);
    // Index 1 admits only the ship at position 0, the sloop. The brig at position 1 stays out even
    // though its capacity index is set to 5 below.
    TradePort().PortProduction().SetLevelIndex(1);
    TradePort().GetTradePortShipContainer("sloop").Capacity().SetLevelIndex(2);
    TradePort().GetTradePortShipContainer("brig").Capacity().SetLevelIndex(5);
    Farms().SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 2);

    // The object is const, where operator[] must not be used on a missing key. Absent keys are
    // therefore tested with contains.
    const ordered_json context = GameContextData();
    EXPECT_EQ(context["ra_Wood"], 4);
    EXPECT_EQ(context["ul_PlayerPower"], 3);
    EXPECT_EQ(context["ul_IronFactoryCapacity"], 2);
    EXPECT_FALSE(context.contains("ul_CrystalMines"));
    EXPECT_FALSE(context.contains("ul_Sickle"));
    // The counts are levels gained above the initial level: 3 - 2 = 1 for the skill and 2 - 0 = 2
    // for the construction.
    EXPECT_EQ(context["skill_upgrades_count"], 1);
    EXPECT_EQ(context["construction_upgrades_count"], 2);
    EXPECT_EQ(context["ul_mill_capacity"], 3);
    EXPECT_EQ(context["ul_farm_a_animals_count"], 3);
    EXPECT_FALSE(context.contains("ul_farm_b_animals_count"));
    EXPECT_EQ(context["ul_trade_port_production"], 1);
    // Only the ships below the port's production level index count.
    EXPECT_EQ(context["ul_sloop_capacity"], 3);
    EXPECT_FALSE(context.contains("ul_brig_capacity"));
    EXPECT_EQ(context["gem_mine_Emerald_Speed"],
              Farms().GetUpgradeLevel(ResourceType::Emerald, settings::UpgradeMineType::Speed));
    // Only Emerald's speed was raised, so equal values would mean that two keys read the same
    // record.
    EXPECT_NE(context["gem_mine_Emerald_Speed"], context["gem_mine_Emerald_Production"]);
    EXPECT_EQ(context["backpack_size"].get<double>(), 20.5 + Backpacks().CalculateFullBackpackBonus());
}

// The item is built directly and not put into the inventory. The context takes it by reference and
// the other figures from the save.
TEST_F(GameSaveDataAnalyticsTest, TheItemUpgradeContextSumsTheGemMineGradesAndDungeonCompletions) {
    Farms().SpecialMineProduction().SetLevelIndex(ResourceType::Ruby, 2);
    Farms().SpecialMineSpeed().SetLevelIndex(ResourceType::Ruby, 1);
    // Sapphire has no mine in the settings, yet this context has a fixed key for it and must
    // report the 4.
    Farms().SpecialMineCapacity().SetLevelIndex(ResourceType::Sapphire, 4);
    // Two runs of cave_1 and one of cave_2 make 3, which separates the total of completions from
    // the number of different dungeons, 2.
    World().IncreaseDungeonCompletionRate("cave_1");
    World().IncreaseDungeonCompletionRate("cave_1");
    World().IncreaseDungeonCompletionRate("cave_2");
    Core().TrackEquipmentUpgrade();
    Core().TrackEquipmentDrop();
    Core().TrackEquipmentDrop();
    Core().TrackEquipmentBought();
    const EquipmentItem item("sword_1", settings::ItemRarity::Epic, 3);

    const auto context = ser::ParseJsonText(ItemUpgradeContext(item));
    EXPECT_EQ(Keys(context),
              (std::vector<std::string>{"item_category", "item_rarity", "upgrades_count", "level",
                                        "crystals_mine_level", "ruby_mine_level", "emerald_mine_level",
                                        "sapphire_mine_level", "dungeons_completed", "items_from_drop",
                                        "items_from_shop", "iaps_count"}));
    EXPECT_EQ(context["item_rarity"], "Epic");
    EXPECT_EQ(context["upgrades_count"], 1);
    EXPECT_EQ(context["level"], Core().LevelNumber());
    EXPECT_EQ(context["crystals_mine_level"], 0);
    // The sum over the three records: production 2, speed 1 and capacity 0 give 3.
    EXPECT_EQ(context["ruby_mine_level"], 3);
    EXPECT_EQ(context["sapphire_mine_level"], 4);
    EXPECT_EQ(context["dungeons_completed"], 3);
    EXPECT_EQ(context["items_from_drop"], 2);
    EXPECT_EQ(context["items_from_shop"], 1);
    EXPECT_EQ(context["iaps_count"], 0);
}

}  // namespace
}  // namespace wf::storage
