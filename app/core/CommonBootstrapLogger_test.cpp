#include "app/core/CommonBootstrapLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class CommonBootstrapLoggerTest : public wf::testing::EngineTest {
protected:
    // Real time advances with the frames; halves keep the stamps exact.
    static void AdvanceSeconds(int halves) { Frames(halves, 0.5f); }
};

TEST_F(CommonBootstrapLoggerTest, SummaryModeWritesTheWholeRecordOnceAtStop) {
    LogCapture capture;
    CommonBootstrapLogger logger;
    EXPECT_EQ(logger.ReportingMode(), BootstrapReportingMode::Summary);
    EXPECT_TRUE(logger.EnableAutostop());
    logger.Start();
    EXPECT_TRUE(logger.IsRunning());
    AdvanceSeconds(3);
    logger.Log(ConsoleMessageType::Warning, "w");
    Log(logger, "plain");
    logger.Log(ConsoleMessageType::Assert, "a");
    logger.Log(ConsoleMessageType::Exception, "x");
    AdvanceSeconds(1);
    logger.Log(ConsoleMessageType::Error, "e");
    EXPECT_TRUE(capture.Records().empty());

    AdvanceSeconds(2);  // the stopwatch freezes at Stop, so "Done" carries the stop time
    logger.Stop(true);
    EXPECT_FALSE(logger.IsRunning());
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, LogType::Log);
    EXPECT_EQ(records[0].message,
              "BootstrapLogger\n"
              "[INF | 00:00:00]: App started\n"
              "[INF | 00:00:00]: Log started\n"
              "[WRN | 00:00:01.5000000]: w\n"
              "[INF | 00:00:01.5000000]: plain\n"
              "[ERR | 00:00:01.5000000]: a\n"
              "[ERR | 00:00:01.5000000]: x\n"
              "[ERR | 00:00:02]: e\n"
              "[INF | 00:00:03]: Done\n");
    EXPECT_TRUE(logger.SummaryText().empty());
}

TEST_F(CommonBootstrapLoggerTest, StampsAreTimeSinceApplicationStart) {
    AdvanceSeconds(4);
    LogCapture capture;
    CommonBootstrapLogger logger;
    logger.Start();
    AdvanceSeconds(1);
    Log(logger, "later");
    logger.Stop(true);
    EXPECT_EQ(capture.Messages()[0],
              "BootstrapLogger\n"
              "[INF | 00:00:00]: App started\n"
              "[INF | 00:00:02]: Log started\n"
              "[INF | 00:00:02.5000000]: later\n"
              "[INF | 00:00:02.5000000]: Done\n");

    // A restart makes a fresh record; its first line carries the offset of the earlier start.
    capture.Clear();
    AdvanceSeconds(2);
    logger.Start();
    logger.Stop(true);
    EXPECT_EQ(capture.Messages()[0],
              "BootstrapLogger\n"
              "[INF | 00:00:02]: App started\n"
              "[INF | 00:00:03.5000000]: Log started\n"
              "[INF | 00:00:03.5000000]: Done\n");
}

TEST_F(CommonBootstrapLoggerTest, InPlaceModeWritesEachLineAtOnceAndAHeaderOnlySummaryAtStop) {
    LogCapture capture;
    CommonBootstrapLogger logger(BootstrapReportingMode::InPlace, false);
    logger.Start();
    logger.Log(ConsoleMessageType::Warning, "w");
    logger.Log(ConsoleMessageType::Assert, "a");
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].message, "BootstrapLogger: [INF | 00:00:00]: App started");
    EXPECT_EQ(records[0].type, LogType::Log);
    EXPECT_EQ(records[1].message, "BootstrapLogger: [INF | 00:00:00]: Log started");
    EXPECT_EQ(records[2].message, "BootstrapLogger: [WRN | 00:00:00]: w");
    EXPECT_EQ(records[2].type, LogType::Warning);
    EXPECT_EQ(records[3].message, "BootstrapLogger: [ERR | 00:00:00]: a");
    EXPECT_EQ(records[3].type, LogType::Error);  // every kind but Warning and Log goes out as an error

    capture.Clear();
    logger.Stop(true);
    records = capture.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, "BootstrapLogger: [INF | 00:00:00]: Done");
    EXPECT_EQ(records[1].message, "BootstrapLogger\n");
}

TEST_F(CommonBootstrapLoggerTest, BothModeBitsDoBoth) {
    LogCapture capture;
    CommonBootstrapLogger logger(static_cast<BootstrapReportingMode>(3));
    logger.Start();
    EXPECT_EQ(capture.Records().size(), 2u);
    EXPECT_NE(logger.SummaryText().find("Log started"), std::string::npos);
}

TEST_F(CommonBootstrapLoggerTest, FailedStopWritesTheSummaryAsAnErrorEndingWithTheFailure) {
    Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::Full);
    LogCapture capture;
    CommonBootstrapLogger logger;
    logger.Start();
    Log(logger, "step");
    logger.Stop(false, std::make_exception_ptr(std::runtime_error("boom")));
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, LogType::Error);
    EXPECT_EQ(records[0].message,
              "BootstrapLogger\n"
              "[INF | 00:00:00]: App started\n"
              "[INF | 00:00:00]: Log started\n"
              "[INF | 00:00:00]: step\n"
              "\n"
              "runtime_error: boom\n");
    EXPECT_TRUE(records[0].stackTrace.empty());
    // The stack-trace setting is switched off only while the record is written.
    EXPECT_EQ(Debug::GetStackTraceLogType(LogType::Error), StackTraceLogType::Full);
    Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::ScriptOnly);
}

TEST_F(CommonBootstrapLoggerTest, IdleOrDisabledLoggerWritesNoLines) {
    LogCapture capture;
    CommonBootstrapLogger idle;
    idle.Log(ConsoleMessageType::Error, "ignored");
    idle.Stop(true);
    EXPECT_TRUE(capture.Records().empty());

    CommonBootstrapLogger disabled(BootstrapReportingMode::Disabled);
    disabled.Start();
    disabled.Log(ConsoleMessageType::Error, "ignored");
    EXPECT_EQ(disabled.SummaryText(), "BootstrapLogger\n");
    EXPECT_TRUE(capture.Records().empty());
}

}  // namespace
}  // namespace wf::app
