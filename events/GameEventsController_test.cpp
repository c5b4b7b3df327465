/*
 * Drives a real GameEventsController through the life of timed events (scheduling, start, end,
 * daily reset, content loading, drops) and checks a screen's colour scheme pass. Fakes stand in
 * for the clock, the host, the missions and the content loader, so time moves and answers arrive
 * just when a test says so. The usual path is settings from JSON, save state, construction, then a
 * change to a fake followed by a trigger. Construction already evaluates the events, so what a
 * test prepares before it and what it connects after it decide which effects it can observe.
 */
#include "events/GameEventsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::events {
namespace {

using settings::GameEventResourceSource;
using settings::ResourceType;

// The log's messages while it lives.
class LogCapture {
public:
    // The sink captures `this` and appends to `_lines`, so `_lines` has to be declared before
    // `_id`: members are initialised in declaration order, and a message logged as soon as the
    // sink is registered then finds a constructed vector.
    LogCapture()
        : _id(Debug::AddSink([this](const LogRecord& record) { _lines.push_back(record.message); })) {}
    // The sink holds a raw pointer to this object, so it has to go before the members do; a later
    // log message would otherwise write into a destroyed vector.
    ~LogCapture() { Debug::RemoveSink(_id); }
    int Count(const std::string& line) const {
        int count = 0;
        // Compares whole messages, and each match adds the bool as 1. A message that merely
        // contains `line` does not count, so Contains is an exact match too, not a substring
        // search.
        for (const std::string& l : _lines) count += l == line;
        return count;
    }
    bool Contains(const std::string& line) const { return Count(line) > 0; }

private:
    std::vector<std::string> _lines;
    int _id;
};

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc);
}

// Two independent clocks. Tests move `now` to cross calendar boundaries and `realtime` to let
// cooldowns and countdowns pass; moving one leaves the other where it was. The default, 21
// December at 10:00, lies inside the window of EventJson's event, and an empty `now` plays the
// case where no trusted time is known.
struct FakeClock final : IGameEventsClock {
    std::optional<DateTime> now = Utc(2026, 12, 21, 10);
    double realtime = 100;
    bool reachable = true;
    std::optional<DateTime> TrustedNow() override { return now; }
    double RealtimeSinceStartup() override { return realtime; }
    bool IsNetworkReachable() override { return reachable; }
};

// Records what the controller asks for and runs none of the delayed calls by itself. A test
// executes a session action, a delayed call or a wait by hand, which is how it can also run one
// late, after disposal.
struct FakeHost final : IGameEventsHost {
    bool running = true;
    bool development = false;
    std::vector<std::unique_ptr<session::GameSessionAction>> actions;
    std::vector<double> delays;
    std::vector<std::function<void()>> delayed;  // the delayed calls, in the order asked
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> waits;
    Event<> levelLoaded;

    bool IsSessionRunning() override { return running; }
    void AddSessionAction(std::unique_ptr<session::GameSessionAction> action) override {
        actions.push_back(std::move(action));
    }
    void RunAfter(double seconds, std::function<void()> then) override {
        delays.push_back(seconds);
        delayed.push_back(std::move(then));
    }
    // A condition that already holds runs `then` at once, inside the caller, so with a running
    // session and a reachable network an evaluation finishes before the controller's call returns.
    // Otherwise the pair stays until Pump. The wait kind makes no difference here.
    void RunWhen(WaitKind, std::function<bool()> condition, std::function<void()> then) override {
        if (condition())
            then();
        else
            waits.emplace_back(std::move(condition), std::move(then));
    }
    // Runs the waits whose condition holds now.
    void Pump() {
        // The list is moved out before the loop because a `then` may call RunWhen and append to
        // `waits`; iterating over `waits` itself would be invalidated by that. Waits added during
        // the pass stay for the next Pump, as do those whose condition is still false.
        auto pending = std::move(waits);
        waits.clear();
        for (auto& [condition, then] : pending)
            if (condition())
                then();
            else
                waits.emplace_back(std::move(condition), std::move(then));
    }
    Event<>& LevelLoaded() override { return levelLoaded; }
    bool IsDevelopmentBuild() override { return development; }
    bool IsScreenOpen() override { return false; }
};

struct FakeMissions final : IGameEventsMissionsManager {
    Event<const std::string&> completed;
    Event<const std::string&>& MissionCompleted() override { return completed; }
};

// Keeps each request and its callback and answers nothing on its own, so a download stays in
// progress until the test calls the stored callback. View and props loads share `assets` for their
// names but have separate callback lists, so an index into `assets` need not match one into
// `viewDone` or `propsDone`.
struct FakeContent final : IGameEventContentLoader {
    std::vector<std::string> scenes;  // "key/tag"
    std::vector<std::string> assets;  // "reference/tag"
    std::vector<std::function<void(std::optional<std::string>)>> sceneDone;
    std::vector<std::function<void(Result<GameEventViewContent>)>> viewDone;
    std::vector<std::function<void(Result<GameEventPropsContent>)>> propsDone;

    void DownloadScene(const std::string& key, const std::string& tag,
                       std::function<void(std::optional<std::string>)> done) override {
        scenes.push_back(key + "/" + tag);
        sceneDone.push_back(std::move(done));
    }
    void LoadViewContent(const std::string& reference, const std::string& tag,
                         std::function<void(Result<GameEventViewContent>)> done) override {
        assets.push_back(reference + "/" + tag);
        viewDone.push_back(std::move(done));
    }
    void LoadPropsContent(const std::string& reference, const std::string& tag,
                          std::function<void(Result<GameEventPropsContent>)> done) override {
        assets.push_back(reference + "/" + tag);
        propsDone.push_back(std::move(done));
    }
};

