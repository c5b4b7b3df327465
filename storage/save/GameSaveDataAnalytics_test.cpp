#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using nlohmann::ordered_json;
using settings::ResourceType;
using settings::UpgradeType;

// PlayerPower (a skill) starts at level 2, IronFactoryCapacity (a construction) at 0; CrystalMines is
// a mine type and Sickle the dedicated mill's type, so neither is an "ul_" key of its own. Ruby is
// listed twice among the special mines, Emerald once. Two ships: the sloop, then the brig.
constexpr const char* ContextSettingsJson = R"({
    "_xpSettings": {"_levelProgressDescriptor": [0, 100, 200]},
    "_upgradeSettings": {
      "_upgradeContentDescriptors": [{"_upgradeType": "PlayerPower"}, {"_upgradeType": "IronFactoryCapacity"},
                                     {"_upgradeType": "CrystalMines"}, {"_upgradeType": "Sickle"}],
      "_upgradeEconomyDescriptors": [
        {"_upgradeType": "PlayerPower", "_initialLevel": 2, "_maxLevel": 10},
        {"_upgradeType": "IronFactoryCapacity", "_initialLevel": 0, "_maxLevel": 10},
        {"_upgradeType": "CrystalMines", "_initialLevel": 3, "_maxLevel": 10},
        {"_upgradeType": "Sickle", "_initialLevel": 4, "_maxLevel": 10}]},
    "_resourceFactoryAndMineSettings": {
        "_specialMineFactories": [{"_resourceType": "Ruby", "_storageId": "RubyMine"},
                                  {"_resourceType": "Emerald", "_storageId": "EmeraldMine"},
                                  {"_resourceType": "Ruby", "_storageId": "RubyMine2"}],
        "_dedicatedFactories": [{"_productId": "mill", "_recieverId": "mill_1", "_upgradeType": "Sickle"}]},
    "_tradePortSettings": {"_shipSettings": [{"_id": "sloop", "_price": {"_type": "Money", "_count": 10}},
                                             {"_id": "brig", "_price": {"_type": "Money", "_count": 20}}]},
    "_arenaSettings": {"_isDungeonSelectionAvailable": true}
})";

std::vector<std::string> Keys(const ordered_json& context) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : context.items()) keys.push_back(key);
    return keys;
}

class GameSaveDataAnalyticsTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return ContextSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        SaveProductMembers::BindUpgradeDescriptors(_save);
    }
    void TearDown() override {
        GameSaveData::SetGameplayValuesQuery(nullptr);
        SaveProductMembers::BindUpgradeDescriptors(nullptr);
        DesignerSaveTest::TearDown();
    }
    static void SetGameplay(std::optional<GameplayAnalyticsValues> values) {
        GameSaveData::SetGameplayValuesQuery([values] { return values; });
    }
};

TEST_F(GameSaveDataAnalyticsTest, AnEmptySaveReportsNoHoldingsAndEveryGemMineKind) {
    const ordered_json context = _save->GetGameContextData();
    for (const std::string& key : Keys(context)) {
        EXPECT_NE(key.rfind("ra_", 0), 0u) << key;
        EXPECT_EQ(key.find("_capacity"), std::string::npos) << key;
        EXPECT_EQ(key.find("_animals_count"), std::string::npos) << key;
    }
    EXPECT_EQ(context["ul_trade_port_production"], 0);
    std::vector<std::string> gemKeys;
    for (const std::string& key : Keys(context))
        if (key.rfind("gem_mine_", 0) == 0) gemKeys.push_back(key);
    EXPECT_EQ(gemKeys, (std::vector<std::string>{"gem_mine_Ruby_Production", "gem_mine_Ruby_Speed",
                                                 "gem_mine_Ruby_Capacity", "gem_mine_Emerald_Production",
                                                 "gem_mine_Emerald_Speed", "gem_mine_Emerald_Capacity"}));
    EXPECT_EQ(Keys(context).front(), "level");
    EXPECT_EQ(context["skill_upgrades_count"], 0);
    EXPECT_EQ(context["construction_upgrades_count"], 0);
    // The text form is the same map.
    EXPECT_EQ(ordered_json::parse(_save->GetGameContext()), context);
}

