// The executable on a data folder it must refuse or cannot fully use: designer settings that cannot be
// read, a second game on the same folder, no folder of the user's own, and a save that cannot be written.
// Each case runs the executable itself and reads its exit code and standard error.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "engine/testing/TestSupport.h"
#include "tools/wrenfall/GameRunner.h"

namespace wf::tools {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string errors;  // standard error
};

// Runs `prefix wrenfall arguments` through the shell, standard error into a file.
Outcome RunWrenfall(const wf::testing::TempDir& dir, const std::string& arguments,
                    const std::string& prefix = "") {
    const fs::path errors = dir / "stderr.txt";
    const std::string command = prefix + "'" + wf::testing::SiblingExecutable("wrenfall") + "' " + arguments +
                                " > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// A start-up whose designer settings cannot be read ends the run at once with exit code 1 and says why.
TEST(GameRunnerDataFolderTest, DesignerSettingsThatCannotBeReadEndTheRunWithExitCodeOne) {
    wf::testing::TempDir dir;
    fs::copy(wf::testing::DataRoot(), dir / "data", fs::copy_options::recursive);
    const std::vector<std::string> settings = {
        "",                                               // empty
        R"({"_targetFrameRateMode": 1, "_dev)",           // cut short
        "not json at all",                                // corrupt
        std::string(5000, '[') + std::string(5000, ']'),  // nested too deep
        R"({"_targetFrameRateMode": 1e400})",             // a number beyond any double
    };
    for (const std::string& text : settings) {
        SCOPED_TRACE(text.substr(0, 40));
        std::ofstream(dir / "data" / "builtin" / "GameSettings.json", std::ios::trunc) << text;
        fs::remove_all(dir / "save");
        // The record of an earlier run's end: a start-up that failed ran no game time, and leaves it.
        const std::string clock = R"({"ticks":639028224000000000})";
        ASSERT_TRUE(Files::CreateDirectories(dir / "save"));
        ASSERT_TRUE(Files::WriteAtomic(dir / "save" / "runclock.json", clock));
        const Outcome run = RunWrenfall(
            dir, "--data " + Quoted(dir / "data") + " --data-dir " + Quoted(dir / "save") + " --seconds 3");
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("wrenfall: the start-up failed"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("GameSettings"), std::string::npos) << run.errors;
        EXPECT_EQ(wf::testing::ReadFile(dir / "save" / "runclock.json"), clock);
    }
}

// A second game on a data folder is refused before it reads anything; the first one's lock goes with it.
TEST(GameRunnerDataFolderTest, ASecondGameOnTheDataFolderIsRefusedWithExitCodeOne) {
    wf::testing::TempDir dir;
    fs::create_directories(dir / "save");
    const std::string arguments = "--data-dir " + Quoted(dir / "save") + " --seconds 1";
    {
        std::string error;
        auto first = FolderLock::TryAcquire(dir / "save", &error);  // the first game, in this process
        ASSERT_TRUE(first) << error;
        const Outcome second = RunWrenfall(dir, arguments);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.errors.find("another game is running on the persistent data directory"),
                  std::string::npos)
            << second.errors;
        EXPECT_FALSE(fs::exists(dir / "save" / "gamesave.json")) << "the refused game wrote nothing";
    }
    const Outcome after = RunWrenfall(dir, arguments);
    EXPECT_EQ(after.exitCode, 0) << after.errors;
    EXPECT_TRUE(fs::exists(dir / "save" / "gamesave.json"));
}

// No folder of the user's own is guessed at: without HOME and XDG_DATA_HOME, or with an empty
// --data-dir, the run is refused (exit code 2) and asks for a folder. A folder it makes is private.
TEST(GameRunnerDataFolderTest, TheDataFolderIsTheUsersOwnOrRefused) {
    wf::testing::TempDir dir;
    const Outcome homeless = RunWrenfall(dir, "--seconds 1", "env -u HOME -u XDG_DATA_HOME ");
    EXPECT_EQ(homeless.exitCode, 2);
    EXPECT_NE(homeless.errors.find("--data-dir"), std::string::npos) << homeless.errors;

    const Outcome empty = RunWrenfall(dir, "--data-dir '' --seconds 1");
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.errors.find("--data-dir"), std::string::npos) << empty.errors;

    const Outcome made = RunWrenfall(dir, "--seconds 1", "XDG_DATA_HOME=" + Quoted(dir / "xdg") + " ");
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    EXPECT_EQ(fs::status(dir / "xdg" / "wrenfall").permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(dir / "xdg" / "wrenfall")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }
}

