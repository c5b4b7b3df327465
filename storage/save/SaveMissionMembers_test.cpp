// Completing a mission on the registered save: every fifteenth completion writes the save file, the
// completion events come in order and survive a failed write, and the experience lock ends with its
// mission. The save is reached through its member groups, so this file does not compile the save class.
#include "storage/save/SaveMissionMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveMissionMembersTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using testing::SaveMissionMembersTest;

TEST_F(SaveMissionMembersTest, EveryFifteenthCompletionWritesTheSaveFile) {
    SaveMissionMembers& save = RegisterSave(14);
    const auto file = SaveFile();

    save.SetMissionCompleted("m15");
    EXPECT_EQ(_provider->saves, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    testing::FreshSave stored;
    const std::string bytes = wf::testing::ReadFile(file);
    testing::ReadSaveBson(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), stored);
    EXPECT_TRUE(testing::Missions(stored).IsMissionCompleted("m15"));

    save.SetMissionCompleted("m15");  // already completed: nothing at all
    save.SetMissionCompleted("m16");
    EXPECT_EQ(_provider->saves, 1);
    for (int i = 17; i <= 30; ++i) save.SetMissionCompleted("m" + std::to_string(i));
    EXPECT_EQ(_provider->saves, 2);
    EXPECT_EQ(save.CompletedMissionsCount(), 30);
}

TEST_F(SaveMissionMembersTest, ACompletionRaisesItsEventsInOrderAndAFailedSaveDoesNotStopIt) {
    SaveMissionMembers& save = RegisterSave(14);
    _provider->fail = true;
    std::vector<std::string> seen;
    save.MissionCompleted.Subscribe([&](const std::string& id) { seen.push_back("completed " + id); });
    save.PrepareTutorialComplete.Subscribe([&] { seen.push_back("prepare"); });
    save.TutorialCompleted.Subscribe([&](const std::string& id) { seen.push_back("tutorial " + id); });

    LogCapture log;
    save.SetMissionCompleted("boat_repair");
    EXPECT_EQ(_provider->saves, 1);
    EXPECT_TRUE(log.Contains("disk full"));
    EXPECT_EQ(seen, (std::vector<std::string>{"completed boat_repair", "prepare", "tutorial boat_repair"}));
    // The island's step record goes out first, then the tutorial funnel's step.
    EXPECT_EQ(_saveServices->Events("TrackIslandEvent"), std::vector<std::string>{"mission_complete"});
    EXPECT_EQ(_saveServices->Events("TrackTutorialQuest"), std::vector<std::string>{"boat_repair"});
    const auto& events = _saveServices->Events();
    EXPECT_LT(std::find(events.begin(), events.end(), "TrackIslandEvent mission_complete"),
              std::find(events.begin(), events.end(), "TrackTutorialQuest boat_repair"));

    // Completing it again, or a blank id, does nothing: no event, no report, no save.
    save.SetMissionCompleted("boat_repair");
    save.SetMissionCompleted("  ");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(_saveServices->Events("TrackTutorialQuest").size(), 1u);
    EXPECT_EQ(_provider->saves, 1);
}

TEST_F(SaveMissionMembersTest, AThrowingHandlerReachesTheCallerAndStopsTheCompletionThere) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    bool tutorialCompleted = false;
    save.MissionCompleted.Subscribe([](const std::string&) { throw std::runtime_error("view broke"); });
    save.TutorialCompleted.Subscribe([&](const std::string&) { tutorialCompleted = true; });
    EXPECT_THROW(save.SetMissionCompleted("m1"), std::runtime_error);
    EXPECT_TRUE(save.IsMissionCompleted("m1"));
    EXPECT_FALSE(tutorialCompleted);
}

TEST_F(SaveMissionMembersTest, TheExperienceLockEndsWithItsMissionOrAnyOtherKindOfCurrentMission) {
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    SaveExperienceMembers& experience = testing::Experience(whole);
    experience.SetLockXPProduct(std::string("bridge_Unlock_Level_Progress"));
    save.SetCurrentMission("bridge_Unlock_Level_Progress");
    save.SetCurrentMission(" ");  // blank: the stored mission still holds the lock
    EXPECT_EQ(experience.LockXPProduct(), "bridge_Unlock_Level_Progress");
    save.SetMissionCompleted("bridge_Unlock_Level_Progress");
    EXPECT_EQ(experience.LockXPProduct(), std::nullopt);

    experience.SetLockXPProduct(std::string("gate_Unlock_Level_Progress"));
    save.SetCurrentMission("collect_wood");
    EXPECT_EQ(experience.LockXPProduct(), std::nullopt);
}

}  // namespace
}  // namespace wf::storage