TEST_F(GameSaveDataAnalyticsTest, TheGameContextReportsHoldingsUpgradesFactoriesFarmsShipsAndTheBackpack) {
    SetGameplay(GameplayAnalyticsValues{.PlayerBag = 20.5f});
    _save->AddResource("PlayerStorage", ResourceType::Wood, 4, "test", true);
    _save->AddLevel(UpgradeType::PlayerPower);  // 2 -> 3
    _save->AddLevel(UpgradeType::IronFactoryCapacity);
    _save->AddLevel(UpgradeType::IronFactoryCapacity);
    _save->AddLevel(UpgradeType::CrystalMines);
    _save->PurchaseProduct("mill_1", false);
    _save->GetDedicatedUpgradeLevelContainer("mill_1", UpgradeType::Sickle).SetLevelIndex(2);
    _save->SetAnimalCount("farm_a", 3);
    _save->SetAnimalCount("farm_b", 0);
    _save->PortProduction().SetLevelIndex(1);
    _save->GetTradePortShipContainer("sloop").Capacity().SetLevelIndex(2);
    _save->GetTradePortShipContainer("brig").Capacity().SetLevelIndex(5);
    _save->SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 2);

    const ordered_json context = _save->GetGameContextData();
    EXPECT_EQ(context["ra_Wood"], 4);
    EXPECT_EQ(context["ul_PlayerPower"], 3);
    EXPECT_EQ(context["ul_IronFactoryCapacity"], 2);
    EXPECT_FALSE(context.contains("ul_CrystalMines"));
    EXPECT_FALSE(context.contains("ul_Sickle"));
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
              _save->GetUpgradeLevel(ResourceType::Emerald, settings::UpgradeMineType::Speed));
    EXPECT_NE(context["gem_mine_Emerald_Speed"], context["gem_mine_Emerald_Production"]);
    EXPECT_EQ(context["backpack_size"].get<double>(), 20.5 + _save->CalculateFullBackpackBonus());
}

