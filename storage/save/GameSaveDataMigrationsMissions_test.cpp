/*
 * Loads old mission data through the migration fixture and reads the resulting records, then calls
 * the id splitter directly. Loading also runs the after-load hook, so each fixture test picks a
 * DataVersion low enough to trigger its step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataMigrationsTestSupport.h"
#include "storage/save/MissionsMigrationHelper.h"

// The migration steps of the missions: the old tracking keys merged into one record per mission, the ids
// they are split by, and the tutorial records turned into mission records.

namespace wf::storage {
namespace {

using testing::GameSaveDataMigrationsTest;

TEST_F(GameSaveDataMigrationsTest, OldTrackingKeysMergeIntoTheMissionRecord) {
    // Version 12 still gets the key merge; 13 does not. The fixture's settings name Level and
    // DinoIsland but not Moon, so the Moon key stays whole despite its matching shape.
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({
        "DataVersion": 12,
        "_missions": {
            "Level_012_gather": {"c": false, "tr": true},
            "Level_013_gather": {"c": false, "tr": true},
            "DinoIsland_001_swim": {"c": true, "tr": false},
            "Moon_012_gather": {"c": false, "tr": true},
            "plain": {"c": true, "tr": false}
        }
    })"));
    std::vector<std::string> keys;
    for (const auto& [key, record] : save->Missions()) keys.push_back(key);
    // The two gather keys collapse into one record. The finished, untracked DinoIsland_001_swim
    // leaves no record, while plain has the same flags but no level prefix and is kept.
    EXPECT_EQ(keys, (std::vector<std::string>{"Moon_012_gather", "gather", "plain"}));
    EXPECT_TRUE(save->Missions().at("gather").Tracked());
    EXPECT_FALSE(save->Missions().at("gather").Completed());
}

// The number is three digits between underscores with text on both sides. In A_B_007_C_123_D the
// 123 wins, so 007 stays part of the level.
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
        // The stale values and -1 prove that a failed parse clears its outputs.
        std::string level = "stale", mission = "stale";
        int number = -1;
        EXPECT_EQ(MissionsMigrationHelper::TryParseTrackingId(row.value, level, number, mission), row.parsed)
            << row.value;
        EXPECT_EQ(level, row.level) << row.value;
        EXPECT_EQ(number, row.number) << row.value;
        EXPECT_EQ(mission, row.mission) << row.value;
    }
}

TEST_F(GameSaveDataMigrationsTest, TutorialRecordsBecomeMissionRecords) {
    auto save = Loaded(ser::ParseJsonText<nlohmann::json>(R"({
        "DataVersion": 10,
        "_completedTutorials": ["a"],
        "_trackedTutorials": ["a", "b"],
        "_tutorialStates": {"b": 4},
        "_tutorialAdditionalStates": {"c": 2}
    })"));
    // Being listed as both completed and tracked gives a one record with both flags.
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
