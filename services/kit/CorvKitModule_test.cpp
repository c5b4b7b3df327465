/*
 * Runs the kit's module, ads module, logger and localization provider against the simulated kit. A
 * shared fixture resets the static state, points data and resources at temporary folders and sets
 * short simulated times. Tests then move time on by frames or seconds and check both what the
 * services report and what the kit ended up with.
 */
#include "services/kit/CorvKitModule.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/ads/CommonAdsService.h"
#include "services/kit/CorvKitAdsServiceModule.h"
#include "services/kit/CorvKitLocalizationProvider.h"
#include "services/kit/CorvKitLogger.h"
#include "services/review/AppReviewService.h"
#include "settings/KitConfiguration.h"

namespace wf::services {
namespace {

using platform::CorvKit;
using platform::CorvKitLanguage;

// Tests that need a running kit call StartKit themselves, after writing their messages and setting
// the device language. The host tests leave it out because they check the waiting.
class CorvKitServicesTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The kit, its app binding and the host keep static state, which would otherwise carry
        // over from one test to the next.
        CorvKit::ResetForTests();
        settings::CorvKitApp::ResetForTests();
        app::AppHost::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        Resources::SetRoot(_resources.Path());
        platform::CorvKitSimulation simulation;
        // These numbers set the waits in the tests: three frames until the kit is ready, and a
        // rewarded video that closes after two seconds, which is why the ads test runs for 2.1.
        simulation.initializationFrames = 3;
        simulation.interstitialSeconds = 1;
        simulation.rewardedSeconds = 2;
        CorvKit::SetSimulation(simulation);
        // Default messages without "_enable_lang", so English is the only available culture unless
        // a test writes its own.
        WriteMessages(R"({"hello_key": {"en": "Hello", "de": "Hallo"}})");
    }
    void TearDown() override {
        // The fixture's own state is undone first and the base class is torn down last, the
        // reverse of SetUp.
        CorvKit::ResetForTests();
        settings::CorvKitApp::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();  // the kit's remote-config callback loaded the settings
        app::AppHost::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    void WriteMessages(const std::string& json) {
        testing::WriteFile(_resources / "CorvKit/LocalizedMessages.json", json);
    }
    void StartKit() {
        CorvKit::Start({});
        // One frame more than the simulated start needs, so 3 + 1 = 4 with the fixture's settings.
        Frames(CorvKit::Simulation().initializationFrames + 1);
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_TRUE(CorvKit::IsInitialized());
    }
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(testing::ReadFile(CorvKit::AnalyticsFilePath()));
        // The analytics file holds one JSON object per line. A line that does not parse throws and
        // so fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static std::vector<std::string> Names(const std::vector<CultureRef>& cultures) {
        std::vector<std::string> names;
        for (CultureRef culture : cultures) names.push_back(culture ? culture->Name() : "<none>");
        return names;
    }

    testing::TempDir _data;
    testing::TempDir _resources;
};

// ---- host module ----

TEST_F(CorvKitServicesTest, TheModuleRegistersItsServicesAndWaitsForTheKitFrameByFrame) {
    auto builder = app::AppHost::CreateDefault();
    CorvKitModuleExtensions::AddCorvKit(*builder);
    EXPECT_EQ(settings::CorvKitApp::Kit(), &settings::CorvKitApp::StandInKit());
    // Set by a run action on the CommonServices layer, to show that this layer gets its turn once
    // the kit module's wait is over.
    bool laterLayerRan = false;
    app::AddRunAction(
        *builder, app::AppHostLayer::CommonServices, [&](app::IAppHost&) { laterLayerRan = true; }, "later");
    std::shared_ptr<app::IAppHost> host = builder->Build();
    // The run is started but not finished here. The checks that follow show that the services can
    // already be resolved while the module is still waiting for the kit.
    Task<void> run = host->RunAsync({});

    app::IServiceContainer& container = host->ServiceContainer();
    std::shared_ptr<IInterstitialAdsServiceModule> interstitial =
        app::GetService<IInterstitialAdsServiceModule>(container);
    ASSERT_TRUE(std::dynamic_pointer_cast<CorvKitAdsServiceModule>(interstitial));
    // Both interfaces must lead to one and the same ads module, so the pointers are compared and
    // not just the types.
    EXPECT_EQ(std::dynamic_pointer_cast<CorvKitAdsServiceModule>(
                  app::GetService<IBannerAdsServiceModule>(container)),
              std::dynamic_pointer_cast<CorvKitAdsServiceModule>(interstitial));
    auto provider = std::dynamic_pointer_cast<CorvKitLocalizationProvider>(
        app::GetService<ILocalizationProvider>(container));
    ASSERT_TRUE(provider);
    EXPECT_TRUE(app::GetService<IAppReviewServiceModule>(container));

    // The game's kit glue starts the kit; the module waits until it is initialised.
    Frames(2);
    // No one has started the kit yet, so frames alone must not end the wait.
    EXPECT_FALSE(run.IsCompleted());
    settings::CorvKitApp::init();
    // Two of the three frames the kit needs, so both the run and the provider must still be
    // waiting.
    Frames(2);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_FALSE(provider->IsInitialized());
    // Makes five frames since the start. That covers the remaining one for the kit and leaves some
    // for the module to notice it and for the later layer to run.
    Frames(3);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(laterLayerRan);
    EXPECT_TRUE(provider->IsInitialized());
    // Shows that the kit was started with the configuration from the game's glue.
    EXPECT_EQ(CorvKit::Config().appKey, settings::CorvKitApp::APP_KEY_ANDROID);
}

