/*
 * Checks what a raise promises while its handler list changes underneath it, first on one thread
 * and then on several. The single-threaded tests record calls in a string list or counter, so
 * order and number of calls can both be compared. They also cover a connection that outlives its
 * event and a handler that destroys the event being raised. The threaded tests join their threads
 * before checking totals, because the counts are only exact once nobody is subscribing or raising.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace wf {
namespace {

TEST(EventTest, HandlersChangedDuringARaiseTakeEffectFromTheNextOne) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference because the id exists only after the second Subscribe below; the first
    // handler reads it when raised, by which time it is set.
    SubscriptionId second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Unsubscribe(second);  // still called in this raise
        event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // The first raise left {first, late}. This one calls those two, while the first handler's
    // Unsubscribe finds no such id and its Subscribe adds another late handler, so three remain.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(EventTest, AConnectionUnsubscribesOnceAndOutlivesItsEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        EventConnection connection = event->Connect([&] { ++calls; });
        event->Invoke();
        EXPECT_TRUE(connection.IsConnected());
    }
    event->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event->HasHandlers());

    EventConnection orphan = event->Connect([&] { ++calls; });
    // Destroying the event drops the only strong reference to its state, so the connection's weak
    // pointer expires and IsConnected turns false.
    event.reset();
    EXPECT_FALSE(orphan.IsConnected());
    orphan.Disconnect();  // the event is gone: nothing to do
}

TEST(EventTest, AHandlersExceptionReachesTheCallerAndTheHandlerMayDestroyItsEvent) {
    auto event = std::make_unique<Event<>>();
    event->Subscribe([] { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(event->Invoke(), std::runtime_error);

    auto owned = std::make_unique<Event<>>();
    bool after = false;
    // This handler frees the event that is calling it. The raise still holds the list, which keeps
    // both this closure and the next handler alive.
    owned->Subscribe([&] { owned.reset(); });
    owned->Subscribe([&] { after = true; });
    owned->Invoke();
    EXPECT_TRUE(after) << "the raise finishes on the handlers it started with";
}

// Workers subscribe and unsubscribe while another thread keeps raising: no handler is lost or doubled,
// and every raise walks a consistent list.
TEST(EventTest, SubscriptionIsSafeFromAnyThreadWhileTheEventIsRaised) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    Event<int> event;
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> hits(kThreads * kPerThread);

    std::thread raiser([&] {
        while (!stop.load()) event.Invoke(0);
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<SubscriptionId> temporary;
            std::vector<EventConnection> connections;
            for (int i = 0; i < kPerThread; ++i) {
                // Gives each permanent handler its own counter: worker 2 at i = 10 uses slot 1010.
                int slot = t * kPerThread + i;
                event.Subscribe([&hits, slot](int) { ++hits[slot]; });
                temporary.push_back(event.Subscribe([](int) {}));
                connections.push_back(event.Connect([](int) {}));
            }
            // The temporary handlers and the connections must all go, leaving one permanent
            // handler per slot, 2000 in total.
            for (SubscriptionId id : temporary) event.Unsubscribe(id);
            connections.clear();
        });
    }
    for (auto& w : workers) w.join();
    // Set only after the workers are joined, so the raiser overlaps all their changes; it is then
    // joined before the counters are reset, or a late raise would spoil them.
    stop = true;
    raiser.join();

    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(kThreads * kPerThread));
    for (auto& h : hits) h = 0;
    // One raise on zeroed counters: a lost handler leaves 0 and a doubled one gives 2, so only
    // slots at exactly 1 count.
    event.Invoke(0);
    int calledOnce = 0;
    for (auto& h : hits) calledOnce += h == 1;
    EXPECT_EQ(calledOnce, kThreads * kPerThread);
}

// The handler list is made by the first subscription: an event nobody subscribed to answers as empty, and
// first subscribers racing from several threads all land in the one list that wins, connections included.
TEST(EventTest, TheFirstSubscribersFromManyThreadsShareOneList) {
    Event<int> quiet;
    quiet.Unsubscribe(1);
    quiet.Clear();
    quiet.Invoke(0);
    EXPECT_FALSE(quiet.HasHandlers());

    constexpr int kThreads = 4;
    constexpr int kEvents = 300;
    std::vector<std::unique_ptr<Event<int>>> events;
    for (int i = 0; i < kEvents; ++i) events.push_back(std::make_unique<Event<int>>());
    std::atomic<int> ready{0};
    std::atomic<int> hits{0};
    std::vector<std::vector<EventConnection>> connections(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread waits here until all four have arrived, so they reach the first event's
            // initial subscription close together.
            ready.fetch_add(1);
            while (ready.load() < kThreads) std::this_thread::yield();
            for (auto& event : events) {
                event->Subscribe([&](int) { ++hits; });
                // Each thread touches only its own inner vector, and the outer one is already
                // sized, so no lock is needed.
                connections[t].push_back(event->Connect([&](int) { ++hits; }));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    for (auto& event : events) {
        EXPECT_EQ(event->HandlerCount(), 2u * kThreads);
        event->Invoke(0);
    }
    // Four threads add two handlers to each of 300 events, so one raise apiece gives 2400 hits.
    // Clearing the connections then removes half the handlers.
    EXPECT_EQ(hits.load(), kEvents * kThreads * 2);
    for (auto& list : connections) list.clear();
    for (auto& event : events) EXPECT_EQ(event->HandlerCount(), std::size_t(kThreads));
}

}  // namespace
}  // namespace wf
