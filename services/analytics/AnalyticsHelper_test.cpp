/*
 * Calls the static methods of AnalyticsHelper and compares what the kit recorded with the expected
 * calls, names and parameters. The records collect in the file at CorvKit::AnalyticsFilePath(),
 * which Calls, Events and Payload let a test look at as raw calls, as the parameters of one event,
 * or as its parsed JSON. The helper keeps the open level and its chunk count between calls, and
 * the once-only flags live in the preferences. A test that runs several cases in a loop therefore
 * has to clear whatever the previous case left behind.
 */
#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/serialization/Enum.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourceStorageContainer.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using settings::ResourceType;
using settings::UpgradeType;
using testing::AnalyticsHelperTest;
using testing::FunnelCalls;
using testing::ShowMission;

// ---- level funnel ----

TEST_F(AnalyticsHelperTest, TheLevelFunnelClosesAnOpenLevelBeforeTheNextStarts) {
    using A = AnalyticsHelper;
    // Each case runs a sequence of helper calls and lists the funnel calls it must produce, in
    // order, in the short text form of FunnelCalls. The lambdas capture nothing, which is what
    // lets them convert to the plain function pointer in run.
    const struct {
        const char* what;
        void (*run)();
        std::vector<std::string> expected;
    } cases[] = {
        {"a mission shown and completed",
         [] {
             // ShowMission accounts for the start and for chunk 1, which bears the mission's name.
             // The completion then closes the chunk before the level.
             ShowMission(4, "m4");
             A::TrackLevelCompleted(4, "m4");
         },
         {"start m4 4", "chunk m4 1", "chunk complete", "complete 'm4' 4 4"}},
        {"the same mission shown again fails it and starts over at chunk 1",
         [] {
             // The second showing finds level 1 still open under the same number. That counts as a
             // failure, so chunk and level are failed before the new start, and the chunk count
             // begins again at 1.
             ShowMission(1, "m1");
             ShowMission(1, "m1");
         },
         {"start m1 1", "chunk m1 1", "chunk fail", "fail 1 0", "start m1 1", "chunk m1 1"}},
        {"a lower level completes the open one with an empty tag and score 0",
         [] {
             // Going from 3 down to 2 is taken as having finished level 3, so its chunk is
             // completed and not failed.
             ShowMission(3, "m3");
             ShowMission(2, "m2");
         },
         {"start m3 3", "chunk m3 1", "chunk complete", "complete '' 3 0", "start m2 2", "chunk m2 1"}},
        {"a higher level fails the open one; no chunk, no chunk failure",
         [] {
             // TrackLevelStarted is called directly, without ShowMission, so no chunk is open when
             // level 3 arrives and only the level's own failure is sent.
             A::TrackLevelStarted(2, "m2");
             A::TrackLevelStarted(3, "m3");
         },
         {"start m2 2", "fail 2 0", "start m3 3"}},
        {"a completion without an open level, and a second one, send nothing",
         [] {
             // The first completion comes before any start and the last one after the level was
             // closed, so just the middle one is reported.
             A::TrackLevelCompleted(1, "m1");
             ShowMission(1, "m1");
             A::TrackLevelCompleted(1, "m1");
             A::TrackLevelCompleted(1, "m1");
         },
         {"start m1 1", "chunk m1 1", "chunk complete", "complete 'm1' 1 1"}},
        {"chunk numbers start at least at 1 and then count on",
         [] {
             // The number passed in counts only for the first chunk of a level. In level 1 the 0
             // is raised to 1 and the 7 is ignored in favour of 2; in level 2 the 3 is taken as it
             // is and the 1 becomes 4.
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
             // Level 6 is higher than 5 and would normally fail it first. After the reset there is
             // nothing to fail, and the late completion of level 5 is dropped as well.
             ShowMission(5, "m5");
             A::ResetLevelTracking();
             A::TrackLevelCompleted(5, "m5");
             A::TrackLevelStarted(6, "m6");
         },
         {"start m5 5", "chunk m5 1", "start m6 6"}},
    };
    for (const auto& c : cases) {
        // Both steps are needed between cases. A level left open, such as m1 after the second
        // case, would otherwise be closed by the next start and add calls to it, and an old file
        // would still hold the earlier calls.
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
    // The rejected call must not use up a number: m1 was chunk 2, so the next one is 3 and not 4.
    AnalyticsHelper::TrackLevelStageStarted("next", 1);
    EXPECT_EQ(FunnelCalls(Calls()), (std::vector<std::string>{"start m1 1", "chunk m1 2", "chunk next 3"}));
}

// ---- currency and resource movements ----

TEST_F(AnalyticsHelperTest, CurrencyChangesReportTheAmountAndTheTotalBeforeTheChange) {
    // The total passed in is the one after the change and the diff is signed. The report holds the
    // size of the diff and the total minus the diff, so 10 with -3 gives 3 and 13. Money and Gold
    // have kit calls of their own, while the other currencies become an event named after the
    // currency and the direction.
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
        // An assertion that ends the test, because the lines below read calls[0].
        ASSERT_EQ(calls.size(), 1u) << c.call;
        const json& p = calls[0]["params"];
        // The two routes have different shapes. A tracked event uses numbered parameters and adds
        // the track id, while the kit's own currency calls use named ones without it. Whole
        // objects are compared, so an extra parameter fails too.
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

// Money and Gold take the kit's own calls, Ticket and Scroll the tracked event. Each condition is
// tried once on both routes.
TEST_F(AnalyticsHelperTest, ACurrencyChangeWithoutADiffOrAPlacementSendsNothing) {
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Money), 20, 0, "shop");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Ticket), 20, 0, "shop");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Gold), 20, 5, "");
    AnalyticsHelper::OnCurrencyChanged(static_cast<int>(storage::Currency::Scroll), 20, -5, "");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AnalyticsHelperTest, ResourceMovementsAreSentEvenWithoutADiffOrAPlacement) {
    AnalyticsHelper::TrackResource(ResourceType::Wood, 12, 5, "collect_drop");
    // Only a diff above zero counts as income, so 0 is reported as an outcome of 0, and the total
    // before it stays 8.
    AnalyticsHelper::TrackResource(ResourceType::Stone, 8, 0, "");
    const auto events = Events("resource_movement");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["eventParam1"], 0);
    EXPECT_EQ(events[0]["eventParam2"], 0);
    EXPECT_EQ(events[0]["eventParam4"], "track_7");
    // The movement is sent as JSON text inside one parameter. Parsing it first keeps the
    // comparison independent of the order of the keys.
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
    // The handler notes how many movements are on record when it is called. The single entry 2
    // shows that the event was raised once, for the restore placement alone, and that the second
    // movement had already been written.
    AnalyticsHelper::LostItemsRestored.Subscribe(
        [&] { movementsSeen.push_back(Events("resource_movement").size()); });
    AnalyticsHelper::TrackResource(ResourceType::Wood, 30, 10, "collect_drop");
    EXPECT_TRUE(movementsSeen.empty());
    AnalyticsHelper::TrackResource(ResourceType::Wood, 40, 10, AnalyticsHelper::RestoreItemsPlacement);
    EXPECT_EQ(movementsSeen, (std::vector<std::size_t>{2}));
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
        // The second call has to stay silent because the first one stored 1 under the key in the
        // preferences.
        c.track();
        c.track();
        EXPECT_EQ(Events(c.event).size(), 1u) << c.event;
        EXPECT_EQ(Preferences::GetInt(c.key), 1) << c.key;
    }
    // One event for each of the eight rows, which also rules out extra ones under other names.
    EXPECT_EQ(Calls().size(), 8u);

    // The flags are the preferences', not the process's: a later launch sends nothing either.
    ASSERT_TRUE(Preferences::Save());
    // The flags must be written out before this reset, since the next call can stay silent only if
    // it finds its flag again. The analytics file is not cleared, so the count below is still the
    // 1 from the loop.
    Preferences::Reset();
    A::TrackIntroBoatUse();
    EXPECT_EQ(Events("intro_4_island_pier_boat_use").size(), 1u);
}

