#include "settings/KitConfiguration.h"

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/CloudSaveSettings.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSessionSettings.h"
#include "settings/GameSettings.h"
#include "settings/NakamaSettings.h"
#include "settings/SocialSettings.h"

namespace wf::settings {
namespace {

// Records how it was started and returns whatever configuration the test put into it. It never
// calls the update callback by itself; a test does that through the recorded configuration or by
// calling CorvKitApp directly.
class FakeKit : public ICorvKit {
public:
    void Start(const CorvKitConfiguration& configuration) override {
        ++starts;
        // Copied because init passes a temporary, which is gone by the time the test looks at it.
        started = configuration;
    }
    const CorvKitGameConfig& GameConfig() const override { return config; }

    int starts = 0;
    CorvKitConfiguration started;
    CorvKitGameConfig config;
};

// Holds the fake kit that tests bind by address. TearDown unbinds it through ResetForTests while
// the fixture's members still exist, so CorvKitApp is not left with a pointer to a destroyed kit.
class CorvKitAppTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CorvKitApp::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(_dir.Path());
        // These are the starting values that later expectations build on: money 100 and a cloud
        // save timer of 15.
        WriteResource("GameSettings", R"({"_startingMoney": 100, "_cloudSaveSettings": {"_timer": 15}})");
    }
    void TearDown() override {
        CorvKitApp::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    void WriteResource(const std::string& name, const std::string& text) {
        testing::WriteFile(_dir / (name + ".json"), text);
    }
    // The message is spelled out instead of taken from ReapplyRemoteConfigMessage, so a change to
    // that constant makes the counts fail.
    static int ReapplyLogs(const LogCapture& log) {
        int count = 0;
        for (const std::string& message : log.Messages(LogType::Log))
            if (message == "[DEBUG] Re-apply remote config...") ++count;
        return count;
    }

    testing::TempDir _dir;
    FakeKit _kit;
};

TEST_F(CorvKitAppTest, InitStartsTheKitOnceWithTheGamesConfiguration) {
    LogCapture log;
    CorvKitApp::init();  // no kit bound yet
    EXPECT_FALSE(CorvKitApp::IsInitialized());
    // The failed call must not count as a start, or the init after SetKit would return early and
    // the fake would record none.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);

    CorvKitApp::SetKit(&_kit);
    CorvKitApp::init();
    CorvKitApp::init();
    EXPECT_TRUE(CorvKitApp::IsInitialized());
    ASSERT_EQ(_kit.starts, 1);
    const CorvKitConfiguration& configuration = _kit.started;
    EXPECT_FALSE(configuration.AutomaticBanners);
    EXPECT_FALSE(configuration.BannerTimeouts);
    EXPECT_EQ(configuration.CanvasSortingOrder, 2000);
    EXPECT_TRUE(configuration.AttributionConfigurationUpdates);
    EXPECT_EQ(configuration.AppKey, CorvKitApp::APP_KEY_ANDROID);
    // Fatal on failure, because calling an empty std::function below would throw.
    ASSERT_TRUE(configuration.RemoteConfigUpdated);

    // The callback the kit was given is the re-apply.
    _kit.config.RemoteConfigJson = R"({"_startingMoney": 140})";
    configuration.RemoteConfigUpdated();
    // The overlay raises the 100 of the fixture's settings to 140, which shows that the callback
    // reads the kit's text at the time of the call and not at the start.
    EXPECT_EQ(GameSettings::Instance()->StartingMoney(), 140);
    EXPECT_EQ(ReapplyLogs(log), 1);
}

TEST_F(CorvKitAppTest, AKitUpdateReappliesOnceInPlace) {
    CorvKitApp::SetKit(&_kit);
    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // The address is taken before the update, so the checks below can tell a merge into the
    // existing section from its replacement by a new object.
    const CloudSaveSettings* cloudSave = &settings->CloudSaveSettings();
    LogCapture log;

    _kit.config.RemoteConfigJson =
        R"({"_startingMoney": 150, "_cloudSaveSettings": {"_timer": 5}, "_nakamaSettings": {"_startupConnectionMode": "Login"}})";
    CorvKitApp::OnRemoteConfigUpdated();
    EXPECT_FALSE(CorvKitApp::ApplyRemoteConfigRequired());
    EXPECT_EQ(ReapplyLogs(log), 1);
    EXPECT_EQ(settings->StartingMoney(), 150);
    EXPECT_EQ(&settings->CloudSaveSettings(), cloudSave);  // merged into the same section
    EXPECT_EQ(cloudSave->Timer(), 5);
    // Neither the fixture's settings nor the remote text mentions compression, so this value must
    // survive the merge untouched.
    EXPECT_TRUE(cloudSave->CompressionEnabled());
    EXPECT_EQ(settings->NakamaSettings().StartupConnectionMode(), StartupConnectionMode::Login);

    // Without a new update nothing is applied again, whatever the kit holds now.
    _kit.config.RemoteConfigJson = R"({"_startingMoney": 999})";
    // The update above cleared the pending flag, so this call returns at its first check: money
    // stays at 150 and no second line is logged.
    CorvKitApp::ApplyRemoteConfig();
    EXPECT_EQ(settings->StartingMoney(), 150);
    EXPECT_EQ(ReapplyLogs(log), 1);

    // Setting the flag by hand is enough to let the waiting 999 through, without a callback from
    // the kit.
    CorvKitApp::SetApplyRemoteConfigRequired(true);
    CorvKitApp::ApplyRemoteConfig();
    EXPECT_EQ(settings->StartingMoney(), 999);
    EXPECT_EQ(ReapplyLogs(log), 2);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(CorvKitAppTest, AFaultyRemoteTextIsLoggedAndKeepsWhatWasAppliedBeforeIt) {
    CorvKitApp::SetKit(&_kit);
    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    LogCapture log;

    // The text breaks off after the timer's colon. The money stands before the break and is
    // applied as 175, while the timer has no value to read and keeps the 15 from the fixture.
    _kit.config.RemoteConfigJson = R"({"_startingMoney": 175, "_cloudSaveSettings": {"_timer": )";
    EXPECT_NO_THROW(CorvKitApp::OnRemoteConfigUpdated());
    EXPECT_EQ(settings->StartingMoney(), 175);
    EXPECT_EQ(settings->CloudSaveSettings().Timer(), 15);
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{app::RemoteConfigUtils::FailedToApplyMessage});
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 1u);
    // A faulty text uses up the pending flag like a good one, so it is not tried again until the
    // next update.
    EXPECT_FALSE(CorvKitApp::ApplyRemoteConfigRequired());

