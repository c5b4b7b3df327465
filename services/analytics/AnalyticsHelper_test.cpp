#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/MissionTypes.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using settings::ResourceType;
using settings::UpgradeType;

// Designer data: the main island's mission chain and one quest sequence.
constexpr const char* kSettings = R"({
    "_missionSettings": {"_missions": [{"_levelName": "Level", "_missions": ["m_1", "m_2", "m_3"]}]},
    "_questSettings": {"_questSequences": [{"_id": "princess_a", "_quests": ["q_wood", "q_stone"]}]},
    "_backpackSettings": {"_backpacks": [{"_id": "bag_big", "_capacityBonus": 15, "_iap": "bag_pack",
        "_availableForVideo": true, "_price": {"Type": "Gold", "Value": 40}}]}
})";

// A registered save in a temporary data folder; the kit writes its calls there.
class AnalyticsHelperTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        CorvKit::ResetForTests();
        AnalyticsHelper::ResetForTests();
        Preferences::Reset();
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        _save->SetCurrentMissionTrackId("track_7");
        std::filesystem::remove(CorvKit::AnalyticsFilePath());  // whatever the save's set-up reported
    }
    void TearDown() override {
        AnalyticsHelper::ResetForTests();
        DeviceClock::ClearOverride();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        Preferences::Reset();
        CorvKit::ResetForTests();
        RegisteredSaveTest::TearDown();
    }
    // Every kit call so far: {"call", "name", "params"}.
    static std::vector<json> Calls() {
        std::vector<json> calls;
        const auto path = CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return calls;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) calls.push_back(json::parse(line));
        return calls;
    }
    // The parameters of the events tracked under the name.
    static std::vector<json> Events(const std::string& name) {
        std::vector<json> events;
        for (const json& call : Calls())
            if (call["call"] == "trackEvent" && call["name"] == name) events.push_back(call["params"]);
        return events;
    }
    // The single event of the name, with its JSON parameter parsed.
    static json Payload(const std::string& name, const char* parameter = "eventParam") {
        const auto events = Events(name);
        if (events.size() != 1) {
            ADD_FAILURE() << name << " sent " << events.size() << " times";
            return json();
        }
        return json::parse(events[0][parameter].get<std::string>());
    }

    wf::testing::TempDir _resources;
};

// ---- level funnel ----

// The funnel's kit calls, one short line each.
std::vector<std::string> FunnelCalls(const std::vector<json>& calls) {
    std::vector<std::string> lines;
    for (const json& c : calls) {
        const std::string call = c["call"];
        const json& p = c["params"];
        if (call == "trackLevelStarted")
            lines.push_back("start " + p["tag"].get<std::string>() + " " +
                            std::to_string(p["level"].get<int>()));
        else if (call == "trackLevelCompleted")
            lines.push_back("complete '" + p["tag"].get<std::string>() + "' " +
                            std::to_string(p["level"].get<int>()) + " " +
                            std::to_string(p["score"].get<int>()));
        else if (call == "trackLevelFailed")
            lines.push_back("fail " + std::to_string(p["level"].get<int>()) + " " +
                            std::to_string(p["score"].get<int>()));
        else if (call == "trackChunkStarted")
            lines.push_back("chunk " + p["name"].get<std::string>() + " " +
                            std::to_string(p["sequenceNumber"].get<int>()));
        else if (call == "trackChunkCompleted")
            lines.push_back("chunk complete");
        else if (call == "trackChunkFailed")
            lines.push_back("chunk fail");
    }
    return lines;
}

// A mission as the missions manager reports it.
void ShowMission(int level, const std::string& id) {
    AnalyticsHelper::TrackLevelStarted(level, id);
    AnalyticsHelper::TrackLevelStageStarted(id, 1);
}

TEST_F(AnalyticsHelperTest, TheLevelFunnelClosesAnOpenLevelBeforeTheNextStarts) {
    using A = AnalyticsHelper;
    const struct {
        const char* what;
        void (*run)();
        std::vector<std::string> expected;
    } cases[] = {
        {"a mission shown and completed",
         [] {
             ShowMission(4, "m4");
             A::TrackLevelCompleted(4, "m4");
         },
         {"start m4 4", "chunk m4 1", "chunk complete", "complete 'm4' 4 4"}},
        {"the same mission shown again fails it and starts over at chunk 1",
         [] {
             ShowMission(1, "m1");
             ShowMission(1, "m1");
         },
         {"start m1 1", "chunk m1 1", "chunk fail", "fail 1 0", "start m1 1", "chunk m1 1"}},
        {"a lower level completes the open one with an empty tag and score 0",
         [] {
             ShowMission(3, "m3");
             ShowMission(2, "m2");
         },
         {"start m3 3", "chunk m3 1", "chunk complete", "complete '' 3 0", "start m2 2", "chunk m2 1"}},
        {"a higher level fails the open one; no chunk, no chunk failure",
         [] {
             A::TrackLevelStarted(2, "m2");
             A::TrackLevelStarted(3, "m3");
         },
         {"start m2 2", "fail 2 0", "start m3 3"}},
        {"a completion without an open level, and a second one, send nothing",
         [] {
             A::TrackLevelCompleted(1, "m1");
             ShowMission(1, "m1");
             A::TrackLevelCompleted(1, "m1");
             A::TrackLevelCompleted(1, "m1");
         },
         {"start m1 1", "chunk m1 1", "chunk complete", "complete 'm1' 1 1"}},
        {"chunk numbers start at least at 1 and then count on",
         [] {
             A::TrackLevelStarted(1, "m1");
             A::TrackLevelStageStarted("a", 0);
             A::TrackLevelStageStarted("b", 7);
             A::TrackLevelStarted(2, "m2");
             A::TrackLevelStageStarted("c", 3);
             A::TrackLevelStageStarted("d", 1);
         },
         {"start m1 1", "chunk a 1", "chunk b 2", "chunk fail", "fail 1 0", "start m2 2", "chunk c 3",
          "chunk d 4"}},
        {"chunks and failures without an open level send nothing",
         [] {
             A::TrackLevelStageStarted("m1", 1);
             A::TrackLevelStageCompleted(true);
             A::TrackLevelStageFailed();
             A::TrackLevelFailed(0);
         },
         {}},
        {"a reset forgets the open level",
         [] {
             ShowMission(5, "m5");
             A::ResetLevelTracking();
             A::TrackLevelCompleted(5, "m5");
             A::TrackLevelStarted(6, "m6");
         },
         {"start m5 5", "chunk m5 1", "start m6 6"}},
    };
    for (const auto& c : cases) {
        AnalyticsHelper::ResetForTests();
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        c.run();
        EXPECT_EQ(FunnelCalls(Calls()), c.expected) << c.what;
    }
}

