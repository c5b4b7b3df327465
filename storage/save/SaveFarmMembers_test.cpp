/*
 * Checks a save's farm group against a small designer table: animal counts, special mine switches,
 * the move of mine levels between table versions, and the story flags. The tests that watch events
 * subscribe first, call the setters with new and repeated values, then compare the collected
 * strings in order, so an extra event fails as surely as a missing one. The expected sums and
 * level indices come from the settings JSON below, so its farms and tables cannot be edited
 * without reworking them. The migration test also uses the core group, which holds the data
 * version that decides whether a migration applies.
 */
#include "storage/save/SaveFarmMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::storage {
namespace {

using settings::AIAnimalType;
using settings::ResourceType;
using settings::UpgradeMineType;

// Sheep live on "farm_a" and "farm_b", chickens on "farm_c". The emerald mine's tables of data versions up
// to 16 are replaced by those of version 17; the one migration moves saves of versions 10 to 16.
constexpr const char* FarmSettingsJson = R"({
    "_farmSettings": {"_farmDescriptors": [{"_type": 1, "_farmId": "farm_a"}, {"_type": 1, "_farmId": "farm_b"},
                                           {"_type": 2, "_farmId": "farm_c"}]},
    "_resourceFactoryAndMineSettings": {
        "_specialMineSettingsPresets": [
            {"_maxVersion": 16, "_settings": [{"_resourceType": "Emerald",
                "_productionLevels": [{"_value": 1}, {"_value": 2}, {"_value": 4}],
                "_speedLevels": [{"_value": 60}, {"_value": 50}, {"_value": 40}],
                "_capacityLevels": [{"_value": 10}, {"_value": 20}, {"_value": 30}]}]},
            {"_maxVersion": 17, "_settings": [{"_resourceType": "Emerald",
                "_productionLevels": [{"_value": 0.5}, {"_value": 1}, {"_value": 2.5}, {"_value": 5}],
                "_speedLevels": [{"_value": 70}, {"_value": 55}, {"_value": 45}, {"_value": 35}],
                "_capacityLevels": [{"_value": 15}, {"_value": 25}]}]}],
        "_specialMineSettingsMigrations": [{"_id": "m1", "_minVersion": 10, "_maxVersion": 16, "_targetVersion": 20}]}
})";

// The override passes the tables above to the base fixture. GoogleTest builds a new fixture object
// for each test, so _log starts without entries from another test.
class SaveFarmMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return FarmSettingsJson; }
    testing::RecordingGameEventLog _log;
};

TEST_F(SaveFarmMembersTest, AnimalCountsChangeWithALogEntryAndSumOverTheListedFarmsOfAKind) {
    std::vector<std::string> updates;
    Farms().AnimalCountUpdated.Subscribe(
        [&](const std::string& farm, int count) { updates.push_back(farm + " " + std::to_string(count)); });
    EXPECT_EQ(Farms().GetAnimalCount("farm_a"), 0);
    // The count is 0 already, so this call must leave no trace: neither the update list nor the
    // log size below has room for a fifth entry.
    Farms().SetAnimalCount("farm_a", 0);
    // The first element names std::pair because the element type of the list is deduced from it;
    // the plain braces after it are then converted to that type.
    for (const auto& [farm, count] : {std::pair{"farm_a", 3}, {"farm_b", 2}, {"farm_c", 4}, {"farm_old", 9}})
        Farms().SetAnimalCount(farm, count);
    EXPECT_EQ(updates, (std::vector<std::string>{"farm_a 3", "farm_b 2", "farm_c 4", "farm_old 9"}));
    EXPECT_EQ(_log.entries.front(), "AnimalPurchase farm_a ");
    EXPECT_EQ(_log.entries.size(), 4u);

    // Sheep are listed on farm_a and farm_b, so 3 + 2 = 5. The 9 animals of farm_old enter no sum
    // because no descriptor lists that farm, and the boar has no farm at all, which must give 0.
    const std::pair<AIAnimalType, int> sums[] = {
        {AIAnimalType::Sheep, 5}, {AIAnimalType::Chicken, 4}, {AIAnimalType::Boar, 0}};
    for (const auto& [animal, sum] : sums)
        EXPECT_EQ(Farms().GetAnimalCountFromAllFarms(animal), sum) << ser::NameOrNumber(animal);
    const auto document = ser::ToJson(Farms());
    EXPECT_EQ(document["_farms"]["farm_b"], nlohmann::json::parse(R"({"_count": 2})"));
    // The older per-kind counts are empty here, and an empty map must stay out of the written
    // document.
    EXPECT_FALSE(document.contains("_animalCounts"));
}

