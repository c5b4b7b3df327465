// The event screens of the sample content, opened over a controller whose running event has the winter
// festival's view content: the tabs and pages, the opening with the information on top, the pass strip,
// the short form's banner rule, the information screen's closing and the ended screen's claim.

#include "events/GameEventScreen.h"
#include "events/GameEventChestInfoScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Layout.h"
#include "events/GameEventHudSource.h"
#include "events/GameEventInfoScreens.h"
#include "events/GameEventsController.h"
#include "services/ads/IAdsService.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/hud/GameEventButton.h"
#include "ui/input/BackButtonPressedEventArgs.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::events {
namespace {

using settings::GameEventScreenSectionType;
using settings::GameEventScreenType;
using settings::ResourceType;

// A clock the tests set by hand. It starts one day after the event's configured 20 December, so
// the event is running; a test that needs it ended moves now to 20 January 2027 and calls
// UpdateEvents, since changing the field alone notifies nobody.
struct Clock final : IGameEventsClock {
    std::optional<DateTime> now = DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc);
    std::optional<DateTime> TrustedNow() override { return now; }
    // Stays at 100 throughout, so nothing the controller measures with this clock advances. The
    // tests take their own timings from Time::RealtimeSinceStartup instead.
    double RealtimeSinceStartup() override { return 100; }
    bool IsNetworkReachable() override { return true; }
};

// The controller's surroundings without a game session. Session actions are dropped, and the
// level-loaded event is there to subscribe to but is not raised by these tests.
struct Host final : IGameEventsHost {
    Event<> levelLoaded;
    bool IsSessionRunning() override { return true; }
    void AddSessionAction(std::unique_ptr<session::GameSessionAction>) override {}
    // Drops the callback, so work the controller delays through the host does not happen in these
    // tests. What they see comes from direct calls or from the screens' own animation.
    void RunAfter(double, std::function<void()>) override {}
    // Tests the condition once, at the call, and runs the continuation before returning. A
    // condition that is false at that moment is not looked at again, so whatever it waits for has
    // to be in place before the controller asks.
    void RunWhen(WaitKind, std::function<bool()> condition, std::function<void()> then) override {
        if (condition()) then();
    }
    Event<>& LevelLoaded() override { return levelLoaded; }
    bool IsDevelopmentBuild() override { return false; }
    bool IsScreenOpen() override { return false; }
};

// The festival's view content from the sample bundle, answered at once.
struct SampleContent final : IGameEventContentLoader {
    // Answers before it returns, whichever scene is asked for. Together with LoadViewContent this
    // lets the whole content loading finish inside UpdateEvents, with no frames to wait for.
    void DownloadScene(const std::string&, const std::string&,
                       std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }
    void LoadViewContent(const std::string&, const std::string&,
                         std::function<void(Result<GameEventViewContent>)> done) override {
        // Parses the bundle afresh at each call and ignores both names, so any reference in the
        // view library, such as Make's ui_ref, leads to the winter festival's content. The caller
        // gets an object of its own.
        const nlohmann::json bundle = nlohmann::json::parse(
            wf::testing::ReadFile(wf::testing::DataRoot() / "content" / "bundles" / "game-events.json"));
        auto content = std::make_shared<GameEventViewContent>();
        ser::FromJson(bundle["data"]["ev_winter_festival_ui"], *content);
        done({content, std::nullopt});
    }
    void LoadPropsContent(const std::string&, const std::string&,
                          std::function<void(Result<GameEventPropsContent>)> done) override {
        // The result is empty: these tests need the view content alone, and the event runs without
        // props.
        done({});
    }
};

// Counts the banner calls, which the short form's test compares with the numbers it expects.
// Interstitials and rewarded videos are unavailable and their callbacks are dropped, while a
// banner is always reported as available, so whether one is hidden depends on the screen's own
// rule.
struct Ads final : services::IAdsService {
    int shown = 0, hidden = 0;
    Event<const services::IAdsImpressionResult&> impressions;
    Event<const services::IAdsImpressionResult&>& InterstitialImpressionCompleted() override {
        return impressions;
    }
    Event<const services::IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return impressions;
    }
    bool IsInterstitialAvailable(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&, services::AdsImpressionCallback) override {}
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string&, services::AdsImpressionCallback) override {}
    bool IsBannerAvailable() override { return true; }
    void ShowBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
};

// Opens the real screens of the sample content, as the game's wiring does.
struct Screens final : IGameEventStoreServices {
    // Not owned. Make sets it to the controller it has just built and registers this object with
    // that controller, so each holds a plain pointer to the other.
    GameEventsController* controller = nullptr;
    Ads ads;
    // Copied into the parameters when a screen opens, so a test sets it before OpenScreen;
    // changing it later does not reach a screen already open.
    bool bannerActive = false;
    // Collects over all the screens a test opens and is not cleared between them. A test that
    // opens several screens therefore looks at the last entry, and one that compares the whole
    // list opens a single screen.
    std::vector<GameEventScreenSectionType> pagesOpened;

