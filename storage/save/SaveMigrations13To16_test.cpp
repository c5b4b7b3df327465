/*
 * Runs the migration steps one at a time on small saves and checks what each leaves behind. A test
 * parses a few JSON members into a fresh save or starts from an empty one, calls the step directly
 * without the driver's version check, and then reads the result through getters or by serializing
 * the save again. The serialized comparisons therefore also pin the stored member names. Table
 * rows each build their own save, so no row depends on the one before it.
 */
#include "storage/save/SaveMigrations13To16.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage {
namespace {

using settings::AIAnimalType;
using settings::UpgradeType;

// Each case reads an older save's members from a document, runs one step and compares the members the
// step writes with the document they should end as.
class SaveMigrations13To16Test : public wf::testing::EngineTest {
protected:
    // Constructs the save first and parses into it, so a document names just the members its case
    // needs.
    static std::unique_ptr<GameSaveData> Read(const std::string& json) {
        auto save = std::make_unique<GameSaveData>();
        ser::FromJsonText(json, *save);
        return save;
    }
    // The cast selects the serialization of one base of the save, and one member is taken from
    // that. A key missing from the JSON would read as null, which does not equal an empty object,
    // so the row expecting {} also needs the member to be written when it has no records.
    static nlohmann::json Dedicated(const GameSaveData& save) {
        return ser::ToJson(
            static_cast<const SaveTradePortMembers&>(save))["_dedicatedUpgradeLevelContainers"];
    }
};

TEST_F(SaveMigrations13To16Test, DedicatedUpgradeLevelsMoveOntoEachBuildingsOwnRecords) {
    struct Case {
        const char* name;
        std::string save;
        const char* dedicated;
    };
    // Factory records already hold an index, so 2 stays 2. The level-wide values count from 1 and
    // lose one on the way: level 4 becomes index 3, level 1 becomes index 0, and level 0 creates
    // no record at all. House records go under the id of the built house, not the product's id,
    // while wells keep the product id.
    const Case cases[] = {
        {"factory capacities by the word in the id, energy before honey before milk",
         R"({"_dedicatedFactoryLevelContainers": {
                "MilkFactory_1": {"_levelIndex": 2}, "HoneyFactory_MilkFactory": {"_levelIndex": 3},
                "EnergyFactory_HoneyFactory": {"_levelIndex": 1}, "SawMill_1": {"_levelIndex": 5}}})",
         R"({"EnergyFactory_HoneyFactory": {"EnergyFactoryCapacity": {"_levelIndex": 1}},
             "HoneyFactory_MilkFactory": {"HoneyFactoryCapacity": {"_levelIndex": 3}},
             "MilkFactory_1": {"MilkFactoryCapacity": {"_levelIndex": 2}}})"},
        {"water-well level 0 changes nothing",
         R"({"_purchasedProducts": ["WaterWell1Purchase"], "_upgradeLevels": {"WaterWellCapacity": 0}})",
         "{}"},
        {"water-well level 1 gives index 0 to every bought well only",
         R"({"_purchasedProducts": ["WaterWell1Purchase", "DI60_WaterWell1Purchase"],
             "_upgradeLevels": {"WaterWellCapacity": 1}})",
         R"({"DI60_WaterWell1Purchase": {"WaterWellCapacity": {"_levelIndex": 0}},
             "WaterWell1Purchase": {"WaterWellCapacity": {"_levelIndex": 0}}})"},
        {"water-well level 4 gives index 3",
         R"({"_purchasedProducts": ["d102c79a-a936-46d1-adae-04bd9900b06e"],
             "_upgradeLevels": {"WaterWellCapacity": 4}})",
         R"({"d102c79a-a936-46d1-adae-04bd9900b06e": {"WaterWellCapacity": {"_levelIndex": 3}}})"},
        {"worker bag level 0 and power 3: only the bought house's power record",
         R"({"_purchasedProducts": ["SettlementHousePurchase"],
             "_upgradeLevels": {"WorkerBagCapacity": 0, "WorkerPower": 3}})",
         R"({"WorkersHouse_4": {"DedicatedWorkerPower": {"_levelIndex": 2}}})"},
        {"worker bag and power both move, onto the house the product built",
         R"({"_purchasedProducts": ["SettlementHouse_Under_06_Purchase", "WaterWell2Purchase"],
             "_upgradeLevels": {"WorkerBagCapacity": 2, "WorkerPower": 1}})",
         R"({"UndergroundWorkersHouse_6": {"DedicatedWorkerPower": {"_levelIndex": 0},
                                           "DedicatedWorkerBagCapacity": {"_levelIndex": 1}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = Read(c.save);
        MigrateDedicatedUpgradesAndFarms(*save);
        // The whole member is compared, so a surplus record fails as much as a missing one. In the
        // last row WaterWell2Purchase is bought but no water-well level is stored, so it must get
        // no record.
        EXPECT_EQ(Dedicated(*save), nlohmann::json::parse(c.dedicated));
        // The old container is emptied even of entries that matched no factory word: SawMill_1 in
        // the first row gets no new record and is still gone.
        EXPECT_TRUE(save->DedicatedFactoryLevelContainers().empty());
    }
}