// One event from 20 December for 20 days (so to the year's end), content window 3 days before, daily
// reset at 04:00, unlocked by "m_1"; `extra` adds or replaces members.
std::string EventJson(const std::string& id = "winter", const std::string& extra = "") {
    return R"({"_id": ")" + id + R"(", "_lockMissionId": "m_1",
        "_eventDateTime": {"_day": 20, "_month": 12}, "_startEventOffsetDateTime": {},
        "_endEventOffsetDateTime": {"_day": 20}, "_startDownloadEventContentOffsetDateTime": {"_day": -3},
        "_dropCapRefreshTime": {"_hour": 4}, "_isContentNotRequired": true,
        "_eventConvertSettings": {"_resultType": "Money", "_convertSettings": [{"resourceType": "HalloweenHat"}]},
        "_passSettings": {"_passStartLevelPoints": 7, "_passLevelPoints": [10]},
        "_eventResources": [{"_resourceType": "HalloweenHat", "_conditions": [
            {"_resourceSource": "ResourceEmitter", "_possibility": 1, "_count": {"x": 2, "y": 2}}]}])" +
           extra + "}";
}

// The shared bench: call Use for the settings, adjust the save and the fakes, then Make. The save
// and the fakes live as long as one test, so a test that loops over cases has to reset by itself
// whatever an earlier pass left behind.
class GameEventsControllerTest : public services::testing::AnalyticsHelperTest {
protected:
    // Joins the event objects with commas, with none before the first. The order of `events` is
    // kept and matters to several tests, since they depend on one event being evaluated before
    // another. Call it before Make, because the constructor already evaluates these settings.
    void Use(const std::vector<std::string>& events) {
        std::string json = R"({"_isEventsEnabled": true, "_events": [)";
        for (std::size_t i = 0; i < events.size(); ++i) json += (i ? "," : "") + events[i];
        ser::FromJsonText(json + "]}", _settings);
    }
    GameEventsController& Make() {
        // The new controller is fully constructed before the assignment destroys the previous one,
        // so on a second Make both exist for a moment over the same save and fakes. References
        // returned by an earlier Make dangle afterwards.
        _controller = std::make_unique<GameEventsController>(_save, _settings, &_library, _host, _clock,
                                                             _content, &_missions);
        return *_controller;
    }
    // The lock mission completes, as the missions manager reports it.
    void Unlock() {
        // The save is written before the signal is raised, so a handler that looks the mission up
        // already finds it completed. When Unlock comes before Make no controller is listening
        // yet, and the saved state alone has to unlock the event during construction.
        SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("m_1");
        _missions.completed.Invoke("m_1");
    }
    // Null as long as the event has no record, which the tests use as proof that it has not
    // started. A record outlives its event's run: after the end it is still there, only inactive.
    storage::GameEvent* Saved(const std::string& id) {
        return SaveOf<storage::SavePatrolMembers>().GameEventsData().GetGameEvent(id);
    }
    int ActionsOfType(session::GameSessionActionType type) const {
        int count = 0;
        for (const auto& action : _host.actions) count += action->Type() == type;
        return count;
    }

    settings::GameEventsSettings _settings;
    GameEventsViewLibrary _library;
    FakeHost _host;
    FakeClock _clock;
    FakeContent _content;
    FakeMissions _missions;
    // Declared last so that it is destroyed first: the controller is built over the settings,
    // library and fakes above, and they have to outlive it.
    std::unique_ptr<GameEventsController> _controller;
};

// ---- scheduling ----

// Ends on 1 January at 00:00 (12 days after its anchor).
constexpr const char* kEndsAtTheYearsEnd = R"(, "_endEventOffsetDateTime": {"_day": 12})";
// Its content window opens with its window.
constexpr const char* kNoEarlyContent = R"(, "_startDownloadEventContentOffsetDateTime": {})";

