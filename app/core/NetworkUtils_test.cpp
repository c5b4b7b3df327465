/*
 * Drives the reachability waits by stepping engine frames and switching the reported reachability
 * in between. The waits advance only while frames run, so each test fixes exactly which poll sees
 * the change. Times are read from the engine's real-time clock and compared with a tolerance of
 * 0.02 s.
 */
#include "app/core/NetworkUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"

namespace wf::app {
namespace {

class NetworkUtilsTest : public wf::testing::EngineTest {
protected:
    static void SetOnline(bool online) {
        Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }
    // Steps frames until the task ends (at most maxFrames); the real time it ended at.
    template <class T>
    static double RunUntilDone(const Task<T>& task, int maxFrames = 600) {
        // The limit keeps a wait that never ends from hanging the test. The time is returned in
        // that case too, so callers check separately that the task completed.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frames(1);
        return Time::RealtimeSinceStartup();
    }
};

TEST_F(NetworkUtilsTest, ReachabilityCountsCarrierDataAndLocalNetworks) {
    SetOnline(false);
    EXPECT_FALSE(NetworkUtils::IsInternetReachable());
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(NetworkUtils::IsInternetReachable());
    SetOnline(true);
    EXPECT_TRUE(NetworkUtils::IsInternetReachable());
}

TEST_F(NetworkUtilsTest, WaitChecksAtOnceThenEvery200Milliseconds) {
    SetOnline(true);
    // The task is complete without a single frame, which shows that the first check comes before
    // any delay.
    EXPECT_TRUE(NetworkUtils::WaitForInternetReachableAsync().IsCompletedSuccessfully());

    SetOnline(false);
    const double start = Time::RealtimeSinceStartup();
    Task<void> wait = NetworkUtils::WaitForInternetReachableAsync();
    Frames(15);  // 0.25 s: one check at 0.2 s found nothing
    EXPECT_FALSE(wait.IsCompleted());
    // Going online at 0.25 s is noticed only by the next poll at 0.4 s, so the wait does not react
    // to the change itself.
    SetOnline(true);
    const double end = RunUntilDone(wait);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_NEAR(end - start, 0.4, 0.02) << "found at the second poll";
}

TEST_F(NetworkUtilsTest, TimedWaitGivesUpWhenTheTimeoutRunsOut) {
    SetOnline(false);
    const double start = Time::RealtimeSinceStartup();
    Task<bool> wait = NetworkUtils::WaitForInternetReachableAsync(0.5f);
    // Two polls, at 0.2 and 0.4 s, have failed by now, and the last delay of 100 ms is still
    // running.
    Frames(27);  // 0.45 s
    EXPECT_FALSE(wait.IsCompleted());
    const double end = RunUntilDone(wait);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_FALSE(wait.Result());
    EXPECT_NEAR(end - start, 0.5, 0.02) << "waits of 200, 200 and 100 ms";
}

TEST_F(NetworkUtilsTest, TimedWaitAnswersTrueOnceOnline) {
    SetOnline(false);
    Task<bool> wait = NetworkUtils::WaitForInternetReachableAsync(10.0f);
    // About 0.33 s, between the polls at 0.2 and 0.4 s. The answer then comes long before the 10 s
    // limit.
    Frames(20);
    SetOnline(true);
    RunUntilDone(wait);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_TRUE(wait.Result());
}

TEST_F(NetworkUtilsTest, ZeroTimeoutAnswersAtOnce) {
    for (bool online : {false, true}) {
        SetOnline(online);
        Task<bool> wait = NetworkUtils::WaitForInternetReachableAsync(0.0f);
        ASSERT_TRUE(wait.IsCompletedSuccessfully());
        // With no time to wait, the result is simply the current reachability, offline first and
        // then online.
        EXPECT_EQ(wait.Result(), online);
    }
}

TEST_F(NetworkUtilsTest, CancellationEndsTheWaitsCancelled) {
    SetOnline(false);
    CancellationTokenSource source;
    // This token can be cancelled, so the waits use it rather than the process-wide one.
    Task<void> wait = NetworkUtils::WaitForInternetReachableAsync(source.Token());
    Task<bool> timed = NetworkUtils::WaitForInternetReachableAsync(5.0f, source.Token());
    // 0.05 s, so both waits are still inside their first 200 ms delay when the token is cancelled.
    Frames(3);
    source.Cancel();
    Frames(1);
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(timed.IsCanceled());
}

}  // namespace
}  // namespace wf::app
