/*
 * Checks tasks, completion sources, the combinators, Delay and Yield by starting small coroutines
 * and ending what they wait on by hand. A test usually creates a source, starts coroutines on its
 * task, ends the source and reads a log, a status or a live-frame count straight after, because on
 * the main thread awaiters resume inside the call that ends the task. Where a resumption goes
 * through MainThreadContext instead, the test has to pump, step frames or let time elapse first.
 * The helper coroutines take logs and counters by reference, so these must outlive every frame
 * that may still touch them. Tests that create faults mostly look at them before the last handle
 * goes, since an unseen fault raises a process-wide event.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/AsyncTestFixture.h"

namespace wf {
namespace {

using testing::AsyncTest;
using testing::LiveCounter;
using Log = std::vector<std::string>;

// The gate is taken by value, so the frame keeps its own handle to it while suspended. The log is
// only a reference and has to outlive the frame.
Task<int> StartThenWait(Log& log, Task<void> gate) {
    log.push_back("start");
    co_await gate;
    log.push_back("resumed");
    co_return 7;
}

Task<int> Immediate(int value) {
    co_return value;
}

// Task and name are copied into the frame because it may resume long after the caller's
// temporaries are gone.
Task<void> Record(Task<int> task, Log& log, std::string name) {
    int value = co_await task;
    log.push_back(name + std::to_string(value));
}

// What awaiting the task did, as text.
Task<std::string> AwaitOutcome(Task<void> task) {
    // TaskCanceledException derives from OperationCanceledException, so it has to be caught first
    // or both would get the same prefix. Turning the exception into text also observes the fault
    // and lets this coroutine run to completion itself.
    try {
        co_await task;
        co_return "completed";
    } catch (const TaskCanceledException& e) {
        co_return std::string("TaskCanceledException: ") + e.what();
    } catch (const OperationCanceledException& e) {
        co_return std::string("OperationCanceledException: ") + e.what();
    } catch (const std::exception& e) {
        co_return std::string("error: ") + e.what();
    }
}

// With a gate that has already ended, the thrower runs before this call returns. Its exception
// still does not reach the caller: the promise stores it and the returned task carries it.
Task<void> ThrowAfter(Task<void> gate, std::function<void()> thrower) {
    co_await gate;
    thrower();
}

class TaskTest : public AsyncTest {};

TEST_F(TaskTest, BodyRunsEagerlyUntilItsFirstSuspension) {
    Log log;
    TaskCompletionSource<void> gate;
    auto task = StartThenWait(log, gate.Task());
    EXPECT_EQ(log, Log{"start"});
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(task.Status(), TaskStatus::WaitingForActivation);
    // Reading a pending task throws instead of blocking, because the thread that would wait is the
    // one that has to resume the coroutine.
    EXPECT_THROW(task.Result(), std::logic_error);  // no blocking wait

    // The whole rest of the body runs inside this call, which is why the log and the result can be
    // checked on the next lines without a pump.
    gate.SetResult();
    EXPECT_EQ(log, (Log{"start", "resumed"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 7);

    auto done = Immediate(3);  // never suspends: complete on return
    EXPECT_EQ(done.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(done.Result(), 3);
}

TEST_F(TaskTest, CompletionResumesAwaitersInlineInTheOrderTheyAwaited) {
    Log log;
    TaskCompletionSource<int> source;
    auto a = Record(source.Task(), log, "a");
    auto b = Record(source.Task(), log, "b");
    EXPECT_TRUE(log.empty());

    source.SetResult(3);
    EXPECT_EQ(log, (Log{"a3", "b3"}));  // inside SetResult: nothing was posted
    EXPECT_EQ(MainThreadContext::PendingCount(), 0u);
    EXPECT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());

    // The state is already final, so the awaiter reports ready and the coroutine never suspends or
    // joins a waiting list.
    auto c = Record(source.Task(), log, "c");  // an ended task is awaited again, synchronously
    EXPECT_EQ(log.back(), "c3");
    EXPECT_TRUE(c.IsCompleted());
}

TEST_F(TaskTest, AwaitersAreResumedInOrderByOtherAwaitersOfTheSameTask) {
    // A continuation that awaits the same task again while it is being completed continues at once.
    Log log;
    TaskCompletionSource<int> source;
    auto task = source.Task();
    // The lambda captures nothing on purpose. The closure is a temporary that dies at the end of
    // this statement while the frame lives on, so whatever the body needs is passed as parameters,
    // which the frame stores.
    auto twice = [](Task<int> t, Log& log) -> Task<void> {
        log.push_back("first " + std::to_string(co_await t));
        log.push_back("second " + std::to_string(co_await t));
    }(task, log);
    auto other = Record(task, log, "other");
    // Ending the task stores the final status and takes the waiting list away before any awaiter
    // runs. The second co_await therefore finds an ended task and continues at once, ahead of the
    // other awaiter, which is still next in the list being run.
    source.SetResult(1);
    EXPECT_EQ(log, (Log{"first 1", "second 1", "other1"}));
}

TEST_F(TaskTest, OutcomeFollowsWhatTheBodyThrows) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        TaskStatus status;
        std::string awaited;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, TaskStatus::RanToCompletion, "completed"},
        {"operation canceled", [] { throw OperationCanceledException(); }, TaskStatus::Canceled,
         "OperationCanceledException: The operation was canceled."},
        {"task canceled (derived)", [] { throw TaskCanceledException(); }, TaskStatus::Canceled,
         "TaskCanceledException: A task was canceled."},
        {"runtime error", [] { throw std::runtime_error("boom"); }, TaskStatus::Faulted, "error: boom"},
        {"logic error", [] { throw std::logic_error("bad"); }, TaskStatus::Faulted, "error: bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Thrown before the first suspension and after a resumption: the same outcome.
        auto early = ThrowAfter(CompletedTask(), c.thrower);
        TaskCompletionSource<void> gate;
        auto late = ThrowAfter(gate.Task(), c.thrower);
        // Started while the gate is closed, so it really suspends on the late task and covers the
        // resumed path. The AwaitOutcome call in the loop below covers awaiting a task that has
        // already ended.
        auto awaitedLate = AwaitOutcome(late);
        gate.SetResult();
        for (auto* task : {&early, &late}) {
            EXPECT_EQ(task->Status(), c.status);
            EXPECT_EQ(task->IsFaulted(), c.status == TaskStatus::Faulted);
            EXPECT_EQ(task->IsCanceled(), c.status == TaskStatus::Canceled);
            // Awaiting an ended task finishes synchronously, so Result() can be read immediately.
            EXPECT_EQ(AwaitOutcome(*task).Result(), c.awaited);
            // Exception() holds faults only.
            EXPECT_EQ(task->Exception() != nullptr, c.status == TaskStatus::Faulted);
            // Result() rethrows a cancellation as well as a fault, although Exception() is null
            // for the cancelled cases.
            if (c.status != TaskStatus::RanToCompletion) {
                EXPECT_ANY_THROW(task->Result());
            }
        }
        EXPECT_EQ(awaitedLate.Result(), c.awaited);
    }
}

TEST_F(TaskTest, ExceptionTravelsUpAChainOfAwaiters) {
    TaskCompletionSource<int> source;
    // co_await binds tighter than +, so the sum applies to the awaited value. When the await
    // throws, the arithmetic here and in the outer coroutine is skipped and each promise stores
    // the exception for its own awaiter.
    auto inner = [](Task<int> t) -> Task<int> { co_return co_await t + 1; }(source.Task());
    auto outer = [](Task<int> t) -> Task<int> { co_return co_await t * 10; }(inner);
    source.SetException(std::make_exception_ptr(std::runtime_error("deep")));
    ASSERT_TRUE(outer.IsFaulted());
    try {
        outer.Result();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "deep");
    }
}

TEST_F(TaskTest, InvalidTaskIsALogicErrorToQueryOrAwait) {
    Task<int> invalid;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_THROW(invalid.IsCompleted(), std::logic_error);
    EXPECT_THROW(invalid.Result(), std::logic_error);
    // The error is thrown while evaluating co_await, inside the coroutine body. It therefore ends
    // up in the returned task and the call itself does not throw.
    auto awaiting = [](Task<int> t) -> Task<int> { co_return co_await t; }(invalid);
    ASSERT_TRUE(awaiting.IsFaulted());
    EXPECT_THROW(awaiting.Result(), std::logic_error);
}

TEST_F(TaskTest, SourceEndsOnceAndRefusesASecondEnd) {
    using Setter = std::function<void(TaskCompletionSource<int>&)>;
    // Every setter is paired with every setter, itself included, which gives nine combinations.
    // Whichever comes first must decide the status for good.
    const std::vector<std::pair<const char*, Setter>> setters = {
        {"SetResult", [](auto& s) { s.SetResult(2); }},
        {"SetException", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("x"))); }},
        {"SetCanceled", [](auto& s) { s.SetCanceled(); }},
    };
    for (auto& [firstName, first] : setters) {
        for (auto& [secondName, second] : setters) {
            SCOPED_TRACE(std::string(firstName) + " then " + secondName);
            TaskCompletionSource<int> source;
            first(source);
            // Remembered so that the check after the refused attempts can show that neither the
            // throwing setter nor the Try forms changed the outcome.
            auto status = source.Task().Status();
            try {
                second(source);
                ADD_FAILURE() << "second end accepted";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(),
                             "An attempt was made to transition a task to a final state when it had already "
                             "completed.");
            }
            EXPECT_FALSE(source.TrySetResult(5));
            EXPECT_FALSE(source.TrySetCanceled());
            EXPECT_EQ(source.Task().Status(), status);
            source.Task().Exception();  // observed: no unobserved report from this test
        }
    }
}

TEST_F(TaskTest, CanceledSourceThrowsTaskCanceledExceptionCarryingTheToken) {
    CancellationTokenSource cts;
    TaskCompletionSource<void> source;
    // The token is only carried along in the exception. Its source is never cancelled in this
    // test, and the task is cancelled all the same.
    source.SetCanceled(cts.Token());
    auto task = source.Task();
    EXPECT_TRUE(task.IsCanceled());
    try {
        task.Result();
        FAIL() << "no exception";
    } catch (const TaskCanceledException& e) {
        EXPECT_STREQ(e.what(), "A task was canceled.");
        EXPECT_TRUE(e.Token() == cts.Token());
    }
    auto fromCanceled = FromCanceled<int>(cts.Token());
    EXPECT_TRUE(fromCanceled.IsCanceled());
    EXPECT_THROW(fromCanceled.Result(), TaskCanceledException);
}

TEST_F(TaskTest, ReadyMadeTasks) {
    EXPECT_EQ(FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
    // An OperationCanceledException given as an exception faults, as TrySetException does.
    auto faulted = FromException<int>(std::make_exception_ptr(OperationCanceledException()));
    // The exception type is examined only when a coroutine body throws it. Setting it directly
    // goes to Faulted whatever its type, so the same exception gives Canceled from a body and
    // Faulted here.
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), OperationCanceledException);
}

TEST_F(TaskTest, ContinueWithRunsWhenTheTaskEndsOrAtOnce) {
    TaskCompletionSource<int> source;
    Log log;
    auto after =
        source.Task().ContinueWith([&](const Task<int>& t) { log.push_back(std::to_string(t.Result())); });
    EXPECT_TRUE(log.empty());
    // The returned task stands for the callback, not for the source, so it stays pending until the
    // callback has run.
    EXPECT_FALSE(after.IsCompleted());
    source.SetResult(4);
    EXPECT_EQ(log, Log{"4"});
    EXPECT_TRUE(after.IsCompletedSuccessfully());

    auto inline_ = source.Task().ContinueWith([&](const Task<int>&) { log.push_back("inline"); });
    EXPECT_EQ(log.back(), "inline");
    EXPECT_TRUE(inline_.IsCompletedSuccessfully());

    // The wrapper around the callback catches the exception and puts it into the returned task, so
    // neither ContinueWith nor whoever ends the source sees it thrown.
    auto throwing = source.Task().ContinueWith([](const Task<int>&) { throw std::runtime_error("cb"); });
    EXPECT_TRUE(throwing.IsFaulted());
    // Marks the fault as observed. Otherwise dropping this handle at the end of the test would
    // raise the unobserved event.
    throwing.Exception();
}

TEST_F(TaskTest, CompletionOnAnotherThreadResumesAwaitersInAPump) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    auto awaiting = [](Task<int> t, std::thread::id& where) -> Task<int> {
        int v = co_await t;
        where = std::this_thread::get_id();
        co_return v;
    }(source.Task(), resumedOn);
    // The captured copy shares its producer with the original, so ending it here ends the same
    // task. The lambda must be mutable because SetResult is not const.
    std::thread worker([source]() mutable { source.SetResult(9); });
    worker.join();
    // Only the resumption is deferred: the status becomes final on the worker thread at once.
    EXPECT_TRUE(source.Task().IsCompleted());
    EXPECT_FALSE(awaiting.IsCompleted());  // its resumption waits for the main thread
    MainThreadContext::Pump();
    EXPECT_EQ(awaiting.Result(), 9);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, WithCancellationEndsEarlyWithoutStoppingTheTask) {
    TaskCompletionSource<int> source;
    CancellationTokenSource cts;
    auto guarded = WithCancellation(source.Task(), cts.Token());
    cts.Cancel();
    EXPECT_TRUE(guarded.IsCanceled());
    EXPECT_FALSE(source.Task().IsCompleted());

    // A second token that is never cancelled, so this wrapper can end only through the task.
    CancellationTokenSource unused;
    auto passed = WithCancellation(source.Task(), unused.Token());
    // Both wrappers are still registered on the source's task. The first one is already cancelled
    // and refuses the late result, while the second takes over the 5.
    source.SetResult(5);
    EXPECT_EQ(passed.Result(), 5);
}

Task<int> AddOne(Task<int> previous) {
    co_return co_await previous + 1;
}

TEST_F(TaskTest, LongChainOfAwaitsCompletesWithoutGrowingTheStack) {
    // Each coroutine awaits the one before; completing the first resumes them all, one after another.
    TaskCompletionSource<int> root;
    auto last = root.Task();
    // Overwriting the handle loses nothing: the new frame holds the previous task as its
    // parameter, and the previous task holds the new frame as its waiter.
    for (int i = 0; i < 30000; ++i) last = AddOne(last);
    // Each link has exactly one waiter, so a finishing coroutine hands that waiter back to be
    // resumed by a jump instead of a nested call. Starting from 0, each of the 30000 links adds 1.
    root.SetResult(0);
    EXPECT_EQ(last.Result(), 30000);
}

// ---- unobserved faults ----

TEST_F(TaskTest, UnobservedFaultIsReportedOnceWhenTheLastHandleGoes) {
    struct Case {
        const char* name;
        std::function<void(const Task<void>&)> observe;
        int reports;
    };
    // Asking for the status does not count as looking at the exception, so that case still
    // reports. WhenAll marks its inputs as observed but passes the fault on to the combined task,
    // which must be awaited too or it would be reported in its place.
    const std::vector<Case> cases = {
        {"dropped", [](const Task<void>&) {}, 1},
        {"status only", [](const Task<void>& t) { (void)t.IsFaulted(); }, 1},
        {"awaited", [](const Task<void>& t) { (void)AwaitOutcome(t); }, 0},
        {"Result", [](const Task<void>& t) { EXPECT_ANY_THROW(t.Result()); }, 0},
        {"Exception", [](const Task<void>& t) { (void)t.Exception(); }, 0},
        {"ContinueWith", [](const Task<void>& t) { (void)t.ContinueWith([](const Task<void>&) {}); }, 0},
        {"WhenAll (awaited)", [](const Task<void>& t) { (void)AwaitOutcome(WhenAll(t)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reports;
        auto connection = TaskScheduler::UnobservedTaskException.Connect([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                reports.push_back(ex.what());
            }
        });
        {
            TaskCompletionSource<void> gate;
            auto task = ThrowAfter(gate.Task(), [] { throw std::runtime_error("lost"); });
            // A second handle shows that the report comes once per task: it is raised when the
            // shared state dies, not when a handle does.
            auto copy = task;
            gate.SetResult();
            c.observe(task);
        }
        // The handles went at the end of the block above, and the event is raised synchronously on
        // the dropping thread, so the count is final here.
        EXPECT_EQ(reports.size(), static_cast<std::size_t>(c.reports));
        if (!reports.empty()) {
            EXPECT_EQ(reports[0], "lost");
        }
    }
}

TEST_F(TaskTest, CanceledTaskIsNeverReportedUnobserved) {
    int reports = 0;
    auto connection = TaskScheduler::UnobservedTaskException.Connect([&](std::exception_ptr) { ++reports; });
    {
        // Thrown from a body, this exception makes the task Canceled, and the state's destructor
        // reports only Faulted ones.
        auto task = ThrowAfter(CompletedTask(), [] { throw OperationCanceledException(); });
    }
    { auto task = FromCanceled<int>(); }
    EXPECT_EQ(reports, 0);
}

// ---- frame lifetime ----

Task<void> HoldWhileAwaiting(int& live, Log& log, Task<void> awaited) {
    // A local of the frame, so the count shows how many frames exist. Together with the log it
    // tells a finished frame (count down, "after" logged) from one destroyed without resuming
    // (count down, nothing logged).
    LiveCounter counter(live);
    co_await awaited;
    log.push_back("after");
}

TEST_F(TaskTest, FrameIsDestroyedAsSoonAsTheBodyEnds) {
    int live = 0;
    Log log;
    TaskCompletionSource<void> gate;
    auto task = HoldWhileAwaiting(live, log, gate.Task());
    EXPECT_EQ(live, 1);
    gate.SetResult();
    EXPECT_EQ(live, 0);  // the handle is still held; the frame is not
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskTest, DroppedHandleLeavesTheTaskRunningUntilWhatItAwaitsEnds) {
    int live = 0;
    Log log;
    TaskCompletionSource<void> gate;
    { auto task = HoldWhileAwaiting(live, log, gate.Task()); }
    // The handle is gone, but the gate's state still owns the suspended frame through its list of
    // waiters.
    EXPECT_EQ(live, 1);
    gate.SetResult();
    EXPECT_EQ(log, Log{"after"});
    EXPECT_EQ(live, 0);
}

TEST_F(TaskTest, FrameWaitingOnADroppedSourceIsDestroyedWithoutResuming) {
    int live = 0;
    Log log;
    // Held by pointer so that the source can be dropped while the tasks waiting on it are still in
    // scope.
    auto gate = std::make_unique<TaskCompletionSource<void>>();
    auto inner = HoldWhileAwaiting(live, log, gate->Task());
    // An outer coroutine waits on the inner one: the release travels up the chain.
    auto outer = HoldWhileAwaiting(live, log, inner);
    EXPECT_EQ(live, 2);
    // Dropping the last source abandons the gate's task, which destroys the inner frame. That
    // frame's promise abandons the inner task in turn, which destroys the outer frame.
    gate.reset();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(outer.IsCompleted());  // it can never end now
    // Awaiting a task that can never end does not keep the new frame either.
    auto late = HoldWhileAwaiting(live, log, outer);
    // Waiting on an abandoned task drops the continuation at once, so the new frame was already
    // destroyed when the call returned.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(late.IsCompleted());
}

TEST_F(TaskTest, FramesWaitingOnTheMainThreadContextGoWithItsReset) {
    int live = 0;
    Log log;
    auto yielding = [](int& live) -> Task<void> {
        LiveCounter counter(live);
        co_await Yield();
    };
    { auto a = yielding(live); }
    { auto b = HoldWhileAwaiting(live, log, Delay(1000)); }
    auto c = HoldWhileAwaiting(live, log, Delay(-1));  // nothing can end it: released at once
    // A frame that owns the source of its delay's token (a linked source for one download): the timer
    // was the only way out that did not go through the frame itself.
    auto owningItsSource = [](int& live) -> Task<void> {
        LiveCounter counter(live);
        CancellationTokenSource source;
        co_await Delay(1000, source.Token());
    };
    { auto d = owningItsSource(live); }
    // The yielding frame, the one on the 1000 ms delay and the one owning its source are left. The
    // Delay(-1) without a token had neither timer nor callback to keep it, so its frame is already
    // gone.
    EXPECT_EQ(live, 3);
    MainThreadContext::Reset();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(log.empty());
}

// ---- frames ----

Task<void> YieldAndLog(Log& log, std::string name) {
    log.push_back(name + " before");
    co_await Yield();
    log.push_back(name + " after@" + std::to_string(Time::FrameCount()));
}

TEST_F(TaskTest, YieldResumesInTheNextFramesPumpNeverTheSameOne) {
    // Fixes the starting frame, so the frame numbers in the log can be written out.
    Time::Mutable().frameCount = 5;
    Log log;
    auto fromUpdate = YieldAndLog(log, "update");
    MainThreadContext::Pump();  // frame 5's own pump
    EXPECT_EQ(log, Log{"update before"});
    Frame();
    EXPECT_EQ(log, (Log{"update before", "update after@6"}));
    EXPECT_TRUE(fromUpdate.IsCompletedSuccessfully());

    // Yielding from inside a pump (from posted work) also waits for the next frame.
    Task<void> fromPump;
    // Runs in the pump of frame 7, so the yield is queued during that pump and must not be served
    // by it. The next step, frame 8, resumes the coroutine.
    MainThreadContext::Post([&] { fromPump = YieldAndLog(log, "posted"); });
    Frame();
    EXPECT_EQ(log.back(), "posted before");
    Frame();
    EXPECT_EQ(log.back(), "posted after@8");
}

TEST_F(TaskTest, YieldFramesWaitsThatManyFrames) {
    auto task = YieldFrames(3);
    Frame();
    Frame();
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // With no frames to wait for, the loop body never runs and the task has ended on return.
    EXPECT_TRUE(YieldFrames(0).IsCompleted());
}

// ---- Delay ----

TEST_F(TaskTest, DelayEndsAfterThatMuchRealTime) {
    auto delay = Delay(1000);
    Elapse(0.5);
    Elapse(0.499);
    EXPECT_FALSE(delay.IsCompleted());
    Elapse(0.001);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());

    // Frame-sized steps that add up to the delay complete it on that frame despite rounding.
    auto second = Delay(1000);
    // The test counts on 60 frames making up one second: after 59 of them about 983 ms have
    // passed, and the next one completes the delay.
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_FALSE(second.IsCompleted());
    Frame();
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(TaskTest, DelayArguments) {
    EXPECT_TRUE(Delay(0).IsCompletedSuccessfully());
    EXPECT_THROW(Delay(-2), std::out_of_range);
    CancellationTokenSource cts;
    // No timer exists for -1. Only the callback registered with the token keeps this delay alive
    // and able to end.
    auto forever = Delay(-1, cts.Token());
    Elapse(1e6);
    EXPECT_FALSE(forever.IsCompleted());
    cts.Cancel();
    EXPECT_TRUE(forever.IsCanceled());
    CancellationTokenSource already;
    already.Cancel();
    EXPECT_TRUE(Delay(100, already.Token()).IsCanceled());
    // Delay looks at the token before it handles 0, so a cancelled token wins over the ready-made
    // completed task.
    EXPECT_TRUE(Delay(0, already.Token()).IsCanceled());
}

TEST_F(TaskTest, DelayTakesATimeSpanInWholeMilliseconds) {
    auto delay = Delay(TimeSpan::FromSeconds(1.5));
    Elapse(1.499);
    EXPECT_FALSE(delay.IsCompleted());
    Elapse(0.001);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_TRUE(Delay(TimeSpan::FromTicks(9999)).IsCompleted());        // under a millisecond: 0
    EXPECT_FALSE(Delay(TimeSpan::FromMilliseconds(-1)).IsCompleted());  // -1: forever
    EXPECT_THROW(Delay(TimeSpan::FromMilliseconds(-2)), std::out_of_range);
    // 30 days are 2,592,000,000 ms, while an int ends at 2,147,483,647.
    EXPECT_THROW(Delay(TimeSpan::FromDays(30)), std::out_of_range);  // past the int range of milliseconds
}

TEST_F(TaskTest, CancellingTheTokenEndsAnAwaitedDelayCanceledAtOnce) {
    CancellationTokenSource cts;
    auto delay = Delay(5000, cts.Token());
    auto awaiting = AwaitOutcome(delay);
    Elapse(1);
    // The token's callback ends the delay and resumes the awaiting coroutine before Cancel()
    // returns, so no pump is needed.
    cts.Cancel();
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_FALSE(delay.IsFaulted());
    EXPECT_EQ(awaiting.Result(), "TaskCanceledException: A task was canceled.");
    EXPECT_EQ(MainThreadContext::PendingCount(), 0u);  // its timer went with it
    try {
        delay.Result();
    } catch (const OperationCanceledException& e) {
        // The delay keeps the token only weakly. The exception can still carry it because the
        // source is alive when it is cancelled.
        EXPECT_TRUE(e.Token() == cts.Token());
    }
}

TEST_F(TaskTest, DelayCanceledFromAnotherThreadResumesItsAwaiterInAPump) {
    CancellationTokenSource cts;
    auto awaiting = AwaitOutcome(Delay(5000, cts.Token()));
    std::thread worker([cts]() mutable { cts.Cancel(); });
    worker.join();
    // The delay ended on the worker thread, so its awaiter was posted and waits for the pump
    // below.
    EXPECT_FALSE(awaiting.IsCompleted());
    MainThreadContext::Pump();
    EXPECT_EQ(awaiting.Result(), "TaskCanceledException: A task was canceled.");
}

// ---- WhenAll / WhenAny ----

TEST_F(TaskTest, WhenAllWaitsForAllAndKeepsListOrder) {
    // The sized constructor default-constructs each element, giving three independent sources.
    // Filling the vector with copies of one source would give three handles to a single task.
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    auto all = WhenAll(tasks);
    // The tasks end in the order 2, 0, 1, yet the results are read by list position once the last
    // one is in.
    sources[2].SetResult(30);
    sources[0].SetResult(10);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].SetResult(20);
    EXPECT_EQ(all.Result(), (std::vector<int>{10, 20, 30}));

    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
    EXPECT_EQ(WhenAll(FromResult(1), FromResult(2)).Result(), (std::vector<int>{1, 2}));
    // The list is checked before anything is registered, so the error is thrown by the call itself
    // and not stored in a task.
    EXPECT_THROW(WhenAll(std::vector<Task<int>>{Task<int>()}), std::invalid_argument);
}

TEST_F(TaskTest, WhenAllFaultAndCancellationRules) {
    auto fault = [](const char* what) { return std::make_exception_ptr(std::runtime_error(what)); };
    enum Kind { Ok, FaultA, FaultB, Cancel };
    struct Case {
        const char* name;
        std::vector<Kind> kinds;    // in list order
        std::vector<int> endOrder;  // indexes, in the order they end
        std::string expected;
    };
    // The outcome is decided by one scan from the front of the list after every input has ended.
    // In the second case B ends first, but A stands at index 1 and is found before B at index 2.
    // In the third, the cancellation at index 0 is only remembered while the scan goes on to the
    // fault.
    const std::vector<Case> cases = {
        {"all ok", {Ok, Ok}, {1, 0}, "completed"},
        {"first fault in list order, not in time", {Ok, FaultA, FaultB}, {2, 1, 0}, "error: A"},
        {"fault wins over cancellation", {Cancel, FaultB}, {0, 1}, "error: B"},
        {"cancelled when none faulted", {Ok, Cancel}, {1, 0}, "TaskCanceledException: A task was canceled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TaskCompletionSource<void>> sources(c.kinds.size());
        std::vector<Task<void>> tasks;
        for (auto& s : sources) tasks.push_back(s.Task());
        auto outcome = AwaitOutcome(WhenAll(tasks));
        for (std::size_t n = 0; n < c.endOrder.size(); ++n) {
            EXPECT_FALSE(outcome.IsCompleted()) << "ended before all inputs did";
            int i = c.endOrder[n];
            switch (c.kinds[i]) {
                case Ok:
                    sources[i].SetResult();
                    break;
                case FaultA:
                    sources[i].SetException(fault("A"));
                    break;
                case FaultB:
                    sources[i].SetException(fault("B"));
                    break;
                case Cancel:
                    sources[i].SetCanceled();
                    break;
            }
        }
        EXPECT_EQ(outcome.Result(), c.expected);
    }
}

TEST_F(TaskTest, WhenAllOfVoidTasksTakesThemAsArguments) {
    TaskCompletionSource<void> a, b;
    // The completed task counts down during registration. The counter starts at the full list size
    // of 3, so this takes it to 2 and cannot finish the combined task early.
    auto all = WhenAll(a.Task(), b.Task(), CompletedTask());
    a.SetResult();
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult();
    EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(TaskTest, WhenAnyEndsWithTheFirstToEnd) {
    TaskCompletionSource<int> a, b;
    auto any = WhenAny(std::vector<Task<int>>{a.Task(), b.Task()});
    EXPECT_FALSE(any.IsCompleted());
    b.SetException(std::make_exception_ptr(std::runtime_error("b failed")));
    ASSERT_TRUE(any.IsCompletedSuccessfully());  // a faulted winner is still a winner
    // Equality compares the shared state, so a fresh handle from the same source is equal to the
    // winner.
    EXPECT_TRUE(any.Result() == b.Task());
    // The later end also tries to set the winner and is refused, so the result stays as it was.
    a.SetResult(1);
    EXPECT_TRUE(any.Result() == b.Task());
    // WhenAny does not mark its inputs as observed, so the fault has to be looked at here or it
    // would be reported.
    b.Task().Exception();

    // Already ended: the first of them in list order.
    TaskCompletionSource<int> pending;
    auto first = WhenAny(pending.Task(), FromResult(2), FromResult(3));
    // The outer Result() gives the winning task and the inner one its value. The pending task is
    // passed over, and 2 comes before 3 in the list.
    EXPECT_EQ(first.Result().Result(), 2);

    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), std::invalid_argument);

    TaskCompletionSource<void> never;
    auto doneVoid = CompletedTask();
    EXPECT_TRUE(WhenAny(never.Task(), doneVoid).Result() == doneVoid);
}

}  // namespace
}  // namespace wf
