// Inputs found to break the game at start-up, each put in a data folder and replayed through the
// executable: a baked navigation mesh whose tiles lie about their sizes, a run clock at the date type's
// limit, a fog mask claiming an enormous size, and a folder holding only the save's backup. The inputs
// live beside the repository, in shared/fuzz-findings; without that folder the tests are skipped.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/Files.h"
#include "engine/testing/TestSupport.h"

namespace wf::tools {
namespace {

namespace fs = std::filesystem;

// The findings, beside the repository as CI lays it out (the repository's data folder is <repo>/data).
fs::path Findings() {
    return fs::weakly_canonical(wf::testing::DataRoot() / ".." / ".." / "shared" / "fuzz-findings");
}

#define SKIP_WITHOUT_FINDINGS()        \
    if (!fs::is_directory(Findings())) \
    GTEST_SKIP() << "the fuzz findings are not beside the repository (" << Findings().string() << ")"

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// Runs wrenfall on the data folder with the arguments, both output streams into one file.
Outcome RunGameOn(const wf::testing::TempDir& dir, const fs::path& dataDir, const std::string& arguments) {
    const fs::path output = dir / "output.txt";
    const std::string command = "timeout 120 '" + wf::testing::SiblingExecutable("wrenfall") + "' --data '" +
                                wf::testing::DataRoot().string() + "' --data-dir '" + dataDir.string() +
                                "' " + arguments + " > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, wf::testing::ReadFile(output)};
}

// A private data folder holding the file at the name.
fs::path DataFolderWith(const wf::testing::TempDir& dir, const fs::path& name, const std::string& bytes) {
    const fs::path data = dir / "save";
    EXPECT_TRUE(Files::CreateDirectories((data / name).parent_path()));
    EXPECT_TRUE(Files::WriteAtomic(data / name, bytes));
    return data;
}

std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
    return names;
}

bool HasAside(const fs::path& folder) {
    for (const fs::path& name : Entries(folder))
        if (name.string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A kept mesh as the cache writes it around a body (the key of the sample level's own mesh, so it is read
// against that level, and a checksum that matches): the fuzzer's finds are the part after the key.
std::string KeptMeshAround(const std::string& body) {
    const std::string shipped =
        wf::testing::ReadFile(wf::testing::DataRoot() / "builtin" / "NavMesh" / "Level-NavMesh.navmesh");
    std::string bytes = shipped.substr(0, 16) + body;  // magic, format, key
    std::uint64_t sum = 14695981039346656037ull;
    for (unsigned char c : bytes) sum = (sum ^ c) * 1099511628211ull;
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return bytes;
}

// Every baked mesh of the findings, in the data folder's NavMesh/ as the base island's kept mesh: the
// game starts, tells what is wrong with it, moves it aside and goes on with a sound mesh.
TEST(GameRunnerFindingsTest, BakedMeshesWithLyingTilesAreMovedAsideAndTheGameGoesOn) {
    SKIP_WITHOUT_FINDINGS();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Findings() / "navmesh-cache"))
        files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        wf::testing::TempDir dir;
        const std::string bytes = wf::testing::ReadFile(file);
        // A whole kept file carries the key of the level it was found on: its body is wrapped again with
        // today's key, or the cache would rightly pass it over as a mesh of another geometry.
        const bool whole = file.filename().string().rfind("Level-NavMesh.navmesh", 0) == 0;
        ASSERT_TRUE(!whole || bytes.size() > 24) << "a whole kept file holds its header and checksum";
        const fs::path data =
            DataFolderWith(dir, "NavMesh/Level-NavMesh.navmesh",
                           KeptMeshAround(whole ? bytes.substr(16, bytes.size() - 24) : bytes));
        const Outcome run = RunGameOn(dir, data, "--seconds 2");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Level-NavMesh.navmesh is damaged: "), std::string::npos) << run.output;
        EXPECT_TRUE(HasAside(data / "NavMesh")) << "kept aside for a look";
        EXPECT_NE(run.output.find("Session: the level runs"), std::string::npos) << run.output;
    }
}

// A run clock recorded a moment before the date type's limit: the start refuses it, says so, and the
// play's clock starts as on a new save; the run ends normally and records an end it can start from.
TEST(GameRunnerFindingsTest, ARunClockAtTheDateLimitIsRefusedAndTheRunStartsAsOnANewSave) {
    SKIP_WITHOUT_FINDINGS();
    wf::testing::TempDir dir;
    const fs::path data = DataFolderWith(
        dir, "runclock.json", wf::testing::ReadFile(Findings() / "runclock" / "runclock.json-near-max"));
    // A save beside it, so that the record is read: the first run makes one.
    const std::string clock = wf::testing::ReadFile(data / "runclock.json");
    ASSERT_EQ(RunGameOn(dir, data, "--seconds 1").exitCode, 0);
    wf::testing::WriteFile(data / "runclock.json", clock);
    wf::testing::WriteFile(dir / "continue.json", R"({"start": "continue", "until": 2, "steps": []})");
    const Outcome run = RunGameOn(dir, data, "--play '" + (dir / "continue.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("runclock.json' records a run's end"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Play: the clock starts at 2026-01-01T00:00:00"), std::string::npos)
        << run.output;
    EXPECT_EQ(wf::testing::ReadFile(data / "runclock.json").find("3155378975999999998"), std::string::npos);
}

// A fog mask whose header claims 16384 x 16384 pixels in 65 bytes: refused for its size before the
// decoder allocates them (the run's memory stays that of a run without it), and moved aside.
TEST(GameRunnerFindingsTest, AFogMaskClaimingAHugeSizeIsRefusedBeforeItsPixelsAreAllocated) {
    SKIP_WITHOUT_FINDINGS();
    wf::testing::TempDir dir;
    // The largest process the test has waited for so far: a plain run first, for the baseline.
    ASSERT_EQ(RunGameOn(dir, dir / "plain", "--seconds 2").exitCode, 0);
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const long plainKb = usage.ru_maxrss;
    const fs::path data = DataFolderWith(
        dir, "Level.png", wf::testing::ReadFile(Findings() / "fog-png" / "Level.png-16384x16384-65B"));
    const Outcome run = RunGameOn(dir, data, "--seconds 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the image is 16384 x 16384, not the expected"), std::string::npos)
        << run.output;
    EXPECT_TRUE(HasAside(data));
    ::getrusage(RUSAGE_CHILDREN, &usage);
    // The pixels claimed are 256 MB; a run grows by far less from one start to the next.
    EXPECT_LT(usage.ru_maxrss, plainKb + 128 * 1024) << "the largest run took " << usage.ru_maxrss << " kB";
}

