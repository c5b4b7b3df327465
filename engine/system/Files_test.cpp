#include "engine/system/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, WriteAtomicReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    auto file = dir / "save.json";
    WriteFile(file, "old content that is longer than the new one");
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("new"), &error)) << error;
    EXPECT_EQ(ReadFile(file), "new");

    const std::array<std::byte, 4> bytes{std::byte{0}, std::byte{1}, std::byte{0xff}, std::byte{0}};
    ASSERT_TRUE(Files::WriteAtomic(file, std::span<const std::byte>(bytes), &error)) << error;
    EXPECT_EQ(ReadFile(file), std::string("\0\1\xff\0", 4));

    ASSERT_TRUE(Files::WriteAtomic(dir / "fresh", std::string_view(""), &error)) << error;
    EXPECT_TRUE(Files::Exists(dir / "fresh"));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"fresh", "save.json"}));
}

// A write killed half-way (here by the file-size limit, at its second block) leaves the old content and
// at most one temporary file, whatever the number of kills; the next write takes that file over.
TEST(Files, WritesKilledHalfWayLeaveOneTemporaryFileThatTheNextWriteTakesOver) {
    TempDir dir;
    auto file = dir / "save.json";
    WriteFile(file, "old");
    const std::string big(1 << 20, 'n');
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const rlimit small{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &small);
            Files::WriteAtomic(file, big);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(ReadFile(file), "old");
    }
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".save.json.tmp", "save.json"}));
    EXPECT_EQ(Files::TemporaryPathFor(file), dir / ".save.json.tmp");

    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("new"), &error)) << error;
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"save.json"});
}

// Writers of one target on several threads take turns: the target always holds one whole text.
TEST(Files, ConcurrentWritesOfOneTargetNeverMix) {
    TempDir dir;
    auto file = dir / "shared.json";
    std::vector<std::string> texts;
    for (char c : {'a', 'b', 'c', 'd'}) texts.emplace_back(200000, c);
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (const std::string& text : texts)
        writers.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                if (!Files::WriteAtomic(file, text)) ++failures;
        });
    std::atomic<bool> done{false};
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            auto seen = Files::ReadAll(file);
            if (seen && std::find(texts.begin(), texts.end(), *seen) == texts.end()) ++torn;
        }
    });
    for (auto& writer : writers) writer.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(torn, 0) << "a reader saw a mixed or torn file";
    EXPECT_NE(std::find(texts.begin(), texts.end(), ReadFile(file)), texts.end());
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"shared.json"});
}

TEST(Files, FailedWritesReportAndLeaveTheTargetAlone) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "missing" / "file", std::string_view("x"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(Files::Exists(dir / "missing"));

    // A non-empty folder in the way cannot be replaced: it stays, and no temporary file is left.
    WriteFile(dir / "target" / "inside", "kept");
    error.clear();
    EXPECT_FALSE(Files::WriteAtomic(dir / "target", std::string_view("x"), &error));
    EXPECT_NE(error.find("target"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir / "target" / "inside"), "kept");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"target"});
}

TEST(Files, ReadAllReturnsBytesOrReportsWhyNot) {
    TempDir dir;
    std::string big(300000, 'x');
    big[123456] = '\0';
    WriteFile(dir / "big", big);
    std::string error;
    EXPECT_EQ(Files::ReadAll(dir / "big", &error), big);
    EXPECT_EQ(Files::ReadAll(dir / "empty-not-there", &error), std::nullopt);
    EXPECT_NE(error.find("empty-not-there"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Files::ReadAll(dir.Path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    WriteFile(dir / "zero", "");
    EXPECT_EQ(Files::ReadAll(dir / "zero"), "");
}

TEST(Files, MoveReplacesDeleteAndCreateDirectories) {
    TempDir dir;
    WriteFile(dir / "a", "A");
    WriteFile(dir / "b", "B");
    std::string error;
    ASSERT_TRUE(Files::Move(dir / "a", dir / "b", &error)) << error;
    EXPECT_FALSE(Files::Exists(dir / "a"));
    EXPECT_EQ(ReadFile(dir / "b"), "A");
    EXPECT_FALSE(Files::Move(dir / "a", dir / "c", &error));
    EXPECT_NE(error.find((dir / "a").string()), std::string::npos) << error;

    ASSERT_TRUE(Files::CreateDirectories(dir / "x" / "y" / "z", &error)) << error;
    EXPECT_TRUE(Files::CreateDirectories(dir / "x" / "y", &error)) << "already there";
    EXPECT_FALSE(Files::CreateDirectories(dir / "b" / "under-a-file", &error));

    ASSERT_TRUE(Files::Move(dir / "b", dir / "x" / "y" / "b", &error)) << error;
    EXPECT_EQ(ReadFile(dir / "x" / "y" / "b"), "A");

    EXPECT_TRUE(Files::Delete(dir / "x" / "y" / "b", &error)) << error;
    EXPECT_FALSE(Files::Exists(dir / "x" / "y" / "b"));
    EXPECT_TRUE(Files::Delete(dir / "never-there", &error)) << "nothing there afterwards";
    error.clear();
    EXPECT_FALSE(Files::Delete(dir / "x", &error)) << "a folder with something in it";
    EXPECT_TRUE(Files::Exists(dir / "x" / "y" / "z"));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace wf
