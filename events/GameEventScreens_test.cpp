// The controller's opening of the event screens: who reports what, the refusal while an event waits for its
// ended screen, the start action's release, and the ended screen's single opening after the event screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/tween/Tweening.h"
#include "events/GameEventChestInfoScreen.h"
#include "events/GameEventsController.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"

namespace wf::events {
namespace {

using settings::GameEventScreenSectionType;
using settings::GameEventScreenType;

// A clock set by hand. It starts on 21 December, one day after the event date written in Make, so
// the event is running when the controller is built; EndTheEvent moves it past the end.
struct Clock final : IGameEventsClock {
    std::optional<DateTime> now = DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc);
    std::optional<DateTime> TrustedNow() override { return now; }
    double RealtimeSinceStartup() override { return 100; }
    bool IsNetworkReachable() override { return true; }
};

// Delayed calls wait until the test runs them; session actions are kept to be executed by hand.
struct Host final : IGameEventsHost {
    Event<> levelLoaded;
    std::vector<std::function<void()>> later;
    std::vector<std::unique_ptr<session::GameSessionAction>> actions;
    bool IsSessionRunning() override { return true; }
    // The host owns the actions. Pointers handed out by the fixture's Action stay valid when this
    // list grows, because the list moves the owners and not the actions themselves.
    void AddSessionAction(std::unique_ptr<session::GameSessionAction> action) override {
        actions.push_back(std::move(action));
    }
    void RunAfter(double, std::function<void()> then) override { later.push_back(std::move(then)); }
    // The condition is tested once, at the call. If it is false, the continuation is dropped and
    // not kept for later.
    void RunWhen(WaitKind, std::function<bool()> condition, std::function<void()> then) override {
        if (condition()) then();
    }
    Event<>& LevelLoaded() override { return levelLoaded; }
    bool IsDevelopmentBuild() override { return false; }
    bool IsScreenOpen() override { return false; }
    void RunPending() {
        auto pending = std::move(later);
        later.clear();
        for (auto& call : pending) call();
    }
};

// No request here is ever answered: the callbacks are dropped, so content neither arrives nor
// fails. The event can run all the same because Make marks its content as not required.
struct NoContent final : IGameEventContentLoader {
    void DownloadScene(const std::string&, const std::string&,
                       std::function<void(std::optional<std::string>)>) override {}
    void LoadViewContent(const std::string&, const std::string&,
                         std::function<void(Result<GameEventViewContent>)>) override {}
    void LoadPropsContent(const std::string&, const std::string&,
                          std::function<void(Result<GameEventPropsContent>)>) override {}
};

// Records the screens asked for and keeps their closing for the test.
struct Screens final : IGameEventStoreServices {
    std::vector<GameEventScreenOptions> eventScreens;
    std::vector<std::function<void()>> eventScreenClosed;
    int endedScreens = 0;
    std::function<void()> endedClosed;

