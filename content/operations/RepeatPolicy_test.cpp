/*
 * Tests the retry policy with scripted operations while the tests themselves move engine time on.
 * A test starts the policy's task, whose first run begins before RunOperationAsync returns, then
 * advances time with RunSeconds where needed and checks the task's state and the noted run times.
 * Upper time bounds leave two frames of slack.
 */
#include "content/operations/RepeatPolicy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace wf::content {
namespace {

// An operation whose runs succeed or fail by a script, noting the real time at which each run began.
class ScriptedOperation : public IOperation {
public:
    // The run (1-based) that succeeds; 0: never. throwOnRun: the run whose task fails.
    explicit ScriptedOperation(int succeedOnRun = 0, int throwOnRun = 0)
        : _succeedOnRun(succeedOnRun), _throwOnRun(throwOnRun) {}

    const std::optional<std::string>& Tag() const override { return _tag; }
    OperationStatus Status() const override { return _status; }
    const std::shared_ptr<IOperationProgress>& Progress() const override { return _progress; }
    std::exception_ptr Exception() const override { return _exception; }
    // Ignores the token and finishes before it returns, so the time between two noted runs comes
    // from the policy alone.
    Task<void> RunAsync(CancellationToken) override {
        runTimes.push_back(Time::RealtimeSinceStartup());
        const int run = static_cast<int>(runTimes.size());
        // The run is already counted here. Status and exception keep what the run before left, as
        // the failure travels only in the returned task.
        if (run == _throwOnRun)
            return FromException(std::make_exception_ptr(std::runtime_error("hook failed")));
        const bool succeeded = run == _succeedOnRun;
        _status = succeeded ? OperationStatus::Succeeded : OperationStatus::Failed;
        _exception = succeeded ? nullptr : std::make_exception_ptr(std::runtime_error("download failed"));
        return CompletedTask();
    }

    // Its size also serves as the run counter, so a test must not clear it between runs.
    std::vector<double> runTimes;

private:
    int _succeedOnRun;
    int _throwOnRun;
    std::optional<std::string> _tag;
    OperationStatus _status = OperationStatus::None;
    std::shared_ptr<IOperationProgress> _progress;
    std::exception_ptr _exception;
};

class RepeatPolicyTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Some tests leave the network down, so the state is set anew for each one.
        SetNetwork(true);
    }
    static void SetNetwork(bool up) {
        Application::SetInternetReachability(up ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }
    static void RunSeconds(double seconds) { Engine::RunFor(seconds); }
    static constexpr double kFrame = Engine::kDefaultFrameTime;
};

TEST_F(RepeatPolicyTest, PermanentFailureRunsThreeTimesWithTwoFiveSecondPausesThenEndsWithoutError) {
    auto operation = std::make_shared<ScriptedOperation>();
    auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);

    // The runs come at about 0, 5 and 10 s. A wrong fourth run would come at about 15 s, so 30 s
    // are enough to show it.
    RunSeconds(30);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(operation->runTimes.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        const double pause = operation->runTimes[i] - operation->runTimes[i - 1];
        // The tiny tolerance absorbs rounding in the subtraction of two clock values.
        EXPECT_GE(pause, 5.0 - 1e-6);
        EXPECT_LT(pause, 5.0 + 2 * kFrame);
    }
    // The task itself succeeded although no run did; the failure has to be read from the
    // operation.
    EXPECT_EQ(operation->Status(), OperationStatus::Failed);
    EXPECT_NE(operation->Exception(), nullptr);
}

TEST_F(RepeatPolicyTest, SuccessEndsAtOnceAndNoPauseFollowsTheLastRun) {
    auto first = std::make_shared<ScriptedOperation>(1);
    // The policy is a temporary that is gone after this statement.
    auto task = RepeatPolicy().RunOperationAsync(first);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(first->runTimes.size(), 1u);

    auto once = std::make_shared<ScriptedOperation>();
    auto single = RepeatPolicy(1).RunOperationAsync(once);
    // No time has been advanced, so a task that is already complete shows that no pause was begun.
    EXPECT_TRUE(single.IsCompletedSuccessfully()) << "one permitted run: no pause after it";
}