// Each case sets the clock next to one boundary. Starting from 20 December at 00:00, 18 December
// 23:00 is 25 h away, beyond a day, so nothing is scheduled; 19 December 01:00 is 23 h away and
// is. With the default content window, opening three days earlier on 17 December, 16 December
// 23:00 leaves 1 h.
TEST_F(GameEventsControllerTest, TheNextEvaluationIsTheNearestBoundaryWithinADay) {
    struct Case {
        const char* name;
        const char* extra;
        DateTime now;
        bool started;
        std::optional<double> interval;
    };
    const Case cases[] = {
        // Started, end 30 h away, the daily refresh (04:00) in 5 h.
        {"refresh before the end", kEndsAtTheYearsEnd, Utc(2026, 12, 30, 18), true, std::nullopt},
        {"the end first", kEndsAtTheYearsEnd, Utc(2026, 12, 31, 22), true, 2 * 3600.0},
        {"a start 25 h away", kNoEarlyContent, Utc(2026, 12, 18, 23), false, std::nullopt},
        {"a start 23 h away", kNoEarlyContent, Utc(2026, 12, 19, 1), false, 23 * 3600.0},
        {"the content window in 1 h", "", Utc(2026, 12, 16, 23), false, 1 * 3600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use({EventJson("winter", c.extra)});
        // The save survives from case to case, so the previous record is wiped; a "winter" left
        // active would turn the not-started cases into running ones.
        SaveOf<storage::SavePatrolMembers>().GameEventsData() = {};
        if (c.started)
            SaveOf<storage::SavePatrolMembers>().GameEventsData().AddGameEvent("winter").SetIsActive(true);
        _clock.now = c.now;
        GameEventsController& controller = Make();
        if (std::string(c.name) == "refresh before the end") {
            // 18:00 on 30 December: the end is 30 h away, the refresh at 04:00 ten hours away.
            ASSERT_TRUE(controller.ScheduledInterval());
            EXPECT_NEAR(*controller.ScheduledInterval(), 10 * 3600.0, 1e-6);
            EXPECT_NEAR(controller.GetEventRemainingTime().TotalSeconds(), 30 * 3600.0, 1e-6);
        } else if (c.interval) {
            ASSERT_TRUE(controller.ScheduledInterval());
            EXPECT_NEAR(*controller.ScheduledInterval(), *c.interval, 1e-6);
        } else {
            EXPECT_FALSE(controller.ScheduledInterval());
        }
        if (std::string(c.name) == "the end first") {
            EXPECT_NEAR(controller.GetEventRemainingTime().TotalSeconds(), 7200, 1e-6);
            // Only the realtime clock moves, 600 s, and 7200 drops to 6600 without a new
            // evaluation. The remaining time is therefore a recorded value counted down on the
            // realtime clock, and the trusted time is not needed again to read it.
            _clock.realtime += 600;
            EXPECT_NEAR(controller.GetEventRemainingTime().TotalSeconds(), 6600, 1e-6);
        }
    }
}

TEST_F(GameEventsControllerTest, AnEarlierEventThatLoweredTheIntervalKeepsTheRemainingTimeUnrecorded) {
    // "soon" starts in an hour (not started); "winter" runs with 2 h left: its end is not the nearer one.
    Use({EventJson("soon", R"(, "_eventDateTime": {"_day": 31, "_month": 12, "_hour": 23})"),
         EventJson("winter", kEndsAtTheYearsEnd)});
    SaveOf<storage::SavePatrolMembers>().GameEventsData().AddGameEvent("winter").SetIsActive(true);
    _clock.now = Utc(2026, 12, 31, 22);
    GameEventsController& controller = Make();
    ASSERT_TRUE(controller.ScheduledInterval());
    EXPECT_NEAR(*controller.ScheduledInterval(), 3600, 1e-6);
    EXPECT_EQ(controller.ActiveEventId(), "winter");
    EXPECT_NEAR(controller.GetEventRemainingTime().TotalSeconds(), 0, 1e-6);
}

// ---- start, completion, daily reset ----

TEST_F(GameEventsControllerTest, AnUnlockedEventInItsWindowStartsWithItsPassAndScreenAction) {
    Use({EventJson()});
    GameEventsController& controller = Make();
    // The variant without conditions ignores the mission lock and looks at the window alone, so it
    // names the event while it is still locked and has no record.
    EXPECT_EQ(controller.ActiveEventIdWithoutConditions(), "winter");
    EXPECT_TRUE(controller.EventReadyToStart().empty()) << "locked: never ready to start";
    EXPECT_EQ(Saved("winter"), nullptr);

    std::vector<std::string> started;
    auto connection = controller.EventStarted.Connect(
        [&](GameEventsController&, const std::string& id) { started.push_back(id); });
    Unlock();
    ASSERT_NE(Saved("winter"), nullptr);
    EXPECT_TRUE(Saved("winter")->IsActive());
    ASSERT_TRUE(Saved("winter")->PassData());
    // Both counters begin at the 7 that EventJson gives as `_passStartLevelPoints`, so the shown
    // points do not have to catch up with the real ones right after the start.
    EXPECT_EQ(Saved("winter")->PassData()->PassPoints(), 7);
    EXPECT_EQ(Saved("winter")->PassData()->UIPassPoints(), 7);
    EXPECT_EQ(controller.ActiveEventId(), "winter");
    EXPECT_TRUE(controller.IsEventActive());
    const auto events = Events("event_start");
    ASSERT_EQ(events.size(), 1u);
    for (const char* key : {"time", "launch", "time_to_end", "event_currency_amount"})
        EXPECT_TRUE(events[0].dump().find(key) != std::string::npos) << key << " in " << events[0].dump();
    ASSERT_EQ(ActionsOfType(session::GameSessionActionType::GameEventStart), 1);
    EXPECT_TRUE(started.empty()) << "raised when the start screen's action runs";
    // The start has two stages. The record, the pass and the analytics event are already there
    // once the lock opens, while EventStarted waits for this action, so listeners must not take
    // the signal as the moment when the save changes.
    _host.actions.front()->Execute();
    EXPECT_TRUE(_host.actions.front()->IsCompleted());
    EXPECT_EQ(started, std::vector<std::string>{"winter"});
}

TEST_F(GameEventsControllerTest, WithoutAnEventStoreTheStartIsRaisedAtOnce) {
    Use({EventJson("winter", R"(, "_isEventStoreNotRequired": true)")});
    Unlock();
    std::vector<std::string> started;
    // Holding the session back parks the start in the host's waits. Without that the constructor
    // would raise EventStarted before the test could connect to it, and the handler would see
    // nothing.
    _host.running = false;
    GameEventsController& controller = Make();
    auto connection = controller.EventStarted.Connect(
        [&](GameEventsController&, const std::string& id) { started.push_back(id); });
    EXPECT_EQ(controller.EventReadyToStart(), "winter") << "no running session: it waits";
    _host.running = true;
    _host.Pump();
    EXPECT_EQ(started, std::vector<std::string>{"winter"});
    EXPECT_EQ(ActionsOfType(session::GameSessionActionType::GameEventStart), 0);
}

// Before the mend every evaluation and content answer after the window re-sent "event_end" and
// EventCompleted while the ended screen waited.
TEST_F(GameEventsControllerTest, ACompletedEventReportsItsEndOnceUntilItIsRemoved) {
    Use({EventJson()});
    SaveOf<storage::SavePatrolMembers>().GameEventsData().AddGameEvent("winter").SetIsActive(true);
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", ResourceType::HalloweenHat, 10, "test",
                                                      true);
    // The default event's 20 days counted from 20 December would reach 9 January, yet on 2 January
    // it has to be over: the window does not carry on into the next year. The record set active
    // above makes this an end to report rather than an event that never ran.
    _clock.now = Utc(2027, 1, 2, 10);
    int completed = 0;
    GameEventsController& controller = Make();
    auto connection =
        controller.EventCompleted.Connect([&](GameEventsController&, const std::string&) { ++completed; });
    EXPECT_TRUE(controller.IsEventCompleted());
    // Two more triggers, one direct and one through the level-loaded signal, on top of the
    // construction. While the ended action is still queued they must add neither a second
    // "event_end" nor a second action.
    controller.UpdateEvents();
    _host.levelLoaded.Invoke();
    const auto ends = Events("event_end");
    ASSERT_EQ(ends.size(), 1u);
    for (const char* key : {"time", "launch", "event_currency_amount", "event_currency_get",
                            "event_currency_spend", "convert_amount"})
        EXPECT_TRUE(ends[0].dump().find(key) != std::string::npos) << key;
    EXPECT_TRUE(ends[0].dump().find("264") != std::string::npos) << ends[0].dump();
    EXPECT_EQ(completed, 0) << "connected after the construction's completion";
    EXPECT_EQ(ActionsOfType(session::GameSessionActionType::GameEventEnded), 1);
    // The ended action removes the event; the next occurrence can end again.
    _host.actions.front()->Execute();
    EXPECT_FALSE(controller.IsEventCompleted());
    EXPECT_FALSE(Saved("winter")->IsActive());
    EXPECT_TRUE(controller.ActiveEventId().empty());
}