    // The product lookups return null, as no test here sells equipment, backpacks, outfits or
    // building skins.
    std::shared_ptr<storage::EquipmentItem> NewEquipmentItem(const std::string&) override { return nullptr; }
    std::shared_ptr<screens::IProduct> BackpackProduct(const std::string&) override { return nullptr; }
    std::shared_ptr<screens::IProduct> OutfitProduct(const std::string&) override { return nullptr; }
    bool IsBuildingSkinsAvailable() override { return false; }
    std::shared_ptr<screens::IProduct> BuildingSkinProduct(const std::string&) override { return nullptr; }
    std::shared_ptr<const Template> BuildingSkinPreview(const std::string&) override { return nullptr; }
    Transform* PlayerTransform() override { return nullptr; }
    store::IPickupSpawner* PickupSpawner() override { return nullptr; }
    // Stands for the purchases that went through: ShowReveal counts the call and does not run the
    // callback it is given, so nothing that waits for the reveal's end follows.
    int reveals = 0;
    void ShowReveal(GameEventStorePreviewParameters, std::function<void()>) override { ++reveals; }
    void OpenProductContent(const std::string&) override {}
    void AddPurchase(const std::string&, const ProductList&) override {}
    bool IsEventScreenAutoOpen() override { return false; }
    // Turns the controller's options into the screen's parameters and adds the fixture's banner
    // state and ads. The first of the two callbacks is left unnamed and unused; only the closing
    // one is passed on.
    void ShowEventScreen(GameEventScreenType type, GameEventScreenOptions options, std::function<void()>,
                         std::function<void()> closed) override {
        GameEventScreenParameters parameters;
        parameters.Controller = controller;
        parameters.ShowInfo = options.ShowInfo;
        parameters.IsAutoOpen = options.IsAutoOpen;
        // Records the section first and then calls the controller's own action, if there is one,
        // so the recording does not take the place of the real handling. The action is copied into
        // the lambda because options ends with this call, while pages can still open later.
        parameters.OnPageOpenAction = [this, inner = options.OnPageOpenAction](GameEventScreenSectionType s) {
            pagesOpened.push_back(s);
            if (inner) inner(s);
        };
        parameters.Ads = &ads;
        parameters.IsBannerActive = bannerActive;
        GameEventScreenBase::Show(
            type == GameEventScreenType::Short ? "GameEventScreenShort" : "GameEventScreenFull",
            std::move(parameters), [closed](ui::NoValue) {
                if (closed) closed();
            });
    }
    void ShowEventInfoScreen(const GameEventViewContent& content) override {
        GameEventInfoScreen::Show(GameEventInfoScreenParameters{content});
    }
    void ShowChestInfoScreen(GameEventChestInfoScreenParameters parameters) override {
        GameEventChestInfoScreen::Show(std::move(parameters));
    }
    void ShowEventEndedScreen(std::function<void()> closed) override {
        // The screen's close callback carries a NoValue while the controller's takes nothing,
        // hence the wrapper; a close callback may also be empty.
        GameEventEndedScreen::Show(GameEventEndedScreenParameters{controller}, [closed](ui::NoValue) {
            if (closed) closed();
        });
    }
};

// Collects the log messages written during its lifetime. The sink holds a pointer to this object,
// so the destructor has to remove it; otherwise the next log line would write into a vector that
// is gone.
struct Lines {
    Lines() : _id(Debug::AddSink([this](const LogRecord& record) { lines.push_back(record.message); })) {}
    ~Lines() { Debug::RemoveSink(_id); }
    // Compares whole messages, not parts of them. A test that wants to rule out a kind of line
    // searches the collected lines itself.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;

private:
    int _id;
};