TEST_F(SaveFarmMembersTest, SpecialMinesSwitchOnceAndTheirLevelRecordsAnswerByUpgradeKind) {
    std::vector<std::string> changes;
    Farms().SpecialResourceMineStateChanged.Subscribe(
        [&](const std::string& id, bool on) { changes.push_back(id + (on ? " on" : " off")); });
    Farms().SetSpecialResourceMineActive("mine_emerald", true);
    Farms().SetSpecialResourceMineActive("mine_emerald", true);
    EXPECT_TRUE(Farms().IsSpecialResourceMineActive("mine_emerald"));
    Farms().SetSpecialResourceMineActive("mine_emerald", false);
    // This mine was never on, so switching it off is no change and must raise nothing.
    Farms().SetSpecialResourceMineActive("mine_ruby", false);
    EXPECT_EQ(changes, (std::vector<std::string>{"mine_emerald on", "mine_emerald off"}));

    // Indices count from 0 and levels from 1: index 2 reads back as level 3 and index 1 as level
    // 2. Capacity is left untouched, so it answers with level 1.
    Farms().SpecialMineProduction().SetLevelIndex(ResourceType::Emerald, 2);
    Farms().SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 1);
    const struct {
        UpgradeMineType type;
        ResourceLevelContainer* container;
        // The level number expected from GetUpgradeLevel, or -1 where the kind has no record and
        // the container is null.
        int level;
    } kinds[] = {{UpgradeMineType::Production, &Farms().SpecialMineProduction(), 3},
                 {UpgradeMineType::Speed, &Farms().SpecialMineSpeed(), 2},
                 {UpgradeMineType::Capacity, &Farms().SpecialMineCapacity(), 1},
                 {UpgradeMineType::None, nullptr, -1},
                 {UpgradeMineType::Count, nullptr, -1}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(Farms().GetSpecialMineUpgradeLevelContainer(kind.type), kind.container)
            << ser::NameOrNumber(kind.type);
        EXPECT_EQ(Farms().GetUpgradeLevel(ResourceType::Emerald, kind.type), kind.level)
            << ser::NameOrNumber(kind.type);
    }
}