// ---- payloads ----

TEST_F(AnalyticsHelperTest, StructuredPayloadsAreJsonObjects) {
    // The last three arguments become the numbered parameters, and the rest goes as JSON into the
    // one without a number. The bool is sent as the number 1.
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

    // The true flag gives the type "quest", and the track id is the one passed in, not the track_7
    // seen in other events.
    AnalyticsHelper::TrackMissionStartState(3, "track_3", true);
    const auto start = Events("mission_start_state");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["eventParam1"], 3);
    EXPECT_EQ(start[0]["eventParam3"], "track_3");
    EXPECT_EQ(json::parse(start[0]["eventParam4"].get<std::string>())["type"], "quest");
}

// An enum known to this test alone: the upgrade calls accept it, and the names registered below
// are what turns Speed into text. The fixed underlying type makes the cast of 7 further down well
// defined, although no member has that value.
enum class TestMineUpgrade : std::int32_t { None = -1, Production = 0, Speed = 1 };
WF_ENUM_NAMES(TestMineUpgrade, None, Production, Speed)

TEST_F(AnalyticsHelperTest, ASpecialMineUpgradeIsStampedWithTheUtcTimeInTheInvariantForm) {
    // Day and month differ, so the expected 03/05 proves that the month comes first. The override
    // holds its own copy of the ticks and returns the same instant at every call.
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

// None is a real member and goes out by name. 9999 and 7 match no member and are sent as their
// digits, still as text.
TEST_F(AnalyticsHelperTest, ATypeWithoutAMemberIsSentAsItsNumber) {
    AnalyticsHelper::TrackFarmAnimalUpgrade("farm_1", 3, UpgradeType::None);
    AnalyticsHelper::TrackFarmAnimalUpgrade("farm_1", 4, static_cast<UpgradeType>(9999));
    AnalyticsHelper::TrackTradePortShipUpgrade("ship_1", 2, static_cast<TestMineUpgrade>(7));
    const auto farm = Events("farm_factory_upgrade");
    ASSERT_EQ(farm.size(), 2u);
    EXPECT_EQ(farm[0], (json{{"eventParam1", 3}, {"eventParam2", "farm_1"}, {"eventParam3", "None"}}));
    EXPECT_EQ(farm[1]["eventParam3"], "9999");
    // The order differs from the farm event: here the upgrade type comes second and the ship
    // third, while the farm sends its id second and the type third.
    EXPECT_EQ(Events("trade_port_ship_upgrade"),
              (std::vector<json>{{{"eventParam1", 2}, {"eventParam2", "7"}, {"eventParam3", "ship_1"}}}));
}

// The total is printed as passed in, not as it was before the change. A gain gets an explicit
// plus, so 5 becomes (+5), while -3 brings its own sign.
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

}  // namespace
}  // namespace wf::services
