/*
 * Checks that continuations wait for a pumped frame and carry their own outcome, and that the
 * logger writes the right console record for each way a task can end.
 */
#include "app/host/TaskExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class TaskExtensionsTest : public wf::testing::EngineTest {};

TEST_F(TaskExtensionsTest, ContinuationRunsOnTheMainThreadContextAfterTheTaskEnds) {
    TaskCompletionSource<int> source;
    int seen = 0;
    Task<void> continuation =
        ContinueInContextWith<int>(source.Task(), [&](const Task<int>& t) { seen = t.Result(); });
    source.SetResult(7);
    EXPECT_EQ(seen, 0);  // posted, not run inline
    Frames(1);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(continuation.IsCompletedSuccessfully());

    // The source has already ended, yet the continuation still needs a frame; its throw is caught
    // and faults the returned task, not the source.
    Task<void> failing = ContinueInContextWith<void>(
        CompletedTask(), [](const Task<void>&) { throw std::runtime_error("x"); });
    Frames(1);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(TaskExtensionsTest, ExceptionLoggerWritesFailuresAndOptionallyCancellations) {
    struct Case {
        const char* name;
        Task<void> task;
        bool logIfCanceled;
        std::vector<LogRecord> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"faulted",
                     FromException(std::make_exception_ptr(std::runtime_error("boom"))),
                     false,
                     {{LogType::Exception, "runtime_error: boom", {}}}});
    cases.push_back({"cancelled, quiet", FromCanceled(), false, {}});
    cases.push_back({"cancelled, logged", FromCanceled(), true, {{LogType::Error, "Task cancelled", {}}}});
    cases.push_back({"completed", CompletedTask(), true, {}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case, opened before the logger is attached, keeps the records of
        // different cases apart.
        LogCapture capture;
        Task<void> logged = ApplyTaskExceptionLogger(c.task, c.logIfCanceled);
        Frames(1);
        // Succeeds even for faulted and cancelled sources, since the logging continuation reads
        // the outcome without rethrowing it.
        EXPECT_TRUE(logged.IsCompletedSuccessfully());
        auto records = capture.Records();
        // Stops here on a mismatch, because the loop below indexes expected by the number of
        // records.
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].type, c.expected[i].type);
            EXPECT_EQ(records[i].message, c.expected[i].message);
        }
    }
}

}  // namespace
}  // namespace wf::app