// The migration has to set the level on the record that already exists. Putting a new record in
// its place would lose the subscription, and the 4 would never arrive.
TEST_F(SaveMigrations13To16Test, AnExistingDedicatedRecordTakesTheOldLevelAndReportsTheChange) {
    auto save = Read(R"({"_dedicatedFactoryLevelContainers": {"HoneyFactory_2": {"_levelIndex": 4}}})");
    std::vector<int> seen;
    save->GetDedicatedUpgradeLevelContainer("HoneyFactory_2", UpgradeType::HoneyFactoryCapacity)
        .SubscribeLevelChanged([&](int level) { seen.push_back(level); });
    MigrateDedicatedUpgradesAndFarms(*save);
    EXPECT_EQ(seen, (std::vector<int>{0, 4}));  // the subscription's own call, then the migration's
}

TEST_F(SaveMigrations13To16Test, OldAnimalCountsBecomeFarmRecords) {
    struct Case {
        const char* name;
        std::map<AIAnimalType, int> counts;
        const char* farmsBefore;
        const char* farmsAfter;
        std::vector<std::string> errors;
    };
    // An animal without a farm does not stop the others: the alpacas still move although the wild
    // boars are reported. Counts replace and are not added, so the chicken farm with 40 ends at 5,
    // not 45.
    const Case cases[] = {
        {"a boar count of 0 is no error; the sheep go to their farm",
         {{AIAnimalType::Boar, 0}, {AIAnimalType::Sheep, 12}},
         "{}",
         R"({"SettlementFarmerHouse_Sheep": {"_count": 12}})",
         {}},
        {"an animal without a farm is reported by its name",
         {{AIAnimalType::WildBoar, 3}, {AIAnimalType::Alpaca, 2}},
         "{}",
         R"({"DI48_FarmerHouse_Alpaca": {"_count": 2}})",
         {"Animal farms migration failed! WildBoar new Id not found!"}},
        {"the old count replaces a farm record of that id; other farms stay",
         {{AIAnimalType::Chicken, 5}, {AIAnimalType::BlackChicken, 7}, {AIAnimalType::Fluffy, 1}},
         R"({"SettlementFarmerHouse_Chicken": {"_count": 40}, "farm_x": {"_count": 1}})",
         R"({"DI48_FarmerHouse_Chicken": {"_count": 7}, "SettlementFarmerHouse_Chicken": {"_count": 5},
             "farm_x": {"_count": 1}})",
         {"Animal farms migration failed! Fluffy new Id not found!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = Read(std::string(R"({"_farms": )") + c.farmsBefore + "}");
        // The counts are assigned directly, so these rows do not cover how stored counts are read
        // from a document.
        save->AnimalCounts() = c.counts;
        // Capturing starts after the save has been read, so the list compared below belongs to the
        // migration. An empty expected list means that no error may be logged.
        LogCapture log;
        MigrateDedicatedUpgradesAndFarms(*save);
        EXPECT_EQ(ser::ToJson(static_cast<const SaveFarmMembers&>(*save))["_farms"],
                  nlohmann::json::parse(c.farmsAfter));
        EXPECT_EQ(log.Messages(LogType::Error), c.errors);
        // Because the counts stay and the step overwrites farm records, running it again later
        // would set those farms back to the old counts.
        EXPECT_EQ(save->AnimalCounts(), c.counts) << "the old counts stay";
    }
}

