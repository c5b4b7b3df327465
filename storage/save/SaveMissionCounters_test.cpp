// The save's current mission and its track id, and the mission counters, actions and kills with their
// events. Reached through the mission group of a save made in the support library, so this file does not
// compile the save class.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::AIEnemyClass;
using settings::AIEnemyType;

// Both setters skip blank and repeated values, so a value once set can be replaced through them
// but not emptied. The event handler records each id it is given, so the list shows which calls
// changed something.
TEST(SaveMissionRecordsTest, CurrentMissionAndTrackIdKeepTheirValueOnBlankOrEqualInput) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    std::vector<std::string> changes;
    save.CurrentMissionChanged.Subscribe([&](const std::string& id) { changes.push_back(id); });
    // The first "a" and the "b" differ from the stored id and raise the event. The second "a" is
    // equal, and "" and "  " are blank, so five calls give two changes.
    for (const char* value : {"a", "a", "", "  ", "b"}) save.SetCurrentMission(value);
    EXPECT_EQ(save.CurrentMission(), "b");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "b"}));

    for (const char* value : {"t1", " ", ""}) save.SetCurrentMissionTrackId(value);
    EXPECT_EQ(save.CurrentMissionTrackId(), "t1");
    // Loading does not go through the setter, so a null under the stored key does empty the track
    // id that the blank values above left at "t1".
    testing::ReadSaveJsonText(R"({"_currentTutorialTrackId": null})", whole);
    EXPECT_EQ(save.CurrentMissionTrackId(), "");
}

TEST(SaveMissionRecordsTest, CountersAndActionsRaiseOnlyOnChangeButEveryKillIsCounted) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    int holes = 0, bosses = 0, actions = 0;
    std::vector<std::pair<AIEnemyType, AIEnemyClass>> kills;
    save.HoleCollected.Subscribe([&] { ++holes; });
    save.BossKilled.Subscribe([&] { ++bosses; });
    save.MissionActionCompleted.Subscribe([&](const std::string&) { ++actions; });
    save.EnemyKilled.Subscribe([&](AIEnemyType t, AIEnemyClass c) { kills.emplace_back(t, c); });

    // The count starts at 0, so this call changes nothing. Of the three calls only the first with
    // 2 raises HoleCollected.
    save.SetCollectedHoleCount(0);
    save.SetCollectedHoleCount(2);
    save.SetCollectedHoleCount(2);
    save.SetKilledBossCount(0);
    save.SetKilledBossCount(1);
    save.CompleteMissionAction("x");
    save.CompleteMissionAction("x");
    save.CompleteMissionAction("y");
    // The count is kept per enemy type, and the class travels only in the event. Both Orc kills
    // therefore add to one counter, although their classes differ.
    save.AddEnemyKilled(AIEnemyType::Orc, AIEnemyClass::Soldier);
    save.AddEnemyKilled(AIEnemyType::Orc, AIEnemyClass::Tank);
    save.AddEnemyKilled(AIEnemyType::Bat, AIEnemyClass::Swarm);

    EXPECT_EQ(holes, 1);
    EXPECT_EQ(bosses, 1);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(save.MissionActions(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(kills.size(), 3u);
    EXPECT_EQ(kills[1], std::make_pair(AIEnemyType::Orc, AIEnemyClass::Tank));
    const std::vector<AIEnemyType> types = {AIEnemyType::Orc, AIEnemyType::Orc, AIEnemyType::Dragon,
                                            AIEnemyType::Bat};
    // Orc has 2 kills and is listed twice, Dragon has no entry and adds 0, Bat adds 1: 2 + 2 + 0 +
    // 1 = 5.
    EXPECT_EQ(save.GetEnemyKilledCount(types), 5);
}

}  // namespace
}  // namespace wf::storage
