/*
 * Checks the island records: counters that build up in the save, are sent as one payload and then
 * start again from their defaults. The payload joins the saved counters with names read at sending
 * time from sources set on the helper, such as the mission level, the location and the quest. The
 * tests therefore set sources and counters first, trigger the event, and then look at both the
 * payload and what is left in the save.
 */
#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/SettingsEnums.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using settings::ResourceType;
using testing::AnalyticsHelperTest;

// ---- island step records ----

TEST_F(AnalyticsHelperTest, ACompletedMissionSendsTheIslandStepAndClearsIt) {
    AnalyticsHelper::SetMissionLevelSource([] { return std::string("Level"); });
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string("Level_Desert"); });
    storage::testing::Missions(*_save).SetCurrentMission("m_2");
    storage::testing::Core(*_save).IslandStepData().rewardedVideoCount = 3;
    storage::testing::Core(*_save).IslandStepData().incommingCurrency[ResourceType::Money] = 40;

    // Entering and leaving the island neither sends the record nor clears it, so the count of 3
    // has to survive until the mission is completed.
    AnalyticsHelper::TrackIslandEvent("island_enter");
    AnalyticsHelper::TrackIslandEvent("island_exit");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(storage::testing::Core(*_save).IslandStepData().rewardedVideoCount, 3);

    AnalyticsHelper::TrackIslandEvent("mission_complete");
    const json step = Payload("island_step");
    EXPECT_EQ(step["currentMission"], "m_2");
    EXPECT_EQ(step["currentMissionLevel"], "Level");
    EXPECT_EQ(step["currentLocation"], "Level_Desert");
    // The step is the mission's place in the list of its level, counted from one: m_2 in "Level"
    // gives 2.
    EXPECT_EQ(step["step"], 2);
    EXPECT_EQ(step["rewardedVideoCount"], 3);
    EXPECT_EQ(step["incommingCurrency"], (json{{"Money", 40}}));
    // Sending resets the record, otherwise the next step would count the same videos and money
    // again.
    EXPECT_EQ(storage::testing::Core(*_save).IslandStepData(), storage::IslandStepData());
}

TEST_F(AnalyticsHelperTest, TheIslandStepIsZeroWhenTheMissionIsNotInItsLevelsList) {
    const struct {
        const char* missionLevel;
        // The rows cover a mission outside the level's list, a level whose list lacks the mission,
        // and an empty level name. The record is still sent, with step 0.
        const char* mission;
    } cases[] = {{"Level", "m_elsewhere"}, {"Level_Snow", "m_1"}, {"", "m_1"}};
    for (const auto& c : cases) {
        // Removes the calls recorded for the previous row, so Payload() can find just this row's
        // record.
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        AnalyticsHelper::SetMissionLevelSource([&] { return std::string(c.missionLevel); });
        storage::testing::Missions(*_save).SetCurrentMission(c.mission);
        AnalyticsHelper::TrackIslandEvent(*_save, "mission_complete");
        EXPECT_EQ(Payload("island_step")["step"], 0) << c.missionLevel << " " << c.mission;
    }
}

TEST_F(AnalyticsHelperTest, TheSaveSendsItsIslandStepWhenAMissionIsCompletedTheFirstTime) {
    storage::testing::Missions(*_save).SetCurrentMission("m_3");
    AnalyticsHelper::SetMissionLevelSource([] { return std::string("Level"); });
    storage::testing::Core(*_save).IslandStepData().enemyKillCountCount = 2;
    // Nothing here calls the helper to send: completing the mission in the save does it. The
    // second completion below adds no record, so the count stays at 1.
    storage::testing::Missions(*_save).SetMissionCompleted("m_3");
    EXPECT_EQ(Payload("island_step")["step"], 3);
    EXPECT_EQ(storage::testing::Core(*_save).IslandStepData(), storage::IslandStepData());
    storage::testing::Missions(*_save).SetMissionCompleted("m_3");  // already completed
    EXPECT_EQ(Events("island_step").size(), 1u);
}

TEST_F(AnalyticsHelperTest, QuestRecordsNameTheQuestItsSequenceAndTheLevel) {
    AnalyticsHelper::SetCurrentQuestSource([] { return std::string("q_stone"); });
    // An empty name from the source is reported as "UnknownLevel", not as empty text.
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string(); });
    storage::testing::Core(*_save).IslandInfoData().petCount = 1;
    storage::testing::Core(*_save).IslandQuestStepData().backPackCount = 2;

    AnalyticsHelper::TrackIslandInfoEvent();
    const json info = Payload("island_info");
    EXPECT_EQ(info["currentQuest"], "q_stone");
    EXPECT_EQ(info["currentQuestSequence"], "princess_a");
    EXPECT_EQ(info["currentLocation"], "UnknownLevel");
    EXPECT_EQ(info["petCount"], 1);
    // The two quest records are cleared separately: sending island_info leaves the 2 backpacks for
    // island_quest_step.
    EXPECT_EQ(storage::testing::Core(*_save).IslandInfoData(), storage::IslandQuestStepData());
    EXPECT_EQ(storage::testing::Core(*_save).IslandQuestStepData().backPackCount,
              2);  // the other record is kept

    AnalyticsHelper::SetCurrentQuestSource([] { return std::string("q_unknown"); });
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string("Hub"); });
    AnalyticsHelper::TrackIslandQuestStepEvent();
    const json step = Payload("island_quest_step");
    EXPECT_EQ(step["currentQuest"], "q_unknown");
    // A quest that belongs to no known sequence is still reported, with an empty sequence name.
    EXPECT_EQ(step["currentQuestSequence"], "");
    EXPECT_EQ(step["currentLocation"], "Hub");
    EXPECT_EQ(step["backPackCount"], 2);
    EXPECT_EQ(storage::testing::Core(*_save).IslandQuestStepData(), storage::IslandQuestStepData());
}

TEST_F(AnalyticsHelperTest, WithoutALevelSourceTheActiveSceneNamesTheLevel) {
    // No level source is set in this test, so the location has to come from the scene manager.
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level_Forest"));
    AnalyticsHelper::TrackIslandInfoEvent();
    EXPECT_EQ(Payload("island_info")["currentLocation"], "Level_Forest");
}

}  // namespace
}  // namespace wf::services