// The empty id is the answer for an animal without a farm, as for WildBoar and Fluffy, which the
// farm migration reports. Chicken and BlackChicken have different farms whose ids differ only in
// the prefix.
TEST_F(SaveMigrations13To16Test, GetAnimalFarmIdNamesTheFarmsThatTookOverOldCounts) {
    const std::pair<AIAnimalType, const char*> cases[] = {
        {AIAnimalType::Boar, ""},
        {AIAnimalType::Sheep, "SettlementFarmerHouse_Sheep"},
        {AIAnimalType::Chicken, "SettlementFarmerHouse_Chicken"},
        {AIAnimalType::Alpaca, "DI48_FarmerHouse_Alpaca"},
        {AIAnimalType::BlackChicken, "DI48_FarmerHouse_Chicken"},
        {AIAnimalType::WildBoar, ""},
        {AIAnimalType::Fluffy, ""},
    };
    for (const auto& [type, id] : cases) EXPECT_EQ(GetAnimalFarmId(type), id) << ser::NameOrNumber(type);
}

TEST_F(SaveMigrations13To16Test, TheGameUpdateScreenIsFlaggedAndStored) {
    GameSaveData save;
    MigrateGameUpdateScreenFlag(save);
    EXPECT_TRUE(save.ShowNew55IslandVersionMigrationScreen());
    // Checks the serialized form as well as the getter, since a flag that is set but not stored
    // would be lost with the next load.
    EXPECT_EQ(ser::ToJson(save)["_showNew55IslandVersionMigrationScreen"], true);
}

TEST_F(SaveMigrations13To16Test, LeftOverEventHatsArePaidOutAsMoney) {
    auto save = Read(R"({"_currencies": [100],
        "_resourceStorages": {"PlayerStorage": {"r": {"HalloweenHat": 50, "Wood": 3}, "rt": 53, "ps": true}}})");
    MigrateEventHatsAndStorageKeys(*save);
    EXPECT_EQ(save->GetResource("PlayerStorage", settings::ResourceType::HalloweenHat), 0);
    EXPECT_EQ(save->GetResource("PlayerStorage", settings::ResourceType::Wood), 3);
    // The 50 hats add 1279 to the 100 already there, giving 1379. 1279 is not a multiple of 50, so
    // the payout cannot be read as a whole price per hat.
    EXPECT_EQ(save->GetMoney(), 100 + 1279);

    // With no player storage to take hats from, the step must look the storage up without creating
    // it.
    GameSaveData noPlayerStorage;
    MigrateEventHatsAndStorageKeys(noPlayerStorage);
    EXPECT_TRUE(noPlayerStorage.ResourceStorages().empty()) << "no storage is made for the exchange";
}

