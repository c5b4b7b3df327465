/*
 * Exercises the pool with real threads. The RunOnPool tests pump frames on the main thread until a
 * task ends, because results are delivered there. The WaitIdle tests instead hold a job open with
 * an atomic flag, so that they decide when it may finish.
 */
#include "engine/async/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/AsyncTestFixture.h"

namespace wf {
namespace {

using testing::AsyncTest;

class ThreadPoolTest : public AsyncTest {
protected:
    // Pumps until the task has ended, for at most about five seconds of wall time.
    template <class T>
    static bool PumpUntilDone(const Task<T>& task) {
        // The deadline turns a result that never arrives into a failed assertion instead of a hung
        // test run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }
};

TEST_F(ThreadPoolTest, ResultArrivesOnTheMainThreadThroughThePump) {
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> onWorker{false};
    auto work = RunOnPool([&] {
        onWorker = std::this_thread::get_id() != mainId && ThreadPool::IsWorkerThread();
        return std::string("done");
    });
    // A plain variable is enough here, unlike onWorker: the coroutine writes it on the main
    // thread, which also reads it.
    std::thread::id resumedOn;
    // The inputs are parameters, not captures: the closure is a temporary that dies with this
    // statement while the coroutine is still suspended, so captures would dangle.
    auto awaiting = [](Task<std::string> t, std::thread::id& where) -> Task<std::string> {
        auto value = co_await t;
        where = std::this_thread::get_id();
        co_return value;
    }(work, resumedOn);
    EXPECT_FALSE(work.IsCompleted()) << "the result is posted, so no pump means no result";
    ASSERT_TRUE(PumpUntilDone(awaiting));
    EXPECT_EQ(awaiting.Result(), "done");
    EXPECT_TRUE(onWorker.load());
    EXPECT_EQ(resumedOn, mainId);
    EXPECT_FALSE(ThreadPool::IsWorkerThread());
}

TEST_F(ThreadPoolTest, ExceptionsFaultTheTask) {
    auto failing = RunOnPool([]() -> int { throw std::runtime_error("worker failed"); });
    auto canceled = RunOnPool([] { throw OperationCanceledException(); });
    ASSERT_TRUE(PumpUntilDone(failing));
    ASSERT_TRUE(PumpUntilDone(canceled));
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    // RunOnPool hands whatever the job throws to TrySetException, so even a cancellation exception
    // ends as a fault.
    EXPECT_TRUE(canceled.IsFaulted());
}

TEST_F(ThreadPoolTest, JobsRunInParallelOnASmallPool) {
    EXPECT_GE(ThreadPool::WorkerCount(), 1u);
    EXPECT_LE(ThreadPool::WorkerCount(), 4u);
    std::vector<Task<int>> tasks;
    // Sixteen jobs outnumber the workers, so some must share one. Results are checked by task
    // position, not by finishing order: index 3 holds 9 whichever job ends first.
    for (int i = 0; i < 16; ++i) tasks.push_back(RunOnPool([i] { return i * i; }));
    auto all = WhenAll(tasks);
    ASSERT_TRUE(PumpUntilDone(all));
    auto results = all.Result();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(results[i], i * i);

    std::atomic<int> ran{0};
    auto voidTask = RunOnPool([&] { ++ran; });
    ASSERT_TRUE(PumpUntilDone(voidTask));
    EXPECT_TRUE(voidTask.IsCompletedSuccessfully());
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(ThreadPoolTest, WaitIdleWaitsForQueuedAndRunningJobsWithinItsTimeout) {
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    ThreadPool::Enqueue([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++finished;
    });
    // The awaited count is 1 from Enqueue on, so this times out whether or not a worker has picked
    // the job up yet.
    EXPECT_FALSE(ThreadPool::WaitIdle(std::chrono::milliseconds(20))) << "a running job keeps the pool busy";
    release = true;
    EXPECT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(finished.load(), 1);
    // The wait tests its condition before blocking, so a zero timeout still returns true.
    EXPECT_TRUE(ThreadPool::WaitIdle(std::chrono::milliseconds(0))) << "an idle pool answers at once";
}

// A transfer is not awaited: a simulated frame waits for the short jobs only, even while one runs.
TEST_F(ThreadPoolTest, WaitIdleWaitsForAwaitedJobsOnlyNotForTransfers) {
    // With a single worker the transfer would occupy it, the short job would never start, and
    // WaitIdle would give up after ten seconds.
    if (ThreadPool::WorkerCount() < 2) GTEST_SKIP() << "needs a second worker beside the transfer";
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    ThreadPool::Enqueue(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++finished;
        },
        false);
    // Uses the default awaited flag, so the count goes from 0 to 1 and back to 0 while the
    // transfer is never counted.
    ThreadPool::Enqueue([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++finished;
    });
    EXPECT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(finished.load(), 1) << "the short job ended; the transfer still runs";
    // WaitIdle does not cover the transfer, which refers to this test's locals, so the test lets
    // it go and waits for the second increment before they leave scope.
    release = true;
    while (finished.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace wf