// A run whose save cannot be written (a file-size limit stands in for a full disk) ends with the
// documented code, and says what failed.
TEST(GameRunnerDataFolderTest, ARunWhoseSaveCannotBeWrittenEndsWithItsOwnExitCode) {
    wf::testing::TempDir dir;
    const Outcome run = RunWrenfall(dir, "--data-dir " + Quoted(dir / "save") + " --seconds 2",
                                    "trap '' XFSZ; ulimit -f 8; ");
    EXPECT_EQ(run.exitCode, kExitSaveFailed) << run.errors;
    EXPECT_NE(run.errors.find("wrenfall: the progress could not be written"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("gamesave.tmp.json"), std::string::npos) << run.errors;
}

// A FIFO at every file read at start, then a folder at every name the save is written to: the game
// neither hangs nor gives up, moves each out of the way, and its save is on disk when it ends.
TEST(GameRunnerDataFolderTest, FifosAndFoldersAtTheFilesOfTheDataFolderNeitherHangNorBlockTheGame) {
    wf::testing::TempDir dir;
    const fs::path save = dir / "save";
    fs::create_directories(save);
    const std::vector<std::string> read = {"gamesave.json", "gamesave.bak.json", "preferences.json",
                                           "notifications.json", "runclock.json"};
    for (const std::string& name : read) ASSERT_EQ(::mkfifo((save / name).c_str(), 0600), 0) << name;
    const std::string arguments = "--data-dir " + Quoted(save) + " --seconds 2";
    const Outcome first = RunWrenfall(dir, arguments, "timeout 60 ");
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_TRUE(Files::IsRegularFile(save / "gamesave.json"));
    // The run's own clock record holds nothing of the player's: its FIFO is simply replaced.
    EXPECT_TRUE(Files::IsRegularFile(save / "runclock.json"));

    for (const std::string name : {"gamesave.json", "gamesave.bak.json", "gamesave.tmp.json",
                                   ".preferences.json.tmp", ".notifications.json.tmp"}) {
        fs::remove_all(save / name);
        fs::create_directories(save / name / "inside");
    }
    // The notification store is written only when what it holds changes: without its file the second
    // run writes it again, through the folder at its temporary name.
    fs::remove(save / "notifications.json");
    const Outcome second = RunWrenfall(dir, arguments, "timeout 60 ");
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_TRUE(Files::IsRegularFile(save / "gamesave.json"));
    EXPECT_TRUE(Files::IsRegularFile(save / "preferences.json"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(save))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 4 + 5) << "every FIFO but the clock record's, and every folder, was kept aside";
}

// Something at "wrenfall.lock" that can never be locked (a folder, a FIFO, a link) would refuse every
// start: it is moved aside and the game runs; a lock file the game may not open is reported as a data
// folder it cannot use (exit 2). A link's target is never touched.
TEST(GameRunnerDataFolderTest, WhatBlocksTheLockForGoodIsMovedAsideOrReported) {
    wf::testing::TempDir dir, elsewhere;
    const fs::path save = dir / "save";
    const fs::path lock = save / FolderLock::FileName;
    const fs::path target = elsewhere / "someone-elses-file";
    const std::vector<std::string> kinds = {"folder", "fifo", "link", "broken link", "no permission"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        fs::remove_all(save);
        ASSERT_TRUE(Files::CreateDirectories(save));
        wf::testing::WriteFile(target, "untouched");
        if (kind == "folder") fs::create_directories(lock / "inside");
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        }
        if (kind == "link") fs::create_symlink(target, lock);
        if (kind == "broken link") fs::create_symlink(elsewhere / "nothing", lock);
        if (kind == "no permission") {
            wf::testing::WriteFile(lock, "");
            fs::permissions(lock, fs::perms::none);
        }
        const Outcome run = RunWrenfall(dir, "--data-dir " + Quoted(save) + " --seconds 1", "timeout 60 ");
        EXPECT_EQ(wf::testing::ReadFile(target), "untouched");
        if (kind == "no permission" && ::geteuid() != 0) {  // the superuser may open anything
            EXPECT_EQ(run.exitCode, 2) << run.errors;
            EXPECT_NE(run.errors.find("cannot use '" + save.string()), std::string::npos) << run.errors;
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(Files::IsRegularFile(lock));
        EXPECT_TRUE(Files::IsRegularFile(save / "gamesave.json"));
        if (kind != "no permission") {
            EXPECT_NE(run.errors.find("is not a regular file; moved it to"), std::string::npos) << run.errors;
        }
    }
}

// A folder at "runclock.json" would keep every run's end from being recorded: it is moved aside and the
// end is recorded, so the next run's clock goes on from it.
TEST(GameRunnerDataFolderTest, AFolderAtTheRunClockIsMovedAsideAndTheRunsEndRecorded) {
    wf::testing::TempDir dir;
    const fs::path save = dir / "save";
    fs::create_directories(save / "runclock.json" / "inside");
    const Outcome run = RunWrenfall(dir, "--data-dir " + Quoted(save) + " --seconds 1");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Files::IsRegularFile(save / "runclock.json"));
    EXPECT_TRUE(LastRunEndTicks(save).has_value());
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(save))
        kept |= entry.path().filename().string().rfind("runclock.corrupt-", 0) == 0 &&
                fs::exists(entry.path() / "inside");
    EXPECT_TRUE(kept) << "the folder was kept aside";
}