// Sets up a running winter event over a new save and opens its real screens. A test calls Make
// first, changes the save or the clock as it needs, and then opens a screen; the fixture's frame
// helpers drive the animation.
class GameEventScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
        // The event screens are in the game-events bundle, beside the screens' own bundles.
        for (const auto& file :
             std::filesystem::directory_iterator(wf::testing::DataRoot() / "content" / "bundles")) {
            const std::string name = file.path().filename().string();
            if (name != "game-events.json" && !name.starts_with("screens")) continue;
            // Indexes the scenes by name, so the source below can answer without reading the files
            // again. If two bundles held a scene of the same name, the one read last would win,
            // and the directory's order is not specified.
            const nlohmann::json bundle = nlohmann::json::parse(wf::testing::ReadFile(file.path()));
            for (const auto& scene : bundle["scenes"]) _scenes[scene["name"].get<std::string>()] = scene;
        }
        // Installed after ServeBundledScreens, so that names are looked up in the map filled
        // above, which has the event screens too. An unknown name gives nothing.
        SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<nlohmann::json> {
            auto found = _scenes.find(name);
            if (found == _scenes.end()) return std::nullopt;
            return found->second;
        });
    }
    void TearDown() override {
        // The controller goes first: it was built over the fixture's save, settings, library,
        // host, clock and content and has a pointer to _screens, so all of these have to be there
        // while it is destroyed.
        _controller.reset();
        ScreenFixture::TearDown();
    }
    // Builds the controller with the event already running. The text in extra is pasted into the
    // event's JSON object after _dropCapRefreshTime, so it has to begin with a comma and hold
    // complete members, for example: , "_isContentNotRequired": true.
    GameEventsController& Make(GameEventScreenType type = GameEventScreenType::Full,
                               const std::string& extra = {}) {
        // The id has to equal the event's _id in the settings below, as that is how the event
        // finds its view content.
        ser::FromJsonText(R"({"_viewSettings": [{"_id": "winter", "_uiContent": "ui_ref"}]})", _library);
        _settings = std::make_unique<settings::GameEventsSettings>();
        ser::FromJsonText(
            std::string(R"({"_isEventsEnabled": true, "_events": [{"_id": "winter", "_lockMissionId": "m_1",
            "_screenType": ")") +
                (type == GameEventScreenType::Short ? "Short" : "Full") + R"(",
            "_eventDateTime": {"_day": 20, "_month": 12}, "_startEventOffsetDateTime": {},
            "_endEventOffsetDateTime": {"_day": 20}, "_startDownloadEventContentOffsetDateTime": {"_day": -3},
            "_dropCapRefreshTime": {"_hour": 4})" +
                extra + R"(,
            "_eventResources": [{"_resourceType": "HalloweenHat", "_conditions": []}],
            "_eventConvertSettings": {"_resultType": "Money", "_convertSettings": [{"resourceType": "HalloweenHat", "c": 0, "b": 2}]},
            "_passSettings": {"_passStartLevelPoints": 0, "_passLevelPoints": [100, 200, 300],
                "_productsSets": [{"_products": []}, {"_products": []}, {"_products": []}, {"_products": []}]},
            "_bundles": [{"_id": "free", "_purchasesCount": -1, "_availableForVideo": true, "_rewards": []}]}]})",
            *_settings);
        // The event is locked behind mission m_1, so the mission is completed before UpdateEvents
        // decides what may run.
        storage::SaveGroup<storage::SaveMissionMembers>(*_save).SetMissionCompleted("m_1");
        _controller =
            std::make_unique<GameEventsController>(_save, *_settings, &_library, _host, _clock, _content);
        // Both links are made before UpdateEvents, so a running event can already reach its
        // screens. With the loader answering at once, the event and its content are ready when
        // Make returns.
        _screens.controller = _controller.get();
        _controller->SetStoreServices(&_screens);
        _controller->UpdateEvents();
        return *_controller;
    }
    // Opens the event's screen through the controller, as a press in the game would, and waits
    // until it is loaded. The wait's result is not checked here: a screen that does not appear
    // comes back as null, which the callers assert on.
    GameEventScreenBase* OpenScreen(bool showInfo = false) {
        EXPECT_TRUE(_controller->OpenEventScreen(false, showInfo, nullptr, [this] { screenClosed = true; }));
        GameEventScreenBase* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<GameEventScreenBase>();
            return screen && screen->IsLoaded();
        });
        // The zero point for Since: times are counted from the first moment the screen was seen
        // loaded, so loading does not add to them.
        opened = Time::RealtimeSinceStartup();
        return screen;
    }
    double Since() const { return Time::RealtimeSinceStartup() - opened; }

    // The objects the controller works on are declared before it, and members are destroyed in
    // reverse order, so they outlive it even without TearDown.
    std::shared_ptr<storage::GameSaveData> _save = storage::testing::NewGameSave();
    std::map<std::string, nlohmann::json> _scenes;
    std::unique_ptr<settings::GameEventsSettings> _settings;
    GameEventsViewLibrary _library;
    Host _host;
    Clock _clock;
    SampleContent _content;
    Screens _screens;
    std::unique_ptr<GameEventsController> _controller;
    bool screenClosed = false;
    double opened = 0;
};

