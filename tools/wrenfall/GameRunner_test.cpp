#include "tools/wrenfall/GameRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/Bootstrap.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"

namespace wf::tools {
namespace {

RunOptions Options(const std::filesystem::path& dataDir, double seconds) {
    RunOptions options;
    options.data = wf::testing::DataRoot();
    options.dataDir = dataDir;
    options.seconds = seconds;
    return options;
}

// The start-up log's module, action and completion lines, without their time prefix.
std::vector<std::string> HostLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& message : log.Messages()) {
        std::istringstream text(message);
        for (std::string line; std::getline(text, line);) {
            for (const char* marker : {"Add module ", "== Execute action ", "= AppHost Running Complete"}) {
                if (auto at = line.find(marker); at != std::string::npos) {
                    lines.push_back(line.substr(at));
                    break;
                }
            }
        }
    }
    return lines;
}

// The game runs once per process (its clock and start-up state are the process's), so each in-process
// run gets a process of its own: the test passes on a repeated or shuffled run too.
TEST(GameRunnerDeathTest, BootsOnAnEmptyDataDirectoryThroughTheLayersInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Modules in the order they are added; then, layer by layer from the highest, each layer's configure
    // actions before its run actions, each in the order added.
    const std::vector<std::string> expected = {
        "Add module Cygnet.Storage.StorageServiceModule",
        "Add module Nimbo.CorvKit.CorvKitModule",
        "Add module Nimbo.Support.SupportModule",
        "Add module Nimbo.Vibrations.NimboVibrationsModule",
        "Add module Nimbo.NimboToolsModule",
        "Add module Cygnet.Addressables.AddressableServiceModule",
        "Add module Nimbo.LocalNotifications.LocalNotificationsModule",
        "Add module Nimbo.Social.SocialModule",
        "Add module Cygnet.DevConsole.DevConsoleModule",
        "== Execute action Cygnet.DevConsole.DevConsoleModule.ConfigureLogs [Layer: Core]",
        "== Execute action Cygnet.Storage.StorageServiceModule.Run [Layer: Environment]",
        "== Execute action Nimbo.CorvKit.CorvKitModule.Configure [Layer: CommonServiceModules]",
        "== Execute action Nimbo.Vibrations.NimboVibrationsModule.Configure [Layer: CommonServiceModules]",
        "== Execute action Nimbo.CorvKit.CorvKitModule.RunAsync [Layer: CommonServiceModules]",
        "== Execute action Nimbo.Vibrations.NimboVibrationsModule.Run [Layer: CommonServiceModules]",
        "== Execute action Nimbo.NimboToolsModule.ConfigureAsync [Layer: CommonServices]",
        "== Execute action RemoteConfigExtensions.ApplyRemoteConfigImpl [Layer: CommonServices]",
        "== Execute action Cygnet.Addressables.AddressableServiceModule.Configure [Layer: CommonServices]",
        "== Execute action Cygnet.DevConsole.DevConsoleModule.Configure [Layer: CommonServices]",
        "== Execute action Nimbo.Support.SupportModule.Run [Layer: CommonServices]",
        "== Execute action Nimbo.NimboToolsModule.RunAsync [Layer: CommonServices]",
        "== Execute action Bootstrap.ShowSupportButton [Layer: CommonServices]",
        "== Execute action TargetFrameRateExtensions.SetTargetFrameRate [Layer: CommonServices]",
        "== Execute action Cygnet.Addressables.AddressableServiceModule.Run [Layer: CommonServices]",
        "== Execute action Nimbo.LocalNotifications.LocalNotificationsModule.RunAsync [Layer: "
        "CommonServices]",
        "== Execute action Nimbo.Social.SocialModule.RunGooglePlayGamesAsync [Layer: CommonServices]",
        "== Execute action Cygnet.DevConsole.DevConsoleModule.Run [Layer: CommonServices]",
        "== Execute action Bootstrap.OnAppInitializeAsync [Layer: Application]",
        "= AppHost Running Complete",
    };
    wf::testing::TempDir dir;
    auto run = [&] {
        LogCapture log;
        const int code = RunGame(Options(dir.Path(), 4.0));
        const std::vector<std::string> lines = HostLines(log);
        // What went wrong reaches the test through the child's error output.
        if (code != 0) std::fprintf(stderr, "the run ended with %d\n", code);
        if (lines != expected) {
            std::fprintf(stderr, "start-up lines:\n");
            for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
        }
        std::fprintf(stderr, "child done\n");
        std::exit(code == 0 && lines == expected ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "child done");
}

// The game runs once per process, so this run gets a process of its own.
TEST(GameRunnerDeathTest, AFailingStartUpEndsTheRunWithExitCodeOneAndTheFailurePrinted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    wf::testing::TempDir dir;
    auto failingRun = [&dir] {
        app::Bootstrap::SetBeforeRunForTests([](app::IAppHostBuilder& builder) {
            app::AddConfigureAction(
                builder, app::AppHostLayer::CommonServices,
                [](app::IAppHost&) { throw std::runtime_error("the remote settings are unreadable"); },
                "Test.Fail");
        });
        LogCapture log;
        const int code = RunGame(Options(dir.Path(), 3.0));
        // The host never reported completion.
        std::exit(log.Contains("= AppHost Running Complete") ? 3 : code);
    };
    EXPECT_EXIT(failingRun(), ::testing::ExitedWithCode(1),
                "wrenfall: the start-up failed: .*the remote settings are unreadable");
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable itself on the data folder, its output into a file; returns the exit status.
int RunExecutable(const std::filesystem::path& dataDir, const std::filesystem::path& output) {
    const std::string command = std::string("'") + WRENFALL_EXE + "' --data '" +
                                wf::testing::DataRoot().string() + "' --data-dir '" + dataDir.string() +
                                "' --seconds 3 > '" + output.string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(GameRunnerTest, ASecondRunFindsTheSaveTheFirstWroteOnLeaving) {
    wf::testing::TempDir dir;
    const auto first = dir / "first.log";
    const auto second = dir / "second.log";
    const auto data = dir / "data";
    ASSERT_EQ(RunExecutable(data, first), 0) << ReadAll(first);
    EXPECT_NE(ReadAll(first).find("Save: created"), std::string::npos) << ReadAll(first);
    // The game manager loaded the saved level and its session runs.
    EXPECT_NE(ReadAll(first).find("GameManager Init Completed."), std::string::npos) << ReadAll(first);
    EXPECT_NE(ReadAll(first).find("Session: level \"Level\" loaded"), std::string::npos) << ReadAll(first);
    EXPECT_NE(ReadAll(first).find("Session: the level runs"), std::string::npos) << ReadAll(first);
    ASSERT_EQ(RunExecutable(data, second), 0) << ReadAll(second);
    EXPECT_NE(ReadAll(second).find("Save: loaded"), std::string::npos) << ReadAll(second);

    // The kit heard the start-up: its log lines, the services' times and the application-loaded report.
    std::vector<std::string> names;
    std::istringstream analytics(ReadAll(data / "analytics.jsonl"));
    for (std::string line; std::getline(analytics, line);) {
        auto json = nlohmann::json::parse(line);
        names.push_back(json.value("name", std::string()));
    }
    auto count = [&names](const std::string& name) { return std::count(names.begin(), names.end(), name); };
    EXPECT_GE(count("bootstrap"), 2);
    EXPECT_GE(count("services_time"), 2);
    EXPECT_EQ(count("applicationLoaded"), 2);
}

}  // namespace
}  // namespace wf::tools
