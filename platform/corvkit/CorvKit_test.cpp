#include "platform/corvkit/CorvKit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::platform {
namespace {

// Gives each test a kit that has not been started, an empty data folder and a small set of
// resources. The values written in SetUp are the ones the tests count on: 2 frames to initialise,
// 1 second for an interstitial, 2 seconds for a rewarded video.
class CorvKitStandInTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        Resources::SetRoot(_resources.Path());
        WriteResource("CorvKit/RemoteConfig.json", R"({"_startingMoney": 140})");
        WriteResource("CorvKit/LocalizedMessages.json", R"({
            "_enable_lang": {"en": "+", "de": "+"},
            "hello_key": {"en": "Hello", "de": "Hallo", "ru": ""},
            "level_key": {"en": "Level {0}", "de": "Stufe {0}"}
        })");
        WriteResource("CorvKit/Simulation.json",
                      R"({"initializationFrames": 2, "interstitialSeconds": 1.0, "rewardedSeconds": 2.0,
                          "cdnEndpoint": "https://cdn.example/game"})");
    }
    void TearDown() override {
        CorvKit::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Writing a name again replaces the resource. A test that needs other data does so before it
    // starts the kit or refreshes the remote configuration.
    void WriteResource(const std::string& name, const std::string& text) {
        testing::WriteFile(_resources / name, text);
    }
    // Reads the frame count from the kit after Start instead of assuming 2, so it also works when
    // the simulation file is rejected and the defaults apply. The one extra frame gets past the
    // last waiting one: 2 + 1 = 3. A failed ASSERT here leaves only this helper; the calling test
    // goes on.
    void StartAndInitialize(CorvKitConfig config = {}) {
        CorvKit::Start(std::move(config));
        Frames(CorvKit::Simulation().initializationFrames + 1);
        ASSERT_TRUE(CorvKit::IsInitialized());
    }
    // Parses each line by itself, so a call spread over two lines, or a half-written one, throws
    // and fails the test.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(testing::ReadFile(CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    testing::TempDir _data;
    testing::TempDir _resources;
};

// Start only begins the work: the configuration stays empty and the callback silent until
// initialisation. With 2 frames set, the kit is still waiting after 1 frame and is ready after 1 +
// 2 = 3.
TEST_F(CorvKitStandInTest, StartInitialisesOnALaterFrameAndReportsTheRemoteConfiguration) {
    int updates = 0;
    std::string seen;
    CorvKitConfig config;
    config.appKey = "tramsiq";
    // Copies the configuration inside the callback, which shows that the new text is already in
    // place when the callback runs.
    config.remoteConfigUpdated = [&] {
        ++updates;
        seen = CorvKit::GameConfig().remoteConfigJson;
    };
    CorvKit::Start(config);
    EXPECT_TRUE(CorvKit::IsStarted());
    EXPECT_FALSE(CorvKit::IsInitialized());
    EXPECT_TRUE(CorvKit::GameConfig().remoteConfigJson.empty());
    Frames(1);
    EXPECT_FALSE(CorvKit::IsInitialized());  // two frames in the simulation settings
    Frames(2);
    ASSERT_TRUE(CorvKit::IsInitialized());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seen, R"({"_startingMoney": 140})");
    EXPECT_EQ(CorvKit::GameConfig().cdnEndpoint, "https://cdn.example/game");
    EXPECT_EQ(CorvKit::Config().appKey, "tramsiq");

    // A second start changes nothing; a later remote configuration reaches the callback again.
    LogCapture log;
    // The capture begins just before this call, so the one warning counted is the second Start's.
    CorvKit::Start(CorvKitConfig{});
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
    EXPECT_EQ(CorvKit::Config().appKey, "tramsiq");
    WriteResource("CorvKit/RemoteConfig.json", R"({"_startingMoney": 160})");
    // The callback runs within this call: no frame passes before the count is checked.
    CorvKit::RefreshRemoteConfig();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(seen, R"({"_startingMoney": 160})");
}