TEST_F(GameEventScreenTest, TheTabsMaskBetweenNeighboursSelectPagesAndReportOnlyANewPage) {
    GameEventsController& controller = Make();
    ASSERT_EQ(controller.ActiveEventId(), "winter");
    GameEventScreenBase* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    GameEventScreenTabsController* tabs = screen->TabsController();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->Tabs().size(), 3u);
    // Products, Offers, Pass: the first shows only its right mask, the middle both, the last only its left.
    const bool masks[3][2] = {{false, true}, {true, true}, {true, false}};
    // Left masks are expected for indices 1 and 2, right masks for 0 and 1, which follows from
    // comparing a tab's index with 0 and with the count less one.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs->Tabs()[i]->LeftMask()->ActiveSelf(), masks[i][0]);
        EXPECT_EQ(tabs->Tabs()[i]->RightMask()->ActiveSelf(), masks[i][1]);
    }
    // The full form opens on the pass; the offers' badge shows for the video bundle.
    ASSERT_NE(tabs->SelectedTab(), nullptr);
    EXPECT_EQ(tabs->SelectedTab()->SectionType(), GameEventScreenSectionType::Pass);
    EXPECT_TRUE(tabs->SelectedTab()->IsActiveLook());
    GameEventScreenTab* offers = tabs->FindTab(GameEventScreenSectionType::Offers);
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->Badge()->IsActive());
    EXPECT_FALSE(offers->IsActiveLook());

    // The pass page reports as the screen opens on it; the products page reports once however often its tab
    // is pressed.
    EXPECT_EQ(_screens.pagesOpened,
              std::vector<GameEventScreenSectionType>{GameEventScreenSectionType::Pass});
    // The first call changes the page and is reported; the second names the section that is
    // already selected and must add nothing to the list.
    tabs->SelectTab(GameEventScreenSectionType::Products);
    tabs->SelectTab(GameEventScreenSectionType::Products);
    EXPECT_EQ(_screens.pagesOpened,
              (std::vector<GameEventScreenSectionType>{GameEventScreenSectionType::Pass,
                                                       GameEventScreenSectionType::Products}));
    ASSERT_NE(screen->PagesController()->SelectedPage(), nullptr);
    EXPECT_TRUE(screen->PagesController()->SelectedPage()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dynamic_cast<GameEventScreenFull*>(screen)->IsFooterShown());

    // Selecting the offers clears their badge, and only one tab looks selected.
    offers->Select();
    // Select only raises the tab's Selected event, so the changes checked from here on show that
    // the press travels from the tab through the tabs controller to the badge, the controller's
    // notification state and the pages.
    EXPECT_FALSE(offers->Badge()->IsActive());
    EXPECT_FALSE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers));
    // Counts the looks over all tabs rather than checking one, so a tab left looking selected
    // after an earlier choice is caught as well.
    int selectedLooks = 0;
    for (const GameEventScreenTab* tab : tabs->Tabs()) selectedLooks += tab->IsActiveLook() ? 1 : 0;
    EXPECT_EQ(selectedLooks, 1);
    GameEventScreenPageBase* selected = screen->PagesController()->SelectedPage();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->SectionType(), GameEventScreenSectionType::Offers);
    for (const GameEventScreenPageBase* page : screen->PagesController()->Pages())
        EXPECT_EQ(page->GetGameObject().ActiveSelf(), page == selected) << "only the selected page shows";
}

TEST_F(GameEventScreenTest, WithTheInformationTheCloseButtonWaitsUntilItOpens) {
    struct Case {
        bool showInfo;
    };
    Make();
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.showInfo);
        GameEventScreenBase* screen = OpenScreen(c.showInfo);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->IsCloseEnabled());
        ASSERT_TRUE(RunUntil([&] { return screen->IsCloseEnabled(); }));
        const double enabled = Since();
        GameEventInfoScreen* info = nullptr;
        // Without the information this wait is meant to run out, so it is given a limit of 60; the
        // result is kept and judged separately in each branch.
        const bool infoOpened = RunUntil(
            [&] {
                return (info = ui::UIScreenLayout::FindScreen<GameEventInfoScreen>()) && info->IsLoaded();
            },
            60);
        if (c.showInfo) {
            // 0.3 s the page leaves (it animates nothing) and 1.0 s more.
            EXPECT_NEAR(enabled, 1.3, 0.1);
            ASSERT_TRUE(infoOpened);
            EXPECT_EQ(info->ElementCount(), 2u);
            // The information lies on top of the event screen, so it is closed and gone before the
            // event screen is closed below.
            info->Close();
            ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<GameEventInfoScreen>(); }));
        } else {
            EXPECT_LT(enabled, 0.5);
            EXPECT_FALSE(infoOpened);
        }
        screenClosed = false;
        // Stops the game's time as a pause would. The check after InternalClose runs without a
        // frame in between, so the scale has to be restored by the call itself and not at the end
        // of the closing animation.
        Time::SetTimeScale(0);
        screen->InternalClose();
        EXPECT_EQ(Time::TimeScale(), 1) << "closing lets the game run again";
        ASSERT_TRUE(RunUntil([&] { return screenClosed; }));
        // Checked before the next case, which opens the event screen over the same controller
        // again.
        EXPECT_FALSE(_controller->IsStoreScreenActive());
    }
}