    std::shared_ptr<storage::EquipmentItem> NewEquipmentItem(const std::string&) override { return nullptr; }
    std::shared_ptr<screens::IProduct> BackpackProduct(const std::string&) override { return nullptr; }
    std::shared_ptr<screens::IProduct> OutfitProduct(const std::string&) override { return nullptr; }
    bool IsBuildingSkinsAvailable() override { return false; }
    std::shared_ptr<screens::IProduct> BuildingSkinProduct(const std::string&) override { return nullptr; }
    std::shared_ptr<const Template> BuildingSkinPreview(const std::string&) override { return nullptr; }
    Transform* PlayerTransform() override { return nullptr; }
    store::IPickupSpawner* PickupSpawner() override { return nullptr; }
    void ShowReveal(GameEventStorePreviewParameters, std::function<void()>) override {}
    void OpenProductContent(const std::string&) override {}
    void AddPurchase(const std::string&, const ProductList&) override {}
    bool IsEventScreenAutoOpen() override { return false; }
    // The opening is reported to the caller at once, while the closing is stored until
    // CloseEventScreen. A test can therefore look at the controller in the time between the two.
    void ShowEventScreen(GameEventScreenType, GameEventScreenOptions options, std::function<void()> shown,
                         std::function<void()> closed) override {
        eventScreens.push_back(std::move(options));
        eventScreenClosed.push_back(std::move(closed));
        if (shown) shown();
    }
    void ShowEventInfoScreen(const GameEventViewContent&) override {}
    void ShowChestInfoScreen(GameEventChestInfoScreenParameters parameters) override {
        chestScreens.push_back(std::move(parameters));
    }
    std::vector<GameEventChestInfoScreenParameters> chestScreens;
    void ShowEventEndedScreen(std::function<void()> closed) override {
        // Counted as well as stored: a second opening would overwrite endedClosed without a trace,
        // and the number is what shows it.
        ++endedScreens;
        endedClosed = std::move(closed);
    }
    // Closes the screen opened last and needs at least one open. The callback is taken off the
    // list before it runs, so a screen opened from inside it would be added to a list that is
    // already settled. The recorded options stay in eventScreens.
    void CloseEventScreen() {
        auto closed = std::move(eventScreenClosed.back());
        eventScreenClosed.pop_back();
        closed();
    }
};

// Builds a controller around one event, winter, with hand-driven fakes for host, clock, content
// and screens, on top of the analytics fixture that supplies the save and the recorded events.
// Tests call Make first, then drive the clock, the kept actions and the kept closings.
class GameEventScreensTest : public services::testing::AnalyticsHelperTest {
protected:
    GameEventsController& Make() {
        _settings = std::make_unique<settings::GameEventsSettings>();
        ser::FromJsonText(R"({"_isEventsEnabled": true, "_events": [{"_id": "winter", "_lockMissionId": "m_1",
            "_eventDateTime": {"_day": 20, "_month": 12}, "_startEventOffsetDateTime": {},
            "_endEventOffsetDateTime": {"_day": 20}, "_startDownloadEventContentOffsetDateTime": {"_day": -3},
            "_dropCapRefreshTime": {"_hour": 4}, "_isContentNotRequired": true,
            "_eventResources": [{"_resourceType": "HalloweenHat", "_conditions": []}],
            "_eventConvertSettings": {"_resultType": "Money", "_convertSettings": [{"resourceType": "HalloweenHat"}]}}]})",
                          *_settings);
        // The event names m_1 as its lock mission, so the mission is completed before the
        // controller is built and first looks at its events.
        SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("m_1");
        _controller =
            std::make_unique<GameEventsController>(_save, *_settings, &_library, _host, _clock, _content);
        // The services go in after construction, as SetStoreServices also gives out bundles that
        // the save still owes.
        _controller->SetStoreServices(&_screens);
        return *_controller;
    }
    // Past the window: the running event completes and waits for its ended screen.
    void EndTheEvent() {
        // 20 January is 31 days after the event date of 20 December, beyond the end offset of 20
        // days.
        _clock.now = DateTime(2027, 1, 20, 10, 0, 0, 0, DateTimeKind::Utc);
        _controller->UpdateEvents();
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(_controller->IsEventCompleted());
    }
    // Returns the first action of the type, still owned by the host, or null when the controller
    // has queued none.
    session::GameSessionAction* Action(session::GameSessionActionType type) {
        for (auto& action : _host.actions)
            if (action->Type() == type) return action.get();
        return nullptr;
    }

    std::unique_ptr<settings::GameEventsSettings> _settings;
    GameEventsViewLibrary _library;
    Host _host;
    Clock _clock;
    NoContent _content;
    Screens _screens;
    // Declared last so that it is destroyed first, while the settings, library, host, clock,
    // content and screens it was given still exist.
    std::unique_ptr<GameEventsController> _controller;
};

// Opens the screen twice, once by the game and once by the player, and expects a press report from
// the second alone.
TEST_F(GameEventScreensTest, OnlyThePlayersPressReportsThePressAndEachPageReportsItsStore) {
    GameEventsController& controller = Make();
    ASSERT_EQ(controller.ActiveEventId(), "winter");
    struct Case {
        bool autoOpen;
        std::size_t presses;
    };
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.autoOpen);
        // Recorded events pile up over both rounds, so each round compares the growth: 0 for the
        // automatic opening, 1 for the press.
        const std::size_t before = Events("event_shop_press_button").size();
        ASSERT_TRUE(controller.OpenEventScreen(c.autoOpen, false, nullptr, nullptr));
        EXPECT_TRUE(controller.IsStoreScreenActive());
        EXPECT_EQ(Events("event_shop_press_button").size() - before, c.presses);
        EXPECT_EQ(_screens.eventScreens.back().IsAutoOpen, c.autoOpen);
        _screens.CloseEventScreen();
        EXPECT_FALSE(controller.IsStoreScreenActive());
    }
    // The two rounds together left a single press event, so this payload can only be the player's.
    const nlohmann::json press = Payload("event_shop_press_button");
    for (const char* key : {"time", "launch", "time_to_end", "event_currency_amount"})
        EXPECT_TRUE(press.contains(key)) << key << " in " << press.dump();
    EXPECT_EQ(press.value("launch", ""), "winter");

    // The page a screen selects reports the store of its section: products alone is the shop.
    const auto& pageOpened = _screens.eventScreens.back().OnPageOpenAction;
    // The callback is still there although the screen was closed, because closing removes the
    // stored closing and not the options.
    ASSERT_TRUE(pageOpened);
    // Three pages are selected: Products gives the one shop report, Pass and Offers give the two
    // bundle shop reports.
    pageOpened(GameEventScreenSectionType::Pass);
    pageOpened(GameEventScreenSectionType::Products);
    pageOpened(GameEventScreenSectionType::Offers);
    EXPECT_EQ(Events("event_shop_open").size(), 1u);
    EXPECT_EQ(Events("event_bundle_shop_open").size(), 2u);
}