TEST_F(CorvKitServicesTest, ACancelledStartEndsTheRunWithTheProviderUninitialised) {
    // Made here and not through AddCorvKit, so that the test keeps a pointer and can look at the
    // provider afterwards.
    auto module = std::make_shared<CorvKitModule>();
    auto builder = app::AppHost::CreateDefault();
    builder->AddModule(module);
    std::shared_ptr<app::IAppHost> host = builder->Build();
    CancellationTokenSource source;
    // The kit is never started in this test, so cancellation is the only way out of the wait.
    Task<void> run = host->RunAsync(source.Token());
    Frames(2);
    source.Cancel();
    // The wait loop checks the token once per pass, so the cancellation takes effect only when
    // frames go on.
    Frames(2);
    EXPECT_TRUE(run.IsCanceled());
    // Configure had already run, so the provider exists. Only its initialisation was skipped.
    ASSERT_TRUE(module->LocalizationProvider());
    EXPECT_FALSE(module->LocalizationProvider()->IsInitialized());
}

// ---- ads module ----

TEST_F(CorvKitServicesTest, TheKitsAdsReachTheAdsServiceAndItsResults) {
    StartKit();
    auto module = std::make_shared<CorvKitAdsServiceModule>();
    // The kit is running and has ads, so these two can be false only because the placement is
    // empty.
    EXPECT_FALSE(module->IsInterstitialAvailable(""));
    EXPECT_FALSE(module->IsRewardedVideoAvailable(""));
    EXPECT_TRUE(module->IsInterstitialAvailable("ad_interstitial_cave_in"));

    CommonAdsService_Runtime service(nullptr);
    // One object fills all three roles, as it does when the host registers it.
    service.SetModules(module, module, module);
    // Stands in for the game's input and music switches, to show that the ads service turns them
    // off during an ad and back on afterwards.
    struct Controls : IAdsPlaybackControls {
        bool IsInputEnabled() override { return input; }
        void SetInputEnabled(bool enabled) override { input = enabled; }
        bool IsMusicOn() override { return music; }
        void SetMusicOn(bool on) override { music = on; }
        bool input = true, music = true;
    };
    auto controls = std::make_shared<Controls>();
    service.SetPlaybackControls(controls);

    std::vector<std::string> results;
    auto record = [&](const IAdsImpressionResult& r) { results.push_back(FormatAdsImpressionResult(r)); };
    service.ShowRewardedVideo("ad_rewarded_revive", record);
    // The negated "or" demands that both are off while the video plays.
    EXPECT_FALSE(controls->input || controls->music);
    // Just past the two seconds of a simulated rewarded video, so it has closed and the callback
    // has been called.
    Engine::RunFor(2.1);
    EXPECT_TRUE(controls->input && controls->music);

    CorvKit::Simulation().rewardedWatched = false;  // closed early
    service.ShowRewardedVideo("ad_rewarded_revive", record);
    Engine::RunFor(2.1);

    CorvKit::Simulation().failInterstitials = true;  // available a moment ago, refused at the show
    CorvKit::Simulation().interstitialsAvailable = true;
    // Claims to be available whatever the kit would say, so the refusal happens in
    // ShowInterstitial and not at the availability check.
    struct Refusing : CorvKitAdsServiceModule {
        bool IsInterstitialAvailable(const std::string&) override { return true; }
    };
    auto refusing = std::make_shared<Refusing>();
    service.SetModules(refusing, refusing, refusing);
    service.ShowInterstitial("ad_interstitial_cave_in", record);
    CorvKit::Simulation().failRewarded = true;
    // The same for rewarded videos, so the kit's refusal is met in ShowRewardedVideo.
    struct RefusingRewarded : CorvKitAdsServiceModule {
        bool IsRewardedVideoAvailable(const std::string&) override { return true; }
    };
    auto refusingRewarded = std::make_shared<RefusingRewarded>();
    service.SetModules(refusingRewarded, refusingRewarded, refusingRewarded);
    service.ShowRewardedVideo("ad_rewarded_revive", record);

    // One result per show, in order: watched to the end, closed early, interstitial refused,
    // rewarded video refused. No time passes between the last two shows and this check, so a
    // refusal has to answer at once.
    EXPECT_EQ(results,
              (std::vector<std::string>{"AdsImpressionResult: ResultCode = Ok, IsWatched = True",
                                        "AdsImpressionResult: ResultCode = Ok, IsWatched = False",
                                        "AdsImpressionResult: ResultCode = Failed, IsWatched = False",
                                        "AdsImpressionResult: ResultCode = Failed, IsWatched = False"}));
    // A refused show must also leave the service idle, with input and music back on.
    EXPECT_FALSE(service.IsPlaying());
    EXPECT_TRUE(controls->input && controls->music);

    module->ShowBanner();
    EXPECT_TRUE(CorvKit::IsBannerVisible());
    module->HideBanner();
    EXPECT_FALSE(CorvKit::IsBannerVisible());
}