TEST_F(GameEventScreenTest, TheInformationIgnoresBackUntilItsPanelHasScaledInAndClosesInFourTenths) {
    GameEventsController& controller = Make();
    controller.OpenEventInfoScreen();
    GameEventInfoScreen* info = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (info = ui::UIScreenLayout::FindScreen<GameEventInfoScreen>()) && info->IsLoaded(); }));
    // Loaded is not the same as ready: the panel is still scaling in, and this is the state in
    // which the back press below has to be suppressed.
    EXPECT_FALSE(info->IsPanelInteractable());
    ui::BackButtonPressedEventArgs early;
    info->OnBackButtonPressed(early);
    EXPECT_EQ(early.Result(), ui::BackButtonPressedEventResult::Suppress);
    ASSERT_TRUE(RunUntil([&] { return info->IsPanelInteractable(); }));
    // Taken before the accepted press, so the 0.4 s covers the whole closing. Had the second Close
    // started the animation again, the screen would still have to be gone within the 0.1 s
    // tolerance.
    const double start = Time::RealtimeSinceStartup();
    ui::BackButtonPressedEventArgs back;
    info->OnBackButtonPressed(back);
    EXPECT_NE(back.Result(), ui::BackButtonPressedEventResult::Suppress);
    info->Close();  // a second press while closing changes nothing
    ASSERT_TRUE(RunUntil([] { return !ui::UIScreenLayout::FindScreen<GameEventInfoScreen>(); }));
    EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 0.4, 0.1);
}

TEST_F(GameEventScreenTest, ThePassStripPlaysTheGainLevelByLevel) {
    struct Case {
        int uiPoints, points;
        std::string level, bar;
        const char* logged;  // the level-up line, or none
    };
    // The levels need 100, 200 and 300 points. With 250, the first level takes 100 and leaves 150
    // of the second's 200, so the strip shows level 2 and 150/200. With 900, 600 are left for the
    // third level, which needs 300, so the text stays at 300/300.
    const Case cases[] = {
        {30, 50, "1", "50/100", nullptr},
        {0, 250, "2", "150/200", "pointsToNextLevel - 100"},
        {40, 40, "1", "40/100", nullptr},
        // At the highest level the bar fills toward full and the text stops at the maximum.
        {300, 900, "3", "300/300", nullptr},
    };
    GameEventsController& controller = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        storage::GameEventPassData* pass = controller.GetActiveEventPassData();
        ASSERT_NE(pass, nullptr);
        // The UI points are where the strip starts and the pass points where it ends; the
        // difference is the gain it plays. Both are set before the screen opens, and equal values
        // leave nothing to play.
        pass->SetUIPassPoints(c.uiPoints);
        pass->SetPassPoints(c.points);
        // Starts listening before the screen opens, so the level-up line is caught however early
        // it comes, and stops at the end of the case, so one case's lines do not count in the
        // next.
        Lines lines;
        auto* screen = dynamic_cast<GameEventScreenFull*>(OpenScreen());
        ASSERT_NE(screen, nullptr);
        GameEventScreenProgress* progress = screen->Progress();
        ASSERT_NE(progress, nullptr);
        if (c.uiPoints == c.points) {
            EXPECT_EQ(progress->Bar()->Shown(), c.bar);  // at once, nothing animates
        }
        // Enough frames for the longest gain here to play out, so the checks below see the strip
        // at rest.
        for (int i = 0; i < 300; ++i) Engine::Tick();
        EXPECT_EQ(progress->ShownLevelText(), c.level);
        EXPECT_EQ(progress->Bar()->Shown(), c.bar);
        if (c.logged) {
            EXPECT_TRUE(lines.Has(c.logged));
        } else {
            // No line may mention the next level at all in a case without a level-up, whatever
            // number would follow.
            for (const std::string& line : lines.lines)
                EXPECT_EQ(line.find("pointsToNextLevel"), std::string::npos);
        }
        screenClosed = false;
        screen->InternalClose();
        ASSERT_TRUE(RunUntil([&] { return screenClosed; }));
    }
}

TEST_F(GameEventScreenTest, TheShortFormHidesAnActiveBannerUnderItsPanelAndShowsItAgainOnClosing) {
    struct Case {
        bool bannerActive;
        int hidden, shown;
    };
    Make(GameEventScreenType::Short);
    for (const Case& c : {Case{true, 1, 1}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.bannerActive);
        // The same Ads object serves both cases, so its counts start again from zero.
        _screens.ads.shown = _screens.ads.hidden = 0;
        _screens.bannerActive = c.bannerActive;
        auto* screen = dynamic_cast<GameEventScreenShort*>(OpenScreen());
        ASSERT_NE(screen, nullptr);
        // The panel reaches into the banner's band in both cases, so the geometry is the same and
        // only the active flag decides whether the banner is hidden.
        EXPECT_LT(screen->PanelBottom(), GameEventScreenShort::kBannerBand);
        EXPECT_EQ(_screens.ads.hidden, c.hidden);
        // The short form opens on the products, where the full form opens on the pass.
        EXPECT_EQ(_screens.pagesOpened.back(), GameEventScreenSectionType::Products);
        screenClosed = false;
        screen->InternalClose();
        ASSERT_TRUE(RunUntil([&] { return screenClosed; }));
        EXPECT_EQ(_screens.ads.shown, c.shown);
    }
}

