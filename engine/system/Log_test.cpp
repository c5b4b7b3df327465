/*
 * Checks the log through LogCapture: records arrive in the order written with their kind, an
 * exception's message starts with its short type name, and a capture sees only what is written
 * while it lives.
 */
#include "engine/system/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wf {
namespace {

TEST(Log, CaptureRecordsKindsAndExceptionTypeName) {
    LogCapture capture;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogException(std::invalid_argument("bad value"));
    auto records = capture.Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].type, LogType::Log);
    EXPECT_EQ(records[1].type, LogType::Warning);
    EXPECT_EQ(records[2].type, LogType::Error);
    EXPECT_EQ(records[3].type, LogType::Exception);
    EXPECT_EQ(records[3].message, "invalid_argument: bad value");
    EXPECT_EQ(capture.Messages(LogType::Error), std::vector<std::string>{"broken"});
}

TEST(Log, CaptureStopsWithItsLifetime) {
    std::vector<std::string> outer;
    {
        LogCapture inner;
        Debug::Log("inside");
        outer = inner.Messages();
    }
    // Created once the inner capture has removed its sink, so "inside" must be absent here and
    // "outside" absent there.
    LogCapture after;
    Debug::Log("outside");
    EXPECT_EQ(outer, std::vector<std::string>{"inside"});
    EXPECT_EQ(after.Messages(), std::vector<std::string>{"outside"});
}

}  // namespace
}  // namespace wf
