// The save's mission records on their own: their stored short keys, the queries that create nothing, and
// the completed set. The records are reached through the mission group of a save made in the support
// library, so this file does not compile the save class.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/MissionRecord.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveMissionMembersTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::AIEnemyClass;
using settings::AIEnemyType;
using testing::CompletedMissionsDocument;

// Fills one save through the setters, checks the document it writes, then reads that document back
// in both formats and compares the groups.
TEST(SaveMissionRecordsTest, RecordsUseTheirShortKeysAndLeaveAbsentStatesOut) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    save.SetMissionStateValue("build_bridge", 3);
    save.SetMissionTracked("build_bridge");
    // The internal setter marks the record without the save, reports and tutorial events that a
    // completion in play brings.
    save.SetMissionCompletedInternal("first_tree");
    // Setting only the additional state also creates the record, which stays neither completed nor
    // tracked.
    save.SetMissionAdditionalStateValue("fish", -2);
    save.SetCurrentMission("build_bridge");
    save.SetCurrentMissionTrackId("track-7");
    save.CompleteMissionAction("open_gate");
    save.AddEnemyKilled(AIEnemyType::Bat, AIEnemyClass::Swarm);
    save.UsedFossils().push_back(settings::ResourceType::Wood);

    const nlohmann::json document = testing::SaveJson(whole);
    // "c" and "tr" are written even when false, while "s1" and "s2" appear only in records where
    // that state was set.
    EXPECT_EQ(document["_missions"],
              ser::ParseJsonText<nlohmann::json>(R"({"build_bridge": {"c": false, "tr": true, "s1": 3},
                                                      "first_tree": {"c": true, "tr": false},
                                                      "fish": {"c": false, "tr": false, "s2": -2}})"));
    EXPECT_EQ(document["_currentTutorial"], "build_bridge");
    EXPECT_EQ(document["_currentTutorialTrackId"], "track-7");
    EXPECT_EQ(document["_missionActions"], nlohmann::json::array({"open_gate"}));
    EXPECT_EQ(document["_killedEnemies"], (nlohmann::json{{"Bat", 1}}));
    EXPECT_EQ(document["_usedFossils"], nlohmann::json::array({"Wood"}));
    // Computed from the records while writing: of the three, only "first_tree" is completed.
    EXPECT_EQ(document["CompletedMissionsCount"], 1);
    // The current mission is stored under "_currentTutorial", so the name of its field must not
    // turn up as a key.
    EXPECT_FALSE(document.contains("_currentMission"));

    // Read back through JSON text and BSON; the count is information only and is not read.
    for (int pass = 0; pass < 2; ++pass) {
        // A new save for each pass, so the second format cannot pass on values left by the first.
        testing::FreshSave reloadedSave;
        const SaveMissionMembers& reloaded = testing::Missions(reloadedSave);
        if (pass == 0) {
            testing::ReadSaveJsonText(testing::SaveJsonText(whole), reloadedSave);
        } else {
            auto bytes = testing::SaveBson(whole);
            testing::ReadSaveBson(bytes, reloadedSave);
        }
        EXPECT_EQ(reloaded.Missions(), save.Missions());
        EXPECT_EQ(reloaded.CurrentMission(), "build_bridge");
        EXPECT_EQ(reloaded.CurrentMissionTrackId(), "track-7");
        EXPECT_EQ(reloaded.GetEnemyKilledCount(std::vector{AIEnemyType::Bat}), 1);
        EXPECT_EQ(reloaded.UsedFossils(), save.UsedFossils());
        EXPECT_TRUE(reloaded.IsMissionActionCompleted("open_gate"));
    }
    testing::FreshSave ignored;
    // There are no records behind the stated 9, so the count stays 0: it is worked out from the
    // missions and not taken from the document.
    testing::ReadSaveJsonText(R"({"CompletedMissionsCount": 9})", ignored);
    EXPECT_EQ(testing::Missions(ignored).CompletedMissionsCount(), 0);
}