TEST_F(AnalyticsHelperTest, AChunkWithoutANameIsLoggedAndChangesNothing) {
    AnalyticsHelper::TrackLevelStarted(1, "m1");
    AnalyticsHelper::TrackLevelStageStarted("m1", 2);
    LogCapture capture;
    AnalyticsHelper::TrackLevelStageStarted("", 1);
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{"Trying to log level chunk start without NAME!"}));
    AnalyticsHelper::TrackLevelStageStarted("next", 1);
    EXPECT_EQ(FunnelCalls(Calls()), (std::vector<std::string>{"start m1 1", "chunk m1 2", "chunk next 3"}));
}

// ---- currency and resource movements ----

TEST_F(AnalyticsHelperTest, CurrencyChangesReportTheAmountAndTheTotalBeforeTheChange) {
    const struct {
        storage::Currency currency;
        int total, diff;
        const char* call;  // the kit call, or the event name of a tracked event
        int amount, totalBefore;
    } cases[] = {
        {storage::Currency::Ticket, 10, -3, "Ticket_outcome", 3, 13},
        {storage::Currency::Scroll, 4, 4, "Scroll_income", 4, 0},
        {storage::Currency::Money, 20, 5, "trackSoftIncome", 5, 15},
        {storage::Currency::Money, 0, -50, "trackSoftOutcome", 50, 50},
        {storage::Currency::Gold, 9, 2, "trackHardIncome", 2, 7},
        {storage::Currency::Gold, 1, -1, "trackHardOutcome", 1, 2},
        {static_cast<storage::Currency>(9), 1, 1, "9_income", 1, 0},  // no member: its number
    };
    for (const auto& c : cases) {
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        AnalyticsHelper::OnCurrencyChanged(static_cast<int>(c.currency), c.total, c.diff, "shop");
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1u) << c.call;
        const json& p = calls[0]["params"];
        if (calls[0]["call"] == "trackEvent") {
            EXPECT_EQ(calls[0]["name"], c.call);
            EXPECT_EQ(p, (json{{"eventParam1", c.amount},
                               {"eventParam2", c.totalBefore},
                               {"eventParam3", "shop"},
                               {"eventParam4", "track_7"}}));
        } else {
            EXPECT_EQ(calls[0]["call"], c.call);
            EXPECT_EQ(p, (json{{"amount", c.amount}, {"total", c.totalBefore}, {"place", "shop"}}));
        }
    }
}

TEST_F(AnalyticsHelperTest, ACurrencyChangeWithoutADiffOrAPlacementSendsNothing) {
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Money), 20, 0, "shop");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Ticket), 20, 0, "shop");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Gold), 20, 5, "");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Scroll), 20, -5, "");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AnalyticsHelperTest, ResourceMovementsAreSentEvenWithoutADiffOrAPlacement) {
    AnalyticsHelper::TrackResource(ResourceType::Wood, 12, 5, "collect_drop");
    AnalyticsHelper::TrackResource(ResourceType::Stone, 8, 0, "");
    const auto events = Events("resource_movement");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["eventParam1"], 0);
    EXPECT_EQ(events[0]["eventParam2"], 0);
    EXPECT_EQ(events[0]["eventParam4"], "track_7");
    EXPECT_EQ(json::parse(events[0]["eventParam3"].get<std::string>()), (json{{"movement", "income"},
                                                                              {"resource", "Wood"},
                                                                              {"amount", 5},
                                                                              {"amount_total", 7},
                                                                              {"source", "collect_drop"}}));
    EXPECT_EQ(json::parse(events[1]["eventParam3"].get<std::string>()), (json{{"movement", "outcome"},
                                                                              {"resource", "Stone"},
                                                                              {"amount", 0},
                                                                              {"amount_total", 8},
                                                                              {"source", ""}}));
}

TEST_F(AnalyticsHelperTest, RestoringLostItemsRaisesTheEventAfterTheMovementWasSent) {
    std::vector<std::size_t> movementsSeen;
    AnalyticsHelper::LostItemsRestored.Subscribe(
        [&] { movementsSeen.push_back(Events("resource_movement").size()); });
    AnalyticsHelper::TrackResource(ResourceType::Wood, 30, 10, "collect_drop");
    EXPECT_TRUE(movementsSeen.empty());
    AnalyticsHelper::TrackResource(ResourceType::Wood, 40, 10, AnalyticsHelper::RestoreItemsPlacement);
    EXPECT_EQ(movementsSeen, (std::vector<std::size_t>{2}));
}

// ---- island step records ----

TEST_F(AnalyticsHelperTest, ACompletedMissionSendsTheIslandStepAndClearsIt) {
    AnalyticsHelper::SetMissionLevelSource([] { return std::string("Level"); });
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string("Level_Desert"); });
    _save->SetCurrentMission("m_2");
    _save->IslandStepData().rewardedVideoCount = 3;
    _save->IslandStepData().incommingCurrency[ResourceType::Money] = 40;

    AnalyticsHelper::TrackIslandEvent("island_enter");
    AnalyticsHelper::TrackIslandEvent("island_exit");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(_save->IslandStepData().rewardedVideoCount, 3);

    AnalyticsHelper::TrackIslandEvent("mission_complete");
    const json step = Payload("island_step");
    EXPECT_EQ(step["currentMission"], "m_2");
    EXPECT_EQ(step["currentMissionLevel"], "Level");
    EXPECT_EQ(step["currentLocation"], "Level_Desert");
    EXPECT_EQ(step["step"], 2);
    EXPECT_EQ(step["rewardedVideoCount"], 3);
    EXPECT_EQ(step["incommingCurrency"], (json{{"Money", 40}}));
    EXPECT_EQ(_save->IslandStepData(), storage::IslandStepData());
}

TEST_F(AnalyticsHelperTest, TheIslandStepIsZeroWhenTheMissionIsNotInItsLevelsList) {
    const struct {
        const char* missionLevel;
        const char* mission;
    } cases[] = {{"Level", "m_elsewhere"}, {"Level_Snow", "m_1"}, {"", "m_1"}};
    for (const auto& c : cases) {
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        AnalyticsHelper::SetMissionLevelSource([&] { return std::string(c.missionLevel); });
        _save->SetCurrentMission(c.mission);
        AnalyticsHelper::TrackIslandEvent(*_save, "mission_complete");
        EXPECT_EQ(Payload("island_step")["step"], 0) << c.missionLevel << " " << c.mission;
    }
}