TEST_F(GameEventScreenTest, TheEndedScreenShowsTheRewardAndItsClaimConvertsTheCurrencyAndRemovesTheEvent) {
    GameEventsController& controller = Make();
    auto& storage = storage::SaveGroup<storage::SaveStorageMembers>(*_save);
    storage.AddResource("PlayerStorage", ResourceType::HalloweenHat, 7, "test", true);
    // Past the event's end. UpdateEvents then has to notice it and turn the running event into a
    // completed one that still waits for its claim.
    _clock.now = DateTime(2027, 1, 20, 10, 0, 0, 0, DateTimeKind::Utc);
    controller.UpdateEvents();
    ASSERT_TRUE(controller.IsEventCompleted());
    // Read before the claim, which removes the event and its reward with it; the amount is
    // compared with the screen's text below.
    const auto [type, amount] = controller.GetCompletedEventReward();
    EXPECT_EQ(type, ResourceType::Money);
    ASSERT_GT(amount, 0);

    bool closed = false;
    controller.OpenEventEndedScreen([&] { closed = true; });
    GameEventEndedScreen* ended = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        return (ended = ui::UIScreenLayout::FindScreen<GameEventEndedScreen>()) && ended->IsLoaded();
    }));
    EXPECT_EQ(ended->RewardAmountText(), std::to_string(amount));
    ASSERT_TRUE(RunUntil([&] { return ended->IsInteractionEnabled(); }));
    ended->ConvertEventResources();
    ended->ConvertEventResources();  // a second press claims nothing more
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    // All 7 hats are taken, and the event is gone from both the completed and the active state.
    EXPECT_EQ(storage.GetResource("PlayerStorage", ResourceType::HalloweenHat), 0);
    EXPECT_FALSE(controller.IsEventCompleted());
    EXPECT_TRUE(controller.ActiveEventId().empty());
}

// The HUD's button: it shows through the HUD's scheduler while an event with content runs, wears the ended
// mark instead of the countdown once the event has ended, and hides when the event is removed.
TEST_F(GameEventScreenTest, TheHudButtonFollowsTheRunningEvent) {
    struct Case {
        const char* extra;
        bool shows;
    };
    // The event is active in both cases; the second differs only in not requiring content, which
    // is enough to keep the button hidden.
    for (const Case& c : {Case{"", true}, Case{R"(, "_isContentNotRequired": true)", false}}) {
        SCOPED_TRACE(c.extra);
        // The previous case's controller goes before Make replaces the settings it was built from.
        _controller.reset();
        GameEventsController& controller = Make(GameEventScreenType::Full, c.extra);
        ASSERT_TRUE(controller.IsEventActive());
        GameObject& hud = *GameObject::Create("Hud");
        auto* scheduler = hud.AddComponent<ui::ElementsActionScheduler>();
        // The button's component sits on the HUD object and its face on a child. Hiding switches
        // off the face alone, so the component stays active and can show it again.
        GameObject& face = *GameObject::Create("GameEventButton", &hud.GetTransform());
        face.AddComponent<CanvasGroup>();
        auto* pressable = face.AddComponent<ui::NimboButton>();
        GameObject& timer = *GameObject::Create("Timer", &face.GetTransform());
        GameObject& endedMark = *GameObject::Create("Ended", &face.GetTransform());
        auto* button = hud.AddComponent<ui::GameEventButton>();
        button->Setup(pressable, &timer, &endedMark);
        // Starts from hidden, so that becoming visible is a real change and queues a showing
        // action. The source and the scheduler are given before SetIsVisible, which needs both to
        // decide and to queue.
        button->HideImmediate();
        GameEventHudSource source(controller);
        button->SetSource(&source);
        button->SetActionScheduler(scheduler);
        button->SetIsVisible(true);
        EXPECT_EQ(face.ActiveSelf(), c.shows);
        if (!c.shows) {
            EXPECT_TRUE(scheduler->Actions().empty());
            GameObject::Destroy(&hud);
            continue;
        }
        ASSERT_EQ(scheduler->Actions().size(), 1u);
        auto* show = dynamic_cast<ui::CanvasElementShowingAction*>(scheduler->Actions()[0].get());
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->Order(), ui::GameEventButton::kShowOrder);
        EXPECT_FLOAT_EQ(show->Duration(), 0.15f);
        EXPECT_TRUE(button->IsTimerShown());
        EXPECT_FALSE(button->IsEndedMarkShown());

        _clock.now = DateTime(2027, 1, 20, 10, 0, 0, 0, DateTimeKind::Utc);
        controller.UpdateEvents();
        ASSERT_TRUE(controller.IsEventCompleted());
        // Checked with no frame in between: the button changes its mark in answer to the
        // controller's update.
        EXPECT_TRUE(button->IsEndedMarkShown());
        EXPECT_FALSE(button->IsTimerShown());
        pressable->onClick.Invoke();
        EXPECT_FALSE(controller.IsStoreScreenActive())
            << "a press while the ended screen waits opens nothing";

        controller.RemoveEvent("winter");
        // The hiding is animated, so the face goes inactive only some frames after the event is
        // removed.
        ASSERT_TRUE(RunUntil([&] { return !face.ActiveSelf(); }));
        // Back inside the event's dates, because the next Make has to find the event running.
        _clock.now = DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc);
        GameObject::Destroy(&hud);
    }
}

