/*
 * Gives cloud-save tests a fixture that starts signed-in clients against the loopback server and
 * drives them from the test's own thread. StartPure and StartPublisher fill a config, run the
 * client and tick the engine until it has an account. Tests then await tasks with Await or poll
 * with TickUntil, and check the outcome through the server's recorded requests and the logger's
 * lines. The base fixture's SetUp has to run before a client is started, because the config takes
 * its port from the server.
 */
#pragma once
// Test support for cloud saves: the loopback game server with a signed-in game-server client of either
// variant, a logger that keeps its lines, and waits that tick the engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/core/Logging.h"
#include "engine/system/Application.h"
#include "engine/testing/TestSupport.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/connection/Authenticators.h"
#include "online/nakama/ApiResponseException.h"
#include "online/testing/OnlineTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::testing {

struct RecordingCloudLogger final : app::ILogger {
    std::vector<std::pair<app::LogLevel, std::string>> lines;
    void Log(app::LogLevel level, const std::string& message) override { lines.emplace_back(level, message); }
    // rfind with position 0 can match at the beginning alone, so this is a prefix test; a message
    // that holds the text further on does not count.
    bool Has(app::LogLevel level, const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second.rfind(start, 0) == 0;
        });
    }
    // Counts over all levels, unlike Has.
    int Count(const std::string& start) const {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.second.rfind(start, 0) == 0; }));
    }
};

class CloudSaveLoopbackTest : public OnlineLoopbackTest {
protected:
    static constexpr const char* kDevice = "device-0123456789";

    void SetUp() override {
        OnlineLoopbackTest::SetUp();
        // Reset here as well as in TearDown, so a test that ran before without this fixture leaves
        // nothing behind for this one.
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(folder.Path());
        logger = std::make_shared<RecordingCloudLogger>();
    }
    void TearDown() override {
        storage::StorageService::ResetForTests();
        OnlineLoopbackTest::TearDown();
    }

    // A template because the two client configs are separate arguments here; it needs just the
    // members assigned below.
    template <class Config>
    void Fill(Config& config, online::StartupConnectionMode mode) {
        // The URL carries no port, since the server picks a free one at start and it is passed in
        // Port.
        config.ServerUrl = "http://127.0.0.1/";
        config.Port = server->Port();
        config.ServerKey = kServerKey;
        config.StartupConnectionMode = mode;
        // Clients made in one test share this device id, so a second client signs in to the
        // account the first one created. Its 17 characters meet the test server's minimum of 10.
        config.Authenticators = {
            std::make_shared<online::DeviceIdAuthenticator>([] { return std::string(kDevice); })};
    }

    // A plain game-server client, signed in unless the mode says otherwise.
    std::shared_ptr<online::PureNakamaClient> StartPure(
        online::StartupConnectionMode mode = online::StartupConnectionMode::Login) {
        online::NakamaClientConfig config;
        Fill(config, mode);
        auto made = std::make_shared<online::PureNakamaClient>();
        // The config is a local passed by address, so the run is finished before this function
        // returns.
        auto run = made->RunAsync(&config);
        EXPECT_TRUE(Finish(run));
        // With None no sign-in is expected, and waiting for an account would use up the full 20
        // seconds and fail.
        if (mode != online::StartupConnectionMode::None) {
            EXPECT_TRUE(TickUntil([&] { return made->HasAccount(); }));
        }
        return made;
    }

    // Differs from StartPure in the application key and in that it signs in every time.
    std::shared_ptr<online::CorvGamesServicesClient> StartPublisher() {
        online::CorvGamesServicesClientConfig config;
        Fill(config, online::StartupConnectionMode::Login);
        config.AppKey = kAppKey;
        auto made = std::make_shared<online::CorvGamesServicesClient>(
            std::make_shared<online::CorvGamesServicesInternal>());
        auto run = made->RunAsync(&config);
        EXPECT_TRUE(Finish(run));
        EXPECT_TRUE(TickUntil([&] { return made->HasAccount(); }));
        return made;
    }

    template <class Condition>
    bool TickUntil(Condition condition, double wallSeconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        // The condition is tested before the deadline and before a tick, so one that already holds
        // returns true at once. The deadline is wall time, whatever the engine's own clock does.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Tick();
            std::this_thread::yield();
        }
        return true;
    }

    // The task's result; a failure fails the test with its message.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(Finish(task));
        // EXPECT_TRUE does not stop the test, so the fault is looked at even after a failed
        // Finish.
        if (task.IsFaulted()) {
            // The exception is rethrown just to learn its type: an API error adds its HTTP status
            // to the message, and others leave the suffix empty.
            std::string status;
            try {
                std::rethrow_exception(task.Exception());
            } catch (const online::nakama::ApiResponseException& e) {
                status = " (HTTP " + std::to_string(e.StatusCode()) + ")";
            } catch (...) {
            }
            ADD_FAILURE() << app::ExceptionText(task.Exception()) << status;
            // T must be default-constructible, as the test goes on with an empty value after the
            // recorded failure.
            if constexpr (!std::is_void_v<T>) return T{};
        }
        if constexpr (!std::is_void_v<T>) return task.Result();
    }

    // Empty until a client has signed in with the device.
    std::string UserId() { return server->UserOf(kDevice); }

    // The path must match as it was sent: still escaped and without the query.
    std::vector<NakamaTestServer::Request> RequestsTo(const std::string& method, const std::string& path) {
        std::vector<NakamaTestServer::Request> found;
        for (auto& request : server->Requests())
            if (request.method == method && request.path == path) found.push_back(request);
        return found;
    }

    // A member, so the folder is still there when TearDown resets the storage service.
    TempDir folder;
    std::shared_ptr<RecordingCloudLogger> logger;
};

}  // namespace wf::testing