TEST_F(AnalyticsHelperTest, TheSaveSendsItsIslandStepWhenAMissionIsCompletedTheFirstTime) {
    _save->SetCurrentMission("m_3");
    AnalyticsHelper::SetMissionLevelSource([] { return std::string("Level"); });
    _save->IslandStepData().enemyKillCountCount = 2;
    _save->SetMissionCompleted("m_3");
    EXPECT_EQ(Payload("island_step")["step"], 3);
    EXPECT_EQ(_save->IslandStepData(), storage::IslandStepData());
    _save->SetMissionCompleted("m_3");  // already completed
    EXPECT_EQ(Events("island_step").size(), 1u);
}

TEST_F(AnalyticsHelperTest, QuestRecordsNameTheQuestItsSequenceAndTheLevel) {
    AnalyticsHelper::SetCurrentQuestSource([] { return std::string("q_stone"); });
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string(); });
    _save->IslandInfoData().petCount = 1;
    _save->IslandQuestStepData().backPackCount = 2;

    AnalyticsHelper::TrackIslandInfoEvent();
    const json info = Payload("island_info");
    EXPECT_EQ(info["currentQuest"], "q_stone");
    EXPECT_EQ(info["currentQuestSequence"], "princess_a");
    EXPECT_EQ(info["currentLocation"], "UnknownLevel");
    EXPECT_EQ(info["petCount"], 1);
    EXPECT_EQ(_save->IslandInfoData(), storage::IslandQuestStepData());
    EXPECT_EQ(_save->IslandQuestStepData().backPackCount, 2);  // the other record is kept

    AnalyticsHelper::SetCurrentQuestSource([] { return std::string("q_unknown"); });
    AnalyticsHelper::SetCurrentLevelSource([] { return std::string("Hub"); });
    AnalyticsHelper::TrackIslandQuestStepEvent();
    const json step = Payload("island_quest_step");
    EXPECT_EQ(step["currentQuest"], "q_unknown");
    EXPECT_EQ(step["currentQuestSequence"], "");
    EXPECT_EQ(step["currentLocation"], "Hub");
    EXPECT_EQ(step["backPackCount"], 2);
    EXPECT_EQ(_save->IslandQuestStepData(), storage::IslandQuestStepData());
}

TEST_F(AnalyticsHelperTest, WithoutALevelSourceTheActiveSceneNamesTheLevel) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level_Forest"));
    AnalyticsHelper::TrackIslandInfoEvent();
    EXPECT_EQ(Payload("island_info")["currentLocation"], "Level_Forest");
}

// ---- once per installation ----

TEST_F(AnalyticsHelperTest, OpeningStoryEventsAreSentOncePerInstallation) {
    using A = AnalyticsHelper;
    const struct {
        void (*track)();
        const char* key;
        const char* event;
    } cases[] = {
        {A::TrackIntroLevelJoystickTouched, A::INTRO_LEVEL_JOYSTICK_TOUCHED, "Intro_Level_Joystick_Touched"},
        {A::TrackIntroLevelZone1Passed, A::INTRO_LEVEL_ZONE_1_PASSED, "Intro_Level_Zone_1_Passed"},
        {A::TrackIntroLevelZone2Passed, A::INTRO_LEVEL_ZONE_2_PASSED, "Intro_Level_Zone_2_Passed"},
        {A::TrackIntroLevelZone3Passed, A::INTRO_LEVEL_ZONE_3_PASSED, "Intro_Level_Zone_3_Passed"},
        {A::TrackIntro4IslandPierZone7Passed, A::INTRO_4_ISLAND_PIER_ZONE_7_PASSED,
         "intro_4_island_pier_zone_7_passed"},
        {A::TrackIntro4IslandPierZone8Passed, A::INTRO_4_ISLAND_PIER_ZONE_8_PASSED,
         "intro_4_island_pier_zone_8_passed"},
        {A::TrackIntro4IslandPierZone9Passed, A::INTRO_4_ISLAND_PIER_ZONE_9_PASSED,
         "intro_4_island_pier_zone_9_passed"},
        {A::TrackIntroBoatUse, A::INTRO_BOAT_USE, "intro_4_island_pier_boat_use"},
    };
    for (const auto& c : cases) {
        c.track();
        c.track();
        EXPECT_EQ(Events(c.event).size(), 1u) << c.event;
        EXPECT_EQ(Preferences::GetInt(c.key), 1) << c.key;
    }
    EXPECT_EQ(Calls().size(), 8u);

    // The flags are the preferences', not the process's: a later launch sends nothing either.
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    A::TrackIntroBoatUse();
    EXPECT_EQ(Events("intro_4_island_pier_boat_use").size(), 1u);
}

// ---- payloads ----

TEST_F(AnalyticsHelperTest, StructuredPayloadsAreJsonObjects) {
    AnalyticsHelper::TrackMonumentBuildOrUpgrade("monument_owl", 1, "monument", true, 0, 120, 45);
    const auto built = Events("monument_build");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]["eventParam1"], 0);
    EXPECT_EQ(built[0]["eventParam2"], 120);
    EXPECT_EQ(built[0]["eventParam3"], 45);
    EXPECT_EQ(
        json::parse(built[0]["eventParam"].get<std::string>()),
        (json{
            {"MonumentId", "monument_owl"}, {"upgrade_level", 1}, {"source", "monument"}, {"is_built", 1}}));

    AnalyticsHelper::TrackBuildingSkinSelected("house_1", "skin_red");
    EXPECT_EQ(Payload("building_skin_selected"),
              (json{{"building_id", "house_1"}, {"skin_id", "skin_red"}, {"current_mission", ""}}));

    AnalyticsHelper::TrackMonumentBlueprintPurchase("monument_owl",
                                                    {{ResourceType::Wood, 30}, {ResourceType::Money, 5}});
    EXPECT_EQ(Payload("monument_buy"),
              (json{{"MonumentId", "monument_owl"}, {"price", {{"Wood", 30}, {"Money", 5}}}}));

    AnalyticsHelper::TrackMissionStartState(3, "track_3", true);
    const auto start = Events("mission_start_state");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["eventParam1"], 3);
    EXPECT_EQ(start[0]["eventParam3"], "track_3");
    EXPECT_EQ(json::parse(start[0]["eventParam4"].get<std::string>())["type"], "quest");
}

