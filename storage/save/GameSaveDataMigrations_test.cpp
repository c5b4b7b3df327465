#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/MissionsMigrationHelper.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

constexpr std::int32_t MaxMoney = std::numeric_limits<std::int32_t>::max();

// Two known levels for the tracking keys; videos offer the fox after the kitty.
constexpr const char* MigrationSettingsJson = R"({
    "_missionSettings": {"_missions": [{"_levelName": "Level"}, {"_levelName": "DinoIsland"}]},
    "_backpackSettings": {"_defaultBackpack": "bag_default", "_adsOrder": ["bag_kitty", "bag_fox"]}
})";

class GameSaveDataMigrationsTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return MigrationSettingsJson; }

    // A stored save read back as the providers read one: its members, then the after-load hook.
    std::shared_ptr<GameSaveData> Loaded(const nlohmann::json& document) {
        auto save = std::make_shared<GameSaveData>();
        ser::FromJsonText(document.dump(), *save);
        save->OnAfterLoad();
        return save;
    }
};

// One old save with a trace of most steps; each row names the steps its version must run.
TEST_F(GameSaveDataMigrationsTest, EachVersionRunsItsStepsOnly) {
    enum Step {
        Trees = 2,
        Rarity = 7,
        Positions = 8,
        Grades = 9,
        Tutorials = 10,
        Backpacks = 11,
        Tracking = 12,
        Screen = 14
    };
    const nlohmann::json old = {
        {"_currencies", {-5}},
        {"_prepurchasedTrees", false},
        {"_locationPositions", {{"Cave", {{"x", 1}, {"y", 2}, {"z", 3}}}}},
        {"_resourceMinesGradesLevel", 1},
        {"_completedTutorials", {"tut_a"}},
        {"_missions", {{"Level_012_find", {{"c", false}, {"tr", true}}}}},
    };
    const struct {
        int version;
        std::set<int> steps;
        int dataVersionAfter;
        std::int32_t moneyAfter;
    } rows[] = {
        {17, {}, 17, -5},
        {18, {}, 18, -5},
        {16, {Grades}, 17, MaxMoney},
        {15, {Grades, Screen}, 17, MaxMoney},
        {13, {Grades, Screen}, 17, MaxMoney},
        {12, {Grades, Tracking, Screen}, 17, MaxMoney},
        {10, {Grades, Tutorials, Backpacks, Tracking, Screen}, 17, MaxMoney},
        {8, {Rarity, Positions, Grades, Tutorials, Backpacks, Tracking, Screen}, 17, MaxMoney},
        {1, {Trees, Rarity, Positions, Grades, Tutorials, Backpacks, Tracking, Screen}, 17, MaxMoney},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("version " + std::to_string(row.version));
        nlohmann::json document = old;
        document["DataVersion"] = row.version;
        LogCapture log;
        auto save = Loaded(document);
        auto ran = [&](int step) { return row.steps.contains(step); };

        EXPECT_EQ(save->DataVersion(), row.dataVersionAfter);
        EXPECT_EQ(save->GetMoney(), row.moneyAfter);
        EXPECT_EQ(save->PrePurchasedTrees(), ran(Trees));
        EXPECT_EQ(save->IsUserWithOldSpecialMineSettings(), ran(Rarity));
        EXPECT_EQ(save->LocationPositions().empty(), ran(Positions));
        EXPECT_EQ(save->ResourceMinesGradesLevel(), ran(Grades) ? -1 : 1);
        EXPECT_EQ(save->CompletedTutorials().empty(), ran(Tutorials));
        EXPECT_EQ(save->IsUserWithOldSpecialMineSettings2(), ran(Backpacks));
        EXPECT_EQ(save->Missions().contains("Level_012_find"), !ran(Tracking));
        EXPECT_EQ(save->ShowNew55IslandVersionMigrationScreen(), ran(Screen));
        EXPECT_EQ(save->FishMigrationCompleted(), ran(Grades)) << "the fish conversion runs with the grades";
        EXPECT_EQ(log.Contains("Version of saved data is more than version of class. It may cause unexpected "
                               "behaviour."),
                  row.version == 18);
    }
}

