/*
 * Exercises the development controls directly, without a content service around them. The
 * fixture's run step counts its starts and then waits, so a test can hold a download open, flip a
 * switch and look at the task's state straight away. Reachability and game time come from the
 * engine fixture, which lets the offline refusal and the fake progress be checked without a
 * network or real waiting.
 */
#include "content/service/CommonAddressableService_Dev.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace wf::content {
namespace {

// Serves only to carry a progress sink into the download: the waiting step ignores the operation,
// and the simulation uses nothing but its Progress().
class NullOperation : public IOperation {
public:
    explicit NullOperation(std::shared_ptr<IOperationProgress> progress = nullptr)
        : _progress(std::move(progress)) {}
    const std::optional<std::string>& Tag() const override { return _tag; }
    OperationStatus Status() const override { return OperationStatus::None; }
    const std::shared_ptr<IOperationProgress>& Progress() const override { return _progress; }
    std::exception_ptr Exception() const override { return nullptr; }
    Task<void> RunAsync(CancellationToken) override { return CompletedTask(); }

private:
    std::optional<std::string> _tag;
    std::shared_ptr<IOperationProgress> _progress;
};

// Reads the message by letting Result() rethrow the task's exception; a task that succeeded gives
// the placeholder text instead, so a comparison with an expected message fails readably.
std::string FailureText(const Task<void>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no failure)";
}

class DevControlsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The device starts online, so a refusal in a test comes from what that test changes.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        controls.Run();
    }

    // A run step that ends only when its token is cancelled or the test lets it go.
    OperationRunStep WaitingStep() {
        return [this](std::shared_ptr<IOperation>, std::shared_ptr<IOperationPolicy>,
                      CancellationToken token) -> Task<void> {
            // Counted before the first wait, so a test can read the number of started runs as soon
            // as Download returns.
            ++runs;
            co_await WithCancellation(_hold.Task(), token);
        };
    }
    Task<void> Download(std::optional<CancellationToken> token = std::nullopt,
                        std::shared_ptr<IOperationProgress> sink = nullptr) {
        return controls.DownloadAsync(std::make_shared<NullOperation>(sink), nullptr, WaitingStep(), token);
    }
    // The result stays set: downloads started after this call no longer wait. TearDown calls it
    // again, which the Try form tolerates.
    void LetRunsEnd() { _hold.TrySetResult(); }
    void TearDown() override {
        // Releases runs still waiting before the engine and the fixture's members go away, since
        // the run step refers to this fixture.
        LetRunsEnd();
        EngineTest::TearDown();
    }

    AddressableServiceDevControls controls;
    int runs = 0;

private:
    TaskCompletionSource<void> _hold;
};

TEST_F(DevControlsTest, OfflineOrAccessOffRefusesEveryDownloadWithoutRunningIt) {
    controls.SetAllowInternetAccess(false);
    EXPECT_FALSE(controls.IsInternetReachable());
    // The refusal is thrown inside the coroutine, so it arrives as a faulted task and not as an
    // exception from the call.
    auto refused = Download();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(FailureText(refused), "[DEV] No internet connection.");

    controls.SetAllowInternetAccess(true);
    // The other half of the condition: access is allowed but the device is offline, with the same
    // message as before.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto offline = Download();
    ASSERT_TRUE(offline.IsFaulted());
    EXPECT_EQ(FailureText(offline), "[DEV] No internet connection.");
    EXPECT_EQ(runs, 0);

    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(controls.IsInternetReachable());
    auto running = Download();
    EXPECT_EQ(runs, 1);
    LetRunsEnd();
    EXPECT_TRUE(running.IsCompletedSuccessfully());
}

TEST_F(DevControlsTest, ForcedFailureShowsFakeProgressFor198SecondsOfGameTimeThenFails) {
    controls.SetForceFailDownloading(true);
    auto sink = std::make_shared<OperationProgress>();
    auto task = Download(std::nullopt, sink);
    EXPECT_EQ(sink->Stage(), OperationStage::Downloading);
    EXPECT_EQ(sink->Status(), OperationStatus::Running);

    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(sink->Progress(), 0.0f) << "stopped game time stops the fake progress";
    Time::SetTimeScale(1);

    // One second at half per second gives about 0.5; the tolerance covers the length of a frame.
    Engine::RunFor(1.0);
    EXPECT_NEAR(sink->Progress(), 0.5f, 0.02f);
    EXPECT_EQ(sink->TotalSize(), 1000000);
    EXPECT_NEAR(static_cast<double>(sink->DownloadedSize()), 500000.0, 20000.0);
    // Now about 1.9 s, a fraction near 0.95, still under the 0.99 limit.
    Engine::RunFor(0.9);
    EXPECT_FALSE(task.IsCompleted());

    // About 2.1 s in total, past the 1.98 s at which the limit is reached.
    Engine::RunFor(0.2);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(FailureText(task), "[DEV] Downloading failed by service.");
    EXPECT_EQ(sink->Progress(), 0.99f);
    EXPECT_EQ(sink->DownloadedSize(), 990000);
    EXPECT_EQ(sink->Status(), OperationStatus::Failed);
    EXPECT_NE(sink->Exception(), nullptr);
    EXPECT_EQ(runs, 0) << "the operation itself never runs";
}

TEST_F(DevControlsTest, SwitchesCancelOnlyDownloadsStartedWithACallersToken) {
    struct Case {
        const char* name;
        std::function<void(AddressableServiceDevControls&)> change;
        bool cancels;
    };
    const Case cases[] = {
        {"access off", [](auto& c) { c.SetAllowInternetAccess(false); }, true},
        {"access on again (already on)", [](auto& c) { c.SetAllowInternetAccess(true); }, false},
        {"failure on", [](auto& c) { c.SetForceFailDownloading(true); }, true},
        {"cancel", [](auto& c) { c.CancelDownloading(); }, true},
    };
    // All cases share one controls object, so each round first undoes the previous switch. Neither
    // reset cancels anything, and the downloads without a token from earlier rounds simply keep
    // waiting until TearDown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controls.SetAllowInternetAccess(true);
        controls.SetForceFailDownloading(false);
        CancellationTokenSource caller;
        auto withToken = Download(caller.Token());
        auto withoutToken = Download();
        c.change(controls);
        EXPECT_EQ(withToken.IsCanceled(), c.cancels);
        EXPECT_FALSE(withoutToken.IsCompleted()) << "the process-wide token is not linked";
        EXPECT_FALSE(caller.IsCancellationRequested()) << "the caller's own source is untouched";
    }
    // Failure goes on before the download starts, because switching it on would cancel a linked
    // one; the download below is therefore a simulation.
    controls.SetForceFailDownloading(true);
    controls.SetAllowInternetAccess(true);
    CancellationTokenSource caller;
    auto running = Download(caller.Token(), std::make_shared<OperationProgress>());
    controls.SetForceFailDownloading(false);
    EXPECT_FALSE(running.IsCompleted()) << "switching failure off cancels nothing";
}

TEST_F(DevControlsTest, ADownloadAfterACancellationGetsAFreshSource) {
    controls.CancelDownloading();
    CancellationTokenSource caller;
    auto later = Download(caller.Token());
    // Had the cancelled source been kept, the step would still start but its token would already
    // be cancelled, so the check that the task is unfinished is the one that matters.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(later.IsCompleted());
    LetRunsEnd();
    EXPECT_TRUE(later.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace wf::content