TEST_F(GameEventScreensTest, AnEventWaitingForItsEndedScreenOpensNothingButTheStartActionStillCompletes) {
    GameEventsController& controller = Make();
    // The action is fetched while the event still runs; it was queued for the start and is
    // executed only after the end.
    session::GameSessionAction* start = Action(session::GameSessionActionType::GameEventStart);
    ASSERT_NE(start, nullptr);
    EndTheEvent();

    bool called = false;
    // Both callbacks set the same flag, so one check proves that a refused opening calls neither
    // of them.
    EXPECT_FALSE(controller.OpenEventScreen(
        false, false, [&] { called = true; }, [&] { called = true; }));
    EXPECT_TRUE(_screens.eventScreens.empty());
    EXPECT_FALSE(called);
    EXPECT_FALSE(controller.IsStoreScreenActive());
    EXPECT_TRUE(Events("event_shop_press_button").empty());

    // The start action reached after the end is released, so the session's later actions run.
    start->Execute();
    EXPECT_TRUE(start->IsCompleted());
}

TEST_F(GameEventScreensTest, TheStartActionOpensTheScreenWithItsInformationAndCompletesWhenItCloses) {
    Make();
    session::GameSessionAction* start = Action(session::GameSessionActionType::GameEventStart);
    ASSERT_NE(start, nullptr);
    start->Execute();
    ASSERT_EQ(_screens.eventScreens.size(), 1u);
    EXPECT_TRUE(_screens.eventScreens[0].ShowInfo);
    EXPECT_TRUE(_screens.eventScreens[0].IsAutoOpen);
    // The action stays open as long as the screen does, which holds the session's next actions
    // back until the player closes it.
    EXPECT_FALSE(start->IsCompleted());
    _screens.CloseEventScreen();
    EXPECT_TRUE(start->IsCompleted());
}

TEST_F(GameEventScreensTest,
       TheEndedScreenOpensOnceAfterTheOpenEventScreenHasClosedAndItsClosingRemovesTheEvent) {
    GameEventsController& controller = Make();
    // The event screen must be open before the event ends, since an event waiting for its ended
    // screen refuses to open it.
    ASSERT_TRUE(controller.OpenEventScreen(false, false, nullptr, nullptr));
    EndTheEvent();
    session::GameSessionAction* ended = Action(session::GameSessionActionType::GameEventEnded);
    ASSERT_NE(ended, nullptr);
    ended->Execute();
    EXPECT_EQ(_screens.endedScreens, 0);
    // Each update of 0.02 seconds is longer than the recheck interval of 0.01, so the wait looks
    // at the flag in every round and still opens nothing.
    for (int i = 0; i < 3; ++i) Tweening::Update(0.02f, 0.02f);
    EXPECT_EQ(_screens.endedScreens, 0);  // the event screen is still open
    EXPECT_TRUE(controller.IsEventEndingPending());

    _screens.CloseEventScreen();
    // More updates than needed: the first one opens the ended screen, and the others show that the
    // wait has stopped and opens no second.
    for (int i = 0; i < 5; ++i) Tweening::Update(0.02f, 0.02f);
    EXPECT_EQ(_screens.endedScreens, 1);
    EXPECT_FALSE(controller.IsEventEndingPending());
    // Opening the ended screen is not enough; the action completes when that screen closes.
    EXPECT_FALSE(ended->IsCompleted());
    ASSERT_TRUE(_screens.endedClosed);
    _screens.endedClosed();
    EXPECT_TRUE(ended->IsCompleted());
    EXPECT_FALSE(controller.IsEventCompleted());
    // Removing the event from the controller keeps its record in the save, marked as no longer
    // active.
    const storage::GameEvent* record =
        SaveOf<storage::SavePatrolMembers>().GameEventsData().GetGameEvent("winter");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsActive());

    // A second request while no event screen is open opens at once, and only once.
    controller.RunOpenEventEndedScreen(nullptr);
    EXPECT_EQ(_screens.endedScreens, 2);
}

}  // namespace
}  // namespace wf::events
