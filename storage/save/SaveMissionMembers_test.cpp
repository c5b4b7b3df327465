#include "storage/save/SaveMissionMembers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

using settings::AIEnemyClass;
using settings::AIEnemyType;

// The real save file provider, counting its writes; it can be told to fail.
class CountingSaveProvider final : public GameSaveData::FileProvider {
public:
    CountingSaveProvider()
        : GameSaveData::FileProvider(GameSaveData::FileName, RuntimeMode::Disabled, RuntimeMode::Player) {}
    void Save() override {
        ++saves;
        if (fail) throw std::runtime_error("disk full");
        GameSaveData::FileProvider::Save();
    }
    int saves = 0;
    bool fail = false;
};

std::string CompletedMissionsDocument(int count) {
    nlohmann::json missions = nlohmann::json::object();
    for (int i = 1; i <= count; ++i) missions["m" + std::to_string(i)] = {{"c", true}, {"tr", true}};
    return nlohmann::json{{"_missions", missions}}.dump();
}

class SaveMissionMembersTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        app::AppHost::ResetForTests();
        platform::CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
        // The experience members read the island level curve of the designer settings.
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        app::AppHost::ResetForTests();
        platform::CorvKit::ResetForTests();
        EngineTest::TearDown();
    }
    // Registers the counting provider with a save that already holds `completed` completed missions.
    GameSaveData& RegisterSave(int completed) {
        _provider = std::make_shared<CountingSaveProvider>();
        auto save = std::make_shared<GameSaveData>();
        ser::FromJsonText(CompletedMissionsDocument(completed), *save);
        _provider->SetData(save);
        app::NimboGameSaveData::SetDataProvider(_provider);
        return *GameSaveData::Instance();
    }
    std::vector<nlohmann::json> AnalyticsCalls(const std::string& call) const {
        std::vector<nlohmann::json> lines;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return lines;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            auto json = nlohmann::json::parse(line);
            if (json["call"] == call) lines.push_back(json["params"]);
        }
        return lines;
    }

    wf::testing::TempDir _dir;
    std::shared_ptr<CountingSaveProvider> _provider;
};

TEST_F(SaveMissionMembersTest, EveryFifteenthCompletionWritesTheSaveFile) {
    GameSaveData& save = RegisterSave(14);
    const auto file = _dir / GameSaveData::FileName;

    save.SetMissionCompleted("m15");
    EXPECT_EQ(_provider->saves, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    GameSaveData stored;
    const std::string bytes = wf::testing::ReadFile(file);
    ser::FromBson(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), stored);
    EXPECT_TRUE(stored.IsMissionCompleted("m15"));

    save.SetMissionCompleted("m15");  // already completed: nothing at all
    save.SetMissionCompleted("m16");
    EXPECT_EQ(_provider->saves, 1);
    for (int i = 17; i <= 30; ++i) save.SetMissionCompleted("m" + std::to_string(i));
    EXPECT_EQ(_provider->saves, 2);
    EXPECT_EQ(save.CompletedMissionsCount(), 30);
}

TEST_F(SaveMissionMembersTest, ACompletionRaisesItsEventsInOrderAndAFailedSaveDoesNotStopIt) {
    GameSaveData& save = RegisterSave(14);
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
    const auto quests = AnalyticsCalls("trackTutorialStep");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0], (nlohmann::json{{"tutorialName", "tutorial_quests"}, {"stepName", "boat_repair"}}));

    // Completing it again, or a blank id, does nothing: no event, no report, no save.
    save.SetMissionCompleted("boat_repair");
    save.SetMissionCompleted("  ");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(AnalyticsCalls("trackTutorialStep").size(), 1u);
    EXPECT_EQ(_provider->saves, 1);
}

TEST_F(SaveMissionMembersTest, AThrowingHandlerReachesTheCallerAndStopsTheCompletionThere) {
    GameSaveData save;
    bool tutorialCompleted = false;
    save.MissionCompleted.Subscribe([](const std::string&) { throw std::runtime_error("view broke"); });
    save.TutorialCompleted.Subscribe([&](const std::string&) { tutorialCompleted = true; });
    EXPECT_THROW(save.SetMissionCompleted("m1"), std::runtime_error);
    EXPECT_TRUE(save.IsMissionCompleted("m1"));
    EXPECT_FALSE(tutorialCompleted);
}

