/*
 * Tests the start-up component in two ways. The filter tests call ConfigureNimboTools on a fresh
 * config and ask the resulting filters and handler directly, with a save and premium state they
 * set themselves and no host running. The boot tests instantiate a small first scene, whose
 * start-up component builds and starts the host, then step frames until the run ends and read its
 * outcome from Bootstrap::HostRun. Probes enter such a run through SetBeforeRunForTests, which
 * must be called before the scene is created. Nearly all the state involved is process-wide, so
 * the fixture resets it around each test.
 */
#include "boot/Bootstrap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/BootstrapLogger.h"
#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "app/save/NimboGameSaveData.h"
#include "boot/splash/AppSplash.h"
#include "devconsole/shell/IDevConsole.h"
#include "devconsole/shell/log/LogRecordsCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/deferred/DeferredComponent.h"
#include "services/ads/AdsTypes.h"
#include "services/review/AppReviewServiceHelper.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/service/StorageService.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::app {
namespace {

// A first scene's content: the game's splash with its support button, and the start-up component
// pointing at it.
constexpr const char* kFirstScene = R"({
  "name": "Boot",
  "root": { "name": "Boot", "children": [
    { "id": "splash", "name": "AppSplash",
      "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "group" },
        { "type": "AppSplash", "fields": { "_canvasGroup": {"$ref": "group"}, "_supportButton": {"$ref": "support"} } } ],
      "children": [ { "id": "support", "name": "Support", "components": [
          { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "supportGroup" },
          { "type": "NimboButton", "fields": { "_group": {"$ref": "supportGroup"} } } ] } ] },
    { "name": "Bootstrap", "components": [ { "type": "Bootstrap", "fields": { "_splash": {"$ref": "splash"} } } ] } ] }
})";

// Fixture for both kinds of test: it gives each one a temporary data folder, the built-in
// resources and cleared statics.
class BootstrapTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        // The start-up passes this folder to the local store for its ledger, so it has to be set
        // before a test creates the scene.
        Application::SetPersistentDataPath(_dir.Path());
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        Reset();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Runs before and after each test, because these singletons and statics outlive the fixture
    // object.
    static void Reset() {
        // Drops the before-run step together with the old host run. The steps capture locals of
        // their test by reference, so one left behind would be called on the next host with
        // dangling references.
        Bootstrap::ResetForTests();
        AppSplash::ResetSupportButtonFlag();
        BootstrapLogger::ResetForTests();
        scene::DeferredComponent::ResetForTests();
        storage::StorageService::ResetForTests();
        NimboGameSaveData::ResetForTests();
        NimboGameSettings<>::ResetForTests();
        AppHost::ResetForTests();
        devconsole::LogRecordsCache::ResetForTests();
        platform::CorvKit::ResetForTests();
        settings::CorvKitApp::ResetForTests();
        services::AppReviewServiceHelper::SetRecordSource(nullptr);
    }

    // Lays JSON over the loaded designer settings, the way remote configuration does in the game,
    // so a test states just the values it depends on. The filters read the settings at each call,
    // so the overlay may come before or after configuring them.
    static void OverlaySettings(const char* json) {
        auto* settings = settings::GameSettings::Instance();
        ASSERT_NE(settings, nullptr);
        RemoteConfigUtils::ApplyRemoteConfig(*settings, json);
    }

    // A first scene of a start-up component and the game's splash; the kit starts once they exist, as
    // on a device. Runs frames until the host run ends (or gives up after 20 s of simulated time).
    AppSplash* StartBoot() {
        // The component's Awake builds the host and sets the host run, and ends by destroying its
        // own object, so callers keep the splash and not the component.
        GameObject* scene = Instantiate(Template::Parse(kFirstScene, "Boot"));
        auto* splash = scene->GetComponentInChildren<AppSplash>();
        settings::CorvKitApp::init();
        return splash;
    }
    void RunUntilTheHostRunEnds() {
        // HostRun is an invalid task until a start-up component has run, hence the validity check
        // before asking for completion. Giving up reports nothing here: a caller has to check the
        // task itself to tell a finished run from a stuck one.
        for (int i = 0; i < 1200 && !(Bootstrap::HostRun().IsValid() && Bootstrap::HostRun().IsCompleted());
             ++i)
            Frames(1);
    }
    // For tests that need the splash after the run; a probe that needs it during the run calls the
    // two steps separately.
    AppSplash* Boot() {
        AppSplash* splash = StartBoot();
        RunUntilTheHostRunEnds();
        return splash;
    }

    wf::testing::TempDir _dir;
};

// Stands in for the stored review flag, so the banner filter can be switched by setting a field.
struct FakeReviewRecord final : services::IReviewRequestsRecord {
    bool HasReviewRequests() const override { return requested; }
    void SetHasReviewRequests(bool value) override { requested = value; }
    bool requested = false;
};

