#include "storage/save/SaveFarmMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"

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

class SaveFarmMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return FarmSettingsJson; }
    testing::RecordingGameEventLog _log;
};

TEST_F(SaveFarmMembersTest, AnimalCountsChangeWithALogEntryAndSumOverTheListedFarmsOfAKind) {
    std::vector<std::string> updates;
    _save->AnimalCountUpdated.Subscribe(
        [&](const std::string& farm, int count) { updates.push_back(farm + " " + std::to_string(count)); });
    EXPECT_EQ(_save->GetAnimalCount("farm_a"), 0);
    _save->SetAnimalCount("farm_a", 0);
    for (const auto& [farm, count] : {std::pair{"farm_a", 3}, {"farm_b", 2}, {"farm_c", 4}, {"farm_old", 9}})
        _save->SetAnimalCount(farm, count);
    EXPECT_EQ(updates, (std::vector<std::string>{"farm_a 3", "farm_b 2", "farm_c 4", "farm_old 9"}));
    EXPECT_EQ(_log.entries.front(), "AnimalPurchase farm_a ");
    EXPECT_EQ(_log.entries.size(), 4u);

    const std::pair<AIAnimalType, int> sums[] = {
        {AIAnimalType::Sheep, 5}, {AIAnimalType::Chicken, 4}, {AIAnimalType::Boar, 0}};
    for (const auto& [animal, sum] : sums)
        EXPECT_EQ(_save->GetAnimalCountFromAllFarms(animal), sum) << ser::NameOrNumber(animal);
    const auto document = ser::ToJson(static_cast<const SaveFarmMembers&>(*_save));
    EXPECT_EQ(document["_farms"]["farm_b"], nlohmann::json::parse(R"({"_count": 2})"));
    EXPECT_FALSE(document.contains("_animalCounts"));
}

TEST_F(SaveFarmMembersTest, SpecialMinesSwitchOnceAndTheirLevelRecordsAnswerByUpgradeKind) {
    std::vector<std::string> changes;
    _save->SpecialResourceMineStateChanged.Subscribe(
        [&](const std::string& id, bool on) { changes.push_back(id + (on ? " on" : " off")); });
    _save->SetSpecialResourceMineActive("mine_emerald", true);
    _save->SetSpecialResourceMineActive("mine_emerald", true);
    EXPECT_TRUE(_save->IsSpecialResourceMineActive("mine_emerald"));
    _save->SetSpecialResourceMineActive("mine_emerald", false);
    _save->SetSpecialResourceMineActive("mine_ruby", false);
    EXPECT_EQ(changes, (std::vector<std::string>{"mine_emerald on", "mine_emerald off"}));

    _save->SpecialMineProduction().SetLevelIndex(ResourceType::Emerald, 2);
    _save->SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 1);
    const struct {
        UpgradeMineType type;
        ResourceLevelContainer* container;
        int level;
    } kinds[] = {{UpgradeMineType::Production, &_save->SpecialMineProduction(), 3},
                 {UpgradeMineType::Speed, &_save->SpecialMineSpeed(), 2},
                 {UpgradeMineType::Capacity, &_save->SpecialMineCapacity(), 1},
                 {UpgradeMineType::None, nullptr, -1},
                 {UpgradeMineType::Count, nullptr, -1}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(_save->GetSpecialMineUpgradeLevelContainer(kind.type), kind.container)
            << ser::NameOrNumber(kind.type);
        EXPECT_EQ(_save->GetUpgradeLevel(ResourceType::Emerald, kind.type), kind.level)
            << ser::NameOrNumber(kind.type);
    }
}