TEST_F(GameEventsControllerTest, WithoutARewardTheEventIsRemovedAndTheWaitingOneStartsBeforeCompletion) {
    // "old" runs from 1 December for 5 days and so ends on the 6th, while the clock stands at the
    // 21st, inside the window of "winter". One evaluation thus has an event to finish and another
    // to start. As "old" needs no reward, no ended screen holds up its removal.
    Use({EventJson("old", R"(, "_isEventRewardNotRequired": true, "_eventDateTime": {"_day": 1, "_month": 12},
                   "_endEventOffsetDateTime": {"_day": 5})"),
         EventJson("winter", R"(, "_isEventStoreNotRequired": true)")});
    Unlock();
    SaveOf<storage::SavePatrolMembers>().GameEventsData().AddGameEvent("old").SetIsActive(true);
    std::vector<std::string> order;
    // Keeps both signals back until the handlers are connected; Pump then runs the waiting work,
    // and `order` records the sequence.
    _host.running = false;
    GameEventsController& controller = Make();
    auto started = controller.EventStarted.Connect(
        [&](GameEventsController&, const std::string& id) { order.push_back("started " + id); });
    auto completed = controller.EventCompleted.Connect(
        [&](GameEventsController&, const std::string& id) { order.push_back("completed " + id); });
    _host.running = true;
    _host.Pump();
    // A handler of EventCompleted can rely on the next event being active already. Raising the
    // completion first would let it see a gap with no event running.
    EXPECT_EQ(order, (std::vector<std::string>{"started winter", "completed old"}));
    EXPECT_FALSE(Saved("old")->IsActive());
    EXPECT_EQ(controller.ActiveEventId(), "winter");
}

TEST_F(GameEventsControllerTest, TheDailyResetClearsTheCountsThenTellsTheBadges) {
    Use({EventJson()});
    storage::GameEvent& record = SaveOf<storage::SavePatrolMembers>().GameEventsData().AddGameEvent("winter");
    record.SetIsActive(true);
    // A non-zero count, so that the 0 read after the construction proves a reset and not merely a
    // fresh record.
    record.GetEventResourceData(ResourceType::HalloweenHat).SetCollectedResourceCountPerDay(40);
    std::vector<std::string> order;
    // Built without a missions manager, which the last parameter allows. It is a local rather than
    // the fixture's controller, so it goes out of scope before `order`, which its handlers write
    // to.
    GameEventsController controller(_save, _settings, &_library, _host, _clock, _content);
    // The construction reset it already; the next day's refresh resets it again.
    EXPECT_EQ(Saved("winter")->RefreshDateTime(), Utc(2026, 12, 22, 4));
    EXPECT_EQ(
        Saved("winter")->GetEventResourceData(ResourceType::HalloweenHat).CollectedResourceCountPerDay(), 0);
    auto reset =
        controller.EventPerDayDataReset.Connect([&](GameEventsController&) { order.push_back("reset"); });
    auto badges = controller.EventNotificationsStateChanged.Connect(
        [&](GameEventsController&) { order.push_back("badges"); });
    // One hour past the stored refresh time, 22 December at 04:00, so the next evaluation resets
    // once more. The badges come second because a handler that recomputes them has to find the
    // counts already cleared.
    _clock.now = Utc(2026, 12, 22, 5);
    controller.UpdateEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "badges"}));
}

TEST_F(GameEventsControllerTest, TheEventCurrencyCountsGainsSpendsAndTheDailyCountOutsideTheStore) {
    Use({EventJson()});
    Unlock();
    GameEventsController& controller = Make();
    ASSERT_TRUE(controller.IsEventActive());
    auto& storage = SaveOf<storage::SaveStorageMembers>();
    storage.AddResource("PlayerStorage", ResourceType::HalloweenHat, 12, "collect_drop", true);
    storage.RemoveResource("PlayerStorage", ResourceType::HalloweenHat, 5, GameEventsController::Placement);
    storage.AddResource("PlayerStorage", ResourceType::Wood, 3, "collect_drop", true);
    // Gains and spends are separate running totals, not a balance: adding 12 and removing 5 leaves
    // 12 and 5, and the spend does not lower the daily count of 12 either. The 3 Wood change none
    // of them, as Wood is not the event's currency.
    EXPECT_EQ(Saved("winter")->EventCurrencyGet(), 12);
    EXPECT_EQ(Saved("winter")->EventCurrencySpend(), 5);
    EXPECT_EQ(
        Saved("winter")->GetEventResourceData(ResourceType::HalloweenHat).CollectedResourceCountPerDay(), 12);
}

