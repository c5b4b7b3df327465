/*
 * Follows the start-up logger from the choice of its reporting mode to its stop. Some tests go
 * through the static entry points, where one logger per process is kept, so the fixture resets
 * that state around every test. Others build a logger on the stack and watch it through extensions
 * that append to a shared list, which makes the order of calls visible. LogCapture shows what
 * reaches the console besides the logger's own summary.
 */
#include "app/core/BootstrapLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class BootstrapLoggerTest : public wf::testing::EngineTest {
protected:
    // The engine fixture comes up first, then the static state is cleared of whatever ran earlier
    // in the process.
    void SetUp() override {
        EngineTest::SetUp();
        BootstrapLogger::ResetForTests();
    }
    // The reverse order of SetUp: the logger is released while the engine fixture still stands.
    void TearDown() override {
        BootstrapLogger::ResetForTests();
        EngineTest::TearDown();
    }
    static void UseSettings(BootstrapReportingMode dev, BootstrapReportingMode release,
                            bool isDevelopmentBuild) {
        BootstrapLoggerSettings settings;
        settings.SetDevReportingMode(dev);
        settings.SetReleaseReportingMode(release);
        // Captures by value, since the source is called after this function has returned.
        BootstrapLogger::SetSettingsSource([=] {
            return BootstrapLogger::SettingsSnapshot{settings, isDevelopmentBuild};
        });
    }
};

// All instances write to one list under their own names, so the order between extensions can be
// checked. The list is held by reference and must outlive them.
class RecordingExtension : public IBootstrapLoggerExtension {
public:
    explicit RecordingExtension(std::string name, std::vector<std::string>& calls)
        : _name(std::move(name)), _calls(calls) {}
    void LoggerStarted() override { _calls.push_back(_name + " started"); }
    void LoggerStopped() override { _calls.push_back(_name + " stopped"); }
    void MessageReceived(ConsoleMessageType type, TimeSpan timestamp, const std::string& message) override {
        _calls.push_back(_name + " received " + std::to_string(int(type)) + " " + timestamp.ToString() + " " +
                         message);
        // Thrown after the call is recorded, so a failing extension still shows up in the list.
        if (throwOnReceive) throw std::runtime_error("extension failed");
    }
    void MessageLogged(const std::string& message) override {
        _calls.push_back(_name + " logged " + message);
    }
    bool throwOnReceive = false;

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

TEST_F(BootstrapLoggerTest, SettingsPickTheModeOfTheBuildAndReadFromJson) {
    BootstrapLoggerSettings settings;
    EXPECT_EQ(settings.ReportingMode(true), BootstrapReportingMode::Summary);
    EXPECT_EQ(settings.ReportingMode(false), BootstrapReportingMode::Disabled);
    EXPECT_EQ(settings.EditorReportingMode(), BootstrapReportingMode::Summary);

    // The editor mode is absent from the text and keeps its default, Summary, which is written
    // back as 1 below.
    ser::FromJsonText(R"({"_devReportingMode": 2, "_releaseReportingMode": 1})", settings);
    EXPECT_EQ(settings.ReportingMode(true), BootstrapReportingMode::InPlace);
    EXPECT_EQ(settings.ReportingMode(false), BootstrapReportingMode::Summary);
    EXPECT_EQ(ser::ToJson(settings)["_editorReportingMode"], 1);
}

TEST_F(BootstrapLoggerTest, ReleaseBuildWithDisabledModeCreatesNoLogger) {
    // The development mode is Summary on purpose: a logger would appear if the false flag picked
    // the wrong mode.
    UseSettings(BootstrapReportingMode::Summary, BootstrapReportingMode::Disabled, false);
    LogCapture capture;
    BootstrapLogger::OnSubsystemRegistration();
    BootstrapLogger::OnBeforeSceneLoad();
    EXPECT_EQ(BootstrapLogger::GetInstanceOrNull(), nullptr);
    EXPECT_EQ(BootstrapLogger::Current(), nullptr);
    EXPECT_TRUE(capture.Records().empty());

    // Without a settings source the release defaults apply.
    BootstrapLogger::ResetForTests();
    // The reset above matters here: after the earlier attempt the answer would be null whatever
    // the settings are. Now the null comes from the default release mode, Disabled.
    EXPECT_EQ(BootstrapLogger::GetInstanceOrNull(), nullptr);
}

TEST_F(BootstrapLoggerTest, FirstEnginePhaseCreatesTheOneLoggerAndStopClearsCurrent) {
    UseSettings(BootstrapReportingMode::Summary, BootstrapReportingMode::Disabled, true);
    LogCapture capture;
    BootstrapLogger::OnSubsystemRegistration();
    // Copies the shared pointer, so the logger can still be used after Stop has emptied the slot.
    auto logger = BootstrapLogger::Current();
    ASSERT_NE(logger, nullptr);
    EXPECT_TRUE(logger->IsRunning());
    BootstrapLogger::OnAfterAssembliesLoaded();
    BootstrapLogger::OnBeforeSplashScreen();
    BootstrapLogger::OnBeforeSceneLoad();
    EXPECT_EQ(BootstrapLogger::GetInstanceOrNull(), logger);

    const std::string& summary = logger->SummaryText();
    // The leading "]: " and the trailing line break make each search match the whole message of a
    // line.
    for (const char* phase :
         {"SubsystemRegistration", "AfterAssembliesLoaded", "BeforeSplashScreen", "BeforeSceneLoad"})
        EXPECT_NE(summary.find(std::string("]: Engine phase: ") + phase + "\n"), std::string::npos) << phase;
    // In Summary mode the phase lines stay in the summary text; the single console record arrives
    // with the stop.
    EXPECT_TRUE(capture.Records().empty());

    logger->Stop(true);
    EXPECT_EQ(BootstrapLogger::Current(), nullptr);
    EXPECT_EQ(BootstrapLogger::GetInstanceOrNull(), nullptr);  // never a second one
    ASSERT_EQ(capture.Records().size(), 1u);
}

TEST_F(BootstrapLoggerTest, ExtensionsObserveInOrderAndTheirFailuresAreWrittenAndDropped) {
    std::vector<std::string> calls;
    // Built directly, so it never becomes Current, and Stop leaves the static slot alone. The true
    // flag picks the development mode, Summary by default.
    BootstrapLogger logger(BootstrapLoggerSettings{}, true);
    auto first = std::make_shared<RecordingExtension>("first", calls);
    auto second = std::make_shared<RecordingExtension>("second", calls);
    logger.AddExtension(first);
    logger.AddExtension(second);
    logger.Start();
    // Both messages arrive before the started calls, so an extension must be ready for messages
    // before its LoggerStarted. Each event goes to all extensions before the next one begins.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "first received 3 00:00:00 App started", "second received 3 00:00:00 App started",
                         "first received 3 00:00:00 Log started", "second received 3 00:00:00 Log started",
                         "first started", "second started"}));

    calls.clear();
    first->throwOnReceive = true;
    // Begins after Start, so the count below covers just the warning.
    LogCapture capture;
    logger.Log(ConsoleMessageType::Warning, "w");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first received 2 00:00:00 w", "second received 2 00:00:00 w"}));
    // One record, the failure itself: it goes straight to the console, so no extension receives it
    // as a further message.
    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_EQ(capture.Records()[0].type, LogType::Error);
    EXPECT_EQ(capture.Records()[0].message, "runtime_error: extension failed");
    // The base class runs before the extensions, so the warning is in the summary despite the
    // failure.
    EXPECT_NE(logger.SummaryText().find("[WRN | 00:00:00]: w\n"), std::string::npos);

    first->throwOnReceive = false;
    calls.clear();
    logger.Stop(true);
    // Three events for two extensions: entries 2 and 3 carry the logged text, entries 4 and 5 the
    // stop.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[2], "first logged " + capture.Records().back().message);
    EXPECT_EQ(calls[4], "first stopped");
    EXPECT_EQ(calls[5], "second stopped");
}