    // an empty text changes nothing and logs nothing but the re-apply line
    log.Clear();
    _kit.config.RemoteConfigJson.clear();
    CorvKitApp::OnRemoteConfigUpdated();
    EXPECT_EQ(settings->StartingMoney(), 175);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{CorvKitApp::ReapplyRemoteConfigMessage});
}

TEST_F(CorvKitAppTest, WithoutTheSettingsAssetTheReapplyLogsAndReturns) {
    // Removed before anything has asked for the settings; once loaded, the instance would not
    // depend on the file.
    std::filesystem::remove(_dir / "GameSettings.json");
    CorvKitApp::SetKit(&_kit);
    _kit.config.RemoteConfigJson = R"({"_startingMoney": 150})";
    LogCapture log;
    EXPECT_NO_THROW(CorvKitApp::OnRemoteConfigUpdated());
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    // This one error comes from ApplyRemoteConfig itself, so the failed loads add none of that
    // type.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_FALSE(CorvKitApp::ApplyRemoteConfigRequired());
}

TEST_F(CorvKitAppTest, AppSecretsComeFromTheirResource) {
    WriteResource(CorvKitApp::SecretsResourceName,
                  R"({"appSecretIos": "iosSecret0123", "appSecretAndroid": "androidSecret4567"})");
    EXPECT_EQ(CorvKitApp::APP_SECRET_IOS(), "iosSecret0123");
    EXPECT_EQ(CorvKitApp::APP_SECRET_ANDROID(), "androidSecret4567");

    // Drops the cached pair; without this the accessors would go on returning the secrets of the
    // first resource.
    CorvKitApp::ResetForTests();
    WriteResource(CorvKitApp::SecretsResourceName, R"({"appSecretIos": "iosSecret0123"})");
    LogCapture log;
    EXPECT_EQ(CorvKitApp::APP_SECRET_ANDROID(), "");
    EXPECT_EQ(CorvKitApp::APP_SECRET_IOS(), "iosSecret0123");
    // The first accessor reads both keys and logs the absent Android one; the second is served
    // from the cache, which keeps the count at one.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(CorvKitAppTest, TheStandInKitDeliversItsRemoteConfigurationOnceInitialised) {
    platform::CorvKit::ResetForTests();
    WriteResource(CorvKitApp::SecretsResourceName,
                  R"({"appSecretIos": "iosSecret0123", "appSecretAndroid": "androidSecret4567"})");
    testing::WriteFile(_dir / "CorvKit" / "RemoteConfig.json", R"({"_startingMoney": 230})");
    platform::CorvKitSimulation simulation;
    simulation.initializationFrames = 2;
    simulation.cdnEndpoint = "https://cdn.example/wrenfall";
    platform::CorvKit::SetSimulation(simulation);
    CorvKitApp::SetKit(&CorvKitApp::StandInKit());
    LogCapture log;
    CorvKitApp::init();
    EXPECT_EQ(platform::CorvKit::Config().appKey, CorvKitApp::APP_KEY_ANDROID);
    EXPECT_EQ(platform::CorvKit::Config().canvasSortingOrder, 2000);
    // Starting alone delivers nothing: initialization is set to take 2 frames, and the 3 frames
    // run below are enough to complete it and bring the one update.
    EXPECT_EQ(ReapplyLogs(log), 0);
    Frames(3);
    ASSERT_TRUE(platform::CorvKit::IsInitialized());
    EXPECT_EQ(ReapplyLogs(log), 1);
    EXPECT_EQ(GameSettings::Instance()->StartingMoney(), 230);
    EXPECT_EQ(CorvKitApp::Kit()->GameConfig().CdnEndpoint, "https://cdn.example/wrenfall");
    const std::string secret = CorvKitApp::APP_SECRET_ANDROID();
    // An empty secret would be found at position 0 of every message and fail the loop below for
    // the wrong reason.
    ASSERT_FALSE(secret.empty());
    for (const LogRecord& record : log.Records())  // the kit's secrets never reach the log
        EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    platform::CorvKit::ResetForTests();
}