// ---- logger ----

TEST_F(CorvKitServicesTest, TheKitLoggerSendsLinesUpToItsThresholdAsKitEvents) {
    // Of the four lines below, Error and Warning reach the kit, while Information and Debug lie
    // above the threshold.
    CorvKitLogger logger("addressable_service", app::LogLevel::Warning);
    logger.Log(app::LogLevel::Error, "download failed");
    logger.Log(app::LogLevel::Warning, "slow catalogue");
    logger.Log(app::LogLevel::Information, "catalogue updated");
    logger.Log(app::LogLevel::Debug, "tick");

    struct OnlyErrors : CorvKitLogger {
        using CorvKitLogger::CorvKitLogger;
        bool IsMessageAllowed(app::LogLevel level, const std::string&) override {
            return level == app::LogLevel::Error;
        }
    };
    // With the threshold at Debug the level check lets both lines through, so it is the override
    // that drops the warning.
    OnlyErrors filtered("nakama_service", app::LogLevel::Debug);
    filtered.Log(app::LogLevel::Warning, "dropped");
    filtered.Log(app::LogLevel::Error, "kept");

    std::vector<nlohmann::json> lines = AnalyticsLines();
    // Two lines from the first logger and one from the second.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "addressable_service");
    EXPECT_EQ(lines[0]["params"],
              (nlohmann::json{{"eventParam", "Error"}, {"eventParam2", "download failed"}}));
    EXPECT_EQ(lines[1]["params"]["eventParam"], "Warning");
    EXPECT_EQ(lines[2]["name"], "nakama_service");
    EXPECT_EQ(lines[2]["params"]["eventParam2"], "kept");
}

// ---- localization provider ----