TEST(SaveMissionRecordsTest, RecordsUseTheirShortKeysAndLeaveAbsentStatesOut) {
    GameSaveData save;
    save.SetMissionStateValue("build_bridge", 3);
    save.SetMissionTracked("build_bridge");
    save.SetMissionCompletedInternal("first_tree");
    save.SetMissionAdditionalStateValue("fish", -2);
    save.SetCurrentMission("build_bridge");
    save.SetCurrentMissionTrackId("track-7");
    save.CompleteMissionAction("open_gate");
    save.AddEnemyKilled(AIEnemyType::Bat, AIEnemyClass::Swarm);
    save.UsedFossils().push_back(settings::ResourceType::Wood);

    const nlohmann::json document = ser::ToJson(save);
    EXPECT_EQ(document["_missions"],
              (nlohmann::json{{"build_bridge", {{"c", false}, {"tr", true}, {"s1", 3}}},
                              {"first_tree", {{"c", true}, {"tr", false}}},
                              {"fish", {{"c", false}, {"tr", false}, {"s2", -2}}}}));
    EXPECT_EQ(document["_currentTutorial"], "build_bridge");
    EXPECT_EQ(document["_currentTutorialTrackId"], "track-7");
    EXPECT_EQ(document["_missionActions"], nlohmann::json::array({"open_gate"}));
    EXPECT_EQ(document["_killedEnemies"], (nlohmann::json{{"Bat", 1}}));
    EXPECT_EQ(document["_usedFossils"], nlohmann::json::array({"Wood"}));
    EXPECT_EQ(document["CompletedMissionsCount"], 1);
    EXPECT_FALSE(document.contains("_currentMission"));

    // Read back through JSON text and BSON; the count is information only and is not read.
    for (int pass = 0; pass < 2; ++pass) {
        GameSaveData reloaded;
        if (pass == 0) {
            ser::FromJsonText(ser::ToJsonText(save), reloaded);
        } else {
            auto bytes = ser::ToBson(save);
            ser::FromBson(bytes, reloaded);
        }
        EXPECT_EQ(reloaded.Missions(), save.Missions());
        EXPECT_EQ(reloaded.CurrentMission(), "build_bridge");
        EXPECT_EQ(reloaded.CurrentMissionTrackId(), "track-7");
        EXPECT_EQ(reloaded.GetEnemyKilledCount(std::vector{AIEnemyType::Bat}), 1);
        EXPECT_EQ(reloaded.UsedFossils(), save.UsedFossils());
        EXPECT_TRUE(reloaded.IsMissionActionCompleted("open_gate"));
    }
    GameSaveData ignored;
    ser::FromJsonText(R"({"CompletedMissionsCount": 9})", ignored);
    EXPECT_EQ(ignored.CompletedMissionsCount(), 0);
}

TEST(SaveMissionRecordsTest, QueriesAnswerFromTheRecordsAndCreateNothing) {
    GameSaveData save;
    ser::FromJsonText(R"({"_missions": {"with_state": {"c": false, "tr": false, "s1": 0},
                                        "done": {"c": true, "tr": false},
                                        "plain": {"c": false, "tr": true}}})",
                      save);
    save.SetCurrentMission("current_no_record");

    struct Case {
        const char* id;
        bool started;
    };
    for (const Case& c : {Case{"", false}, Case{"unknown", false}, Case{"with_state", true},
                          Case{"done", true}, Case{"plain", false}, Case{"current_no_record", false}})
        EXPECT_EQ(save.IsMissionStarted(c.id), c.started) << c.id;
    save.SetCurrentMission("plain");
    EXPECT_TRUE(save.IsMissionStarted("plain"));  // the current mission with a record

    EXPECT_EQ(save.GetMissionStateValue("unknown"), 0);
    EXPECT_EQ(save.GetMissionStateValue("plain"), 0);
    EXPECT_EQ(save.GetMissionAdditionalStateValue("with_state"), 0);
    EXPECT_FALSE(save.IsMissionCompleted("unknown"));
    EXPECT_FALSE(save.IsMissionTracked("unknown"));
    EXPECT_EQ(save.GetMissionData("unknown", false), nullptr);
    EXPECT_EQ(save.GetMissionData("", true), nullptr);
    EXPECT_EQ(save.Missions().size(), 3u);

    save.SetMissionTracked(" ");
    EXPECT_EQ(save.Missions().size(), 3u);
    ASSERT_NE(save.GetMissionData("new", true), nullptr);
    EXPECT_EQ(*save.GetMissionData("new", false), MissionData{});
}