// A chest product's information screen: what is left, and the purchase 0.8 s after the press when the
// chest can be paid (it flies out first), 0.2 s after it when it cannot; the screen closes 0.2 s later.
TEST_F(GameEventScreenTest, TheChestInformationCountsWhatIsLeftAndBuysAfterTheChestsFlight) {
    struct Case {
        int made, held;
        std::string left;
        bool flies;
        double purchaseAfter;
    };
    // The product's count is 3. One purchase made leaves "2 left", and 5 hats cover the price of
    // 1, so the chest flies and the purchase comes at 0.8 s. With none made and no hats it reads
    // "3 left", and the shortage is reported at 0.2 s.
    const Case cases[] = {{1, 5, "2 left", true, 0.8}, {0, 0, "3 left", false, 0.2}};
    auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings("en-US", {{"event_chest_info_left", "{0} left"}});
    // The localization service is one shared instance, so it is reset before this test configures
    // it and again at the end, to keep the English text here from reaching other tests.
    services::LocalizationService::ResetForTests();
    auto config = std::make_shared<services::LocalizationServiceConfig>();
    config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    services::LocalizationService::Instance().SetConfig(config, nullptr);
    services::LocalizationService::Instance().Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A new save for each case, so the hats and purchases of the first do not count in the
        // second.
        _save = storage::testing::NewGameSave();
        GameEventsController& controller = Make(
            GameEventScreenType::Full,
            R"(, "_eventChests": [{"_id": "winter_gift", "_predefinedRewards": [{"_resource": "Money", "_amount": 5}]}],
                "_eventProducts": [{"_id": "gift", "_nameKey": "event_winter_small_gift", "_count": 3,
                  "_rewards": [{"_rewardType": "Chest", "_id": "winter_gift", "_amount": 1}],
                  "_prices": [{"_type": "HalloweenHat", "_amount": 1}]}])");
        auto& storage = storage::SaveGroup<storage::SaveStorageMembers>(*_save);
        storage.AddResource("PlayerStorage", ResourceType::HalloweenHat, c.held, "test", true);
        ASSERT_EQ(controller.GetActiveEventProducts().size(), 1u);
        const settings::GameEventProduct product = controller.GetActiveEventProducts().front();
        controller.GetActiveEventProductData("gift")->PurchasesCount = c.made;
        bool shortOf = false;
        // Raised when the purchase fails for lack of hats. Together with the reveal count it tells
        // the two outcomes apart; the connection lasts for this case only.
        EventConnection shortage = controller.NotEnoughResource.Connect(
            [&](GameEventsController&, ResourceType) { shortOf = true; });

        const ProductList rewards{controller.TryGetProductFromReward(product.Rewards().front(), false)};
        ASSERT_NE(rewards.front(), nullptr);
        ASSERT_TRUE(controller.OpenChestInfoScreen(product, rewards));
        GameEventChestInfoScreen* chest = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            return (chest = ui::UIScreenLayout::FindScreen<GameEventChestInfoScreen>()) && chest->IsLoaded();
        }));
        EXPECT_EQ(chest->ChestNameKey(), "event_winter_small_gift");
        EXPECT_EQ(chest->CounterText(), c.left);
        EXPECT_EQ(chest->PriceItemCount(), 1u);
        ASSERT_NE(chest->Chest(), nullptr);
        EXPECT_EQ(chest->Chest()->Name(), "winter_gift_preview");
        ASSERT_TRUE(RunUntil([&] { return chest->IsPanelInteractable(); }));

        const double pressed = Time::RealtimeSinceStartup();
        chest->Purchase();
        chest->Purchase();  // a second press while closing buys nothing more
        EXPECT_EQ(chest->AnimatedChest() != nullptr, c.flies);
        // A negative value means not purchased yet. The wait's condition runs again and again
        // until the screen is gone and notes the time only once, at the first sign of either
        // outcome.
        double purchased = -1;
        ASSERT_TRUE(RunUntil([&] {
            if (purchased < 0 && (shortOf || _screens.reveals > 0))
                purchased = Time::RealtimeSinceStartup() - pressed;
            return !ui::UIScreenLayout::FindScreen<GameEventChestInfoScreen>();
        }));
        const double closed = Time::RealtimeSinceStartup() - pressed;
        EXPECT_NEAR(purchased, c.purchaseAfter, 0.05);
        // Measured from the same press: about 1.0 s with the flight and 0.4 s without it.
        EXPECT_NEAR(closed, c.purchaseAfter + 0.2, 0.1);
        EXPECT_EQ(shortOf, c.held == 0);
        EXPECT_EQ(_screens.reveals, c.flies ? 1 : 0) << "one purchase for two presses";
        _screens.reveals = 0;
    }
    services::LocalizationService::ResetForTests();
}

