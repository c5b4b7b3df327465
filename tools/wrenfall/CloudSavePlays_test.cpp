// The two cloud-save plays against the loopback game server, in order: cloud-save-upload.json plays on a
// new save until the second mission switches cloud saving on and its save goes up; cloud-save-restore.json,
// on a new data folder of the same device (its "device-id" file copied), signs in as the same player, is
// offered the cloud save, takes it, and ends with the first play's progress.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "engine/testing/TestSupport.h"
#include "online/nakama/GameServerKey.h"
#include "tools/wrenfall/LoopbackServerProcess.h"

namespace wf::tools {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunPlay(const std::filesystem::path& dataDir, const std::string& play, const std::string& url,
            const std::filesystem::path& output) {
    const std::string command = "'" + wf::testing::SiblingExecutable("wrenfall") + "' --data '" +
                                wf::testing::DataRoot().string() + "' --data-dir '" + dataDir.string() +
                                "' --play '" + (wf::testing::DataRoot() / "plays" / play).string() +
                                "' --verbose --game-server " + url + " > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// From "What the player has" to the end of its missions line.
std::string Summary(const std::string& log) {
    const std::size_t start = log.find("What the player has: ");
    const std::size_t missions = log.find("  missions done: ", start);
    if (start == std::string::npos || missions == std::string::npos) return {};
    return log.substr(start, log.find('\n', missions) - start);
}

std::string Line(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

TEST(CloudSavePlaysTest, TheRestorePlayTakesTheSaveTheUploadPlayLeftInTheCloud) {
    const std::string key = online::nakama::BuildServerKey();
    if (key.empty()) GTEST_SKIP() << "the build has no game-server key: the game does not sign in";
    wf::testing::TempDir dir;
    testing::LoopbackServerProcess server(dir.Path());
    const std::string url = server.Url();
    ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << server.Said();

    const auto upload = dir / "upload.log";
    ASSERT_EQ(RunPlay(dir / "first", "cloud-save-upload.json", url, upload), 0) << ReadText(upload);
    const std::string first = ReadText(upload);
    // The new save's first sync finds nothing and leaves cloud saving off; the second mission switches
    // it on, and the sync then finds nothing again and uploads.
    EXPECT_NE(first.find("Cloud save: sync completed with 'NoData'"),
              first.rfind("Cloud save: sync completed with 'NoData'"))
        << first;
    EXPECT_NE(first.find("mission completed Level_1_mission_2"), std::string::npos) << first;

    std::filesystem::create_directories(dir / "second");
    std::filesystem::copy_file(dir / "first" / "device-id", dir / "second" / "device-id");
    const auto restore = dir / "restore.log";
    ASSERT_EQ(RunPlay(dir / "second", "cloud-save-restore.json", url, restore), 0) << ReadText(restore);
    const std::string second = ReadText(restore);
    // The player is asked which save to keep; the cloud's, of the same level and newer than the new one on
    // this device, is in the later slot and taken at once; the level restarts with it: the new save's
    // opening story, which waited out its delay meanwhile, does not play over the restored one.
    const std::size_t asked = second.find("save choice opens: in the cloud Level 1, ");
    EXPECT_NE(asked, std::string::npos) << second;
    EXPECT_EQ(second.find("the save choice asks"), std::string::npos) << second;
    EXPECT_NE(second.find("save choice closes: the cloud save is taken", asked), std::string::npos) << second;
    EXPECT_NE(second.find("Cloud save: sync completed with 'ApplyCloudSave'"), std::string::npos) << second;
    EXPECT_EQ(second.find("story bubble"), std::string::npos) << second;
    EXPECT_EQ(second.find("[error]"), std::string::npos) << second;
    EXPECT_NE(second.find("Play: 1 of 1 steps delivered"), std::string::npos) << second;
    ASSERT_FALSE(Summary(first).empty()) << first;
    EXPECT_EQ(Line(Summary(second), "  missions done: "), Line(Summary(first), "  missions done: "))
        << second;
    EXPECT_EQ(Line(Summary(second), "What the player has: "), Line(Summary(first), "What the player has: "))
        << second;
    EXPECT_EQ(server.Close(), 0);
}

}  // namespace
}  // namespace wf::tools