TEST_F(GameSaveDataMigrationsTest, TheFirstMigratingLoadRecordsTheOriginalVersions) {
    const struct {
        int version;
        bool oldSettings, oldSettings2;
        std::optional<int> storedOriginal;
        int original, specialMine;
    } rows[] = {
        {5, true, false, std::nullopt, 5, 5},     {12, true, false, std::nullopt, 8, 8},
        {12, false, true, std::nullopt, 11, 11},  {12, true, true, std::nullopt, 8, 8},
        {12, false, false, std::nullopt, 12, 12}, {12, true, false, 4, 4, 4},
        {18, false, false, std::nullopt, 18, 18},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "version " << row.version << " flags " << row.oldSettings << "/" << row.oldSettings2);
        nlohmann::json document = {{"DataVersion", row.version},
                                   {"_isUserWithOldSpecialMineSettings", row.oldSettings},
                                   {"_isUserWithOldSpecialMineSettings2", row.oldSettings2}};
        if (row.storedOriginal) document["OriginalDataVersion"] = *row.storedOriginal;
        auto save = Loaded(document);
        EXPECT_EQ(save->OriginalDataVersion(), row.original);
        EXPECT_EQ(save->SpecialMineDataVersion(), row.specialMine);
    }
    // An up-to-date save is left exactly as read.
    auto current = Loaded({{"DataVersion", 17}, {"_isUserWithOldSpecialMineSettings", true}});
    EXPECT_EQ(current->OriginalDataVersion(), 17);
}