// The check that the kit still initialises sits in StartAndInitialize; the body adds only that the
// exception's text reached the log.
TEST_F(CorvKitStandInTest, AThrowingRemoteConfigurationCallbackIsLoggedAndTheKitStillInitialises) {
    CorvKitConfig config;
    config.remoteConfigUpdated = [] { throw std::runtime_error("overlay broke"); };
    LogCapture log;
    StartAndInitialize(config);
    EXPECT_TRUE(log.Contains("overlay broke"));
}

// Calls are recorded without the kit having been started. Seven calls must give exactly seven
// lines, in call order, so the indices below match the order of the calls.
TEST_F(CorvKitStandInTest, EveryTrackedCallIsOneJsonLineInTheAnalyticsFile) {
    CorvKit::TrackEvent("save_failed",
                        {{"message", std::string("disk full")}, {"eventParam1", std::int64_t{3}}});
    CorvKit::TrackTagEvent("quest", "island_2", 4, 5, "a", "b");
    CorvKit::TrackLevelStarted("m_12", 12);
    CorvKit::TrackChunkCompleted();
    CorvKit::TrackItem("sword", 2, CorvKitItemSource::IAP, {{"placement", std::string("store")}});
    CorvKit::TrackSoftIncome(5, 15, "harvest");
    // A line break inside a value has to be escaped in the file, or this one call would take up
    // two lines.
    CorvKit::TrackEvent("quote", {{"text", std::string("line\nbreak \"quoted\"")}});

    std::vector<nlohmann::json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 7u);
    for (const nlohmann::json& line : lines) {
        EXPECT_TRUE(line.contains("time"));
        EXPECT_TRUE(line["params"].is_object());
    }
    EXPECT_EQ(lines[0]["call"], "trackEvent");
    EXPECT_EQ(lines[0]["name"], "save_failed");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"message", "disk full"}, {"eventParam1", 3}}));
    EXPECT_EQ(lines[1]["name"], "quest");
    EXPECT_EQ(lines[1]["params"]["tag"], "island_2");
    EXPECT_EQ(lines[1]["params"]["eventParam2"], 5);
    EXPECT_EQ(lines[2]["call"], "trackLevelStarted");
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"tag", "m_12"}, {"level", 12}}));
    EXPECT_EQ(lines[3]["call"], "trackChunkCompleted");
    EXPECT_EQ(lines[4]["params"]["sourceId"], 5);
    EXPECT_EQ(lines[4]["params"]["customData"]["placement"], "store");
    EXPECT_EQ(lines[5]["params"], (nlohmann::json{{"amount", 5}, {"total", 15}, {"place", "harvest"}}));
    EXPECT_EQ(lines[6]["params"]["text"], "line\nbreak \"quoted\"");

    // The file is appended to across kit restarts: a run's analytics stay readable afterwards.
    CorvKit::ResetForTests();
    // The file already holds 7 lines; one more call after the reset makes 8, so the reset neither
    // removed nor truncated it.
    CorvKit::TrackChunkFailed();
    EXPECT_EQ(AnalyticsLines().size(), 8u);
}

TEST_F(CorvKitStandInTest, WithoutADataFolderEventsAreDroppedWithOneWarning) {
    // Takes away the data folder that SetUp chose, which leaves the analytics no path to write to.
    Application::Reset();
    LogCapture log;
    CorvKit::TrackEvent("a");
    CorvKit::TrackEvent("b");
    EXPECT_TRUE(CorvKit::AnalyticsFilePath().empty());
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
}