TEST_F(GameEventsControllerTest, WithoutTrustedTimeNothingChangesAndWithoutNetworkItWaits) {
    Use({EventJson()});
    Unlock();
    // With no trusted time the evaluation gives up entirely: no record, no EventsUpdated and no
    // next interval. Something has to trigger it again later, here the explicit UpdateEvents.
    _clock.now.reset();
    int updated = 0;
    GameEventsController& controller = Make();
    auto connection = controller.EventsUpdated.Connect([&](GameEventsController&) { ++updated; });
    controller.UpdateEvents();
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(Saved("winter"), nullptr);
    EXPECT_FALSE(controller.ScheduledInterval());

    _clock.now = Utc(2026, 12, 21, 10);
    _clock.reachable = false;
    controller.UpdateEvents();
    EXPECT_EQ(updated, 0);
    _clock.reachable = true;
    // An unreachable network, unlike a missing time, leaves a wait with the host, so the
    // evaluation resumes by itself once the condition holds. The count is checked as at least one
    // because how many evaluations follow is not the point.
    _host.Pump();
    EXPECT_GE(updated, 1);
    EXPECT_TRUE(controller.IsEventActive());
}

TEST_F(GameEventsControllerTest, ADelayedEvaluationRunsAtItsBoundaryAndDisposalEndsEveryPendingOne) {
    Use({EventJson("winter", kNoEarlyContent)});
    Unlock();
    _clock.now = Utc(2026, 12, 19, 1);  // the start is 23 h away
    int updated = 0;
    GameEventsController& controller = Make();
    auto connection = controller.EventsUpdated.Connect([&](GameEventsController&) { ++updated; });
    ASSERT_EQ(_host.delayed.size(), 1u);
    EXPECT_NEAR(_host.delays[0], 23 * 3600.0, 1e-3);
    const GameEventsUpdateTask* task = controller.UpdateEventsTask();
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->isCompleted);

    _clock.now = Utc(2026, 12, 20, 0, 1);
    _host.delayed[0]();
    EXPECT_TRUE(task->isCompleted);
    EXPECT_EQ(controller.ActiveEventId(), "winter") << "the boundary's evaluation started the event";
    ASSERT_GT(_host.delayed.size(), 1u) << "the running event schedules its daily refresh";

    controller.Dispose();
    // Taken after Dispose, so the comparison covers exactly the triggers below: a delayed call
    // that still fires, a loaded level, another completed mission and a direct request.
    const int before = updated;
    _clock.now = Utc(2026, 12, 20, 5);
    _host.delayed.back()();
    _host.levelLoaded.Invoke();
    _missions.completed.Invoke("m_2");
    controller.UpdateEvents();
    EXPECT_EQ(updated, before) << "nothing evaluates after disposal";
    // The start at 00:01 on 20 December set the refresh to 04:00 that day. The clock is now at
    // 05:00, so an evaluation that slipped through would have reset the counts and moved this date
    // to the 21st.
    EXPECT_EQ(Saved("winter")->RefreshDateTime(), Utc(2026, 12, 20, 4)) << "no daily reset ran";
}

TEST_F(GameEventsControllerTest, TheWaitForASessionStartsTheWaitingEventUnlessDisposedFirst) {
    for (const bool disposeFirst : {false, true}) {
        SCOPED_TRACE(disposeFirst ? "disposed before the session runs" : "the session runs");
        // The first pass's controller has to go before Unlock: it still listens to the missions
        // and would react to the completion on the freshly cleared save, ahead of the one under
        // test.
        _controller.reset();
        SaveOf<storage::SavePatrolMembers>().GameEventsData() = {};
        Use({EventJson("winter", R"(, "_isEventStoreNotRequired": true)")});
        Unlock();
        _host.running = false;
        GameEventsController& controller = Make();
        EXPECT_TRUE(controller.IsWaitingForSession());
        EXPECT_EQ(controller.EventReadyToStart(), "winter");
        if (disposeFirst) controller.Dispose();
        _host.running = true;
        _host.Pump();
        // Disposal also ends the waiting state. The host may still run what it was handed, so the
        // callback itself has to do nothing after Dispose; the empty id and the absent record show
        // that.
        EXPECT_FALSE(controller.IsWaitingForSession());
        EXPECT_EQ(controller.ActiveEventId(), disposeFirst ? "" : "winter");
        EXPECT_EQ(Saved("winter") != nullptr, !disposeFirst);
    }
}

TEST_F(GameEventsControllerTest, ACurrencyChangeTellsTheBadgesOnlyWhileAProductIsAffordable) {
    Use({EventJson("winter", R"(, "_eventProducts": [{"_id": "hats", "_count": 3,
        "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 5}],
        "_prices": [{"_type": "HalloweenHat", "_amount": 10}]}])")});
    Unlock();
    GameEventsController& controller = Make();
    ASSERT_TRUE(controller.IsEventActive());
    int badges = 0;
    auto connection =
        controller.EventNotificationsStateChanged.Connect([&](GameEventsController&) { ++badges; });
    auto& storage = SaveOf<storage::SaveStorageMembers>();
    storage.AddResource("PlayerStorage", ResourceType::HalloweenHat, 4, "collect_drop", true);
    EXPECT_EQ(badges, 0) << "4 of 10: nothing affordable";
    // 4 + 6 makes exactly the price of 10, so the comparison includes equality, and the badges are
    // told once for this change. The earlier gain of 4 raised nothing.
    storage.AddResource("PlayerStorage", ResourceType::HalloweenHat, 6, "collect_drop", true);
    EXPECT_EQ(badges, 1);
}

TEST_F(GameEventsControllerTest, OnlyADevelopmentBuildEvaluatesTheOverriddenEventAlone) {
    // "spring" runs in April only; the override moves it to now, for an hour.
    Use({EventJson(), EventJson("spring", R"(, "_eventDateTime": {"_day": 1, "_month": 4})")});
    storage::GameEventDebugData debug;
    debug.SetIsDebugEventEnabled(true);
    debug.SetModifiedEventId("spring");
    debug.SetEventDuration(3600);
    debug.ModifyEvent(&_settings);
    SaveOf<storage::SavePatrolMembers>().GameEventsData().SetGameEventDebugData(debug);
    for (bool development : {false, true}) {
        SCOPED_TRACE(development);
        _host.development = development;
        // The override places the event around the device's real time, so the fake clock leaves
        // December and follows it. One second later is well inside the 3600 s duration, away from
        // the window's opening edge.
        _clock.now = DeviceClock::UtcNow() + TimeSpan::FromSeconds(1);
        GameEventsController& controller = Make();
        // Both passes use the same save and settings, and only the build flag differs. The result
        // has to equal that flag: in a development build the overridden event is the one
        // evaluated, and in any other build the stored override has no effect.
        EXPECT_EQ(controller.ActiveEventIdWithoutConditions() == "spring", development);
    }
}

