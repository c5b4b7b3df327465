/*
 * Checks what a pump of the main-thread context runs, in what order and on which thread. Work
 * enters as posted callbacks, continuations deferred to a later frame or timers, and the tests
 * record what ran in a local log. Frame() and Elapse() advance the test clock and pump, while a
 * direct Pump() runs work at the current time. Callbacks capture test locals by reference, so they
 * have to run or be dropped before the test returns.
 */
#include "engine/async/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/AsyncTestFixture.h"
#include "engine/async/Task.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

using testing::AsyncTest;
using Log = std::vector<std::string>;

class MainThreadContextTest : public AsyncTest {};

TEST_F(MainThreadContextTest, PostedWorkRunsInTheNextPumpInOrder) {
    Log log;
    MainThreadContext::Post([&] {
        log.push_back("a");
        // Pump() swaps the posted queue out before running it, so this lands in the emptied queue
        // and waits for the second pump.
        MainThreadContext::Post([&] { log.push_back("posted while pumping"); });
    });
    MainThreadContext::Post([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty());
    MainThreadContext::Pump();
    EXPECT_EQ(log, (Log{"a", "b"}));
    MainThreadContext::Pump();
    EXPECT_EQ(log.back(), "posted while pumping");
}

// Queued in the reverse of the expected order, so the result can only come from the pump's own
// phases. Frame() is needed because deferred work waits for a higher frame count.
TEST_F(MainThreadContextTest, PumpRunsPostedThenNextFrameThenTimers) {
    Log log;
    MainThreadContext::AddTimer(0.0, [&] { log.push_back("timer"); });
    MainThreadContext::QueueForNextFrame(
        detail::Continuation(std::function<void()>([&] { log.push_back("frame"); })));
    MainThreadContext::Post([&] { log.push_back("posted"); });
    Frame();
    EXPECT_EQ(log, (Log{"posted", "frame", "timer"}));
}

TEST_F(MainThreadContextTest, TimersRunEarliestDueFirstAndCanBeCancelled) {
    Log log;
    MainThreadContext::AddTimer(0.3, [&] { log.push_back("late"); });
    MainThreadContext::AddTimer(0.1, [&] { log.push_back("early"); });
    MainThreadContext::AddTimer(0.1, [&] { log.push_back("early, set second"); });
    auto cancelled = MainThreadContext::AddTimer(0.2, [&] { log.push_back("cancelled"); });
    MainThreadContext::TimerId removedByPeer = 0;
    // Captures the id by reference, as the timer it removes is set only on the next line.
    MainThreadContext::AddTimer(0.05, [&] { EXPECT_TRUE(MainThreadContext::CancelTimer(removedByPeer)); });
    removedByPeer = MainThreadContext::AddTimer(0.25, [&] { log.push_back("removed by an earlier timer"); });
    EXPECT_TRUE(MainThreadContext::CancelTimer(cancelled));
    EXPECT_FALSE(MainThreadContext::CancelTimer(cancelled));
    // At 0.09 s the 0.05 s timer has already run and removed the 0.25 s one; the log is empty
    // because that timer writes nothing.
    Elapse(0.09);
    EXPECT_TRUE(log.empty());
    Elapse(1.0);
    // The last pump finds 0.1, 0.1 and 0.3 due together. Sorting by due time puts "late" last
    // although it was set first, and the stable sort keeps the two equal ones in the order set.
    EXPECT_EQ(log, (Log{"early", "early, set second", "late"}));
}

// Pumps that find nothing to run skip the lock; what is queued after them, from any thread, and a timer
// left behind by a cancelled earlier one, must still run when due.
TEST_F(MainThreadContextTest, WorkQueuedAfterIdlePumpsStillRunsWhenDue) {
    Log log;
    Frame();
    Frame();
    std::thread([&] { MainThreadContext::Post([&] { log.push_back("posted by a worker"); }); }).join();
    MainThreadContext::Pump();
    EXPECT_EQ(log, Log{"posted by a worker"});

    auto cancelled = MainThreadContext::AddTimer(0.1, [&] { log.push_back("cancelled"); });
    MainThreadContext::AddTimer(0.3, [&] {
        log.push_back("late");
        MainThreadContext::AddTimer(0.0, [&] { log.push_back("set by a timer"); });
    });
    ASSERT_TRUE(MainThreadContext::CancelTimer(cancelled));
    // The cancelled timer leaves the earliest-due mark at 0.1 s, so this pump takes the lock,
    // finds nothing due and moves the mark on to 0.3 s. Without that update "late" could be missed
    // or cost a lock on each pump.
    Elapse(0.2);
    EXPECT_EQ(log.size(), 1u) << "nothing was due yet";
    Elapse(0.15);
    EXPECT_EQ(log.back(), "late");
    // The zero-delay timer was set after the previous pump had collected its due timers, so it
    // needs another pump.
    Frame();
    EXPECT_EQ(log.back(), "set by a timer");

    MainThreadContext::QueueForNextFrame(
        detail::Continuation(std::function<void()>([&] { log.push_back("next frame"); })));
    Frame();
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(MainThreadContext::PendingCount(), 0u);
}

TEST_F(MainThreadContextTest, FailingWorkIsLoggedAndTheRestStillRuns) {
    LogCapture capture;
    Log log;
    MainThreadContext::Post([] { throw std::runtime_error("posted work failed"); });
    MainThreadContext::Post([&] { log.push_back("next"); });
    MainThreadContext::Pump();
    EXPECT_EQ(log, Log{"next"});
    EXPECT_TRUE(capture.Contains("posted work failed"));
}

TEST_F(MainThreadContextTest, WorkPostedFromOtherThreadsRunsOnTheMainThread) {
    std::atomic<int> ran{0};
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            if (!MainThreadContext::IsMainThread()) ++offMain;
            for (int i = 0; i < 250; ++i)
                MainThreadContext::Post([&] {
                    if (MainThreadContext::IsMainThread()) ++ran;
                });
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(offMain.load(), 4);
    EXPECT_TRUE(MainThreadContext::IsMainThread());
    // All threads are joined first, so this one pump takes all 4 times 250 callbacks; ran counts
    // only those executed on the main thread.
    MainThreadContext::Pump();
    EXPECT_EQ(ran.load(), 1000);
}

// Holds only once a main thread has been claimed; an unclaimed context would adopt the pumping
// thread instead. The exception is caught inside the thread, since one escaping it would terminate
// the program.
TEST_F(MainThreadContextTest, PumpingFromAnotherThreadIsALogicError) {
    bool threw = false;
    std::thread other([&] {
        try {
            MainThreadContext::Pump();
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_TRUE(threw);
}

TEST_F(MainThreadContextTest, ResetDropsEverythingQueued) {
    bool ran = false;
    MainThreadContext::Post([&] { ran = true; });
    MainThreadContext::AddTimer(0.0, [&] { ran = true; });
    // ran is a parameter, not a capture: the closure is a temporary that is gone after this
    // statement, while parameters live in the coroutine frame.
    auto yielded = [](bool& ran) -> Task<void> {
        co_await Yield();
        ran = true;
    }(ran);
    // One posted callback, one timer and the coroutine suspended in Yield().
    EXPECT_EQ(MainThreadContext::PendingCount(), 3u);
    MainThreadContext::Reset();
    EXPECT_EQ(MainThreadContext::PendingCount(), 0u);
    // Would have run all three had Reset() left them queued.
    Frame();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace wf
