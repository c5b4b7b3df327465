/*
 * Feeds saves of different stored versions through loading and compares the migrated state with
 * what each version should produce. Most tests use the fixture's one-call load. The money tests
 * instead split reading from the after-load hook, so that they can subscribe to currency changes
 * before the migrations raise them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataMigrationsTestSupport.h"

// The migrations as a whole: which steps each stored version runs, the versions recorded, the money
// repair and the oldest saves. The mines, backpacks and missions steps have files of their own.

namespace wf::storage {
namespace {

using settings::ResourceType;
using testing::GameSaveDataMigrationsTest;

// A negative money amount is repaired to this value, not to zero.
constexpr std::int32_t MaxMoney = std::numeric_limits<std::int32_t>::max();

// One old save with a trace of most steps; each row names the steps its version must run.
TEST_F(GameSaveDataMigrationsTest, EachVersionRunsItsStepsOnly) {
    // These values only tell the steps apart in the sets below and are not compared with the
    // stored version: Grades is 9, yet a version 16 save must run it.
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
    // Each member starts in the state its step must change, so a skipped step shows as the old
    // value and a step run too often shows as a changed one.
    const nlohmann::json old = ser::ParseJsonText<nlohmann::json>(R"({
        "_currencies": [-5],
        "_prepurchasedTrees": false,
        "_locationPositions": {"Cave": {"x": 1, "y": 2, "z": 3}},
        "_resourceMinesGradesLevel": 1,
        "_completedTutorials": ["tut_a"],
        "_missions": {"Level_012_find": {"c": false, "tr": true}}
    })");
    // Neighbouring versions pin the boundaries: 16 lacks Screen and 15 has it, 13 lacks Tracking
    // and 12 has it. At 17 and above nothing runs, so even the -5 stays, and a version 18 save is
    // not lowered to 17.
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
        // The capture must exist before the load, since the message about a too new version is
        // logged during it.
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
        // When the step runs, Level_012_find is stored under its bare mission id, so the old key
        // disappears.
        EXPECT_EQ(save->Missions().contains("Level_012_find"), !ran(Tracking));
        EXPECT_EQ(save->ShowNew55IslandVersionMigrationScreen(), ran(Screen));
        EXPECT_EQ(save->FishMigrationCompleted(), ran(Grades)) << "the fish conversion runs with the grades";
        EXPECT_EQ(log.Contains("Version of saved data is more than version of class. It may cause unexpected "
                               "behaviour."),
                  row.version == 18);
    }
}

TEST_F(GameSaveDataMigrationsTest, TheFirstMigratingLoadRecordsTheOriginalVersions) {
    // An original version already stored wins: 4 stays 4. Otherwise the flags reveal an earlier
    // migration, so a version 12 save with the first flag records 8 and with only the second 11;
    // with both, 8 wins. A flagged version 5 save keeps its own lower number.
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
        // The key is left out when the row has no value, so those rows load a save that never
        // recorded an original version.
        if (row.storedOriginal) document["OriginalDataVersion"] = *row.storedOriginal;
        auto save = Loaded(document);
        EXPECT_EQ(save->OriginalDataVersion(), row.original);
        EXPECT_EQ(save->SpecialMineDataVersion(), row.specialMine);
    }
    // An up-to-date save is left exactly as read.
    auto current = Loaded(ser::ParseJsonText<nlohmann::json>(
        R"({"DataVersion": 17, "_isUserWithOldSpecialMineSettings": true})"));
    // Had the flag been consulted here, the answer would be 8; it counts only when a save is
    // migrated.
    EXPECT_EQ(current->OriginalDataVersion(), 17);
}

TEST_F(GameSaveDataMigrationsTest, NegativeMoneyIsRepairedWithItsPlacement) {
    auto save = std::make_shared<GameSaveData>();
    testing::ReadSaveJsonText(R"({"DataVersion": 3, "_currencies": [-5]})", *save);
    std::vector<std::string> placements;
    // Subscribing between the read and the hook is what makes the repair visible. Index 0 is the
    // money, and other currencies are ignored here.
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
    // The stored total rt is 14, the 10 gold plus 4 wood, and the currency list has an entry for
    // money only.
    testing::ReadSaveJsonText(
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
    // The order matters too: gold is moved first, then money is repaired, and each raises one
    // change with its own placement.
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, std::string>>{{gold, "migration"}, {0, "negative_money_fix"}}));
    EXPECT_EQ(save->GetResources("PlayerStorage"), (std::map<ResourceType, int>{{ResourceType::Wood, 4}}));
    // The total must drop with the gold, from 14 to 4, or it would no longer match the resources
    // held.
    EXPECT_EQ(save->GetResourcesTotal("PlayerStorage"), 4);
    EXPECT_EQ(
        std::make_tuple(save->OriginalDataVersion(), save->SpecialMineDataVersion(), save->DataVersion()),
        std::make_tuple(3, 3, 17));
}

// The first releases' data: owned item ids, level-wide workers, the old hunt tool level, the corn mission
// in progress and an activated cloud save.
TEST_F(GameSaveDataMigrationsTest, AVersionOneSaveGetsItemsWorkersAndItsCornMission) {
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({
        "DataVersion": 1,
        "_collectedItems": {"sword_wood": 1},
        "_upgradeLevels": {"HuntTool": 4},
        "_settlementWorkers": {"WoodCollector": 2},
        "_currentTutorial": "DI_48_Collect_Corn12",
        "_isCloudSaveActivated": true
    })"));
    // This must stop the test on failure, because the next lines index the first item.
    ASSERT_EQ(save->GetInventory().size(), 1u);
    EXPECT_EQ(save->GetInventory()[0]->ID(), "sword_wood");
    EXPECT_EQ(save->GetInventory()[0]->Rarity(), settings::ItemRarity::Common)
        << "made common, then left alone";
    EXPECT_EQ(save->UpgradeLevels().at(settings::UpgradeType::HuntTool), 0);
    // The level-wide workers move into the container of Level, the first level in the fixture's
    // settings, and the old map is emptied.
    EXPECT_EQ(save->GetSettlementWorkerContainer("Level").GetWorkers(),
              (SettlementWorkerContainer::Workers{{settings::AIResourceCollectorType::WoodCollector, 2}}));
    EXPECT_TRUE(save->SettlementWorkers().empty());
    // The mission was only in progress in the old save, yet it comes out completed.
    EXPECT_TRUE(save->IsMissionCompleted("DI_48_Collect_Corn12"));
    EXPECT_FALSE(save->IsCloudSaveFirstSyncRequired());
    EXPECT_TRUE(save->IsCloudSaveChangedManually());
}

}  // namespace
}  // namespace wf::storage