// An anchor that does not exist this year (29 February of 2026) leaves the other events evaluated.
TEST_F(GameEventsControllerTest, AnEventThatCannotBeEvaluatedDoesNotStopTheOthers) {
    // "leap" is listed first on purpose: if its invalid date ended the whole evaluation, "winter"
    // behind it would not be reached.
    Use({EventJson("leap", R"(, "_eventDateTime": {"_day": 29, "_month": 2})"), EventJson()});
    Unlock();
    GameEventsController& controller = Make();
    EXPECT_EQ(controller.ActiveEventId(), "winter");
}

// ---- content ----

TEST_F(GameEventsControllerTest, ScreenContentDownloadsOnceAndAFailureIsRetriedByTheNextEvaluation) {
    Use({EventJson("winter", R"(, "_isContentNotRequired": false)")});
    ser::FromJsonText(
        R"({"_viewSettings": [{"_id": "winter", "_uiContent": "ui_ref", "_propsContent": "props_ref"}]})",
        _library);
    Unlock();
    // Created before the controller so that messages logged during construction are captured as
    // well.
    LogCapture log;
    GameEventsController& controller = Make();
    controller.UpdateEvents();  // a second request while the first downloads
    // The construction and UpdateEvents both wanted the content, yet there is one request: a
    // download in progress blocks another. The scene comes first, and the view asset is not asked
    // for until the scene has arrived.
    ASSERT_EQ(_content.scenes, std::vector<std::string>{"GameEventScreenFull/winter"});
    EXPECT_FALSE(controller.IsEventActive()) << "no content yet";
    _content.sceneDone[0](std::string("timeout"));
    EXPECT_TRUE(log.Contains("Event UI Content download failed: timeout"));
    // The failure clears the in-progress state but does not ask again by itself; the retry comes
    // with the next evaluation, which keeps a failing download from looping.
    controller.UpdateEvents();
    ASSERT_EQ(_content.scenes.size(), 2u);
    _content.sceneDone[1](std::nullopt);
    // Only the newest entry is checked, because props requests are written to the same list and
    // their place relative to this one is not part of the rule.
    ASSERT_EQ(_content.assets.back(), "ui_ref/ev_ui_winter");
    _content.viewDone.back()({std::make_shared<GameEventViewContent>(), std::nullopt});
    EXPECT_TRUE(log.Contains("Event UI Content download completed"));
    EXPECT_TRUE(controller.IsEventActive()) << "the content answer starts the waiting event";
    ASSERT_NE(controller.GetActiveGameEventViewContent(), nullptr);
    controller.UpdateEvents();
    EXPECT_EQ(_content.scenes.size(), 2u) << "loaded content is not downloaded again";
}

// A content reference keeps the asset it loaded: asking again answers it at once, without a request; a
// failed load keeps nothing, so the next ask loads again.
TEST_F(GameEventsControllerTest, AViewSettingsReferenceAnswersTheAssetItLoadedWithoutAskingAgain) {
    ser::FromJsonText(
        R"({"_viewSettings": [{"_id": "winter", "_uiContent": "ui_ref", "_propsContent": "props_ref"}]})",
        _library);
    const GameEventViewSettings* view = _library.FindViewSettings("winter");
    ASSERT_NE(view, nullptr);
    std::vector<std::shared_ptr<const GameEventPropsContent>> answers;
    auto ask = [&] {
        view->GetPropsContentAsync(_content, [&](GameEventViewSettings::PropsContentResult result) {
            answers.push_back(result.content);
        });
    };
    ask();
    ASSERT_EQ(_content.assets, std::vector<std::string>{"props_ref/ev_props_winter"});
    // A failed load still answers its caller, with null content, so a caller is not left waiting
    // and has to check for null. That is why `answers` ends with three entries for only two
    // requests.
    _content.propsDone[0]({nullptr, std::string("offline")});
    ask();
    ASSERT_EQ(_content.assets.size(), 2u) << "a failed load is asked again";
    auto props = std::make_shared<GameEventPropsContent>();
    _content.propsDone[1]({props, std::nullopt});
    ask();
    EXPECT_EQ(_content.assets.size(), 2u) << "the loaded asset is answered without a request";
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], nullptr);
    EXPECT_EQ(answers[1], props);
    EXPECT_EQ(answers[2], props);
}

TEST_F(GameEventsControllerTest, ContentNotRequiredRaisesBothNoticesOnEveryRequest) {
    Use({EventJson()});
    Unlock();
    int ui = 0, props = 0;
    // Notices raised during construction come before the connections below and are not counted, so
    // the totals of 2 and 1 belong to the three explicit requests alone.
    GameEventsController& controller = Make();
    auto a =
        controller.EventUIContentLoaded.Connect([&](GameEventsController&, const std::string&) { ++ui; });
    auto b = controller.EventPropsContentLoaded.Connect(
        [&](GameEventsController&, const std::string&) { ++props; });
    controller.TryDownloadEventUIContent("winter");
    controller.TryDownloadEventUIContent("winter");
    controller.TryDownloadEventPropsContent("winter");
    EXPECT_EQ(ui, 2);
    EXPECT_EQ(props, 1);
    EXPECT_TRUE(_content.scenes.empty());
}