TEST_F(GameSaveDataAnalyticsTest, DungeonContextsCarryTheHerosFiguresAndKillsOnlyAfterSomeTime) {
    _save->IncreaseDungeonCompletionRate("cave_1");
    const GameplayAnalyticsValues hero{
        .Health = 120.9f, .AttackPower = 15.5f, .HealthRestore = 0.005f, .AttackCriticalChance = 0.256f};
    const std::vector<std::string> figures = {"power_level", "health",  "attack",        "recovery",
                                              "crit_chance", "passage", "monsters_level"};
    auto with = [](std::vector<std::string> keys, std::vector<std::string> more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const struct {
        const char* name;
        std::optional<GameplayAnalyticsValues> gameplay;
        int time;
        bool failed;
        std::vector<std::string> keys;
    } cases[] = {
        {"started", hero, 0, false, with(figures, {"monsters_available"})},
        {"after a while", hero, 42, false, with(figures, {"kills", "time", "monsters_available"})},
        {"failed", hero, 42, true, with(figures, {"kills", "time", "Wave", "monsters_available"})},
        {"failed at once", hero, 0, true, with(figures, {"Wave", "monsters_available"})},
        {"no session", std::nullopt, 0, false, {"monsters_available"}},
        {"no session, later", std::nullopt, 9, false, {"kills", "time", "monsters_available"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetGameplay(c.gameplay);
        const auto context =
            ordered_json::parse(c.failed ? _save->GetDungeonFailedContext("cave_1", 12, 7, c.time, 3)
                                         : _save->GetDungeonContext("cave_1", 12, 7, c.time));
        EXPECT_EQ(Keys(context), c.keys);
        EXPECT_EQ(context["monsters_available"], 12);
        if (c.time > 0) {
            EXPECT_EQ(context["kills"], 7);
            EXPECT_EQ(context["time"], c.time);
        }
        if (c.failed) {
            EXPECT_EQ(context["Wave"], 3);
        }
        if (c.gameplay) {
            EXPECT_EQ(context["health"], 120);
            EXPECT_EQ(context["attack"], 15);
            EXPECT_EQ(context["recovery"], "");
            EXPECT_EQ(context["crit_chance"], "0.26");
            EXPECT_EQ(context["passage"], 2);
            EXPECT_EQ(context["monsters_level"], context["power_level"].get<int>() - 1);
        }
    }
}

TEST_F(GameSaveDataAnalyticsTest, ARaidContextNamesItsModeHoldingsSelectionAndOnlyAGivenBoss) {
    _save->SetArenaLevelIndex(4);
    _save->SetSpecialArenaLevelIndex(2);
    _save->AddResource("PlayerStorage", ResourceType::HealthPotion, 5, "test", true);
    _save->AddResource("ArenaStorage", ResourceType::GlyphCommon, 6, "test", true);
    _save->AddResource("ArenaStorage", ResourceType::GlyphSpecial, 1, "test", true);
    const DungeonSelectionAnalyticsData selection{.Skip = 2,
                                                  .SkipTime = 1.5f,
                                                  .SkipPrice = 0.1f,
                                                  .IsRandom = 1,
                                                  .ActiveHubMission = "m_1",
                                                  .ActiveHubQuest = "q_1",
                                                  .ActiveHubQuestSequence = "s_1"};
    const struct {
        settings::EnemyLevelMode mode;
        const char* boss;
        int iteration;
        const char* type;
    } cases[] = {
        {settings::EnemyLevelMode::Default, "", 4, "common_raid"},
        {settings::EnemyLevelMode::SpecialRaid, "kraken", 2, "special_raid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string text =
            _save->GetRaidDungeonContext("raid_7", c.mode, selection, 3, 1, 8, 0, c.boss);
        const auto context = ordered_json::parse(text);
        std::vector<std::string> keys = {"raid_iteration",
                                         "raid_type",
                                         "health_poitons",
                                         "common_glyphs",
                                         "legendary_glyphs",
                                         "health_potions_used",
                                         "revive_count",
                                         "skip",
                                         "skip_time",
                                         "skip_price",
                                         "raid_id",
                                         "random",
                                         "raid_mission",
                                         "raid_quest",
                                         "raid_quest_sequence",
                                         "is_select_dungeon_enable"};
        if (*c.boss) keys.push_back("boss_name");
        EXPECT_EQ(Keys(context), keys);
        EXPECT_EQ(context["raid_iteration"], c.iteration);
        EXPECT_EQ(context["raid_type"], c.type);
        EXPECT_EQ(context["health_poitons"], 5);
        EXPECT_EQ(context["common_glyphs"], 6);
        EXPECT_EQ(context["legendary_glyphs"], 1);
        EXPECT_EQ(context["health_potions_used"], 3);
        EXPECT_EQ(context["revive_count"], 1);
        EXPECT_EQ(context["raid_id"], "raid_7");
        EXPECT_EQ(context["raid_quest_sequence"], "s_1");
        EXPECT_EQ(context["is_select_dungeon_enable"], true);
        // Floats are written in their shortest form.
        EXPECT_NE(text.find(R"("skip_time":1.5,"skip_price":0.1,)"), std::string::npos) << text;
        if (*c.boss) {
            EXPECT_EQ(context["boss_name"], c.boss);
        }
    }
}

TEST_F(GameSaveDataAnalyticsTest, TheItemUpgradeContextSumsTheGemMineGradesAndDungeonCompletions) {
    _save->SpecialMineProduction().SetLevelIndex(ResourceType::Ruby, 2);
    _save->SpecialMineSpeed().SetLevelIndex(ResourceType::Ruby, 1);
    _save->SpecialMineCapacity().SetLevelIndex(ResourceType::Sapphire, 4);
    _save->IncreaseDungeonCompletionRate("cave_1");
    _save->IncreaseDungeonCompletionRate("cave_1");
    _save->IncreaseDungeonCompletionRate("cave_2");
    _save->TrackEquipmentUpgrade();
    _save->TrackEquipmentDrop();
    _save->TrackEquipmentDrop();
    _save->TrackEquipmentBought();
    const EquipmentItem item("sword_1", settings::ItemRarity::Epic, 3);

    const auto context = ordered_json::parse(_save->GetItemUpgradeContext(item));
    EXPECT_EQ(Keys(context),
              (std::vector<std::string>{"item_category", "item_rarity", "upgrades_count", "level",
                                        "crystals_mine_level", "ruby_mine_level", "emerald_mine_level",
                                        "sapphire_mine_level", "dungeons_completed", "items_from_drop",
                                        "items_from_shop", "iaps_count"}));
    EXPECT_EQ(context["item_rarity"], "Epic");
    EXPECT_EQ(context["upgrades_count"], 1);
    EXPECT_EQ(context["level"], _save->LevelNumber());
    EXPECT_EQ(context["crystals_mine_level"], 0);
    EXPECT_EQ(context["ruby_mine_level"], 3);
    EXPECT_EQ(context["sapphire_mine_level"], 4);
    EXPECT_EQ(context["dungeons_completed"], 3);
    EXPECT_EQ(context["items_from_drop"], 2);
    EXPECT_EQ(context["items_from_shop"], 1);
    EXPECT_EQ(context["iaps_count"], 0);
}

}  // namespace
}  // namespace wf::storage