// The ad lasts 1.0 second: at 0.9 it is still open, and at 0.9 + 0.2 = 1.1 it has closed. While it
// shows, a rewarded video is refused too, so the two kinds of ad exclude each other.
TEST_F(CorvKitStandInTest, AnInterstitialClosesAfterItsSimulatedDurationAndBlocksOthersMeanwhile) {
    EXPECT_FALSE(CorvKit::IsInterstitialAvailable("ad_interstitial_cave_in"));  // not initialised yet
    StartAndInitialize();
    EXPECT_FALSE(CorvKit::IsInterstitialAvailable(""));
    ASSERT_TRUE(CorvKit::IsInterstitialAvailable("ad_interstitial_cave_in"));

    int closed = 0;
    ASSERT_TRUE(CorvKit::ShowInterstitial("ad_interstitial_cave_in", [&] { ++closed; }));
    EXPECT_TRUE(CorvKit::IsAdShowing());
    EXPECT_FALSE(CorvKit::ShowRewarded("ad_rewarded_revive", [](bool) {}));
    Engine::RunFor(0.9);
    EXPECT_EQ(closed, 0);
    Engine::RunFor(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(CorvKit::IsAdShowing());
    // Further frames must not run the close callback a second time.
    Frames(60);
    EXPECT_EQ(closed, 1);

    // A refused ad returns false and never calls back, so a caller has to carry on from the return
    // value.
    CorvKit::Simulation().failInterstitials = true;
    EXPECT_FALSE(CorvKit::ShowInterstitial("ad_interstitial_cave_in", [&] { ++closed; }));
    Frames(120);
    EXPECT_EQ(closed, 1);
}

// Each video lasts 2.0 seconds, so 2.1 is enough to finish it before the next is shown. The
// setting changes between the two, giving true and then false in the order shown.
TEST_F(CorvKitStandInTest, ARewardedVideoReportsWhetherItWasWatched) {
    StartAndInitialize();
    std::vector<bool> results;
    ASSERT_TRUE(
        CorvKit::ShowRewarded("ad_rewarded_revive", [&](bool watched) { results.push_back(watched); }));
    Engine::RunFor(2.1);
    CorvKit::Simulation().rewardedWatched = false;
    ASSERT_TRUE(
        CorvKit::ShowRewarded("ad_rewarded_revive", [&](bool watched) { results.push_back(watched); }));
    Engine::RunFor(2.1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    CorvKit::Simulation().failRewarded = true;
    EXPECT_FALSE(CorvKit::IsRewardedAvailable("ad_rewarded_revive"));
    EXPECT_FALSE(
        CorvKit::ShowRewarded("ad_rewarded_revive", [&](bool watched) { results.push_back(watched); }));
    // Waits longer than a video lasts, so a late callback from the refused one would show up as a
    // third result.
    Engine::RunFor(3);
    EXPECT_EQ(results.size(), 2u);
}

// With no choice saved, the system language decides; an override is then kept in the preferences
// and wins at the next start.
TEST_F(CorvKitStandInTest, TheChosenLanguageSurvivesARestartAndTextsFallBackToEnglish) {
    Application::SetSystemLanguage("German");
    StartAndInitialize();
    EXPECT_EQ(CorvKit::CurrentLanguage(), CorvKitLanguage::German);
    CorvKitLocalizedText text = CorvKit::GetLocalizedText("hello_key");
    EXPECT_EQ(text.text, "Hallo");
    EXPECT_FALSE(text.isDefault);
    EXPECT_EQ(CorvKit::GetLocalizedText("level_key").text,
              "Stufe {0}");  // empty placeholders keep the format
    EXPECT_EQ(CorvKit::GetLocalizedText("level_key", "7").text, "Stufe 7");

    CorvKit::OverrideLanguage(CorvKitLanguage::Russian);
    Preferences::Reset();  // a new launch reads the preferences file again
    CorvKit::ResetForTests();
    // The test leaves the system language at German, so Russian can only come from the saved
    // override.
    StartAndInitialize();
    EXPECT_EQ(CorvKit::CurrentLanguage(), CorvKitLanguage::Russian);
    text = CorvKit::GetLocalizedText("hello_key");  // empty Russian cell
    EXPECT_EQ(text.text, "Hello");
    EXPECT_TRUE(text.isDefault);

    ASSERT_TRUE(CorvKit::GetRemoteLocalizedMessage("_enable_lang"));
    EXPECT_EQ(CorvKit::GetRemoteLocalizedMessage("_enable_lang")->Cell("de"), "+");
    EXPECT_FALSE(CorvKit::HasLocalizedMessage("missing_key"));
}

// Names convert both ways, but codes are checked one way only: a language without a code, such as
// Swedish, gives an empty text.
TEST_F(CorvKitStandInTest, LanguageNamesAndCells) {
    struct Case {
        CorvKitLanguage language;
        const char* name;
        const char* code;
    };
    for (const Case& c :
         {Case{CorvKitLanguage::Arabic, "Arabic", "ar"}, Case{CorvKitLanguage::English, "English", "en"},
          Case{CorvKitLanguage::ChineseTraditional, "ChineseTraditional", "zh"},
          Case{CorvKitLanguage::Ukrainian, "Ukrainian", "uk"}, Case{CorvKitLanguage::Hindi, "Hindi", "hi"},
          Case{CorvKitLanguage::Swedish, "Swedish", ""}}) {
        EXPECT_EQ(CorvKitLanguageName(c.language), c.name);
        EXPECT_EQ(CorvKitLanguageFromName(c.name), c.language);
        EXPECT_EQ(CorvKitLanguageCode(c.language), c.code) << c.name;
    }
    EXPECT_EQ(CorvKitLanguageFromName("klingon"), CorvKitLanguage::Unknown);
    // Names are matched without regard to case.
    EXPECT_EQ(CorvKitLanguageFromName("german"), CorvKitLanguage::German);
}

// Each of the two bad files accounts for one of the errors: one does not parse, the other has a
// text where a number belongs. The kit initialises all the same, with no messages and the default
// settings.
TEST_F(CorvKitStandInTest, BadEmbeddedDataIsLoggedAndLosesNothing) {
    WriteResource("CorvKit/LocalizedMessages.json", "{ not json");
    WriteResource("CorvKit/Simulation.json", R"({"interstitialSeconds": "soon", "rewardedSeconds": 9})");
    LogCapture log;
    StartAndInitialize();
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_FALSE(CorvKit::HasLocalizedMessage("hello_key"));
    EXPECT_EQ(CorvKit::Simulation().rewardedSeconds, CorvKitSimulation{}.rewardedSeconds);  // all or nothing
}

TEST_F(CorvKitStandInTest, RatePopupAndConsentAreRecorded) {
    EXPECT_FALSE(CorvKit::IsRateAppPopupShown());
    CorvKit::ShowRateAppPopup();
    // Dropping the loaded preferences makes the next question read the file, which shows that the
    // popup's flag was saved.
    Preferences::Reset();
    EXPECT_TRUE(CorvKit::IsRateAppPopupShown());
    EXPECT_EQ(CorvKit::RateAppPopupRequests(), 1);
    CorvKit::SetCustomRateAppPopup(false);
    EXPECT_EQ(CorvKit::CustomRateAppPopup(), std::optional<bool>(false));

    EXPECT_EQ(CorvKit::IsPrivacyConsentApplicable(), std::nullopt);
    CorvKit::Simulation().privacyConsentApplicable = true;
    EXPECT_EQ(CorvKit::IsPrivacyConsentApplicable(), std::optional<bool>(true));
    // Revoking outweighs the simulated setting, which the test leaves at true: the answer changes
    // from true to false.
    CorvKit::RevokePrivacyConsent();
    EXPECT_TRUE(CorvKit::IsPrivacyConsentRevoked());
    EXPECT_EQ(CorvKit::IsPrivacyConsentApplicable(), std::optional<bool>(false));
}

// Reads the shipped files straight from the data folder, without the fixture's temporary
// resources, so a mistake in them fails here with the reader's own message.
TEST(CorvKitSimulationData, TheShippedFilesAreValid) {
    std::string simulation =
        testing::ReadFile(testing::DataRoot() / "builtin" / "CorvKit" / "Simulation.json");
    CorvKitSimulation read;
    std::string error;
    EXPECT_TRUE(read.ReadJson(simulation, &error)) << error;
    // The sample world has no content server: its default run plays on the embedded content, offline.
    EXPECT_TRUE(read.cdnEndpoint.empty()) << read.cdnEndpoint;
    for (const char* name : {"RemoteConfig.json", "LocalizedMessages.json"}) {
        // Parsing with exceptions turned off yields a discarded value for bad text, which is no
        // object; the check then fails with the file's name and the loop goes on to the next file.
        nlohmann::json document = nlohmann::json::parse(
            testing::ReadFile(testing::DataRoot() / "builtin" / "CorvKit" / name), nullptr, false);
        EXPECT_TRUE(document.is_object()) << name;
    }
}

}  // namespace
}  // namespace wf::platform