// The storages' ids: every storage of the document moved as it should, each with the wood amount that
// tells which old storage it was.
TEST_F(SaveMigrations13To16Test, StoragesUnderOldDecimalMarkIdsMoveToTheIdsWithoutMarks) {
    struct Case {
        const char* name;
        // The order of the pairs has no influence, because they pass through a JSON object that
        // sorts its keys. Which storage wins is decided by the step alone.
        std::vector<std::pair<std::string, int>> before;
        std::map<std::string, int> after;
    };
    // Dots and commas are dropped and spaces stay, so "(-51.0, 0.0, -3.0)" and "(-51,0, 0,0,
    // -3,0)" both become "(-510 00 -30)". The move goes by a fixed list and not by pattern: the id
    // ending in -3.5 looks just like the others and still keeps its marks. On a collision the
    // contents are replaced, not merged, so wood 4 over wood 9 gives 4, not 13.
    const Case cases[] = {
        {"both old forms: the comma form is handled last and wins",
         {{"Buffer_CheeseFactory_Level_(-51.0, 0.0, -3.0)", 1},
          {"Buffer_CheeseFactory_Level_(-51,0, 0,0, -3,0)", 2}},
         {{"Buffer_CheeseFactory_Level_(-510 00 -30)", 2}}},
        {"an old id replaces a storage already under the new id",
         {{"From_WinterTreeProcessingFactory_DistantIsland_6_(24.4, 0.7, 44.5)", 4},
          {"From_WinterTreeProcessingFactory_DistantIsland_6_(244 07 445)", 9}},
         {{"From_WinterTreeProcessingFactory_DistantIsland_6_(244 07 445)", 4}}},
        {"the last key of the list, an animal path's role, and ids the list does not hold stay",
         {{"To_PotionBlueFactory_UndergroundLevel_(-56,3, 3,3, -34,3)", 5},
          {"From13_Chicken_Level_(61.1, 3.0, 99.9)", 6},
          {"Buffer_CheeseFactory_Level_(-51.0, 0.0, -3.5)", 7},
          {"PlayerStorage", 8}},
         {{"To_PotionBlueFactory_UndergroundLevel_(-563 33 -343)", 5},
          {"From13_Chicken_Level_(611 30 999)", 6},
          {"Buffer_CheeseFactory_Level_(-51.0, 0.0, -3.5)", 7},
          {"PlayerStorage", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json storages = nlohmann::json::object();
        for (const auto& [id, wood] : c.before) storages[id] = {{"r", {{"Wood", wood}}}, {"rt", wood}};
        auto save = Read(nlohmann::json{{"_resourceStorages", storages}}.dump());
        MigrateEventHatsAndStorageKeys(*save);
        std::map<std::string, int> after;
        for (const auto& [id, storage] : save->ResourceStorages())
            after[id] = storage.GetResource(settings::ResourceType::Wood);
        // Comparing complete maps also proves that the old ids are gone, since a storage copied
        // and not moved would show up twice.
        EXPECT_EQ(after, c.after);
    }
}

// Unlike storages, where the one handled last wins, timers are chosen by their last iteration
// time. An old timer gives way only to a strictly earlier current one, so on equal times the old
// one is kept.
TEST_F(SaveMigrations13To16Test, OfTwoMineTimersForOneNewIdTheEarlierOneIsKept) {
    const std::string dot = "From_MilkProcessingFactory_Level_(-61.4, 0.5, -1.8)";
    const std::string comma = "From_MilkProcessingFactory_Level_(-61,4, 0,5, -1,8)";
    const std::string current = "From_MilkProcessingFactory_Level_(-614 05 -18)";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, const char*>> timers;  // id, last iteration time
        float keptInterval;  // each timer's interval is its position in `timers` + 1
    };
    const Case cases[] = {
        {"the old timer began earlier: it replaces the current one",
         {{current, "2026-03-01T12:00:00Z"}, {dot, "2026-03-01T11:00:00Z"}},
         2},
        {"the current timer began earlier: it stays",
         {{current, "2026-03-01T10:00:00Z"}, {dot, "2026-03-01T11:00:00Z"}},
         1},
        {"the same time: the old timer replaces the current one",
         {{current, "2026-03-01T11:00:00Z"}, {dot, "2026-03-01T11:00:00Z"}},
         2},
        {"both old forms: the earlier of them",
         {{comma, "2026-03-01T09:00:00Z"}, {dot, "2026-03-01T11:00:00Z"}},
         1},
        {"an old timer alone moves", {{comma, "2026-03-01T09:00:00Z"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json mines = nlohmann::json::object();
        // Intervals follow the row's order, not the sorted JSON keys, so the number identifies the
        // surviving timer: 2 in the first row means the dot form replaced the current one. Small
        // whole numbers are exact in a float, so plain equality is enough below.
        float interval = 1;
        for (const auto& [id, time] : c.timers)
            mines[id] = {{"_lastInerationTime", time}, {"_interval", interval++}, {"_multiplier", 1}};
        // A bystander under an unrelated id, which must come through with its interval unchanged.
        mines["mine_stone"] = {{"_interval", 99}};
        auto save = Read(nlohmann::json{{"_resourceMineContainers", mines}}.dump());
        MigrateEventHatsAndStorageKeys(*save);
        const auto& after = save->ResourceMineContainers();
        // Two entries are the one surviving timer and mine_stone, so no old id may remain beside
        // the current one.
        EXPECT_EQ(after.size(), 2u);
        // ASSERT ends the whole test here, later rows included, so the lookup that follows is not
        // reached with a missing key.
        ASSERT_TRUE(after.contains(current));
        EXPECT_EQ(after.at(current).Interval(), c.keptInterval);
        ASSERT_TRUE(after.contains("mine_stone"));
        EXPECT_EQ(after.at("mine_stone").Interval(), 99);
    }
}

}  // namespace
}  // namespace wf::storage
