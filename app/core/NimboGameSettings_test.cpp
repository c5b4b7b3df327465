#include "app/core/NimboGameSettings.h"

#include <gtest/gtest.h>

#include "app/core/BootstrapLogger.h"
#include "app/core/DevelopmentBuildSettings.h"
#include "app/core/NimboGameSettingsJson.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::app {
namespace {

// A nested section with non-zero defaults, so a partial read shows: the asset gives only Run, and
// Walk has to keep its 1.
struct SpeedSection {
    int Walk = 1;
    int Run = 2;
    WF_SERIALIZABLE(SpeedSection, WF_FIELD(Walk), WF_FIELD(Run))
};

class TestGameSettings : public NimboGameSettings<TestGameSettings> {
public:
    int _showRateAppAfterLevel = 3;
    SpeedSection _speed;
    // Left out of the serializable list below, so neither the asset nor an overlay can change the
    // count.
    int ResetCalls = 0;

    // Counts the call, then forwards to the base; without the forward the switches would keep the
    // values read from the asset.
    void ResetDeveloperBuildSettings() override {
        ++ResetCalls;
        NimboGameSettings<>::ResetDeveloperBuildSettings();
    }

    WF_SERIALIZABLE(TestGameSettings, WF_FIELD(_showRateAppAfterLevel), WF_FIELD(_speed))
};

// Its Instance() finds a type already registered and leaves it in place, so the cast of the cached
// TestGameSettings object yields null.
class OtherGameSettings : public NimboGameSettings<OtherGameSettings> {};

// Each value given here differs from its default, so a field that was not read fails its
// expectation. Walk is left out on purpose of the partial read.
constexpr const char* kAssetText = R"({
    "_isDevelopmentBuild": true,
    "_developmentBuildSettings": {"_enableDevConsole": false, "_simulateAdsImpressions": true,
                                  "_simulateInAppPurchase": true},
    "_bootstrapLoggerSettings": {"_devReportingMode": 2, "_releaseReportingMode": 1},
    "_showRateAppAfterLevel": 7,
    "_speed": {"Run": 9}
})";

class NimboGameSettingsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NimboGameSettings<>::ResetForTests();
        BootstrapLogger::ResetForTests();
        Resources::SetRoot(_dir.Path());
    }
    // The resource root is put back here, while _dir still exists: members are destroyed only
    // after TearDown returns.
    void TearDown() override {
        NimboGameSettings<>::ResetForTests();
        BootstrapLogger::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    void WriteAsset(const std::string& text) { testing::WriteFile(_dir / "GameSettings.json", text); }

    testing::TempDir _dir;
};

TEST_F(NimboGameSettingsTest, WithoutTheAssetAnEmptyBaseObjectStandsInAndTheGameTypeReadsAsMissing) {
    NimboGameSettings<>::SetAssetType<TestGameSettings>();
    EXPECT_EQ(NimboGameSettings<>::NullableInstance(), nullptr);

    NimboGameSettings<>* settings = NimboGameSettings<>::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(NimboGameSettings<>::Instance(), settings);
    EXPECT_EQ(NimboGameSettings<>::NullableInstance(), settings);
    EXPECT_FALSE(settings->IsDevelopmentBuild());
    EXPECT_TRUE(settings->DevelopmentBuildSettings().IsDevConsoleEnabled());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsAdsSimulationEnabled());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsInAppPurchaseSimulationEnabled());
    EXPECT_EQ(settings->BootstrapLoggerSettings().EditorReportingMode(), BootstrapReportingMode::Summary);
    EXPECT_EQ(settings->BootstrapLoggerSettings().DevReportingMode(), BootstrapReportingMode::Summary);
    EXPECT_EQ(settings->BootstrapLoggerSettings().ReleaseReportingMode(), BootstrapReportingMode::Disabled);

    EXPECT_EQ(TestGameSettings::Instance(), nullptr);
    EXPECT_EQ(TestGameSettings::NullableInstance(), nullptr);
}

TEST_F(NimboGameSettingsTest, TheAssetIsReadAsTheGameTypeWithTheBaseFields) {
    WriteAsset(kAssetText);
    TestGameSettings* settings = TestGameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(NimboGameSettings<>::Instance(), settings);

    EXPECT_TRUE(settings->IsDevelopmentBuild());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsDevConsoleEnabled());
    EXPECT_TRUE(settings->DevelopmentBuildSettings().IsAdsSimulationEnabled());
    EXPECT_TRUE(settings->DevelopmentBuildSettings().IsInAppPurchaseSimulationEnabled());
    EXPECT_EQ(settings->BootstrapLoggerSettings().DevReportingMode(), BootstrapReportingMode::InPlace);
    EXPECT_EQ(settings->BootstrapLoggerSettings().ReleaseReportingMode(), BootstrapReportingMode::Summary);
    EXPECT_EQ(settings->_showRateAppAfterLevel, 7);
    EXPECT_EQ(settings->_speed.Walk, 1);
    EXPECT_EQ(settings->_speed.Run, 9);

    // Another settings type is not the asset's.
    EXPECT_EQ(OtherGameSettings::Instance(), nullptr);
}