enum class TestMineUpgrade : std::int32_t { None = -1, Production = 0, Speed = 1 };
WF_ENUM_NAMES(TestMineUpgrade, None, Production, Speed)

TEST_F(AnalyticsHelperTest, ASpecialMineUpgradeIsStampedWithTheUtcTimeInTheInvariantForm) {
    const DateTime now(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc);
    DeviceClock::SetOverride([ticks = now.Ticks()] { return ticks; });
    AnalyticsHelper::TrackSpecialMineUpgrade(ResourceType::Diamond, TestMineUpgrade::Speed, 4,
                                             settings::ResourceSet(ResourceType::Money, 900));
    EXPECT_EQ(Payload("special_mine_upgrade"), (json{{"time", "03/05/2024 14:07:09"},
                                                     {"resource_type", "Diamond"},
                                                     {"upgrade_type", "Speed"},
                                                     {"upgrade_level", 4},
                                                     {"price", {{"Money", 900}}}}));
}

TEST_F(AnalyticsHelperTest, ATypeWithoutAMemberIsSentAsItsNumber) {
    AnalyticsHelper::TrackFarmAnimalUpgrade("farm_1", 3, UpgradeType::None);
    AnalyticsHelper::TrackFarmAnimalUpgrade("farm_1", 4, static_cast<UpgradeType>(9999));
    AnalyticsHelper::TrackTradePortShipUpgrade("ship_1", 2, static_cast<TestMineUpgrade>(7));
    const auto farm = Events("farm_factory_upgrade");
    ASSERT_EQ(farm.size(), 2u);
    EXPECT_EQ(farm[0], (json{{"eventParam1", 3}, {"eventParam2", "farm_1"}, {"eventParam3", "None"}}));
    EXPECT_EQ(farm[1]["eventParam3"], "9999");
    EXPECT_EQ(Events("trade_port_ship_upgrade"),
              (std::vector<json>{{{"eventParam1", 2}, {"eventParam2", "7"}, {"eventParam3", "ship_1"}}}));
}

TEST_F(AnalyticsHelperTest, AKillCountedInTheSaveIsReportedWithTheLevelNumber) {
    _save->SetLevelIndex(2);
    _save->AddEnemyKilled(settings::AIEnemyType::Bat, settings::AIEnemyClass::Soldier);
    EXPECT_EQ(Events("kill"), (std::vector<json>{{{"eventParam1", 3}, {"eventParam2", "Bat"}}}));
}