TEST_F(GameSaveDataMigrationsTest, ResourceMinesGradesSpreadOverTheFourMines) {
    const ResourceType types[] = {ResourceType::Crystal, ResourceType::Ruby, ResourceType::Emerald,
                                  ResourceType::Sapphire};
    // grades level -> per type, {production, speed, capacity}
    const std::pair<int, std::vector<std::tuple<int, int, int>>> rows[] = {
        {10, {{3, 3, 3}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {50, {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}}},
        {2, {{1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& [grades, expected] : rows) {
        SCOPED_TRACE("grades " + std::to_string(grades));
        // A stale level on a record is reset before the grades are counted.
        auto save = Loaded({{"DataVersion", 16},
                            {"_resourceMinesGradesLevel", grades},
                            {"_specialMineSpeed", {{"_levels", {{"Sapphire", 7}}}}}});
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(save->SpecialMineProduction().GetLevelIndex(types[t]), std::get<0>(expected[t]));
            EXPECT_EQ(save->SpecialMineSpeed().GetLevelIndex(types[t]), std::get<1>(expected[t]));
            EXPECT_EQ(save->SpecialMineCapacity().GetLevelIndex(types[t]), std::get<2>(expected[t]));
        }
        EXPECT_EQ(save->ResourceMinesGradesLevel(), -1);
    }
}

TEST_F(GameSaveDataMigrationsTest, OldBackpacksAreCollectedDownTheOldOrder) {
    const struct {
        int type, count, newCount;
        std::vector<std::string> owned;
        std::string active;
    } rows[] = {
        // Kitty is eighth in the old order: the two backpacks before it come along.
        {13, 3, 2, {"bag_default", "bag_kitty", "bag_forester", "bag_kitty_02"}, "bag_kitty"},
        {0, 1, 1, {"bag_default"}, "bag_default"},
        // Unicorn is first: nothing before it.
        {2, 5, 0, {"bag_default", "bag_unicorn"}, "bag_unicorn"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        auto save = Loaded({{"DataVersion", 11},
                            {"_playerCharacterBackpack", row.type},
                            {"_playerBackpackGetSkinCount", row.count},
                            {"_newPlayerBackpackGetSkinCount", row.newCount}});
        EXPECT_EQ(save->GetBackpacksInventory(), row.owned);
        EXPECT_EQ(save->GetActivePlayerBackpack(), row.active);
        EXPECT_TRUE(save->ForceWardrobeOffers());
    }
    // A count of 16 or more gives every old backpack.
    auto all =
        Loaded({{"DataVersion", 11}, {"_playerCharacterBackpack", 13}, {"_playerBackpackGetSkinCount", 16}});
    EXPECT_EQ(all->GetBackpacksInventory().size(), 17u);
}

TEST_F(GameSaveDataMigrationsTest, BackpackNamesOfTheOldKinds) {
    const std::pair<BackpackType, const char*> rows[] = {
        {BackpackType::Chacker, "bag_checker"},         {BackpackType::Avacado, "bag_avocado"},
        {BackpackType::Kitty_02, "bag_kitty_02"},       {BackpackType::NASA, "bag_nasa"},
        {BackpackType::Default, "bag_default"},         {BackpackType::Count, "bag_default"},
        {static_cast<BackpackType>(99), "bag_default"},
    };
    for (const auto& [type, name] : rows) EXPECT_EQ(GameSaveData::GetNewBackpackName(type), name);
}

TEST_F(GameSaveDataMigrationsTest, OldTrackingKeysMergeIntoTheMissionRecord) {
    auto save = Loaded({{"DataVersion", 12},
                        {"_missions",
                         {{"Level_012_gather", {{"c", false}, {"tr", true}}},
                          {"Level_013_gather", {{"c", false}, {"tr", true}}},
                          {"DinoIsland_001_swim", {{"c", true}, {"tr", false}}},
                          {"Moon_012_gather", {{"c", false}, {"tr", true}}},
                          {"plain", {{"c", true}, {"tr", false}}}}}});
    std::vector<std::string> keys;
    for (const auto& [key, record] : save->Missions()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Moon_012_gather", "gather", "plain"}));
    EXPECT_TRUE(save->Missions().at("gather").Tracked());
    EXPECT_FALSE(save->Missions().at("gather").Completed());
}

TEST(MissionsMigrationHelperTest, TrackingIdsSplitAtTheLastLevelNumber) {
    const struct {
        const char* value;
        bool parsed;
        const char* level;
        int number;
        const char* mission;
    } rows[] = {
        {"Level_012_DI_48_Collect", true, "Level", 12, "DI_48_Collect"},
        {"A_B_007_C_123_D", true, "A_B_007_C", 123, "D"},
        {"Level_12_x", false, "", 0, ""},
        {"_012_x", false, "", 0, ""},
        {"Level_012_", false, "", 0, ""},
        {"nounderscore", false, "", 0, ""},
        {"Level_0a2_x", false, "", 0, ""},
    };
    for (const auto& row : rows) {
        std::string level = "stale", mission = "stale";
        int number = -1;
        EXPECT_EQ(MissionsMigrationHelper::TryParseTrackingId(row.value, level, number, mission), row.parsed)
            << row.value;
        EXPECT_EQ(level, row.level) << row.value;
        EXPECT_EQ(number, row.number) << row.value;
        EXPECT_EQ(mission, row.mission) << row.value;
    }
}

TEST_F(GameSaveDataMigrationsTest, NegativeMoneyIsRepairedWithItsPlacement) {
    auto save = std::make_shared<GameSaveData>();
    ser::FromJsonText(R"({"DataVersion": 3, "_currencies": [-5]})", *save);
    std::vector<std::string> placements;
    save->CurrencyChanged.Subscribe([&](int index, std::int32_t, std::int32_t, const std::string& placement) {
        if (index == 0) placements.push_back(placement);
    });
    save->OnAfterLoad();
    EXPECT_EQ(save->GetMoney(), MaxMoney);
    EXPECT_EQ(placements, (std::vector<std::string>{"negative_money_fix"}));
}

// The oldest saves kept gold as a resource of the player's storage and could hold negative money.
TEST_F(GameSaveDataMigrationsTest, AVersionThreeSaveMovesGoldIntoTheCurrencies) {
    auto save = std::make_shared<GameSaveData>();
    ser::FromJsonText(
        R"({"DataVersion":3,"_currencies":[-5],"_resourceStorages":{"PlayerStorage":{"r":{"Gold":10,)"
        R"("Wood":4},"ur":["Gold","Wood"],"rt":14,"rl":2147483647,"ps":true}}})",
        *save);
    std::vector<std::pair<int, std::string>> changes;
    save->CurrencyChanged.Subscribe([&](int index, std::int32_t, std::int32_t, const std::string& placement) {
        changes.emplace_back(index, placement);
    });
    save->OnAfterLoad();

    const int gold = static_cast<int>(Currency::Gold);
    EXPECT_EQ(save->GetCurrency(gold), 10);
    EXPECT_EQ(save->GetMoney(), MaxMoney);
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, std::string>>{{gold, "migration"}, {0, "negative_money_fix"}}));
    EXPECT_EQ(save->GetResources("PlayerStorage"), (std::map<ResourceType, int>{{ResourceType::Wood, 4}}));
    EXPECT_EQ(save->GetResourcesTotal("PlayerStorage"), 4);
    EXPECT_EQ(
        std::make_tuple(save->OriginalDataVersion(), save->SpecialMineDataVersion(), save->DataVersion()),
        std::make_tuple(3, 3, 17));
}

// The first releases' data: owned item ids, level-wide workers, the old hunt tool level, the corn mission
// in progress and an activated cloud save.
TEST_F(GameSaveDataMigrationsTest, AVersionOneSaveGetsItemsWorkersAndItsCornMission) {
    auto save = Loaded({{"DataVersion", 1},
                        {"_collectedItems", {{"sword_wood", 1}}},
                        {"_upgradeLevels", {{"HuntTool", 4}}},
                        {"_settlementWorkers", {{"WoodCollector", 2}}},
                        {"_currentTutorial", "DI_48_Collect_Corn12"},
                        {"_isCloudSaveActivated", true}});
    ASSERT_EQ(save->GetInventory().size(), 1u);
    EXPECT_EQ(save->GetInventory()[0]->ID(), "sword_wood");
    EXPECT_EQ(save->GetInventory()[0]->Rarity(), settings::ItemRarity::Common)
        << "made common, then left alone";
    EXPECT_EQ(save->UpgradeLevels().at(settings::UpgradeType::HuntTool), 0);
    EXPECT_EQ(save->GetSettlementWorkerContainer("Level").GetWorkers(),
              (SettlementWorkerContainer::Workers{{settings::AIResourceCollectorType::WoodCollector, 2}}));
    EXPECT_TRUE(save->SettlementWorkers().empty());
    EXPECT_TRUE(save->IsMissionCompleted("DI_48_Collect_Corn12"));
    EXPECT_FALSE(save->IsCloudSaveFirstSyncRequired());
    EXPECT_TRUE(save->IsCloudSaveChangedManually());
}

TEST_F(GameSaveDataMigrationsTest, TutorialRecordsBecomeMissionRecords) {
    auto save = Loaded({{"DataVersion", 10},
                        {"_completedTutorials", {"a"}},
                        {"_trackedTutorials", {"a", "b"}},
                        {"_tutorialStates", {{"b", 4}}},
                        {"_tutorialAdditionalStates", {{"c", 2}}}});
    EXPECT_TRUE(save->Missions().at("a").Completed());
    EXPECT_TRUE(save->Missions().at("a").Tracked());
    EXPECT_EQ(save->Missions().at("b").State(), 4);
    EXPECT_EQ(save->Missions().at("c").AdditionalState(), 2);
    EXPECT_TRUE(save->CompletedTutorials().empty());
    EXPECT_TRUE(save->TrackedTutorials().empty());
    EXPECT_TRUE(save->TutorialStates().empty());
    EXPECT_TRUE(save->TutorialAdditionalStates().empty());
}

}  // namespace
}  // namespace wf::storage