TEST(CorvKitAppConstants, AdPlacementsAndPurchaseGate) {
    EXPECT_STREQ(CorvKitApp::AD_INTERSTITIAL, "ad_interstitial");
    EXPECT_STREQ(CorvKitApp::AD_REWARDED, "ad_rewarded");
    EXPECT_STREQ(CorvKitApp::APP_BUNDLE_AMAZON, "com.nimbostar.wrenfall4amazon");
    EXPECT_TRUE(CorvKitApp::purchasesEnabled);
    EXPECT_TRUE(CorvKitApp::notificationsEnabled);
}

// The shipped secrets resource and the built-in online-service sections read as the game reads them.
class KitSettingsSampleTest : public CorvKitAppTest {};

TEST_F(KitSettingsSampleTest, SampleSectionsLoadIntoTheSettings) {
    std::string sample = testing::ReadFile(testing::DataRoot() / "builtin" / "GameSettings.json");
    ASSERT_FALSE(sample.empty());
    // Overwrites the fixture's small settings before the first Instance call, so the sample is
    // what gets loaded.
    WriteResource("GameSettings", sample);
    LogCapture log;
    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());

    EXPECT_TRUE(settings->CloudSaveSettings().IsEnabled());
    EXPECT_TRUE(settings->CloudSaveSettings().IsTriggerEnabled(CloudSaveTriggers::Timer));
    EXPECT_EQ(settings->NakamaSettings().GetStartupConnectionMode(false, false, false),
              StartupConnectionMode::Open);
    EXPECT_FALSE(settings->Social().FacebookLink().empty());
    EXPECT_GT(settings->GetGameSessionActionPriority(GameSessionActionType::ShowGameUpdateInfoScreen),
              settings->GetGameSessionActionPriority(GameSessionActionType::ShowAvailableQuests));
    EXPECT_FALSE(settings->GetContentDownloadTriggers().empty());
    for (const ContentDownloadTrigger& trigger : settings->GetContentDownloadTriggers()) {
        EXPECT_FALSE(trigger.Key().empty());
        EXPECT_FALSE(trigger.Mission().empty());
    }

    Resources::SetRoot(testing::DataRoot() / "builtin");
    // Forgets any cached secrets, so that the accessors read from the root just set.
    CorvKitApp::ResetForTests();
    // Only the lengths are compared, which keeps the values out of the test and its failure
    // output.
    EXPECT_EQ(CorvKitApp::APP_SECRET_ANDROID().size(), 32u);
    EXPECT_EQ(CorvKitApp::APP_SECRET_IOS().size(), 32u);
}

}  // namespace
}  // namespace wf::settings
