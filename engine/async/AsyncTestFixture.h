#pragma once
// Test fixture for the async core: a fresh clock and an empty main-thread context per test, owned by
// this thread, and a stand-in for one engine frame.

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"
#include "engine/core/Time.h"

namespace wf::testing {

class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        MainThreadContext::SetMainThread();
        MainThreadContext::Reset();
    }
    void TearDown() override {
        MainThreadContext::Reset();
        Time::Reset();
    }

    // Advances the clock by one frame of real time and pumps, as the frame loop does.
    static void Frame(double seconds = 1.0 / 60.0) {
        auto& time = Time::Mutable();
        time.realtime += seconds;
        time.frameCount++;
        MainThreadContext::Pump();
    }
    // Advances real time within the same frame and pumps.
    static void Elapse(double seconds) {
        Time::Mutable().realtime += seconds;
        MainThreadContext::Pump();
    }
};

// Counts live instances: a local of a coroutine shows whether its frame still exists.
struct LiveCounter {
    explicit LiveCounter(int& count) : _count(count) { ++_count; }
    ~LiveCounter() { --_count; }
    LiveCounter(const LiveCounter&) = delete;
    LiveCounter& operator=(const LiveCounter&) = delete;

private:
    int& _count;
};

}  // namespace wf::testing