// A run the device clock cannot count to the end of (a play's time away reaching past the year 9999 from
// where the last run ended) is refused before it starts, and the save stays as it was.
TEST(GameRunnerDataFolderTest, ARunThatWouldTakeTheClockPastItsLimitIsRefused) {
    wf::testing::TempDir dir;
    const fs::path save = dir / "save";
    ASSERT_EQ(RunWrenfall(dir, "--data-dir " + Quoted(save) + " --seconds 1").exitCode, 0);
    const std::int64_t threeDaysBeforeTheEnd = DateTime::MaxTicks - 3 * 86400 * DeviceClock::TicksPerSecond;
    ASSERT_TRUE(Files::WriteAtomic(save / "runclock.json",
                                   R"({"ticks":)" + std::to_string(threeDaysBeforeTheEnd) + "}"));
    const std::string saved = wf::testing::ReadFile(save / "gamesave.json");
    wf::testing::WriteFile(dir / "away.json",
                           R"({"start": "continue", "steps": [{"at": 1, "do": "away", "seconds": 604800}]})");
    const Outcome run =
        RunWrenfall(dir, "--data-dir " + Quoted(save) + " --play " + Quoted(dir / "away.json"));
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("past 9999-12-31"), std::string::npos) << run.errors;
    EXPECT_EQ(wf::testing::ReadFile(save / "gamesave.json"), saved);
}

// Every folder the game makes is private, the parents of a --data-dir it makes and the navigation-mesh
// folder included.
TEST(GameRunnerDataFolderTest, EveryFolderTheGameMakesIsPrivate) {
    wf::testing::TempDir dir;
    const fs::path save = dir / "made" / "on" / "the way";
    // Without the base island's shipped mesh the game bakes it and keeps it in a folder of its own.
    fs::copy(wf::testing::DataRoot(), dir / "data", fs::copy_options::recursive);
    fs::remove(dir / "data" / "builtin" / "NavMesh" / "Level-NavMesh.navmesh");
    const Outcome run =
        RunWrenfall(dir, "--data " + Quoted(dir / "data") + " --data-dir " + Quoted(save) + " --seconds 1");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Files::IsRegularFile(save / "NavMesh" / "Level-NavMesh.navmesh"));
    std::vector<fs::path> folders = {dir / "made", dir / "made" / "on"};
    for (const auto& entry : fs::recursive_directory_iterator(dir / "made"))
        if (entry.is_directory()) folders.push_back(entry.path());
    for (const fs::path& folder : folders)
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

// "analytics.jsonl" cut in a line (a crash mid-write) gets the run's first event on a line of its own:
// every line after the cut one is whole.
TEST(GameRunnerDataFolderTest, AnAnalyticsFileCutInALineGetsItsNextEventOnALineOfItsOwn) {
    wf::testing::TempDir dir;
    const fs::path save = dir / "save";
    ASSERT_TRUE(Files::CreateDirectories(save));
    ASSERT_TRUE(Files::WriteAtomic(save / "analytics.jsonl", R"({"name":"whole"})"
                                                             "\n"
                                                             R"({"name":"cu)"));
    const Outcome run = RunWrenfall(dir, "--data-dir " + Quoted(save) + " --seconds 1");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::istringstream lines(wf::testing::ReadFile(save / "analytics.jsonl"));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) read.push_back(line);
    ASSERT_GT(read.size(), 3u);
    EXPECT_EQ(read[1], R"({"name":"cu)");
    for (std::size_t i = 2; i < read.size(); ++i) EXPECT_TRUE(nlohmann::json::accept(read[i])) << read[i];
}

}  // namespace
}  // namespace wf::tools