// A chest the running event does not hold (remote configuration can name one) opens nothing and is told.
TEST_F(GameEventScreenTest, AChestTheEventDoesNotHoldOpensNoInformation) {
    // The product's reward names the chest winter_gift, but the event's settings have no
    // _eventChests entry for it.
    GameEventsController& controller =
        Make(GameEventScreenType::Full,
             R"(, "_eventProducts": [{"_id": "gift", "_nameKey": "event_winter_small_gift", "_count": 1,
            "_rewards": [{"_rewardType": "Chest", "_id": "winter_gift", "_amount": 1}], "_prices": []}])");
    Lines lines;
    EXPECT_FALSE(controller.OpenChestInfoScreen(controller.GetActiveEventProducts().front(), {}));
    EXPECT_TRUE(
        lines.Has("GameEventsController: the chest 'winter_gift' of the product 'gift' has no view or no "
                  "designer record; no chest information."));
    // A few frames, so a screen that had been asked for in spite of the refusal would have time to
    // appear.
    Frames(5);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<GameEventChestInfoScreen>(), nullptr);
}

// Each tab's pattern follows the screen's pattern behind the row: as wide, at the same place on the
// screen, also after its holder changed size.
TEST_F(GameEventScreenTest, TheTabPatternsFollowTheScreensPatternAlsoAfterTheirHolderChangedSize) {
    Make();
    GameEventScreenBase* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    GameEventScreenTabsController* tabs = screen->TabsController();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->Tabs().size(), 3u);
    // Compares the pattern with the root by width and by position on x and y, each within 0.01. It
    // returns an assertion result instead of a bool, so a failure prints both places and widths.
    auto aligned = [&](GameEventScreenTab& tab) {
        GameEventScreenTabPatternLayout* pattern = tab.PatternLayout();
        if (!pattern || !pattern->RootPatternTransform())
            return ::testing::AssertionFailure() << "no pattern";
        const RectTransform& root = *pattern->RootPatternTransform();
        const auto* own = pattern->GetGameObject().GetComponent<RectTransform>();
        const Vector3 at = own->GetTransform().Position();
        const Vector3 rootAt = root.GetTransform().Position();
        if (std::abs(own->rect().width - root.rect().width) > 0.01f || std::abs(at.x - rootAt.x) > 0.01f ||
            std::abs(at.y - rootAt.y) > 0.01f)
            return ::testing::AssertionFailure()
                   << "pattern at " << at.x << "," << at.y << " width " << own->rect().width << "; root at "
                   << rootAt.x << "," << rootAt.y << " width " << root.rect().width;
        return ::testing::AssertionSuccess();
    };
    for (GameEventScreenTab* tab : tabs->Tabs())
        EXPECT_TRUE(aligned(*tab)) << ser::NameOrNumber(tab->SectionType());

    // The row of the selected tab grows: its holders are laid out wider and further out, and the tab's
    // pattern again at the screen's.
    GameEventScreenTab* selected = tabs->SelectedTab();
    ASSERT_NE(selected, nullptr);
    // Two steps up from the tab: its parent is the holder it is stretched over, and the holder's
    // parent is the row.
    auto* row = selected->GetTransform().Parent()->Parent()->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(row, nullptr);
    row->SetSizeDelta(row->SizeDelta() + Vector2(240, 0));
    // The rebuild gives the holders their new size at once, but a holder only notes that its tab
    // needs laying out and does it in LateUpdate. Without the frame that follows, the pattern
    // would still be in its old place.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    Frames(1);
    EXPECT_TRUE(aligned(*selected));
}

}  // namespace
}  // namespace wf::events