TEST_F(SaveFarmMembersTest, TheSpecialMineMigrationMovesLevelsToTheNewTablesOnceAndOnlyInItsRange) {
    _save->SetSpecialMineDataVersion(12);
    _save->SpecialMineProduction().SetLevelIndex(ResourceType::Emerald, 1);  // 2 → the first of at least 2
    _save->SpecialMineSpeed().SetLevelIndex(ResourceType::Emerald, 1);  // 50 s → the first of at most 50 s
    _save->SpecialMineCapacity().SetLevelIndex(ResourceType::Emerald,
                                               5);  // past the table: 30, never reached
    _save->ValidateSpecialResourceMines();
    EXPECT_EQ(_save->SpecialMineProduction().GetLevelIndex(ResourceType::Emerald), 2);
    EXPECT_EQ(_save->SpecialMineSpeed().GetLevelIndex(ResourceType::Emerald), 2);
    EXPECT_EQ(_save->SpecialMineCapacity().GetLevelIndex(ResourceType::Emerald), 0);
    EXPECT_EQ(_save->SpecialMineDataVersion(), 17) << "the target, held at the structure version";
    EXPECT_EQ(_save->CompletedSpecialMineSettingsMigrations(), (std::set<std::string>{"m1"}));

    // A current save only marks the migration done, and a migration done is never applied again.
    GameSaveData current;
    current.SpecialMineCapacity().SetLevelIndex(ResourceType::Emerald, 2);
    current.ValidateSpecialResourceMines();
    EXPECT_EQ(current.CompletedSpecialMineSettingsMigrations(), (std::set<std::string>{"m1"}));
    current.SetSpecialMineDataVersion(12);
    current.ValidateSpecialResourceMines();
    EXPECT_EQ(current.SpecialMineCapacity().GetLevelIndex(ResourceType::Emerald), 2);
    EXPECT_EQ(current.SpecialMineDataVersion(), 12);
}

TEST_F(SaveFarmMembersTest, StoryFlagsRaiseTheirEventsAndReportOnlyWhatWasFound) {
    std::vector<std::string> events;
    _save->PortalStoneWasFound.Subscribe(
        [&](ResourceType stone) { events.push_back(ser::NameOrNumber(stone)); });
    _save->PrincessEscaped.Subscribe([&] { events.push_back("princess"); });
    _save->OnKrackenWasDefeated.Subscribe([&] { events.push_back("kraken"); });

    _save->SetRedPortalStoneWasFound(true);
    _save->SetRedPortalStoneWasFound(true);
    _save->SetRedPortalStoneWasFound(false);
    _save->SetBluePortalStoneWasFound(true);
    _save->SetGreenPortalStoneWasFound(true);
    _save->SetPrincessWasEscaped(true);
    _save->SetPrincessWasEscaped(true);
    _save->SetKrackenWasDefeated(true);
    _save->SetKrackenWasDefeated(true);
    _save->SetKrackenWasDefeated(false);
    EXPECT_EQ(events, (std::vector<std::string>{"PortalStoneRed", "PortalStoneRed", "PortalStoneBlue",
                                                "PortalStoneGreen", "princess", "kraken", "kraken"}));
    EXPECT_FALSE(_save->KrackenWasDefeated());

    const std::vector<std::string> stones = KitEvents("portal_stone_was_found");
    ASSERT_EQ(stones.size(), 3u) << "not for the red stone set back to false";
    EXPECT_NE(stones[0].find("PortalStoneRed"), std::string::npos) << stones[0];
    EXPECT_NE(stones[1].find("PortalStoneBlue"), std::string::npos) << stones[1];
    EXPECT_EQ(KitEvents("princess_release").size(), 1u);

    _save->UnlockFisherLevel(0);
    EXPECT_EQ(_save->FisherLevel(), 1);
    _save->UnlockFisherLevel(3);
    _save->UnlockFisherLevel(2);
    EXPECT_EQ(_save->FisherLevel(), 3);

    EXPECT_FALSE(_save->IsDistantIslandsAvailable());
    _save->SetIslandWasVisitedValue(Settings().FarmIsland(), true);
    EXPECT_TRUE(_save->IsDistantIslandsAvailable());
}

}  // namespace
}  // namespace wf::storage