TEST(SaveMissionRecordsTest, TheCompletedSetIsBuiltOnFirstQueryNotByWritingTheSave) {
    GameSaveData save;
    ser::FromJsonText(CompletedMissionsDocument(2), save);
    EXPECT_EQ(ser::ToJson(save)["CompletedMissionsCount"], 2);

    // A record marked directly before the first query (as the migrations do) is still counted.
    save.GetMissionData("migrated", true)->SetCompleted(true);
    const std::set<std::string>& completed = save.GetCompletedMissions();
    EXPECT_EQ(completed, (std::set<std::string>{"m1", "m2", "migrated"}));

    save.SetMissionCompletedInternal("m3");
    EXPECT_EQ(&save.GetCompletedMissions(), &completed);
    EXPECT_TRUE(completed.contains("m3"));
    EXPECT_EQ(save.CompletedMissionsCount(), 4);
}

TEST(SaveMissionRecordsTest, CurrentMissionAndTrackIdKeepTheirValueOnBlankOrEqualInput) {
    GameSaveData save;
    std::vector<std::string> changes;
    save.CurrentMissionChanged.Subscribe([&](const std::string& id) { changes.push_back(id); });
    for (const char* value : {"a", "a", "", "  ", "b"}) save.SetCurrentMission(value);
    EXPECT_EQ(save.CurrentMission(), "b");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "b"}));

    for (const char* value : {"t1", " ", ""}) save.SetCurrentMissionTrackId(value);
    EXPECT_EQ(save.CurrentMissionTrackId(), "t1");
    ser::FromJsonText(R"({"_currentTutorialTrackId": null})", save);
    EXPECT_EQ(save.CurrentMissionTrackId(), "");
}

TEST_F(SaveMissionMembersTest, TheExperienceLockEndsWithItsMissionOrAnyOtherKindOfCurrentMission) {
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    GameSaveData save;
    save.SetLockXPProduct(std::string("bridge_Unlock_Level_Progress"));
    save.SetCurrentMission("bridge_Unlock_Level_Progress");
    save.SetCurrentMission(" ");  // blank: the stored mission still holds the lock
    EXPECT_EQ(save.LockXPProduct(), "bridge_Unlock_Level_Progress");
    save.SetMissionCompleted("bridge_Unlock_Level_Progress");
    EXPECT_EQ(save.LockXPProduct(), std::nullopt);

    save.SetLockXPProduct(std::string("gate_Unlock_Level_Progress"));
    save.SetCurrentMission("collect_wood");
    EXPECT_EQ(save.LockXPProduct(), std::nullopt);
}

TEST(SaveMissionRecordsTest, CountersAndActionsRaiseOnlyOnChangeButEveryKillIsCounted) {
    GameSaveData save;
    int holes = 0, bosses = 0, actions = 0;
    std::vector<std::pair<AIEnemyType, AIEnemyClass>> kills;
    save.HoleCollected.Subscribe([&] { ++holes; });
    save.BossKilled.Subscribe([&] { ++bosses; });
    save.MissionActionCompleted.Subscribe([&](const std::string&) { ++actions; });
    save.EnemyKilled.Subscribe([&](AIEnemyType t, AIEnemyClass c) { kills.emplace_back(t, c); });

    save.SetCollectedHoleCount(0);
    save.SetCollectedHoleCount(2);
    save.SetCollectedHoleCount(2);
    save.SetKilledBossCount(0);
    save.SetKilledBossCount(1);
    save.CompleteMissionAction("x");
    save.CompleteMissionAction("x");
    save.CompleteMissionAction("y");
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
    EXPECT_EQ(save.GetEnemyKilledCount(types), 5);
}

}  // namespace
}  // namespace wf::storage