TEST_F(CorvKitServicesTest, TheProvidersLanguagesComeFromTheEnableMessage) {
    // One start of the kit: the messages and device language going in, then the expected cultures
    // and the language the kit is left with.
    struct Case {
        const char* messages;
        const char* deviceLanguage;
        std::vector<std::string> supported;
        std::string current;
        CorvKitLanguage kitAfter;
    };
    // The rows cover a missing enable message, cells that are not exactly "+" ("-", "x" and " +"),
    // an enabled device language, a Chinese variant that ends as plain Chinese, and a device
    // language without a culture. In the first and last row the kit itself must end on English.
    const Case cases[] = {
        {R"({"hello_key": {"en": "Hello"}})", "German", {"en-US"}, "en-US", CorvKitLanguage::English},
        {R"({"_enable_lang": {"en": "-", "de": "+", "ar": "+", "ru": "x", "fr": " +"}})",
         "Arabic",
         {"en-US", "de-DE", "ar"},
         "ar",
         CorvKitLanguage::Arabic},
        {R"({"_enable_lang": {"de": "+"}})", "German", {"en-US", "de-DE"}, "de-DE", CorvKitLanguage::German},
        {R"({"_enable_lang": {"zh": "+"}})",
         "ChineseSimplified",
         {"en-US", "zh-CN"},
         "zh-CN",
         CorvKitLanguage::Chinese},
        {R"({"_enable_lang": {"de": "+"}})",
         "Swedish",
         {"en-US", "de-DE"},
         "en-US",
         CorvKitLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceLanguage);
        CorvKit::ResetForTests();
        // The kit remembers a chosen language, so without this the choice of one row would decide
        // the next.
        Preferences::DeleteAll();
        // The device language and the messages must be in place before the kit starts.
        Application::SetSystemLanguage(c.deviceLanguage);
        WriteMessages(c.messages);
        StartKit();
        CorvKitLocalizationProvider provider;
        // Before Initialize the provider reports English whatever the device language is.
        EXPECT_EQ(provider.CurrentCulture()->Name(), "en-US");
        provider.Initialize();
        EXPECT_EQ(Names(provider.GetSupportedCultures()), c.supported);
        EXPECT_EQ(provider.CurrentCulture()->Name(), c.current);
        EXPECT_EQ(provider.DefaultCulture()->Name(), "en-US");
        EXPECT_EQ(CorvKit::CurrentLanguage(), c.kitAfter);
    }
}

TEST_F(CorvKitServicesTest, AKitLanguageWithoutACultureIsLoggedAndEnglishIsUsed) {
    Application::SetSystemLanguage("Swedish");
    StartKit();
    // Captures only from here on, after the kit has started, so the one expected error is the
    // provider's own.
    LogCapture log;
    CorvKitLocalizationProvider provider;
    provider.Initialize();
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"Language 'Swedish' not implemented in localization provider."});
    EXPECT_EQ(provider.CurrentCulture()->Name(), "en-US");
}

TEST_F(CorvKitServicesTest, SwitchingTheLanguageTellsTheKitAndTagsTextsWithTheirCulture) {
    // "only_en_key" has no German text on purpose, to bring out the fallback after the switch.
    WriteMessages(R"({"_enable_lang": {"de": "+"}, "hello_key": {"en": "Hello", "de": "Hallo"},
                      "only_en_key": {"en": "English only"}})");
    Application::SetSystemLanguage("English");
    StartKit();
    CorvKitLocalizationProvider provider;
    provider.Initialize();
    EXPECT_EQ(provider.GetLocalizedString("hello_key")->value, "Hello");

    ASSERT_TRUE(provider.TryChangeCurrentCulture(&CultureInfo::GetCulture("de-DE")));
    // The switch has to reach the kit too, as the texts come from there.
    EXPECT_EQ(CorvKit::CurrentLanguage(), CorvKitLanguage::German);
    std::optional<LocalizedStringResult> hello = provider.GetLocalizedString("hello_key");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->value, "Hallo");
    EXPECT_EQ(hello->culture->Name(), "de-DE");
    std::optional<LocalizedStringResult> fallback = provider.GetLocalizedString("only_en_key");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->value, "English only");
    // German is current, yet the text is English, so it must carry the English culture.
    EXPECT_EQ(fallback->culture->Name(), "en-US");
    EXPECT_FALSE(provider.GetLocalizedString("missing_key"));
    EXPECT_FALSE(provider.HasLocalizedString("missing_key"));
    EXPECT_TRUE(provider.HasLocalizedString("hello_key"));

    EXPECT_FALSE(provider.TryChangeCurrentCulture(&CultureInfo::GetCulture("fr-FR")));  // not enabled
    // A refused switch leaves the earlier choice in place.
    EXPECT_EQ(provider.CurrentCulture()->Name(), "de-DE");

    // The kit remembers the choice: the next launch starts in German.
    Preferences::Reset();
    CorvKit::ResetForTests();
    StartKit();
    // A new provider starts out as English, and the device language was set to English above, so
    // German can come only from the choice the kit stored.
    CorvKitLocalizationProvider next;
    next.Initialize();
    EXPECT_EQ(next.CurrentCulture()->Name(), "de-DE");
}

}  // namespace
}  // namespace wf::services