TEST_F(GameEventsControllerTest, PropsWithoutALibraryEntryAreNotAskedAgainInThisRun) {
    // The library stays empty and the lock mission stays open. The attempt is still logged, so
    // content is requested by the window and does not wait for the unlock.
    Use({EventJson("winter", R"(, "_isContentNotRequired": false)")});
    LogCapture log;
    GameEventsController& controller = Make();
    controller.UpdateEvents();
    // Two evaluations have run, the construction's and the explicit one, but the start of the
    // download is logged once: a missing library entry is remembered, unlike a failed scene
    // download, which is tried again.
    EXPECT_EQ(log.Count("Event Props Content download starting"), 1);
    EXPECT_TRUE(_content.assets.empty());
    EXPECT_FALSE(controller.IsEventPropsAvailable());
}

// ---- drops ----

class GameEventDropsTest : public GameEventsControllerTest {
protected:
    // Replaces EventJson's resources through `extra` and unlocks the event before construction, so
    // the returned controller is already running it. Drop needs this or Make first, since it uses
    // `_controller` unchecked.
    GameEventsController& Running(const std::string& resources, const std::string& extra = "") {
        Use({EventJson("winter", R"(, "_eventResources": )" + resources + extra)});
        Unlock();
        return Make();
    }
    // A tier of -1 asks across the tiers, as the test with tiers 0 and 2 shows, where it returns
    // units of both. `linked` and `enemy` matter to the sources whose conditions name resource
    // types or enemy classes.
    std::vector<ResourceType> Drop(GameEventResourceSource source, int tier = -1,
                                   std::optional<ResourceType> linked = std::nullopt,
                                   std::optional<settings::AIEnemyClass> enemy = std::nullopt) {
        return _controller->GetEventResources(source, tier, linked, enemy);
    }
};

TEST_F(GameEventDropsTest, CountsCooldownsAndTheCapRule) {
    GameEventsController& controller = Running(R"([
        {"_resourceType": "HalloweenHat", "_conditions": [
            {"_resourceSource": "ResourceEmitter", "_possibility": 1, "_count": {"x": 2, "y": 2}, "_cooldown": 60},
            {"_resourceSource": "SpawnPoint", "_count": {"x": 1, "y": 3}}]}])",
                                               R"(, "_dropCooldown": 10, "_dropCap": 10,
        "_dropRateMultipliers": [{"normalizedDropCap": 1, "dropRateMultiplier": 0}])");
    ASSERT_TRUE(controller.IsEventActive());
    EXPECT_EQ(Drop(GameEventResourceSource::ResourceEmitter),
              (std::vector<ResourceType>{ResourceType::HalloweenHat, ResourceType::HalloweenHat}));
    // Every source waits for the event-wide cooldown.
    EXPECT_TRUE(Drop(GameEventResourceSource::SpawnPoint).empty());
    // Time from the emitter's drop at realtime 100: now 111, past the event-wide 10 s but not the
    // emitter's own 60 s. The next step, 122, clears the event-wide wait after the spawn drop at
    // 111, so the emitter is stopped by its own condition alone.
    _clock.realtime += 11;
    // The other source is open again; the emitter's own condition still waits.
    const auto spawned = Drop(GameEventResourceSource::SpawnPoint);
    EXPECT_GE(spawned.size(), 1u);
    EXPECT_LE(spawned.size(), 3u);
    _clock.realtime += 11;
    EXPECT_TRUE(Drop(GameEventResourceSource::ResourceEmitter).empty());
    // At 182 the emitter's 60 s are over too, which leaves the cap as the only thing that can stop
    // it. 10 collected of a cap of 10 is a share of 1, the entry with multiplier 0, so its
    // possibility of 1 becomes 0.
    _clock.realtime += 60;
    // The daily cap reached: the multiplier 0 stops the emitter, never the spawn point.
    SaveOf<storage::SavePatrolMembers>()
        .GameEventsData()
        .GetGameEvent("winter")
        ->GetEventResourceData(ResourceType::HalloweenHat)
        .SetCollectedResourceCountPerDay(10);
    EXPECT_TRUE(Drop(GameEventResourceSource::ResourceEmitter).empty());
    EXPECT_FALSE(Drop(GameEventResourceSource::SpawnPoint).empty());
}

TEST_F(GameEventDropsTest, AFailedDrawChangesNoTimeStamp) {
    GameEventsController& controller = Running(R"([{"_resourceType": "HalloweenHat", "_conditions": [
        {"_resourceSource": "Resource", "_possibility": 1, "_replacedResourceTypes": ["Wood"], "_cooldown": 60}]}])",
                                               R"(, "_dropCooldown": 60)");
    ASSERT_TRUE(controller.IsEventActive());
    // Stone is not among the replaced types, so nothing drops and no cooldown begins. Had the
    // attempt been stamped, either 60 s cooldown would block the Wood draw below, since no time
    // passes in between.
    EXPECT_TRUE(Drop(GameEventResourceSource::Resource, -1, ResourceType::Stone).empty());
    EXPECT_EQ(Saved("winter")->LastSpawnResourceDateTime(), DateTime::MinValue());
    EXPECT_EQ(Drop(GameEventResourceSource::Resource, -1, ResourceType::Wood).size(), 1u);
}