TEST_F(RepeatPolicyTest, NetworkDownWaitsForReachabilityPolledEvery200MsThenRetriesAtOnce) {
    SetNetwork(false);
    // Run 1 fails while offline and leads to the network wait; run 2 succeeds.
    auto operation = std::make_shared<ScriptedOperation>(2);
    auto task = RepeatPolicy::CreateDefaultPolicy()->RunOperationAsync(operation);

    RunSeconds(7);  // longer than a pause: the policy must still be waiting for the network
    EXPECT_EQ(operation->runTimes.size(), 1u);
    EXPECT_FALSE(task.IsCompleted());

    const double back = Time::RealtimeSinceStartup();
    SetNetwork(true);
    RunSeconds(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(operation->runTimes.size(), 2u);
    // One polling interval of 0.2 s plus the slack. A 5 s pause added after the wait would also
    // keep the second run out of the single second advanced above.
    EXPECT_LE(operation->runTimes[1] - back, 0.2 + 2 * kFrame);
}

TEST_F(RepeatPolicyTest, WithoutNetworkWaitingThePauseIsTakenEvenWhenOffline) {
    SetNetwork(false);
    auto operation = std::make_shared<ScriptedOperation>(2);
    // With waiting switched off the network state plays no part: run 2 comes after 2.5 s, within
    // the 3 s advanced.
    auto task = RepeatPolicy(3, 2.5f, false).RunOperationAsync(operation);
    RunSeconds(3);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_GE(operation->runTimes[1] - operation->runTimes[0], 2.5 - 1e-6);
    EXPECT_LT(operation->runTimes[1] - operation->runTimes[0], 2.5 + 2 * kFrame);
}

TEST_F(RepeatPolicyTest, ZeroAndNegativeAttemptsMeanNoLimit) {
    for (int attempts : {0, -1}) {
        // Success on run 6 lies beyond the default limit of 3. The five pauses of 0.1 s take about
        // half a second, well inside the 2 s allowed.
        auto operation = std::make_shared<ScriptedOperation>(6);
        auto task = RepeatPolicy(attempts, 0.1f).RunOperationAsync(operation);
        RunSeconds(2);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << attempts;
        EXPECT_EQ(operation->runTimes.size(), 6u) << attempts;
    }
    EXPECT_EQ(RepeatPolicy::CreateDefaultInfinityPolicy()->Attempts(), -1);
    // Compares the pointers, not the settings: both policies are alive at once and must be
    // different objects.
    EXPECT_NE(RepeatPolicy::CreateDefaultPolicy(), RepeatPolicy::CreateDefaultPolicy());
}

TEST_F(RepeatPolicyTest, CancellingAPauseOrANetworkWaitEndsWithACancellation) {
    // With the network up the cancellation meets the 5 s pause one second in; with it down it
    // meets the network wait.
    for (bool networkUp : {true, false}) {
        SetNetwork(networkUp);
        CancellationTokenSource source;
        auto operation = std::make_shared<ScriptedOperation>();
        auto task = RepeatPolicy::CreateDefaultInfinityPolicy()->RunOperationAsync(operation, source.Token());
        RunSeconds(1);
        source.Cancel();
        // Gives the waiting policy a few frames to notice the cancellation.
        RunSeconds(0.1);
        EXPECT_TRUE(task.IsCanceled()) << networkUp;
        EXPECT_EQ(operation->runTimes.size(), 1u);
        EXPECT_THROW(task.Result(), OperationCanceledException);
    }
}

TEST_F(RepeatPolicyTest, AnErrorFromARunEndsThePolicyWithoutRetry) {
    // Run 1 fails in the ordinary way and is retried after 1 s; run 2 returns a failed task. Five
    // attempts and 5 s leave room for more runs, so a count of 2 shows that the error stopped the
    // loop.
    auto operation = std::make_shared<ScriptedOperation>(0, 2);
    auto task = RepeatPolicy(5, 1).RunOperationAsync(operation);
    RunSeconds(5);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(operation->runTimes.size(), 2u);
    EXPECT_THROW(task.Result(), std::runtime_error);
}

}  // namespace
}  // namespace wf::content