TEST_F(BootstrapTest, AdsAndReviewFiltersAnswerByCompletedMissionsPremiumAndReviewRequests) {
    OverlaySettings(R"({"_showInterstitialsAfterLevel": 3, "_showRateAppAfterLevel": 3})");
    NimboToolsConfig config;
    Bootstrap::ConfigureNimboTools(config, "1234567890");
    ASSERT_TRUE(config.AdsService.InterstitialFilter && config.AdsService.BannerFilter &&
                config.AppReviewService.ReviewRequestsFilter);
    EXPECT_FLOAT_EQ(config.HapticService.PlayingLockDuration, 0.1f);
    // The other platform's store id is passed on whatever the platform: the review service logs an error
    // on every start without one.
    EXPECT_EQ(config.AppReviewService.AppleAppId, "1234567890");

    // The filters find the completed missions through the save's data provider, so the test
    // installs one holding a save object it can change directly.
    auto provider = std::make_shared<storage::GameSaveData::FileProvider>(
        storage::GameSaveData::FileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Player);
    auto save = std::make_shared<storage::GameSaveData>();
    provider->SetData(save);
    NimboGameSaveData::SetDataProvider(provider);

    struct Case {
        int completed;
        bool premium;
        bool interstitial;
        bool review;
    };
    // With both thresholds at 3, the third mission separates the comparisons: 3 > 3 is false, so
    // no interstitial, while 3 >= 3 is true, so a review may be asked for. At 4 both pass, and
    // premium then turns off the interstitial but not the review.
    for (const Case& c : {Case{2, false, false, false}, Case{3, false, false, true},
                          Case{4, false, true, true}, Case{4, true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.completed << " completed, premium " << c.premium);
        // Missions are added and never removed, so the cases must stay in ascending order of
        // completed missions.
        while (save->CompletedMissionsCount() < c.completed)
            save->SetMissionCompleted("m" + std::to_string(save->CompletedMissionsCount() + 1));
        platform::CorvKit::SetPremium(c.premium);
        EXPECT_EQ(config.AdsService.InterstitialFilter->IsInterstitialAllowed("level_end"), c.interstitial);
        EXPECT_EQ(config.AppReviewService.ReviewRequestsFilter(), c.review);
    }

    // The banner waits for a review request, and never shows to premium players.
    FakeReviewRecord record;
    // The source hands out a pointer to this local record; Reset takes the source away again
    // before the next test.
    services::AppReviewServiceHelper::SetRecordSource([&record] { return &record; });
    platform::CorvKit::SetPremium(false);
    EXPECT_FALSE(config.AdsService.BannerFilter->IsBannerAllowed());
    record.requested = true;
    EXPECT_TRUE(config.AdsService.BannerFilter->IsBannerAllowed());
    platform::CorvKit::SetPremium(true);
    EXPECT_FALSE(config.AdsService.BannerFilter->IsBannerAllowed());
}

TEST_F(BootstrapTest, TheNoAdsScreenComesBeforeOnlyTheInterstitialsThePublisherMarksForIt) {
    OverlaySettings(R"({"_noAdsScreenSettings": {"_enabled": true, "_impressionsLimit": -1}})");
    // The handler's predicate asks the kit about the placement when an impression arrives, so this
    // one name is what makes the two placements below differ.
    platform::CorvKit::Simulation().customPopupInterstitials = {"ad_interstitial_boat_in"};
    NimboToolsConfig config;
    Bootstrap::ConfigureNimboTools(config, "1234567890");
    ASSERT_TRUE(config.AdsService.InterstitialImpressionsHandler);

    auto provider = std::make_shared<storage::GameSaveData::FileProvider>(
        storage::GameSaveData::FileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Player);
    auto save = std::make_shared<storage::GameSaveData>();
    provider->SetData(save);
    NimboGameSaveData::SetDataProvider(provider);

    auto unmarked = std::make_shared<services::AdsImpressionHandlerContext>("ad_interstitial_boat_out",
                                                                            nullptr, nullptr, nullptr);
    config.AdsService.InterstitialImpressionsHandler->HandleInterstitialImpression(unmarked);
    // An unmarked placement is answered at once with Show, and the save's offer counter stays at
    // 0.
    EXPECT_TRUE(unmarked->IsDecided());
    EXPECT_EQ(unmarked->Result(), services::AdsImpressionHandlerResult::Show);
    EXPECT_EQ(save->NoAdsOfferImpressions(), 0);

    // A marked placement counts an impression of the no-ads offer and opens its screen (with no screen
    // manager, which says so) instead of answering.
    ui::UIScreenLayout::SetScreenManager(nullptr);
    auto marked = std::make_shared<services::AdsImpressionHandlerContext>("ad_interstitial_boat_in", nullptr,
                                                                          nullptr, nullptr);
    // Stays empty if nothing is thrown, and the search for the screen's name below then fails the
    // test.
    std::string opening;
    try {
        config.AdsService.InterstitialImpressionsHandler->HandleInterstitialImpression(marked);
    } catch (const std::exception& e) {
        opening = e.what();
    }
    EXPECT_NE(opening.find("'NoAdsScreen'"), std::string::npos) << opening;
    EXPECT_FALSE(marked->IsDecided());
    // The count is 1 although opening the screen threw, so the impression is recorded before the
    // screen is opened.
    EXPECT_EQ(save->NoAdsOfferImpressions(), 1);
    platform::CorvKit::Simulation().customPopupInterstitials.clear();
}

TEST_F(BootstrapTest, AFailingConfigureActionStopsTheRunWithTheSplashUp) {
    BootstrapLogger::GetInstanceOrNull();
    bool laterActionRan = false;
    Bootstrap::SetBeforeRunForTests([&laterActionRan](IAppHostBuilder& builder) {
        // Both actions sit on the same layer: the configure action throws, and the run action
        // added after it shows whether the host carried on regardless.
        AddConfigureAction(
            builder, AppHostLayer::CommonServices,
            [](IAppHost&) { throw std::runtime_error("configure failed"); }, "Test.Fail");
        AddRunAction(
            builder, AppHostLayer::CommonServices, [&laterActionRan](IAppHost&) { laterActionRan = true; },
            "Test.Later");
    });
    // Capturing starts before the boot, so lines logged while the component wakes are included.
    LogCapture log;
    AppSplash* splash = Boot();

    const Task<void>& run = Bootstrap::HostRun();
    ASSERT_TRUE(run.IsValid() && run.IsCompleted());
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(Debug::DescribeException(run.Exception()).find("configure failed") != std::string::npos, true);
    EXPECT_FALSE(laterActionRan);
    EXPECT_FALSE(log.Contains(Bootstrap::kGameManagerBeginInitLine));
    // Reporting the application as loaded is the last statement of the game's initialisation,
    // which this run must not reach.
    EXPECT_FALSE(platform::CorvKit::IsApplicationLoadedReported());
    // Two more simulated seconds, at the 60 frames a second of the boot loop, before checking that
    // the splash is still up.
    Frames(120);
    EXPECT_TRUE(log.Contains("configure failed"));
    ASSERT_FALSE(IsNull(splash));
    EXPECT_TRUE(splash->gameObject()->ActiveInHierarchy());
    // The run stopped before the support button's step, so the button never showed.
    EXPECT_FALSE(splash->SupportButton()->gameObject()->ActiveSelf());
}

// The two development flags and whether the console should then exist.
struct ConsoleCase {
    bool developmentBuild;
    bool consoleEnabled;
    bool console;
};

class BootstrapConsoleTest : public BootstrapTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(BootstrapConsoleTest, TheDeveloperConsoleExistsOnlyWhereTheDevelopmentFlagsAllowIt) {
    auto* settings = settings::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Set before the scene is created, since the host consults IsDevConsoleAllowed for the console
    // module.
    settings->SetIsDevelopmentBuild(GetParam().developmentBuild);
    settings->DevelopmentBuildSettings().SetIsDevConsoleEnabled(GetParam().consoleEnabled);
    const bool allowed = GetParam().console;
    EXPECT_EQ(Bootstrap::IsDevConsoleAllowed(), allowed);

    // Log capture runs from the first layer while the console is allowed: a probe on a later layer sees it.
    bool capturing = false;
    bool supportShownUnderSplash = false;
    // Filled in after the step below is registered; the probe captures the variable by reference
    // and reads it when the host reaches it.
    AppSplash* splash = nullptr;
    Bootstrap::SetBeforeRunForTests([&](IAppHostBuilder& builder) {
        AddConfigureAction(
            builder, AppHostLayer::CommonServices,
            [&capturing](IAppHost&) { capturing = devconsole::LogRecordsCache::Current() != nullptr; },
            "Test.Probe");
        // After the game's initialisation, before the splash hides.
        AddRunAction(
            builder, AppHostLayer::Application,
            [&](IAppHost&) {
                // The support button is switched on by a run action of the earlier CommonServices
                // layer, so it must already be active here while the splash still covers the
                // screen.
                supportShownUnderSplash = !IsNull(splash) && splash->gameObject()->ActiveInHierarchy() &&
                                          splash->SupportButton()->gameObject()->ActiveSelf();
            },
            "Test.SupportProbe");
    });
    // Boot() would return the splash after the run had ended, too late for the probe, so the scene
    // is started and the frames are run in two steps.
    splash = StartBoot();
    RunUntilTheHostRunEnds();
    // The scene sets no game manager, so the initialisation logs a warning and skips the level,
    // yet the run still succeeds and reports the application as loaded.
    ASSERT_TRUE(Bootstrap::HostRun().IsCompletedSuccessfully())
        << (Bootstrap::HostRun().IsFaulted() ? Debug::DescribeException(Bootstrap::HostRun().Exception())
                                             : "still running");

    EXPECT_EQ(capturing, allowed);
    EXPECT_TRUE(supportShownUnderSplash);
    EXPECT_EQ(GetService<devconsole::IDevConsole>(AppHost::ServiceContainer()) != nullptr, allowed);
    EXPECT_TRUE(platform::CorvKit::IsApplicationLoadedReported());
}

// The second and third cases each turn off one flag, so a check that looked at a single flag would
// fail one of them.
INSTANTIATE_TEST_SUITE_P(Flags, BootstrapConsoleTest,
                         ::testing::Values(ConsoleCase{true, true, true}, ConsoleCase{false, true, false},
                                           ConsoleCase{true, false, false}));

}  // namespace
}  // namespace wf::app