TEST_F(SaveFarmMembersTest, TheSpecialMineMigrationMovesLevelsToTheNewTablesOnceAndOnlyInItsRange) {
    // Version 12 lies in the migration's range of 10 to 16, so the levels set below are read
    // against the tables of version 16 and moved to those of version 17.
    Core().SetSpecialMineDataVersion(12);
    Farms().SpecialMineProduction().SetLevelIndex(ResourceType::Emerald, 1);  // 2 → the first of at least 2
    Farms().SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 1);  // 50 s → the first of at most 50 s
    Farms().SpecialMineCapacity().SetLevelIndex(ResourceType::Emerald,
                                                5);  // past the table: 30, never reached
    Farms().ValidateSpecialResourceMines();
    // Old production index 1 is worth 2. In the new row 0.5, 1, 2.5, 5 the first value of at least
    // 2 is 2.5, at index 2.
    EXPECT_EQ(Farms().SpecialMineProduction().GetLevelIndex(ResourceType::Emerald), 2);
    // For speed a smaller value is better, so the comparison turns round: old index 1 is 50, and
    // in 70, 55, 45, 35 the first value of at most 50 is 45, at index 2.
    EXPECT_EQ(Farms().SpecialMineSpeed().GetLevelIndex(ResourceType::Emerald), 2);
    // Neither 15 nor 25 reaches the old 30, and the expected result is then index 0, not the last
    // index of the new row.
    EXPECT_EQ(Farms().SpecialMineCapacity().GetLevelIndex(ResourceType::Emerald), 0);
    EXPECT_EQ(Core().SpecialMineDataVersion(), 17) << "the target, held at the structure version";
    EXPECT_EQ(Farms().CompletedSpecialMineSettingsMigrations(), (std::set<std::string>{"m1"}));

    // A current save only marks the migration done, and a migration done is never applied again.
    testing::FreshSave current;
    testing::Farms(current).SpecialMineCapacity().SetLevelIndex(ResourceType::Emerald, 2);
    testing::Farms(current).ValidateSpecialResourceMines();
    EXPECT_EQ(testing::Farms(current).CompletedSpecialMineSettingsMigrations(),
              (std::set<std::string>{"m1"}));
    // The version is put back into the migration's range, so the recorded id m1 is now the one
    // thing that stops a second run. If it ran, capacity index 2, worth 30, would move to 0 as
    // above, and the version would leave 12.
    testing::Core(current).SetSpecialMineDataVersion(12);
    testing::Farms(current).ValidateSpecialResourceMines();
    EXPECT_EQ(testing::Farms(current).SpecialMineCapacity().GetLevelIndex(ResourceType::Emerald), 2);
    EXPECT_EQ(testing::Core(current).SpecialMineDataVersion(), 12);
}

TEST_F(SaveFarmMembersTest, StoryFlagsRaiseTheirEventsAndReportOnlyWhatWasFound) {
    std::vector<std::string> events;
    Farms().PortalStoneWasFound.Subscribe(
        [&](ResourceType stone) { events.push_back(ser::NameOrNumber(stone)); });
    Farms().PrincessEscaped.Subscribe([&] { events.push_back("princess"); });
    Farms().OnKrackenWasDefeated.Subscribe([&] { events.push_back("kraken"); });

    Farms().SetRedPortalStoneWasFound(true);
    Farms().SetRedPortalStoneWasFound(true);
    // Setting the flag back is a change too, so the event is raised a second time for red, though
    // no report is sent.
    Farms().SetRedPortalStoneWasFound(false);
    Farms().SetBluePortalStoneWasFound(true);
    Farms().SetGreenPortalStoneWasFound(true);
    Farms().SetPrincessWasEscaped(true);
    Farms().SetPrincessWasEscaped(true);
    Farms().SetKrackenWasDefeated(true);
    // Unlike the other flags, a repeated true raises the kraken event again, while the false after
    // it raises none.
    Farms().SetKrackenWasDefeated(true);
    Farms().SetKrackenWasDefeated(false);
    EXPECT_EQ(events, (std::vector<std::string>{"PortalStoneRed", "PortalStoneRed", "PortalStoneBlue",
                                                "PortalStoneGreen", "princess", "kraken", "kraken"}));
    EXPECT_FALSE(Farms().KrackenWasDefeated());

    EXPECT_EQ(Reports("PortalStoneWasFound"),
              (std::vector<std::string>{"PortalStoneRed", "PortalStoneBlue", "PortalStoneGreen"}))
        << "not for the red stone set back to false";
    EXPECT_EQ(Reports("PrincessWasSaved").size(), 1u);

    // The level starts at 1 and is kept as a maximum: 0 leaves 1, 3 raises it, and the 2 after
    // that leaves 3.
    Farms().UnlockFisherLevel(0);
    EXPECT_EQ(Farms().FisherLevel(), 1);
    Farms().UnlockFisherLevel(3);
    Farms().UnlockFisherLevel(2);
    EXPECT_EQ(Farms().FisherLevel(), 3);

    EXPECT_FALSE(Farms().IsDistantIslandsAvailable());
    // Availability is not a flag of the farm group: it follows from the visit recorded in the
    // location group for the island named by the settings.
    Locations().SetIslandWasVisitedValue(Settings().FarmIsland(), true);
    EXPECT_TRUE(Farms().IsDistantIslandsAvailable());
}

}  // namespace
}  // namespace wf::storage
