/*
 * Exercises cancellation sources, the tokens they hand out and the registrations those tokens
 * return. A callback runs inside Cancel(), or inside Register() when the token is already
 * cancelled, provided its registration is still alive. Delayed cancellation goes through a
 * main-thread timer instead, so those tests move the test clock and need a pump before anything is
 * cancelled. Linking, disposal and use from several threads are checked against the same rules.
 */
#include "engine/async/Cancellation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/AsyncTestFixture.h"

namespace wf {
namespace {

using testing::AsyncTest;
using Log = std::vector<std::string>;

class CancellationTest : public AsyncTest {};

// A default token has no source behind it, so Register() drops the callback and returns a
// registration with nothing to remove. A token built with true is the opposite case: cancelled
// from the start, also without a source.
TEST_F(CancellationTest, NoneCanNeverBeCanceled) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    bool ran = false;
    auto registration = none.Register([&] { ran = true; });
    EXPECT_FALSE(registration.Unregister());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(none == CancellationToken::None());

    CancellationToken canceled(true);
    EXPECT_TRUE(canceled.CanBeCanceled());
    EXPECT_TRUE(canceled.IsCancellationRequested());
}

TEST_F(CancellationTest, CancelRunsCallbacksSynchronouslyNewestFirstAndOnlyOnce) {
    CancellationTokenSource cts;
    auto token = cts.Token();
    Log log;
    // Each registration is kept in a variable because its destructor unregisters; a discarded
    // result would remove the callback before Cancel().
    auto r1 = token.Register([&] { log.push_back("first"); });
    auto r2 = token.Register([&] { log.push_back("second"); });
    auto r3 = token.Register([&] { log.push_back("third"); });
    EXPECT_TRUE(r2.Unregister());
    EXPECT_FALSE(r2.Unregister());
    {
        auto dropped = token.Register([&] { log.push_back("dropped"); });
    }  // unregisters with its scope
    EXPECT_FALSE(token.IsCancellationRequested());

    cts.Cancel();
    // Of the four callbacks registered, "second" was removed by hand and "dropped" by its scope;
    // the two left run in reverse order of registration.
    EXPECT_EQ(log, (Log{"third", "first"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_FALSE(r1.Unregister());  // it has run
    cts.Cancel();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CancellationTest, RegisteringOnACanceledTokenRunsTheCallbackAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    Log log;
    auto registration = cts.Token().Register([&] { log.push_back("now"); });
    EXPECT_EQ(log, Log{"now"});
    // Also from inside another callback while cancelling.
    CancellationTokenSource other;
    auto outer = other.Token().Register([&] {
        // The source already counts as cancelled while its callbacks run, so this Register() calls
        // the inner callback before returning. That puts "nested" ahead of "outer"; "now" is left
        // from the first half, which shares the log.
        auto inner = other.Token().Register([&] { log.push_back("nested"); });
        log.push_back("outer");
    });
    other.Cancel();
    EXPECT_EQ(log, (Log{"now", "nested", "outer"}));
}

TEST_F(CancellationTest, ThrowIfCancellationRequestedCarriesTheToken) {
    CancellationTokenSource cts;
    auto token = cts.Token();
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    cts.Cancel();
    try {
        token.ThrowIfCancellationRequested();
        // FAIL() records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no exception";
    } catch (const OperationCanceledException& e) {
        EXPECT_STREQ(e.what(), "The operation was canceled.");
        EXPECT_TRUE(e.Token() == token);
    }
}

// Callbacks run four, three, two, one. Both exceptions are held back until the last callback has
// run, then leave Cancel() as one AggregateException, listed in the order they were thrown rather
// than registered.
TEST_F(CancellationTest, ThrowingCallbacksDoNotStopTheOthersAndAreRethrownTogether) {
    CancellationTokenSource cts;
    Log log;
    auto r1 = cts.Token().Register([&] { log.push_back("one"); });
    auto r2 = cts.Token().Register([] { throw std::runtime_error("two"); });
    auto r3 = cts.Token().Register([&] { log.push_back("three"); });
    auto r4 = cts.Token().Register([] { throw std::logic_error("four"); });
    try {
        cts.Cancel();
        FAIL() << "no exception";
    } catch (const AggregateException& e) {
        // An assertion that ends the test, since the lines below index the list.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_THROW(std::rethrow_exception(e.InnerExceptions()[0]), std::logic_error);  // ran first
        EXPECT_THROW(std::rethrow_exception(e.InnerExceptions()[1]), std::runtime_error);
        EXPECT_STREQ(e.what(), "One or more errors occurred. (four) (two)");
    }
    EXPECT_EQ(log, (Log{"three", "one"}));
    // The source stays cancelled although Cancel() itself threw.
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST_F(CancellationTest, LinkedSourceFollowsAnyOfItsTokens) {
    struct Case {
        const char* name;
        bool cancelFirstBefore;  // a token already cancelled when linking
        int cancelAfter;         // which source to cancel after linking: 0 none, 1 first, 2 second, 3 linked
        bool linkedCanceled;
        bool firstCanceled;
        bool secondCanceled;
    };
    const std::vector<Case> cases = {
        {"nothing cancelled", false, 0, false, false, false},
        {"first cancels", false, 1, true, true, false},
        {"second cancels", false, 2, true, false, true},
        {"already cancelled token", true, 0, true, true, false},
        {"linked cancels alone", false, 3, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource first, second;
        if (c.cancelFirstBefore) first.Cancel();
        // None() can sit among the linked tokens without effect, so callers may pass an optional
        // token unchecked.
        auto linked = CancellationTokenSource::CreateLinkedTokenSource(first.Token(), second.Token(),
                                                                       CancellationToken::None());
        bool callback = false;
        // In the "already cancelled token" case the linked source is cancelled on creation, so the
        // callback runs right here and not in a later Cancel().
        auto registration = linked.Token().Register([&] { callback = true; });
        if (c.cancelAfter == 1) first.Cancel();
        if (c.cancelAfter == 2) second.Cancel();
        if (c.cancelAfter == 3) linked.Cancel();
        EXPECT_EQ(linked.IsCancellationRequested(), c.linkedCanceled);
        EXPECT_EQ(callback, c.linkedCanceled);
        // Cancellation flows from the parents to the linked source only. With cancelAfter 3 the
        // linked source is cancelled while first and second stay as they were.
        EXPECT_EQ(first.IsCancellationRequested(), c.firstCanceled);
        EXPECT_EQ(second.IsCancellationRequested(), c.secondCanceled);
    }
}

TEST_F(CancellationTest, LinkedSourceDisposedStopsFollowing) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    // Taken before Dispose(), because Token() throws on a disposed source.
    auto token = linked.Token();
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, CancelAfterCancelsThroughThePumpOnRealTime) {
    CancellationTokenSource cts;
    bool ran = false;
    auto registration = cts.Token().Register([&] { ran = true; });
    cts.CancelAfter(500);
    Elapse(0.4);
    EXPECT_FALSE(cts.IsCancellationRequested());
    // Moves the clock to 0.5 s without pumping, unlike Elapse(). The delay is now due, yet the
    // flag stays false until Pump() runs the timer.
    Time::Mutable().realtime += 0.1;
    EXPECT_FALSE(cts.IsCancellationRequested()) << "only a pump cancels";
    MainThreadContext::Pump();
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_TRUE(ran);

    CancellationTokenSource fromConstructor(250);
    CancellationTokenSource fromSpan(TimeSpan::FromMilliseconds(250));
    CancellationTokenSource afterSpan;
    afterSpan.CancelAfter(TimeSpan::FromSeconds(0.5));
    // A rejected delay leaves the earlier one in force: afterSpan still cancels at 0.5 s, after
    // the two 250 ms sources.
    EXPECT_THROW(afterSpan.CancelAfter(TimeSpan::FromMilliseconds(-2)), std::out_of_range);
    Elapse(0.25);
    EXPECT_TRUE(fromConstructor.IsCancellationRequested());
    EXPECT_TRUE(fromSpan.IsCancellationRequested());
    EXPECT_FALSE(afterSpan.IsCancellationRequested());
    Elapse(0.25);
    EXPECT_TRUE(afterSpan.IsCancellationRequested());
}

// Each source has at most one delay. For shortened, 200 ms replaces 1000 ms; -1 stops the delay
// without setting another; Dispose() removes it. The rejected -2 does not disturb the 200 ms
// already set.
TEST_F(CancellationTest, CancelAfterReplacesOrStopsTheEarlierDelay) {
    CancellationTokenSource shortened, stopped, disposed;
    shortened.CancelAfter(1000);
    shortened.CancelAfter(200);
    stopped.CancelAfter(200);
    stopped.CancelAfter(-1);
    disposed.CancelAfter(200);
    auto disposedToken = disposed.Token();
    disposed.Dispose();
    EXPECT_THROW(shortened.CancelAfter(-2), std::out_of_range);
    Elapse(0.2);
    EXPECT_TRUE(shortened.IsCancellationRequested());
    EXPECT_FALSE(stopped.IsCancellationRequested());
    EXPECT_FALSE(disposedToken.IsCancellationRequested());
    // The replaced timer must be removed, not just ignored: a leftover 1000 ms timer would still
    // be waiting at 0.2 s and be counted here.
    EXPECT_EQ(MainThreadContext::PendingCount(), 0u);
}

// Destroying a source is not the same as disposing it: the pending delay survives and still
// reaches the tokens handed out.
TEST_F(CancellationTest, SourceDroppedWithADelayPendingStillCancelsItsTokens) {
    CancellationToken token;
    {
        CancellationTokenSource cts(100);
        token = cts.Token();
    }
    Elapse(0.1);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(CancellationTest, DisposeDropsCallbacksAndRefusesFurtherUse) {
    CancellationTokenSource cts;
    bool ran = false;
    auto token = cts.Token();
    auto registration = token.Register([&] { ran = true; });
    cts.Dispose();
    cts.Dispose();  // twice is fine
    EXPECT_THROW(cts.Cancel(), ObjectDisposedException);
    EXPECT_THROW(cts.CancelAfter(10), ObjectDisposedException);
    EXPECT_THROW(cts.Token(), ObjectDisposedException);
    // Asking for the state is still allowed after Dispose(), while Cancel(), CancelAfter() and
    // Token() throw.
    EXPECT_FALSE(cts.IsCancellationRequested());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(registration.Unregister());
}

// Cancel() calls callbacks directly and does not post them to the main thread, so a callback must
// be fit to run on whichever thread cancels. join() makes the two plain ids readable here.
TEST_F(CancellationTest, CancelFromAWorkerRunsCallbacksOnThatThread) {
    CancellationTokenSource cts;
    std::thread::id ranOn;
    auto registration = cts.Token().Register([&] { ranOn = std::this_thread::get_id(); });
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        cts.Cancel();
    });
    worker.join();
    EXPECT_EQ(ranOn, workerId);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

// A registration that gets in before the cancel is run by Cancel(), a later one by Register()
// itself. Either way it must count once: 2 threads times 200 callbacks gives 400, whatever the
// interleaving. The rounds repeat the race to vary it.
TEST_F(CancellationTest, ConcurrentRegistrationsAndCancelRunEachCallbackExactlyOnce) {
    for (int round = 0; round < 20; ++round) {
        CancellationTokenSource cts;
        std::atomic<int> runs{0};
        // Keeps the registrations alive so that none unregisters before the cancel; one vector per
        // thread, so the push_back calls need no lock.
        std::vector<CancellationTokenRegistration> kept[2];
        std::thread registrars[2];
        for (int t = 0; t < 2; ++t) {
            // t is copied because the loop changes it while the thread runs.
            registrars[t] = std::thread([&, t] {
                for (int i = 0; i < 200; ++i) kept[t].push_back(cts.Token().Register([&] { ++runs; }));
            });
        }
        std::thread canceller([&] { cts.Cancel(); });
        for (auto& r : registrars) r.join();
        canceller.join();
        EXPECT_EQ(runs.load(), 400);
    }
}

}  // namespace
}  // namespace wf