TEST_F(AnalyticsHelperTest, ContextEventsCarryTheSavesContexts) {
    _save->SetLevelIndex(4);
    _save->IncreaseDungeonCompletionRate("cave_1");
    AnalyticsHelper::OpenChest("chest_a");
    AnalyticsHelper::TrackPlayerKill("Bat");
    AnalyticsHelper::DungeonStarted("cave_1", 12);
    AnalyticsHelper::DungeonCompleted("cave_1", 12, 9, 40);
    AnalyticsHelper::DungeonFailed("cave_1", 12, 5, 30, 2);
    AnalyticsHelper::EquipmentUpgraded(storage::EquipmentItem("sword_1", settings::ItemRarity::Rare, 2));
    AnalyticsHelper::TrackMissionStartState(3, "track_3", false);

    const std::string gameContext = _save->GetGameContext();
    ASSERT_NE(gameContext.find(R"("level":5)"), std::string::npos) << gameContext;
    const struct {
        const char* event;
        std::string context;
    } cases[] = {
        {"chest_pickup", gameContext},
        {"death", gameContext},
        {"dungeon_started", _save->GetDungeonContext("cave_1", 12, 0, 0)},
        {"dungeon_completed", _save->GetDungeonContext("cave_1", 12, 9, 40)},
        {"dungeon_failed", _save->GetDungeonFailedContext("cave_1", 12, 5, 30, 2)},
        {"item_upgraded",
         _save->GetItemUpgradeContext(storage::EquipmentItem("sword_1", settings::ItemRarity::Rare, 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const auto events = Events(c.event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventParam4"], c.context);
    }
    EXPECT_EQ(Events("dungeon_failed")[0]["eventParam4"],
              R"({"kills":5,"time":30,"Wave":2,"monsters_available":12})");
    EXPECT_EQ(Events("item_upgraded")[0]["eventParam3"], "sword_1");

    // The mission start state is the game context with its kind added last.
    nlohmann::ordered_json start = nlohmann::ordered_json::parse(gameContext);
    start["type"] = "level";
    EXPECT_EQ(Events("mission_start_state")[0]["eventParam4"], start.dump());
}

TEST_F(AnalyticsHelperTest, WithoutASaveIdsAreEmptyAndRecordsAreNotSent) {
    app::NimboGameSaveData::ResetForTests();
    ASSERT_EQ(storage::GameSaveData::Instance(), nullptr);
    AnalyticsHelper::TrackEnemyKill("Bat");
    AnalyticsHelper::TrackExchangerScreenOpened();
    AnalyticsHelper::TrackIslandEvent("mission_complete");
    AnalyticsHelper::TrackIslandInfoEvent();
    EXPECT_EQ(Events("kill"), (std::vector<json>{{{"eventParam1", 0}, {"eventParam2", "Bat"}}}));
    EXPECT_EQ(Events("exchanger_screen_open"), (std::vector<json>{{{"eventParam", ""}}}));
    EXPECT_TRUE(Events("island_step").empty());
    EXPECT_TRUE(Events("island_info").empty());
    AnalyticsHelper::OpenChest("chest_a");
    AnalyticsHelper::DungeonStarted("cave_1", 12);
    EXPECT_EQ(Events("chest_pickup")[0]["eventParam4"], "");
    EXPECT_EQ(Events("dungeon_started")[0]["eventParam4"], "");
}

TEST_F(AnalyticsHelperTest, DevelopmentLinesCarryTheAnalyticsPrefix) {
    LogCapture capture;
    AnalyticsHelper::LogCurrencyOperation(static_cast<int>(storage::Currency::Ticket), 10, -3, "shop");
    AnalyticsHelper::LogCurrencyOperation(static_cast<int>(storage::Currency::Money), 20, 5, "quest");
    AnalyticsHelper::LogWarning("late");
    EXPECT_EQ(capture.Messages(LogType::Log),
              (std::vector<std::string>{"[Analytics] Currency track [Ticket: 10(-3) :: shop]",
                                        "[Analytics] Currency track [Money: 20(+5) :: quest]"}));
    EXPECT_EQ(capture.Messages(LogType::Warning), (std::vector<std::string>{"[Analytics] late"}));
}

// ---- purchases, offers, passes, game events and mail ----

// The purchase service knows a product by a store id of its own, and "no_store_id" without one.
class FakeIapService final : public IAnalyticsIapService {
public:
    std::optional<platform::CorvKitPurchasedProduct> GetProduct(const std::string& productId) const override {
        if (productId == "gems_1" || productId == "offer12")
            return platform::CorvKitPurchasedProduct{productId, "com.wrenfall." + productId};
        if (productId == "no_store_id") return platform::CorvKitPurchasedProduct{productId, ""};
        return std::nullopt;
    }
};

struct FakeOffer final : IAnalyticsOffer {
    std::string id, productId, payload;
    FakeOffer(std::string i, std::string p, std::string t)
        : id(std::move(i)), productId(std::move(p)), payload(std::move(t)) {}
    const std::string& Id() const override { return id; }
    const std::string& ProductId() const override { return productId; }
    const std::string& TrackingPayload() const override { return payload; }
};

struct FakeLetter final : IAnalyticsLetter {
    std::string id, payload;
    bool gameLetter = false, rewards = false;
    const std::string& Id() const override { return id; }
    const std::string& TrackingPayload() const override { return payload; }
    bool IsGameLetter() const override { return gameLetter; }
    bool HasRewards() const override { return rewards; }
};

struct FakeOutfit final : IAnalyticsOutfitItem {
    std::string id = "hat_red", iap = "hat_red_iap";
    const std::string& ItemId() const override { return id; }
    const std::string& Iap() const override { return iap; }
    bool AvailableForVideo() const override { return false; }
    settings::ResourceType PriceType() const override { return ResourceType::Gold; }
    int PriceAmount() const override { return 30; }
};

// The store's tag events, each as {"name", "tag", "eventParam1".."eventParam4"}.
std::vector<json> TagEvents(const std::vector<json>& calls) {
    std::vector<json> events;
    for (const json& call : calls)
        if (call["call"] == "trackTagEvent") {
            json event = call["params"];
            event["name"] = call["name"];
            events.push_back(event);
        }
    return events;
}

json Tag(const char* name, const char* tag, int initiator, int code, const char* source, const char* extra) {
    return {{"name", name},          {"tag", tag},          {"eventParam1", initiator}, {"eventParam2", code},
            {"eventParam3", source}, {"eventParam4", extra}};
}

PurchaseProductResult Result(const std::string& productId, PurchaseProductResultCode code) {
    return PurchaseProductResult(code, productId,
                                 platform::CorvKitPurchasedProduct{productId, "com.wrenfall." + productId},
                                 code == PurchaseProductResultCode::Ok);
}

TEST_F(AnalyticsHelperTest, APurchaseFlowKeepsTheSourceOfTheScreenThatOpenedIt) {
    using A = AnalyticsHelper;
    A::SetIapService(std::make_shared<FakeIapService>());
    // The store opens, a gems offer opens from it and closes again, the purchase ends after the store closed.
    const bool storeOwns = A::TrySetPurchaseTrackingData("hud_store_button", ActionInitiator::User);
    A::TrackOpenStore();
    const bool gemsOwns = A::TrySetPurchaseTrackingData("gems_offer", ActionInitiator::Game);
    A::TrackPurchaseProductOffered("gems_1");
    A::TrackPurchaseProductIntention("gems_1");
    if (gemsOwns) A::ResetPurchaseTrackingData();
    A::TrackPurchaseProductOffered("ticket_pack");
    if (storeOwns) A::ResetPurchaseTrackingData();
    A::TrackPurchaseProductComplete(Result("gems_1", PurchaseProductResultCode::Ok));

    EXPECT_TRUE(storeOwns);
    EXPECT_FALSE(gemsOwns);
    EXPECT_EQ(
        Events("shop"),
        (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "hud_store_button"}, {"eventParam3", ""}}}));
    EXPECT_EQ(
        TagEvents(Calls()),
        (std::vector<json>{Tag("iap_offer", "com.wrenfall.gems_1", 1, 0, "hud_store_button", ""),
                           Tag("iap_attempt", "com.wrenfall.gems_1", 1, 0, "hud_store_button", "track_7"),
                           Tag("iap_offer", "ticket_pack", 1, 0, "hud_store_button", ""),
                           Tag("iap_result", "com.wrenfall.gems_1", 1, 1, "hud_store_button", "track_7")}));
    json purchase;
    for (const json& call : Calls())
        if (call["call"] == "trackPurchase") purchase = call["params"];
    EXPECT_EQ(purchase, (json{{"product", {{"id", "gems_1"}, {"storeSpecificId", "com.wrenfall.gems_1"}}}}));
    // Closed: the next screen's record is stored again.
    EXPECT_TRUE(A::TrySetPurchaseTrackingData("vip", ActionInitiator::User));
    A::SetPurchaseTrackingData("replaced", ActionInitiator::Game);
    EXPECT_EQ(A::GetPurchaseTrackingData("none").ActionSource(), "replaced");
}

TEST_F(AnalyticsHelperTest, ThePurchaseResultCodeTellsCancelledOfflineAndOnlineFailuresApart) {
    struct Case {
        PurchaseProductResultCode code;
        NetworkReachability network;
        int expected;
    };
    const auto failed = static_cast<PurchaseProductResultCode>(3);
    const Case cases[] = {
        {PurchaseProductResultCode::Ok, NetworkReachability::NotReachable, 1},
        {PurchaseProductResultCode::UserCancelled, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {PurchaseProductResultCode::UserCancelled, NetworkReachability::NotReachable, 0},
        {failed, NetworkReachability::NotReachable, 2},
        {failed, NetworkReachability::ReachableViaCarrierDataNetwork, 3},
    };
    AnalyticsHelper::SetPurchaseTrackingData("store", ActionInitiator::User);
    AnalyticsHelper::TrackPurchaseProductIntention("gems_1");
    for (const Case& c : cases) {
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        Application::SetInternetReachability(c.network);
        AnalyticsHelper::TrackPurchaseProductComplete(Result("gems_1", c.code));
        const auto events = TagEvents(Calls());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventParam2"], c.expected) << static_cast<int>(c.code);
    }
}

TEST_F(AnalyticsHelperTest, RemoteOfferProductsSendNoStoreEvent) {
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    AnalyticsHelper::SetPurchaseTrackingData("store", ActionInitiator::User);
    LogCapture capture;
    AnalyticsHelper::TrackPurchaseProductOffered("offer12");
    AnalyticsHelper::TrackPurchaseProductIntention("offer12");
    AnalyticsHelper::TrackPurchaseProductComplete(Result("offer12", PurchaseProductResultCode::Ok));
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(capture.Records().empty());
}

TEST_F(AnalyticsHelperTest, MissingTrackingDataIsLoggedAndTheEventsGoOutWithoutASource) {
    struct Case {
        const char* what;
        std::optional<std::pair<std::string, ActionInitiator>> record;
        std::vector<std::string> errors;
        json shop;
    };
    const Case cases[] = {
        {"an empty source opened by the player",
         std::make_pair(std::string(), ActionInitiator::User),
         {"Action source not specified."},
         {{"eventParam1", 1}, {"eventParam2", "undefined"}, {"eventParam3", ""}}},
        {"a source without an initiator",
         std::make_pair(std::string("store"), ActionInitiator::Undefined),
         {"Action initiator not specified."},
         {{"eventParam1", 0}, {"eventParam2", "store"}, {"eventParam3", ""}}},
        {"neither",
         std::make_pair(std::string(), ActionInitiator::Undefined),
         {"Action source not specified.", "Action initiator not specified.",
          "PurchaseTracking data not defined."},
         {{"eventParam1", 0}, {"eventParam2", ""}, {"eventParam3", ""}}},
        {"no flow open",
         std::nullopt,
         {"PurchaseTracking data not defined."},
         {{"eventParam1", 0}, {"eventParam2", ""}, {"eventParam3", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsHelper::ResetForTests();
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        LogCapture capture;
        if (c.record) AnalyticsHelper::SetPurchaseTrackingData(c.record->first, c.record->second);
        AnalyticsHelper::TrackOpenStore();
        EXPECT_EQ(capture.Messages(LogType::Error), c.errors);
        EXPECT_EQ(Events("shop"), (std::vector<json>{c.shop}));
    }
    const PurchaseTrackingData undefinedSource(std::string(), ActionInitiator::User);
    EXPECT_TRUE(undefinedSource.IsValid());
    EXPECT_FALSE(PurchaseTrackingData().IsValid());
    EXPECT_FALSE(PurchaseTrackingData(std::string(), ActionInitiator::Undefined).IsValid());

    LogCapture capture;
    AnalyticsHelper::TrackPurchaseProductOffered("gems_1");
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{
                  "PurchaseTracking data not defined for offering in-app product 'gems_1'."}));
    EXPECT_EQ(TagEvents(Calls()).back(), Tag("iap_offer", "gems_1", 0, 0, "", ""))
        << "no purchase service: the short id";
}

TEST_F(AnalyticsHelperTest, TheStoreIdIsTheRegisteredProductsWhenItHasOne) {
    EXPECT_EQ(AnalyticsHelper::GetStroeProductId("gems_1"), "gems_1") << "no purchase service";
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    for (const auto& [id, storeId] : std::vector<std::pair<std::string, std::string>>{
             {"gems_1", "com.wrenfall.gems_1"}, {"no_store_id", "no_store_id"}, {"unknown", "unknown"}})
        EXPECT_EQ(AnalyticsHelper::GetStroeProductId(id), storeId);
}

TEST_F(AnalyticsHelperTest, AnOutfitBoughtInABundleReportsTheBundlesProduct) {
    const FakeOutfit outfit;
    AnalyticsHelper::TrackCharacterOutfitPurchased(outfit, "hats", settings::WardrobeCharacterType::Princess,
                                                   "bundle_iap");
    AnalyticsHelper::TrackCharacterOutfitPurchased(outfit, "hats", settings::WardrobeCharacterType::Hero, "");
    const auto events = Events("skin_purchase");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(json::parse(events[0]["eventParam"].get<std::string>()),
              (json{{"character", "Princess"}, {"type", "hats"}, {"id", "hat_red"}}));
    EXPECT_EQ(
        json::parse(events[0]["eventParam2"].get<std::string>()),
        (json{{"iap", "bundle_iap"}, {"rewarded_video", false}, {"resource", 7}, {"resource_count", 30}}));
    EXPECT_EQ(json::parse(events[1]["eventParam2"].get<std::string>())["iap"], "hat_red_iap");

    AnalyticsHelper::TrackCharacterOutfitChanged("hat_blue", "hat_red", "hats",
                                                 settings::WardrobeCharacterType::Hero, false);
    const json changed = Events("skin_was_changed").at(0);
    EXPECT_EQ(changed["eventParam1"], 0);
    EXPECT_EQ(json::parse(changed["eventParam2"].get<std::string>())["id"], "hat_blue");
    EXPECT_EQ(json::parse(changed["eventParam3"].get<std::string>()),
              (json{{"character", "Hero"}, {"type", "hats"}, {"id", "hat_red"}}));
    AnalyticsHelper::TrackCharacterOutfitPurchaseScreenOpening(outfit, "hats",
                                                               settings::WardrobeCharacterType::Hero, 4);
    EXPECT_EQ(Events("skin_screen_open").at(0)["eventParam1"], 4);
}

TEST_F(AnalyticsHelperTest, BackpackEventsReadTheDesignerRecordAndTheSavedPreviewCount) {
    LogCapture capture;
    AnalyticsHelper::BackpackPurchase("bag_ghost");
    EXPECT_TRUE(Calls().empty()) << "no such backpack";
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);

    AnalyticsHelper::BackpackPreview("bag_big");
    AnalyticsHelper::BackpackPreview("bag_big");
    AnalyticsHelper::BackpackPurchase("bag_big");
    AnalyticsHelper::BackpackChange("bag_small", "bag_big", true);
    EXPECT_EQ(Events("backpack_screen_open"),
              (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "bag_big"}},
                                 {{"eventParam1", 2}, {"eventParam2", "bag_big"}}}));
    const json purchase = Events("backpack_purchase").at(0);
    EXPECT_EQ(purchase["eventParam1"], 15);
    EXPECT_EQ(purchase["eventParam2"], "bag_big");
    EXPECT_EQ(json::parse(purchase["eventParam3"].get<std::string>()),
              (json{{"iap", "bag_pack"}, {"rewarded_video", true}, {"resource", 7}, {"resource_count", 40}}));
    EXPECT_EQ(
        Events("backpack_was_changed"),
        (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", "bag_small"}, {"eventParam3", "bag_big"}}}));
}

TEST_F(AnalyticsHelperTest, RemoteOffersReportTheirPayloadAndTheKitsOfferPurchase) {
    const FakeOffer offer("o_1", "offer12", "{\"campaign\":7}");
    const FakeOffer unknown("o_2", "offer_gone", "p2");
    AnalyticsHelper::TrackRemoteOfferImpression(offer);
    AnalyticsHelper::TrackRemoteOfferClicked(offer);
    AnalyticsHelper::TrackRemoteOfferPurchaseFailed(offer, "cancelled");
    LogCapture capture;
    AnalyticsHelper::TrackRemoteOfferPurchased(offer);  // no purchase service: unknown
    AnalyticsHelper::SetIapService(std::make_shared<FakeIapService>());
    AnalyticsHelper::TrackRemoteOfferPurchased(unknown);
    AnalyticsHelper::TrackRemoteOfferPurchased(offer);

    EXPECT_EQ(Events("gs_offer_imp"), (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}}}));
    EXPECT_EQ(Events("gs_offer_click"), (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}}}));
    EXPECT_EQ(Events("gs_offer_fail"),
              (std::vector<json>{{{"eventParam", "{\"campaign\":7}"}, {"eventParam2", "cancelled"}}}));
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "Failed to track purchase offer with id 'o_1'. Unable to find product 'offer12'",
                  "Failed to track purchase offer with id 'o_2'. Unable to find product 'offer_gone'"}));
    EXPECT_EQ(
        capture.Messages(LogType::Log),
        (std::vector<std::string>{
            "Track offer purchase. Offer Id = 'o_1', Product Id = 'offer12', Payload = '{\"campaign\":7}'"}));
    std::vector<json> purchases;
    for (const json& call : Calls())
        if (call["call"] == "trackPurchaseOffer") purchases.push_back(call["params"]);
    EXPECT_EQ(
        purchases,
        (std::vector<json>{{{"product", {{"id", "offer12"}, {"storeSpecificId", "com.wrenfall.offer12"}}},
                            {"offer", "{\"campaign\":7}"}}}));
}