TEST_F(GameEventDropsTest, TiersAndRepeatedEnemyConditionsAndMixedTypes) {
    GameEventsController& controller = Running(R"([
        {"_resourceType": "HalloweenHat", "_resourceTier": 0, "_conditions": [
            {"_resourceSource": "Enemy", "_enemyPossibilities": [{"_enemies": ["Boss"], "_possibility": 1}]},
            {"_resourceSource": "Enemy", "_enemyPossibilities": [{"_enemies": ["Boss"], "_possibility": 1}]}]},
        {"_resourceType": "Candy", "_resourceTier": 2, "_conditions": [
            {"_resourceSource": "Enemy", "_enemyPossibilities": [{"_enemies": ["Boss"], "_possibility": 1}]}]}])");
    ASSERT_TRUE(controller.IsEventActive());
    EXPECT_TRUE(
        Drop(GameEventResourceSource::Enemy, -1, std::nullopt, settings::AIEnemyClass::Archer).empty());
    // Listed twice, each listing evaluating both conditions: four units, then the other tier's one.
    EXPECT_EQ(Drop(GameEventResourceSource::Enemy, -1, std::nullopt, settings::AIEnemyClass::Boss),
              (std::vector<ResourceType>{ResourceType::HalloweenHat, ResourceType::HalloweenHat,
                                         ResourceType::HalloweenHat, ResourceType::HalloweenHat,
                                         ResourceType::Candy}));
    // No clock moves between the draws, so both time stamps of the previous drop, the tier 2
    // condition's and the event's, are cleared by hand. With only one cleared, the other could
    // still hold the draw back.
    _controller->GetEventResourceConditionData(2, GameEventResourceSource::Enemy)
        ->SetLastSpawnResourceDateTime(DateTime::MinValue());
    Saved("winter")->SetLastSpawnResourceDateTime(DateTime::MinValue());
    EXPECT_EQ(Drop(GameEventResourceSource::Enemy, 2, std::nullopt, settings::AIEnemyClass::Boss),
              std::vector<ResourceType>{ResourceType::Candy});
}

TEST_F(GameEventDropsTest, AnEventWhoseTimeIsUpDropsNothingWhileItsEndedScreenWaits) {
    GameEventsController& controller = Running(R"([{"_resourceType": "HalloweenHat", "_conditions": [
        {"_resourceSource": "ResourceEmitter", "_possibility": 1, "_count": {"x": 1, "y": 1}}]}])");
    ASSERT_TRUE(controller.IsEventActive());
    EXPECT_EQ(Drop(GameEventResourceSource::ResourceEmitter).size(), 1u);
    _clock.now = Utc(2027, 1, 2, 10);
    // Rules out a cooldown as the reason for the empty draw below: the earlier drop is 60 s old,
    // so only the event's end can explain it.
    _clock.realtime += 60;
    controller.UpdateEvents();
    ASSERT_TRUE(controller.IsEventCompleted());
    EXPECT_TRUE(Drop(GameEventResourceSource::ResourceEmitter).empty());
}

TEST_F(GameEventDropsTest, InactiveEventRewardsAreEveryOtherEventsResources) {
    Use({EventJson("winter"), EventJson("spring", R"(, "_eventDateTime": {"_day": 1, "_month": 4},
        "_eventResources": [{"_resourceType": "Candy"}])")});
    GameEventsController& controller = Make();  // locked: nothing runs
    std::vector<ResourceType> removed;
    controller.RemoveInactiveEventRewards([&](ResourceType type) { removed.push_back(type); });
    // With no active event there is nothing to spare, so the resources of both events are passed
    // to the callback, in the order of the settings.
    EXPECT_EQ(removed, (std::vector<ResourceType>{ResourceType::HalloweenHat, ResourceType::Candy}));
    EXPECT_TRUE(Drop(GameEventResourceSource::ResourceEmitter).empty()) << "no event runs";
}

// ---- colour schemes ----

TEST_F(GameEventsControllerTest, ColourElementsTakeTheSchemeColourAndGradientsKeepTranslucency) {
    GameEventScreenColorSchemeData data;
    ser::FromJsonText(R"({"_colorScheme": "Green", "_elementColors": [
        {"_type": "Main", "_color": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 0.8}}]})",
                      data);
    GameObject* root = GameObject::Create("screen");
    // The coloured elements sit on an inactive child so that the pass has to search inactive
    // objects as well; a search of active ones alone would leave closed tabs in their old colours.
    GameObject* hidden = GameObject::Create("hidden tab", &root->GetTransform());
    hidden->SetActive(false);
    auto* graphic = hidden->AddComponent<ui::LinearSimpleGradientImage>();
    graphic->SetColor(Color(1, 1, 1, 1));
    graphic->SetGradientColorOne(Color(1, 1, 1, 1));
    graphic->SetGradientColorTwo(Color(1, 1, 1, 0.5f));
    // Neither this element nor the gradient one is given a colour type, so the check relies on
    // their default matching "Main", the only type in the scheme. Both point at the same image,
    // one for its colour and one for its two gradient colours.
    auto* main = hidden->AddComponent<GameEventScreenColorElement>();
    main->SetElementGraphic(graphic);
    auto* gradient = hidden->AddComponent<GameEventScreenGradientColorElement>();
    gradient->SetGradientImage(graphic);
    auto* other = root->AddComponent<GameEventScreenColorElement>();
    other->SetElementColorType(GameEventScreenElementColorType::Pattern);
    auto* untouched = root->AddComponent<ui::LinearSimpleGradientImage>();
    untouched->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    other->SetElementGraphic(untouched);

    ApplyColorScheme(*root, data);
    EXPECT_FLOAT_EQ(graphic->GetColor().r, 0.1f) << "on an inactive object too";
    EXPECT_FLOAT_EQ(graphic->GetColor().a, 0.8f);
    EXPECT_FLOAT_EQ(graphic->GradientColorOne().a, 0.8f) << "opaque takes the scheme's alpha";
    EXPECT_FLOAT_EQ(graphic->GradientColorOne().g, 0.2f);
    // The second gradient colour takes the scheme's red, green and blue but keeps its alpha of
    // 0.5, so a fade stays a fade. The first began at alpha 1 and therefore took 0.8 from the
    // scheme.
    EXPECT_FLOAT_EQ(graphic->GradientColorTwo().a, 0.5f) << "translucent keeps its own";
    EXPECT_FLOAT_EQ(graphic->GradientColorTwo().b, 0.3f);
    EXPECT_FLOAT_EQ(untouched->GetColor().r, 0.5f) << "a type the scheme lacks keeps its colour";
}

}  // namespace
}  // namespace wf::events