TEST(SaveMissionRecordsTest, QueriesAnswerFromTheRecordsAndCreateNothing) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    // Three records that differ in what makes a mission started: a state of 0, completion, and
    // neither of them.
    testing::ReadSaveJsonText(R"({"_missions": {"with_state": {"c": false, "tr": false, "s1": 0},
                                        "done": {"c": true, "tr": false},
                                        "plain": {"c": false, "tr": true}}})",
                              whole);
    // Making an id current does not create a record for it, which the size check further down
    // relies on.
    save.SetCurrentMission("current_no_record");

    struct Case {
        const char* id;
        bool started;
    };
    // "with_state" is started although its state is 0, because a state is present. "plain" is only
    // tracked, and "current_no_record" is current but has no record, so both are not started.
    for (const Case& c : {Case{"", false}, Case{"unknown", false}, Case{"with_state", true},
                          Case{"done", true}, Case{"plain", false}, Case{"current_no_record", false}})
        EXPECT_EQ(save.IsMissionStarted(c.id), c.started) << c.id;
    save.SetCurrentMission("plain");
    EXPECT_TRUE(save.IsMissionStarted("plain"));  // the current mission with a record

    EXPECT_EQ(save.GetMissionStateValue("unknown"), 0);
    EXPECT_EQ(save.GetMissionStateValue("plain"), 0);
    // This record has "s1" but no "s2", so the additional state falls back to 0.
    EXPECT_EQ(save.GetMissionAdditionalStateValue("with_state"), 0);
    EXPECT_FALSE(save.IsMissionCompleted("unknown"));
    EXPECT_FALSE(save.IsMissionTracked("unknown"));
    EXPECT_EQ(save.GetMissionData("unknown", false), nullptr);
    EXPECT_EQ(save.GetMissionData("", true), nullptr);
    // Still the three loaded records: neither the queries for "unknown" nor the creating call with
    // an empty id added one.
    EXPECT_EQ(save.Missions().size(), 3u);

    // A single space is not empty, so GetMissionData would create a record for it; the blank check
    // in SetMissionTracked is what prevents that.
    save.SetMissionTracked(" ");
    EXPECT_EQ(save.Missions().size(), 3u);
    // An assertion that ends the test on failure, since the next line dereferences the record.
    ASSERT_NE(save.GetMissionData("new", true), nullptr);
    // A record just created equals a default one: asking for it sets no state and no mark.
    EXPECT_EQ(*save.GetMissionData("new", false), MissionData{});
}

TEST(SaveMissionRecordsTest, TheCompletedSetIsBuiltOnFirstQueryNotByWritingTheSave) {
    testing::FreshSave whole;
    SaveMissionMembers& save = testing::Missions(whole);
    testing::ReadSaveJsonText(CompletedMissionsDocument(2), whole);
    // Writing counts the completed records by a scan and leaves the set unbuilt. Had it built the
    // set, the record marked next would be missing from it.
    EXPECT_EQ(testing::SaveJson(whole)["CompletedMissionsCount"], 2);

    // A record marked directly before the first query (as the migrations do) is still counted.
    save.GetMissionData("migrated", true)->SetCompleted(true);
    // This first query builds the set, from the two loaded missions and the one marked directly.
    // The reference is kept to watch the same object below.
    const std::set<std::string>& completed = save.GetCompletedMissions();
    EXPECT_EQ(completed, (std::set<std::string>{"m1", "m2", "migrated"}));

    save.SetMissionCompletedInternal("m3");
    // The address is compared because callers may hold the reference: a new completion must be
    // added to the existing set, not to a rebuilt one.
    EXPECT_EQ(&save.GetCompletedMissions(), &completed);
    EXPECT_TRUE(completed.contains("m3"));
    // Now taken from the set's size: two loaded, one migrated and "m3" make 4.
    EXPECT_EQ(save.CompletedMissionsCount(), 4);
}

}  // namespace
}  // namespace wf::storage
