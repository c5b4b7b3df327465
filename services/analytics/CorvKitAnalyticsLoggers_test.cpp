/*
 * Checks what the start-up logger extension and the game server logger send to the kit, by running
 * them on simulated frames and reading back the analytics file the kit writes. The fixture resets
 * the kit and the start-up logger around each test and points the data path at a temporary folder.
 * A test that expects events has to call StartKit first, since the extension drops its output
 * until the kit is initialised. Events rereads the file on each call and sees everything recorded
 * so far, so tests that send repeatedly compare counts before and after.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/BootstrapLogger.h"
#include "engine/Engine.h"
#include "engine/system/Application.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/analytics/CorvKitBootstrapLoggerExtension.h"
#include "services/analytics/CorvKitNakamaLogger.h"

namespace wf::services {
namespace {

using platform::CorvKit;
using Extension = CorvKitBootstrapLoggerExtension;

// The temporary folder is a member, so it is still there while TearDown runs and goes only with
// the fixture object. GoogleTest builds a new fixture for each test, which gives each one its own
// folder.
class AnalyticsLoggersTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CorvKit::ResetForTests();
        app::BootstrapLogger::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        Application::SetVersion("1.4.2");
        platform::CorvKitSimulation simulation;
        // One frame of initialisation keeps StartKit short while still leaving a time in which the
        // kit is not yet up.
        simulation.initializationFrames = 1;
        CorvKit::SetSimulation(simulation);
    }
    // Undoes the set-up in reverse: the kit and the logger are reset while the engine fixture
    // still stands.
    void TearDown() override {
        CorvKit::ResetForTests();
        app::BootstrapLogger::ResetForTests();
        EngineTest::TearDown();
    }
    // Runs one frame more than the simulated initialisation takes, here 1 + 1 = 2. The assertion
    // leaves only this helper when it fails, not the test that called it.
    void StartKit() {
        CorvKit::Start({});
        Frames(CorvKit::Simulation().initializationFrames + 1);
        ASSERT_TRUE(CorvKit::IsInitialized());
    }
    // The events tracked under the name, as their parameter objects.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> events;
        if (!std::filesystem::exists(CorvKit::AnalyticsFilePath())) return events;
        std::istringstream in(testing::ReadFile(CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json json = nlohmann::json::parse(line);
            if (json["call"] == "trackEvent" && json["name"] == name) events.push_back(json["params"]);
        }
        return events;
    }
    // Feeds the extension directly, without a BootstrapLogger. Only the service timing is reached
    // this way; the "bootstrap" events come from MessageLogged.
    static void Receive(Extension& extension, const std::string& message) {
        extension.MessageReceived(app::ConsoleMessageType::Log, TimeSpan{}, message);
    }
    // One timed service and a stop, as at the end of a start-up.
    static void RunStartUp(Extension& extension) {
        Receive(extension, "== Execute action Game.Module.Run [Layer: Core]");
        Frames(2, 0.25f);
        extension.LoggerStopped();
    }

    testing::TempDir _data;
};

// Needs no engine or kit, as the name is worked out from the message text alone. The cases cover
// nested types, an action without a dot, a missing layer and a prefix that is not at the start of
// the message.
TEST(CorvKitBootstrapServiceNameTest, TheServiceIsTheTypeDeclaringTheAction) {
    const struct {
        const char* message;
        std::optional<std::string> service;
    } cases[] = {
        {"== Execute action Some.Module.RunAsync [Layer: CommonServices]", "Some.Module"},
        {"== Execute action Outer.Inner.Module.Configure [Layer: 3]", "Outer.Inner.Module"},
        {"== Execute action fail [Layer: Environment]", "fail"},
        {"== Execute action Some.Module.Run", std::nullopt},  // no layer
        {"Start-up: == Execute action Some.Module.Run [Layer: Core]", std::nullopt},
        {"App started", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Extension::ExtractServiceName(c.message), c.service) << c.message;
}

// Frame counts and lengths are chosen so that each sum is exact in binary, which allows the report
// to be compared as text.
TEST_F(AnalyticsLoggersTest, ServiceTimersRunUntilTheNextMessageAndAddUpPerModule) {
    Extension extension(true);
    EXPECT_EQ(extension.CreateServicesTimeReport(), std::nullopt);  // nothing seen yet

    Receive(extension, "== Execute action Some.Module.RunAsync [Layer: Core]");
    Frames(4, 0.25f);
    Receive(extension, "a line of the module");  // stops Some.Module
    EXPECT_EQ(extension.CurrentService(), std::nullopt);
    // These 8 × 0.25 = 2 seconds pass with no current service and must not turn up in any total.
    Frames(8, 0.25f);
    Receive(extension, "== Execute action Other.ConfigureAsync [Layer: Core]");
    Frames(1, 0.25f);
    Receive(extension, "== Execute action Some.Module.ConfigureAsync [Layer: Core]");  // resumes the first
    Frames(2, 0.25f);
    Receive(extension,
            "== Execute action Some.Module.RunAsync [Layer: Core]");  // same service: keeps running
    Frames(2, 0.25f);
    EXPECT_EQ(extension.CurrentService(), "Some.Module");
    Receive(extension, "done");

    // Some.Module ran for 4, 2 and 2 frames of 0.25 seconds, 1 + 0.5 + 0.5 = 2, and Other for one,
    // 0.25. Services stand in the order first seen, not by name.
    EXPECT_EQ(extension.CreateServicesTimeReport(), R"({"Some.Module":2,"Other":0.25})");
    EXPECT_EQ(Extension(false).CreateServicesTimeReport(), std::nullopt);
}

// Goes through a real BootstrapLogger, so it also covers the way from a logged line to both of the
// extension's entry points and to the report sent at the stop.
TEST_F(AnalyticsLoggersTest, TheStartUpLoggerDeliversLinesAndTheReportToTheKit) {
    StartKit();
    app::BootstrapLoggerSettings settings;
    settings.SetDevReportingMode(app::BootstrapReportingMode::InPlace);
    app::BootstrapLogger logger(settings, true);
    logger.AddExtension(std::make_shared<Extension>(true));
    logger.Start();
    app::Log(logger, "== Execute action Some.Module.RunAsync [Layer: Core]");
    Frames(3, 0.5f);
    app::Log(logger, "== Execute action Other.Module.RunAsync [Layer: Core]");
    Frames(1, 0.25f);
    logger.Stop(true);

    const auto lines = Events("bootstrap");
    // An empty list would let the loop below pass without checking a single line.
    ASSERT_FALSE(lines.empty());
    bool sawAction = false;
    for (const auto& line : lines) {
        // Reading a missing key of a const JSON object is undefined in nlohmann::json, so its
        // presence is asserted before the text is read.
        ASSERT_TRUE(line.contains("eventParam"));
        if (line["eventParam"].get<std::string>().find("== Execute action Some.Module.RunAsync") !=
            std::string::npos)
            sawAction = true;
    }
    EXPECT_TRUE(sawAction);

    const auto reports = Events("services_time");
    ASSERT_EQ(reports.size(), 1u);
    // With no earlier launch on record all three numbers are 1: first launch in all, first of this
    // version, and the kind for a fresh install. The times are 3 × 0.5 = 1.5 and 1 × 0.25.
    EXPECT_EQ(reports[0], (nlohmann::json{{"eventParam1", 1},
                                          {"eventParam2", 1},
                                          {"eventParam3", 1},
                                          {"eventParam", R"({"Some.Module":1.5,"Other.Module":0.25})"}}));
    // The comparison above fixes the exact text; this one shows that the hand-built text is also
    // valid JSON.
    EXPECT_EQ(nlohmann::json::parse(reports[0]["eventParam"].get<std::string>()),
              (nlohmann::json{{"Some.Module", 1.5}, {"Other.Module", 0.25}}));
}

// Each row gives a stored record and the running version, then the numbers expected in the event
// and in the record written back. For example, version 1.4.1 with both counters at 6, started as
// 1.4.2, gives 7 launches in all, 1 of the new version and kind 2.
TEST_F(AnalyticsLoggersTest, LaunchesAreCountedPerInstallationAndPerVersion) {
    const struct {
        const char* stored;  // nullptr: nothing stored
        const char* version;
        int appLaunches, versionLaunches, kind;
        const char* lastVersion;
    } cases[] = {
        {nullptr, "1.4.2", 1, 1, 1, "1.4.2"},                              // first launch after install
        {"not json", "1.4.2", 1, 1, 1, "1.4.2"},                           // unreadable record starts afresh
        {R"({"lv":7,"lvc":"x"})", "1.4.2", 1, 1, 1, "1.4.2"},              // wrong member types too
        {R"({"lv":"1.4.1","lvc":6,"alc":6})", "1.4.2", 7, 1, 2, "1.4.2"},  // first launch after an update
        {R"({"lv":"1.4.2","lvc":1,"alc":3})", "1.4.2", 4, 2, 0, "1.4.2"},
        {R"({"lv":"1.4.2","lvc":4,"alc":9})", "1.4.2.77", 10, 5, 0,
         "1.4.2"},  // build number beyond three parts
        {R"({"lv":"2.0.0","lvc":2,"alc":2})", "2.0", 3, 3, 0, "2.0.0"},
        // Counters stop at the largest int rather than overflow.
        {R"({"lv":"1.4.2","lvc":2147483647,"alc":2147483647})", "1.4.2", 2147483647, 2147483647, 0, "1.4.2"},
        {R"({"lv":"1.4.1","lvc":2147483647,"alc":2147483646})", "1.4.2", 2147483647, 1, 2, "1.4.2"},
        // A counter that is no int is an unreadable record: the counting starts afresh.
        {R"({"lv":"1.4.2","lvc":1,"alc":1e300})", "1.4.2", 1, 1, 1, "1.4.2"},
        {R"({"lv":"1.4.2","lvc":2147483648,"alc":3})", "1.4.2", 1, 1, 1, "1.4.2"},
        {R"({"lv":"1.4.2","lvc":1.5,"alc":3})", "1.4.2", 1, 1, 1, "1.4.2"},
        {R"({"lv":"1.4.2","lvc":1,"alc":1e400})", "1.4.2", 1, 1, 1, "1.4.2"},
        {R"({"lv":"1.4.2","lvc":-3,"alc":5})", "1.4.2", 1, 1, 1, "1.4.2"},
    };
    // Without a running kit LoggerStopped returns before it touches the launch record.
    StartKit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetString(Extension::LoggerData::DataKey, c.stored);
        Application::SetVersion(c.version);
        // The rows share one kit and one analytics file, so a row is judged by the growth of the
        // list and by its last entry.
        const std::size_t before = Events("services_time").size();

        Extension extension(true);
        RunStartUp(extension);

        const auto reports = Events("services_time");
        // Fatal on purpose of the lines below: back() on an empty list is undefined.
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back()["eventParam1"], c.appLaunches);
        EXPECT_EQ(reports.back()["eventParam2"], c.versionLaunches);
        EXPECT_EQ(reports.back()["eventParam3"], c.kind);
        const auto stored = nlohmann::json::parse(Preferences::GetString(Extension::LoggerData::DataKey));
        // Comparing the whole object also catches extra keys. The version is stored in its
        // three-part form, so "2.0" leaves "2.0.0" in the record.
        EXPECT_EQ(stored, (nlohmann::json{
                              {"lv", c.lastVersion}, {"lvc", c.versionLaunches}, {"alc", c.appLaunches}}));
    }
}

// Three separate reasons for silence: the kit is not up, timing is off, or no service was ever
// seen. The checks come after all three blocks, so an event from any of them would fail the test.
TEST_F(AnalyticsLoggersTest, NothingIsSentOrCountedWithoutKitTimingOrServices) {
    // Kit not initialised: lines and the report are dropped, the launch is not counted.
    {
        Extension extension(true);
        extension.MessageLogged("a line");
        RunStartUp(extension);
    }
    StartKit();
    {
        Extension extension(false);  // timing off
        RunStartUp(extension);
    }
    {
        Extension extension(true);
        Receive(extension, "no action here");
        extension.LoggerStopped();
    }
    EXPECT_TRUE(Events("bootstrap").empty());
    EXPECT_TRUE(Events("services_time").empty());
    // A launch whose report is not sent must leave no record, otherwise the next reported launch
    // would no longer count as the first.
    EXPECT_FALSE(Preferences::HasKey(Extension::LoggerData::DataKey));

    // Once the kit is up the same extension's lines go out.
    Extension extension(true);
    extension.MessageLogged("a line");
    ASSERT_EQ(Events("bootstrap").size(), 1u);
    EXPECT_EQ(Events("bootstrap")[0], (nlohmann::json{{"eventParam", "a line"}}));
}

// The unreachable-network text is dropped at level Error only; the same text as Warning or
// Exception goes out. Debug lies below the logger's Information threshold.
TEST_F(AnalyticsLoggersTest, TheGameServerLoggerDropsUnreachableNetworkErrorsAndVerboseLines) {
    const struct {
        app::LogLevel level;
        const char* message;
        bool sent;
    } cases[] = {
        {app::LogLevel::Error, "Socket: Network is unreachable (101)", false},
        {app::LogLevel::Warning, "Socket: Network is unreachable (101)", true},
        {app::LogLevel::Exception, "Network is unreachable", true},
        {app::LogLevel::Error, "Session expired", true},
        {app::LogLevel::Information, "Connected", true},
        {app::LogLevel::Debug, "Frame sent", false},
    };
    StartKit();
    CorvKitNakamaLogger logger(app::LogLevel::Information);
    EXPECT_EQ(logger.EventName(), "nakama_service");
    std::vector<nlohmann::json> expected;
    for (const auto& c : cases) {
        logger.Log(c.level, c.message);
        if (c.sent)
            expected.push_back({{"eventParam", app::LogLevelName(c.level)}, {"eventParam2", c.message}});
    }
    // Comparing the full lists checks the order and the absence of dropped lines as well as the
    // contents.
    EXPECT_EQ(Events("nakama_service"), expected);
}

}  // namespace
}  // namespace wf::services
