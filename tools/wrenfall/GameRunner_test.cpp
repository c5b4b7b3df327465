#include "tools/wrenfall/GameRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettingsTestSupport.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "boot/Bootstrap.h"
#include "engine/core/DateTime.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/ResourcePairs.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/Stream.h"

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
        "Add module Nimbo.Iap.IapModule",
        "Add module Nimbo.Social.SocialModule",
        "Add module Nimbo.RemoteOffers.OffersServiceModule",
        "Add module Nimbo.Mail.MailServiceModule",
        "Add module Nimbo.GameVersion.GameVersionServiceModule",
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
        "== Execute action Nimbo.Iap.IapModule.Configure [Layer: CommonServices]",
        "== Execute action Nimbo.RemoteOffers.OffersServiceModule.Configure [Layer: CommonServices]",
        "== Execute action Nimbo.Mail.MailServiceModule.Configure [Layer: CommonServices]",
        "== Execute action Nimbo.GameVersion.GameVersionServiceModule.Configure [Layer: CommonServices]",
        "== Execute action Cygnet.DevConsole.DevConsoleModule.Configure [Layer: CommonServices]",
        "== Execute action Nimbo.Support.SupportModule.Run [Layer: CommonServices]",
        "== Execute action Nimbo.NimboToolsModule.RunAsync [Layer: CommonServices]",
        "== Execute action Bootstrap.ShowSupportButton [Layer: CommonServices]",
        "== Execute action TargetFrameRateExtensions.SetTargetFrameRate [Layer: CommonServices]",
        "== Execute action Cygnet.Addressables.AddressableServiceModule.Run [Layer: CommonServices]",
        "== Execute action Nimbo.LocalNotifications.LocalNotificationsModule.RunAsync [Layer: "
        "CommonServices]",
        "== Execute action Nimbo.Iap.IapModule.Run [Layer: CommonServices]",
        "== Execute action Nimbo.Social.SocialModule.RunGooglePlayGamesAsync [Layer: CommonServices]",
        "== Execute action Nimbo.RemoteOffers.OffersServiceModule.RunAsync [Layer: CommonServices]",
        "== Execute action Nimbo.Mail.MailServiceModule.RunAsync [Layer: CommonServices]",
        "== Execute action Nimbo.GameVersion.GameVersionServiceModule.Run [Layer: CommonServices]",
        "== Execute action Cygnet.DevConsole.DevConsoleModule.Run [Layer: CommonServices]",
        "== Execute action Bootstrap.OnAppInitializeAsync [Layer: Application]",
        "= AppHost Running Complete",
    };
    wf::testing::TempDir dir;
    auto run = [&] {
        LogCapture log;
        const int code = RunGame(Options(dir.Path(), 4.0));
        const std::vector<std::string> lines = HostLines(log);
        // The start-up logger and the game share one read of the designer settings.
        const int settingsReads = app::testing::SettingsAssetReads();
        // What went wrong reaches the test through the child's error output.
        if (code != 0) std::fprintf(stderr, "the run ended with %d\n", code);
        if (lines != expected) {
            std::fprintf(stderr, "start-up lines:\n");
            for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
        }
        if (settingsReads != 1) std::fprintf(stderr, "the settings were read %d times\n", settingsReads);
        // A new player's first island finds its navigation mesh shipped: a bake here means the shipped
        // mesh no longer matches the level (scripts/navmesh-cache.sh rewrites the shipped meshes).
        const bool baked = std::filesystem::exists(dir.Path() / "NavMesh" / "Level-NavMesh.navmesh");
        if (baked)
            std::fprintf(stderr, "the base island baked its navigation mesh: the shipped one is stale\n");
        std::fprintf(stderr, "child done\n");
        std::exit(code == 0 && lines == expected && settingsReads == 1 && !baked ? 0 : 1);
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
        // The host never reported completion, and its failure reached the engine's console as an exception.
        if (log.Contains("= AppHost Running Complete")) std::exit(3);
        const auto exceptions = log.Messages(LogType::Exception);
        const bool posted = std::any_of(exceptions.begin(), exceptions.end(), [](const std::string& message) {
            return message.find("the remote settings are unreadable") != std::string::npos;
        });
        std::exit(posted ? code : 4);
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
    const std::string command = std::string("'") + wf::testing::SiblingExecutable("wrenfall") + "' --data '" +
                                wf::testing::DataRoot().string() + "' --data-dir '" + dataDir.string() +
                                "' --seconds 3 --verbose > '" + output.string() + "' 2>&1";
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

// A player of an old build kept the save in the preferences; the first start moves it into the save
// file, migrated, and the second start reads that file as it is.
TEST(GameRunnerTest, TheOlderSaveInThePreferencesIsImportedAndMigratedOnce) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    const std::string legacy =
        R"({"DataVersion":3,"_currencies":[-5],"_resourceStorages":{"PlayerStorage":{"r":{"Gold":10,"Wood":4},)"
        R"("ur":["Gold","Wood"],"rt":14,"rl":2147483647,"ps":true}}})";
    std::filesystem::create_directories(data);
    {
        std::ofstream prefs(data / "preferences.json");
        prefs << nlohmann::json{{"GameSaveData", {{"string", legacy}}}}.dump();
    }
    auto storedSave = [&data] {
        storage::MemoryReadStream stream(ReadAll(data / storage::GameSaveData::FileName));
        return storage::BsonDataSerializer().Deserialize<storage::GameSaveData>(stream);
    };

    const auto first = dir / "first.log";
    ASSERT_EQ(RunExecutable(data, first), 0) << ReadAll(first);
    auto save = storedSave();
    ASSERT_NE(save, nullptr) << ReadAll(first);
    EXPECT_EQ(save->GetCurrency(static_cast<int>(storage::Currency::Gold)), 10);
    EXPECT_EQ(save->GetMoney(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(save->GetResources("PlayerStorage"),
              (std::map<settings::ResourceType, int>{{settings::ResourceType::Wood, 4}}));
    EXPECT_EQ(save->OriginalDataVersion(), 3);
    EXPECT_EQ(save->SpecialMineDataVersion(), 3);
    EXPECT_EQ(save->DataVersion(), 17);
    EXPECT_EQ(ReadAll(data / "preferences.json").find("GameSaveData"), std::string::npos)
        << "the older save is gone from the preferences";

    // Had the migrations run again, the gold would have been counted twice or the versions moved.
    const auto second = dir / "second.log";
    ASSERT_EQ(RunExecutable(data, second), 0) << ReadAll(second);
    EXPECT_NE(ReadAll(second).find("Save: loaded"), std::string::npos) << ReadAll(second);
    auto again = storedSave();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCurrency(static_cast<int>(storage::Currency::Gold)), 10);
    EXPECT_EQ(again->OriginalDataVersion(), 3);
    EXPECT_EQ(again->DataVersion(), 17);
}

// A player leaves while a gem mine fills: on the way out the reminder for its gems is scheduled with the
// device's notification centre, and the run prints it.
TEST(GameRunnerTest, LeavingWhileAGemMineFillsSchedulesItsReminder) {
    wf::testing::TempDir dir;
    const auto data = dir / "data";
    // Both runs are plays, so their clock is the play's and not the wall clock's: a reminder due at night
    // is dropped, and twelve hours after a wall-clock run in the late morning is night.
    auto idle = [&](const char* start, const std::filesystem::path& output) {
        const auto play = dir / "idle.json";
        std::ofstream(play) << R"({"start": ")" << start << R"(", "until": 3, "steps": []})";
        const std::string command = std::string("'") + wf::testing::SiblingExecutable("wrenfall") +
                                    "' --data '" + wf::testing::DataRoot().string() + "' --data-dir '" +
                                    data.string() + "' --play '" + play.string() + "' > '" + output.string() +
                                    "' 2>&1";
        return std::system(command.c_str());
    };
    const auto first = dir / "first.log";
    ASSERT_EQ(idle("new", first), 0) << ReadAll(first);
    EXPECT_NE(ReadAll(first).find("Notifications: none scheduled"), std::string::npos) << ReadAll(first);

    // The save of the first run, with the emerald mine working on a 12-hour cycle begun when that run
    // ended: the next run's clock goes on from there.
    const auto savePath = data / storage::GameSaveData::FileName;
    storage::MemoryReadStream in(ReadAll(savePath));
    auto save = storage::BsonDataSerializer().Deserialize<storage::GameSaveData>(in);
    ASSERT_NE(save, nullptr);
    const auto ended = LastRunEndTicks(data);
    ASSERT_TRUE(ended.has_value()) << "the run recorded its end";
    // The next run starts at 06:00 UTC on the day after, whenever the test runs: the reminder then falls
    // due at 18:00, outside the night in which gem reminders are dropped.
    const DateTime start = DateTime(*ended, DateTimeKind::Utc).Date().AddDays(1).AddHours(6);
    std::ofstream(data / kRunClockFileName, std::ios::trunc)
        << nlohmann::json{{"ticks", start.Ticks()}}.dump();
    storage::ResourceMineContainer::SetGameClock([start] { return start; });
    save->SetSpecialResourceMineActive("EmeraldMineStorage", true);
    storage::ResourceMineContainer& mine = save->GetResourceMineContainer("EmeraldMineStorage");
    mine.SetInterval(12 * 3600);
    mine.UpdateLastIterationTime(0);
    storage::ResourceMineContainer::SetGameClock(nullptr);
    storage::MemoryWriteStream out;
    storage::BsonDataSerializer().Serialize(out, *save);
    {
        std::ofstream file(savePath, std::ios::binary | std::ios::trunc);
        file << out.Bytes();
    }

    const auto second = dir / "second.log";
    ASSERT_EQ(idle("continue", second), 0) << ReadAll(second);
    const std::string log = ReadAll(second);
    // Due when the cycle ends, 12 hours after it began, whatever the run took (the mine keeps its timer
    // in single precision).
    const std::string due = "Notification 1000 at ";
    const auto at = log.find(due);
    ASSERT_NE(at, std::string::npos) << log;
    const auto from = at + due.size();
    const auto fires = DateTime::TryParseIso(log.substr(from, log.find('Z', from) + 1 - from));
    ASSERT_TRUE(fires.has_value()) << log.substr(at, 80);
    EXPECT_NEAR((*fires - start).TotalSeconds(), 12 * 3600, 0.01) << log.substr(at, 80);
    EXPECT_EQ(log.find("Notifications: none scheduled"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