TEST_F(AnalyticsHelperTest, LetterEventsNeedATrackingPayloadAndAClaimNeedsRewards) {
    FakeLetter tracked;
    tracked.id = "l_1";
    tracked.payload = "mail_payload";
    FakeLetter silent;
    silent.id = "l_2";
    FakeLetter emptyGameLetter = tracked;
    emptyGameLetter.gameLetter = true;
    FakeLetter rewardedGameLetter = emptyGameLetter;
    rewardedGameLetter.rewards = true;

    LogCapture capture;
    for (const FakeLetter* letter : {&tracked, &silent}) {
        AnalyticsHelper::TrackLetterReceived(*letter);
        AnalyticsHelper::TrackLetterRead(*letter);
        AnalyticsHelper::TrackLetterClaimed(*letter);
    }
    AnalyticsHelper::TrackLetterClaimed(emptyGameLetter);
    AnalyticsHelper::TrackLetterClaimed(rewardedGameLetter);
    AnalyticsHelper::TrackMailScreenOrMessageOpened(true, 3);

    const std::vector<json> payload{{{"eventParam", "mail_payload"}}};
    EXPECT_EQ(Events("mail_received"), payload);
    EXPECT_EQ(Events("mail_read"), payload);
    EXPECT_EQ(Events("mail_claimed"), (std::vector<json>{payload[0], payload[0]}))
        << "the letter and the rewarded game letter";
    EXPECT_EQ(capture.Messages(LogType::Warning),
              std::vector<std::string>(3, "Letter 'l_2' has no tracking payload."));
    EXPECT_EQ(Events("mail_screen_open"), (std::vector<json>{{{"eventParam1", 1}, {"eventParam2", 3}}}));
    EXPECT_TRUE(AnalyticsHelper::CheckLetterHasTrackingPayload(tracked));
    EXPECT_FALSE(AnalyticsHelper::CheckLetterHasTrackingPayload(silent));
}

