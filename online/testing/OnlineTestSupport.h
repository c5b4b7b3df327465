#pragma once
// Test support for the online layer: a fresh engine with a loopback game server and a client of it, and
// a bounded wait for a task that ticks the engine (the requests run on the worker pool).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/async/Task.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/EngineFixture.h"
#include "online/nakama/Client.h"
#include "online/testing/NakamaTestServer.h"

namespace wf::testing {

// Ticks the engine until `done` holds; false when it does not within the wall-clock bound. A bound in
// frames would not do: the loopback server answers on its own thread, which a loaded machine may not run
// for many frames.
template <typename Done>
bool TickUntil(Done&& done, double wallSeconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Engine::Tick();
        std::this_thread::yield();
    }
    return true;
}

// Ticks the engine until the task ends; false when it has not ended within the wall-clock bound.
template <typename T>
bool Finish(const Task<T>& task, double wallSeconds = 20) {
    return TickUntil([&task] { return task.IsCompleted(); }, wallSeconds);
}

// The task's error as the exception type, or null when it did not fail with one.
template <typename E, typename T>
std::optional<E> FailureOf(const Task<T>& task) {
    if (!task.IsFaulted()) return std::nullopt;
    try {
        std::rethrow_exception(task.Exception());
    } catch (const E& e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
}

// A retry configuration that makes a request once.
inline std::shared_ptr<online::nakama::RetryConfiguration> NoRetry() {
    auto retry = std::make_shared<online::nakama::RetryConfiguration>();
    retry->BaseDelayMs = 0;
    retry->MaxRetries = 0;
    return retry;
}

class OnlineLoopbackTest : public EngineTest {
protected:
    static constexpr const char* kServerKey = "loopback-server-key";
    static constexpr const char* kAppKey = "APPKEY";

    // Ticks until the condition holds; false after 20 s of wall-clock time (the server answers over a
    // real socket, on the worker pool).
    template <class Condition>
    static bool TickUntil(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Tick();
            std::this_thread::yield();
        }
        return true;
    }

    void SetUp() override {
        EngineTest::SetUp();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The client's clock is the server's: the wall clock plus what the test advanced. The frames a
        // wait ticks (many, while a request is on the wire) do not move it, so token margins hold.
        DeviceClock::SetOverride([offset = _clockOffset] {
            return DeviceClock::WallClockUtcTicks() + offset->load() * DeviceClock::TicksPerSecond;
        });
        server = std::make_unique<NakamaTestServer>(kServerKey, kAppKey);
        client = MakeClient(kServerKey);
    }
    void TearDown() override {
        server.reset();
        EngineTest::TearDown();
    }

    std::shared_ptr<online::nakama::Client> MakeClient(const std::string& key, bool autoRefresh = true,
                                                       bool compress = true) {
        auto made = std::make_shared<online::nakama::Client>(
            "http", server->Host(), server->Port(), key,
            std::make_shared<online::nakama::HttpAdapter>(nullptr, compress), autoRefresh);
        // Retries wait 10 ms, 20 ms, ... of game time: the frames step them.
        auto retry = std::make_shared<online::nakama::RetryConfiguration>();
        retry->BaseDelayMs = 10;
        retry->MaxRetries = 3;
        made->SetGlobalRetryConfiguration(retry);
        return made;
    }

    // Both clocks move on (tokens expire without waiting).
    void AdvanceClocks(std::int64_t seconds) {
        server->AdvanceClock(seconds);
        *_clockOffset += seconds;
    }

    // A signed-in session of a device.
    std::shared_ptr<online::nakama::Session> SignIn(const std::string& deviceId = "device-0123456789") {
        auto task = client->AuthenticateDeviceAsync(deviceId);
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }

    std::unique_ptr<NakamaTestServer> server;
    std::shared_ptr<online::nakama::Client> client;

private:
    std::shared_ptr<std::atomic<std::int64_t>> _clockOffset = std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace wf::testing