TEST_F(NimboGameSettingsTest, TheOverlayReachesOnlyTheGameMembers) {
    WriteAsset(kAssetText);
    NimboGameSettings<>* settings = TestGameSettings::Instance();
    std::vector<std::string> errors;
    // Called through the base pointer, so virtual dispatch picks the typed override. The three
    // base keys carry values opposite to the asset's, yet they are skipped as unknown and the call
    // still succeeds. Within _speed only Walk changes, from 1 to 4; Run keeps the 9 from the
    // asset.
    bool applied = settings->ApplyJsonOverlay(
        R"({"_isDevelopmentBuild":false,"_developmentBuildSettings":{"_enableDevConsole":true},
            "_bootstrapLoggerSettings":{"_releaseReportingMode":0},"_speed":{"Walk":4}})",
        [&](const ser::SerializationError& e) { errors.push_back(e.what()); });

    EXPECT_TRUE(applied);
    EXPECT_TRUE(errors.empty());
    auto* typed = TestGameSettings::Instance();
    EXPECT_EQ(typed->_speed.Walk, 4);
    EXPECT_EQ(typed->_speed.Run, 9);
    EXPECT_TRUE(settings->IsDevelopmentBuild());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsDevConsoleEnabled());
    EXPECT_EQ(settings->BootstrapLoggerSettings().ReleaseReportingMode(), BootstrapReportingMode::Summary);
}

TEST_F(NimboGameSettingsTest, AnUnreadableAssetIsLoggedAndTreatedAsMissing) {
    // Three different failures: broken syntax, a string where a number belongs, and an array as
    // the root.
    for (const char* text : {"{ not json", R"({"_showRateAppAfterLevel":"many"})", "[1]"}) {
        NimboGameSettings<>::ResetForTests();
        NimboGameSettings<>::SetAssetType<TestGameSettings>();
        WriteAsset(text);
        LogCapture capture;
        EXPECT_EQ(TestGameSettings::Instance(), nullptr) << text;
        EXPECT_NE(NimboGameSettings<>::Instance(), nullptr);
        EXPECT_TRUE(capture.Contains("The settings asset 'GameSettings' cannot be read")) << text;
    }
}

TEST_F(NimboGameSettingsTest, RegisteringTheTypeAfterTheBaseWasReadReadsTheAssetAgain) {
    WriteAsset(kAssetText);
    // No type is registered yet, so the asset is read as the base object and the game's keys are
    // skipped.
    NimboGameSettings<>* early = NimboGameSettings<>::Instance();
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->IsDevelopmentBuild());  // the base fields are there, the game's are not known yet

    // Registers TestGameSettings; the cached base object fails the type test and is dropped, and
    // the asset is read a second time.
    TestGameSettings* settings = TestGameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->_showRateAppAfterLevel, 7);
    EXPECT_EQ(NimboGameSettings<>::Instance(), settings);
    EXPECT_TRUE(early->IsDevelopmentBuild());  // the early object is still alive for whoever kept it
}

TEST_F(NimboGameSettingsTest, ADestroyedAssetIsLoadedAgain) {
    WriteAsset(kAssetText);
    TestGameSettings::Instance()->_showRateAppAfterLevel = 1;
    // Drops the object holding the in-memory 1, so the next access reads 7 from the file. The old
    // object stays alive, so the cast remembered by address cannot be mistaken for the new one's.
    NimboGameSettings<>::DestroyInstance();
    EXPECT_EQ(TestGameSettings::Instance()->_showRateAppAfterLevel, 7);
}

TEST_F(NimboGameSettingsTest, ResetClearsTheDevelopmentSwitchesThroughTheOverride) {
    WriteAsset(kAssetText);
    TestGameSettings* settings = TestGameSettings::Instance();
    settings->Reset();
    // Reset() reached the override through the virtual call, exactly once.
    EXPECT_EQ(settings->ResetCalls, 1);
    EXPECT_FALSE(settings->IsDevelopmentBuild());
    EXPECT_TRUE(settings->DevelopmentBuildSettings().IsDevConsoleEnabled());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsAdsSimulationEnabled());
    EXPECT_FALSE(settings->DevelopmentBuildSettings().IsInAppPurchaseSimulationEnabled());
    // The game's own members are not part of the reset: this stays at the asset's 7 and does not
    // return to the default 3.
    EXPECT_EQ(settings->_showRateAppAfterLevel, 7);
}

TEST_F(NimboGameSettingsTest, TheStartUpLoggerFollowsTheAssetsSettings) {
    NimboGameSettings<>::UseAsBootstrapLoggerSettingsSource();
    NimboGameSettings<>::SetAssetType<TestGameSettings>();
    EXPECT_EQ(BootstrapLogger::GetInstanceOrNull(), nullptr);  // no asset: a release build, disabled

    BootstrapLogger::ResetForTests();
    NimboGameSettings<>::ResetForTests();
    // The logger was reset above, so its settings source has to be installed again before it is
    // asked for.
    NimboGameSettings<>::UseAsBootstrapLoggerSettingsSource();
    WriteAsset(kAssetText);
    LogCapture capture;
    auto logger = BootstrapLogger::GetInstanceOrNull();
    ASSERT_NE(logger, nullptr);
    // The asset sets the development flag, so mode 2 from _devReportingMode applies and not the
    // release mode 1.
    EXPECT_EQ(logger->ReportingMode(), BootstrapReportingMode::InPlace);  // the development mode
    logger->Stop(true);
}

}  // namespace
}  // namespace wf::app