TEST_F(BootstrapLoggerTest, InPlaceLinesReachMessageLoggedAndLateExtensionsGetNoStart) {
    std::vector<std::string> calls;
    BootstrapLoggerSettings settings;
    settings.SetDevReportingMode(BootstrapReportingMode::InPlace);
    BootstrapLogger logger(settings, true);
    EXPECT_EQ(logger.ReportingMode(), BootstrapReportingMode::InPlace);
    LogCapture capture;
    logger.Start();
    // Added after Start, so the list holds neither the opening messages nor a started call.
    logger.AddExtension(std::make_shared<RecordingExtension>("late", calls));
    Log(logger, "x");
    // In InPlace mode one Log call reaches an extension twice, first as the bare message, then as
    // the finished console line.
    EXPECT_EQ(calls, (std::vector<std::string>{"late received 3 00:00:00 x",
                                               "late logged BootstrapLogger: [INF | 00:00:00]: x"}));
}

TEST_F(BootstrapLoggerTest, ExtensionAddedWhileTheLoopRunsIsReached) {
    std::vector<std::string> calls;
    BootstrapLogger logger(BootstrapLoggerSettings{}, true);
    struct Adder : IBootstrapLoggerExtension {
        BootstrapLogger* owner;
        std::shared_ptr<IBootstrapLoggerExtension> next;
        void LoggerStarted() override {
            // The exchange empties next before the call, so a further LoggerStarted would add
            // nothing.
            if (next) owner->AddExtension(std::exchange(next, nullptr));
        }
        void LoggerStopped() override {}
        void MessageReceived(ConsoleMessageType, TimeSpan, const std::string&) override {}
        void MessageLogged(const std::string&) override {}
    };
    auto adder = std::make_shared<Adder>();
    adder->owner = &logger;
    adder->next = std::make_shared<RecordingExtension>("added", calls);
    logger.AddExtension(adder);
    logger.Start();
    // The adder sits at index 0 and appends at index 1 during its own call. The loop reads the
    // size again and reaches the new extension in the same round; the opening messages were sent
    // before it was added.
    EXPECT_EQ(calls, (std::vector<std::string>{"added started"}));
}

}  // namespace
}  // namespace wf::app