// A folder holding only the save's backup (a start killed between the save's two renames): the game
// loads the backup, so a play that starts "new" is refused at once, and one that continues goes on from
// it.
TEST(GameRunnerFindingsTest, AFolderWithOnlyTheBackupHoldsASave) {
    SKIP_WITHOUT_FINDINGS();
    wf::testing::TempDir dir;
    const std::string backup =
        wf::testing::ReadFile(Findings() / "save" / "game-gamesave.bak.json-only-backup");
    const fs::path data = DataFolderWith(dir, "gamesave.bak.json", backup);
    for (const std::string start : {"new", "continue"})
        wf::testing::WriteFile(dir / (start + ".json"),
                               R"({"start": ")" + start + R"(", "until": 2, "steps": []})");

    const Outcome fresh = RunGameOn(dir, data, "--play '" + (dir / "new.json").string() + "'");
    EXPECT_EQ(fresh.exitCode, 2) << fresh.output;
    EXPECT_NE(fresh.output.find("holds one (gamesave.bak.json)"), std::string::npos) << fresh.output;
    EXPECT_FALSE(Files::NameTaken(data / "gamesave.json")) << "the refused run wrote nothing";
    EXPECT_EQ(wf::testing::ReadFile(data / "gamesave.bak.json"), backup);

    const Outcome continued = RunGameOn(dir, data, "--play '" + (dir / "continue.json").string() + "'");
    EXPECT_EQ(continued.exitCode, 0) << continued.output;
    EXPECT_NE(continued.output.find("Save: loaded"), std::string::npos) << continued.output;
    EXPECT_TRUE(Files::IsRegularFile(data / "gamesave.json")) << "the run saved its progress";
}

}  // namespace
}  // namespace wf::tools