// A rewarded-video button module as the helper reads it: its placement and its object's name.
struct FakeButtonModule {
    struct Object {
        std::string name;
        const std::string& Name() const { return name; }
    };
    std::string placement;
    Object object;
    const std::string& AdsPlacement() const { return placement; }
    const Object& GetGameObject() const { return object; }
};

TEST_F(AnalyticsHelperTest, RewardedVideoOffersNeedAPlacement) {
    LogCapture capture;
    AnalyticsHelper::TrackRewardedVideoOffer("");
    AnalyticsHelper::TrackRewardedVideoOffer(FakeButtonModule{"", {"GiftButton"}});
    AnalyticsHelper::TrackRewardedVideoOffer("result_screen_x2");
    AnalyticsHelper::TrackRewardedVideoOffer(FakeButtonModule{"fail_skip", {"SkipButton"}});
    EXPECT_EQ(capture.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "AdsPlacement is null or empty.",
                  "AdsPlacement is not specified in RewardedVideoButtonModule on object 'GiftButton'"}));
    std::vector<json> offers;
    for (const json& call : Calls())
        if (call["call"] == "trackRewardedOffer") offers.push_back(call["params"]);
    EXPECT_EQ(offers, (std::vector<json>{{{"place", "result_screen_x2"}, {"extra", ""}},
                                         {{"place", "fail_skip"}, {"extra", ""}}}));
}

TEST_F(AnalyticsHelperTest, OfferPassAndGameEventPayloads) {
    using A = AnalyticsHelper;
    const DateTime time(2026, 12, 27, 10, 30, 0, 0, DateTimeKind::Utc);
    const std::string iso = time.ToIsoString();
    _save->SetCurrentLocation("DistantIsland_46_Fishing");
    struct Case {
        std::string event;
        void (*send)(DateTime);
        json params;  // the event's parameters, a JSON text among them parsed
        const char* jsonParameter;
    };
    const Case cases[] = {
        {"iap_offer_old",
         [](DateTime) {
             A::TrackIAPOfferEvent(IAPOfferEventType::IapOfferPressed, "bundle_3",
                                   IAPOfferEventSource::OfferTraider);
         },
         {{"eventParam", "iap_offer_pressed"},
          {"eventParam2",
           {{"offerId", "bundle_3"}, {"location", "DistantIsland_46_Fishing"}, {"source", "offer_traider"}}}},
         "eventParam2"},
        {"freepaid_offer_screen_open",
         [](DateTime t) { A::TrackOpenFreePaidOfferEvent(t, true, "fp_1", 2, "0"); },
         {{"eventParam", {{"auto_open", 1}, {"offer_id", "fp_1"}, {"product_id", "0"}, {"card_id", 2}}}},
         "eventParam"},
        {"freepaid_offer_card_clicked",
         [](DateTime t) { A::TrackFreePaidOfferClickedEvent(t, "fp_1", 3, "fp_card_3"); },
         {{"eventParam", {{"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}}}},
         "eventParam"},
        {"freepaid_offer_purchase",
         [](DateTime t) { A::TrackFreePaidOfferPurchase(t, false, "fp_1", 3, "fp_card_3"); },
         {{"eventParam",
           {{"auto_open", 0}, {"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}}}},
         "eventParam"},
        {"freepaid_offer_purchase_fail",
         [](DateTime t) { A::TackFreePaidPurchaseFailed(t, "fp_1", 3, "fp_card_3", "timeout"); },
         {{"eventParam",
           {{"offer_id", "fp_1"}, {"card_id", 3}, {"product_id", "fp_card_3"}, {"reason", "timeout"}}}},
         "eventParam"},
        {"season_premium_paid",
         [](DateTime) { A::BPSeasonPremiumPaid("bp_s2", "bp_premium", 2); },
         {{"eventParam1", 2}, {"eventParam2", "bp_s2"}, {"eventParam3", "bp_premium"}},
         nullptr},
        {"fp_season_get_rewards",
         [](DateTime) { A::SeasonGetRewards("fp_s1", 6, 0, "fp_season_get_rewards"); },
         {{"eventParam1", 6}, {"eventParam2", 0}, {"eventParam", "fp_s1"}},
         nullptr},
        {"season_unlock_day",
         [](DateTime) { A::BPSeasonUnlockDay("bp_s2", 4); },
         {{"eventParam1", 4}, {"eventParam2", "bp_s2"}},
         nullptr},
        {"fp_season_premium_paid",
         [](DateTime) { A::FPSeasonPremiumPaid("fp_s1", "fp_premium", 1, 0); },
         {{"eventParam1", 1}, {"eventParam2", 0}, {"eventParam3", "fp_s1"}, {"eventParam4", "fp_premium"}},
         nullptr},
        {"fp_season_mission_available",
         [](DateTime) { A::FPMissionRefresh("fp_s1", "[\"m_a\"]"); },
         {{"eventParam", "fp_s1"}, {"eventParam2", "[\"m_a\"]"}},
         nullptr},
        {"fp_season_mission_done",
         [](DateTime) { A::FPMissionCompleted("fp_s1", "m_a", 3, true); },
         {{"eventParam1", 3}, {"eventParam2", 1}, {"eventParam3", "fp_s1"}, {"eventParam4", "m_a"}},
         nullptr},
        {"fp_season_mission_claim_reward",
         [](DateTime) { A::FPMissionRewardClaimed("fp_s1", "m_a", 3, false, true); },
         {{"eventParam1", 3},
          {"eventParam2", 0},
          {"eventParam3", "fp_s1"},
          {"eventParam4", {{"mission_id", "m_a"}, {"is_manually_claimed", 1}}}},
         "eventParam4"},
        {"fp_season_rank_new",
         [](DateTime) { A::FPSeasonNewRank("fp_s1", 5); },
         {{"eventParam1", 5}, {"eventParam2", "fp_s1"}},
         nullptr},
        {"season_open", [](DateTime) { A::BPSeasonOpen("bp_s2"); }, {{"eventParam", "bp_s2"}}, nullptr},
        {"fp_season_mission_open",
         [](DateTime) { A::FPMissionOpen("fp_s1"); },
         {{"eventParam", "fp_s1"}},
         nullptr},
        {"event_start",
         [](DateTime t) { A::TrackGameEventStart(t, "halloween", 600, 12); },
         {{"eventParam", {{"launch", "halloween"}, {"time_to_end", 600}, {"event_currency_amount", 12}}}},
         "eventParam"},
        {"event_shop_open",
         [](DateTime t) { A::TrackGameEventShopOpen(t, "halloween", 600, 12, true); },
         {{"eventParam",
           {{"launch", "halloween"}, {"time_to_end", 600}, {"event_currency_amount", 12}, {"auto_open", 1}}}},
         "eventParam"},
        {"event_shop_buy",
         [](DateTime t) { A::TrackGameEventShopBuy(t, "halloween", 600, 12, false, 3, "pumpkin", 40, true); },
         {{"eventParam",
           {{"launch", "halloween"},
            {"time_to_end", 600},
            {"event_currency_amount", 12},
            {"auto_open", 0},
            {"limit", 3},
            {"id", "pumpkin"},
            {"price", 40},
            {"success", 1}}}},
         "eventParam"},
        {"event_bundle_shop_buy",
         [](DateTime t) {
             A::TrackGameEventBundleShopBuy(t, "halloween", 600, 12, true, "b_1", "Ticket", 90, false);
         },
         {{"eventParam",
           {{"launch", "halloween"},
            {"time_to_end", 600},
            {"event_currency_amount", 12},
            {"auto_open", 1},
            {"id", "b_1"},
            {"price_type", "Ticket"},
            {"ticket_price", 90},
            {"success", 0}}}},
         "eventParam"},
        {"event_end",
         [](DateTime t) { A::TrackGameEventEnd(t, "halloween", 2, 50, 48, 7); },
         {{"eventParam",
           {{"launch", "halloween"},
            {"event_currency_amount", 2},
            {"event_currency_get", 50},
            {"event_currency_spend", 48},
            {"convert_amount", 7}}}},
         "eventParam"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(CorvKit::AnalyticsFilePath());
        c.send(time);
        const auto events = Events(c.event);
        ASSERT_EQ(events.size(), 1u) << c.event;
        json params = events[0];
        json expected = c.params;
        if (c.jsonParameter) {
            params[c.jsonParameter] = json::parse(params[c.jsonParameter].get<std::string>());
            // Timed payloads carry the caller's time.
            if (params[c.jsonParameter].contains("time")) {
                EXPECT_EQ(params[c.jsonParameter]["time"], iso) << c.event;
                expected[c.jsonParameter]["time"] = iso;
            }
        }
        EXPECT_EQ(params, expected) << c.event;
    }
}

}  // namespace
}  // namespace wf::services
