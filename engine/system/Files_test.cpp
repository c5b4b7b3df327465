#include "engine/system/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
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

mode_t Mode(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Nothing placed at the temporary name is written through or reused: a link there (or at the target)
// is replaced as a name, its target left as it was; a folder there is moved aside. Files come out 0600.
TEST(Files, WritesNeverFollowALinkNorReuseWhatWasPlacedAtTheTemporaryName) {
    TempDir dir, elsewhere;
    const auto file = dir / "preferences.json";
    const auto target = elsewhere / "other-users-file";
    for (const auto& placed : {Files::TemporaryPathFor(file), file}) {
        SCOPED_TRACE(placed.string());
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry.path());
        WriteFile(target, "untouched");
        std::filesystem::create_symlink(target, placed);
        std::string error;
        ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("mine"), &error)) << error;
        EXPECT_EQ(ReadFile(target), "untouched");
        EXPECT_TRUE(Files::IsRegularFile(file));
        EXPECT_EQ(ReadFile(file), "mine");
        EXPECT_EQ(Mode(file), 0600u);
    }
    std::filesystem::create_directory(Files::TemporaryPathFor(file));
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("again"), &error)) << error;
    EXPECT_EQ(ReadFile(file), "again");
    EXPECT_EQ(Listing(dir.Path()),
              (std::vector<std::string>{".preferences.json.corrupt-" + Files::AsideStamp() + ".tmp",
                                        "preferences.json"}));

    // Every folder made on the way is private too; one that was there keeps its mode.
    ASSERT_TRUE(Files::CreateDirectories(dir / "shared", &error)) << error;
    ::chmod((dir / "shared").c_str(), 0755);
    ASSERT_TRUE(Files::CreatePrivateDirectory(dir / "shared" / "a" / "private", &error)) << error;
    ASSERT_TRUE(Files::CreateDirectories(dir / "b" / "c", &error)) << error;
    for (const auto& made :
         {dir / "shared" / "a", dir / "shared" / "a" / "private", dir / "b", dir / "b" / "c"})
        EXPECT_EQ(Mode(made), 0700u) << made;
    EXPECT_EQ(Mode(dir / "shared"), 0755u);
}

// Reading never waits for a writer: a FIFO, a folder, a device or an oversized file is refused at once,
// each with its reason, and a missing file or one without permission is told apart from them.
TEST(Files, ReadAllNeverBlocksAndSaysWhyAFileWasNotRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::close(::open((dir / "huge").c_str(), O_WRONLY | O_CREAT, 0600)), 0);
    std::filesystem::resize_file(dir / "huge", Files::kReadLimitBytes + 1);  // sparse: costs no disk
    struct Case {
        std::filesystem::path path;
        ReadFailure failure;
        std::string says;
    };
    const std::vector<Case> cases = {
        {dir / "fifo", ReadFailure::NotAFile, "a FIFO"},
        {dir.Path(), ReadFailure::NotAFile, "a folder"},
        {"/dev/null", ReadFailure::NotAFile, "a device"},
        {dir / "huge", ReadFailure::TooLarge, "larger than 64 MB"},
        {dir / "missing", ReadFailure::Missing, "missing"},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        ReadFailure failure = ReadFailure::None;
        EXPECT_EQ(Files::ReadAll(c.path, &error, &failure), std::nullopt);
        EXPECT_EQ(failure, c.failure);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    if (::geteuid() != 0) {  // the superuser may open anything
        WriteFile(dir / "private", "x");
        ::chmod((dir / "private").c_str(), 0);
        ReadFailure failure = ReadFailure::None;
        EXPECT_EQ(Files::ReadAll(dir / "private", nullptr, &failure), std::nullopt);
        EXPECT_EQ(failure, ReadFailure::NoPermission);
    }
}

// Appends are whole lines or nothing: a file-size limit (the full disk of a test) cuts no line in half,
// and the file rotates at its size, keeping one earlier part.
TEST(Files, AppendWholeWritesWholeLinesAndRotatesAtItsSize) {
    TempDir dir;
    const auto log = dir / "analytics.jsonl";
    const std::string line = std::string(100, 'x') + "\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG, as on a full disk
        const rlimit small{1050, 1050};
        ::setrlimit(RLIMIT_FSIZE, &small);
        int failures = 0;
        for (int i = 0; i < 20; ++i)
            if (!Files::AppendWhole(log, line, 1 << 20)) ++failures;
        ::_exit(failures > 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the limit was never reached";
    std::string text = ReadFile(log);
    std::string whole;
    while (whole.size() < text.size()) whole += line;
    EXPECT_EQ(text, whole) << "a line was cut";
    EXPECT_GE(text.size(), 5 * line.size());
    EXPECT_EQ(Mode(log), 0600u);

    const std::size_t before = text.size();
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(Files::AppendWhole(log, line, 2000));
    EXPECT_EQ(Files::RotatedPathFor(log), dir / "analytics.1.jsonl");
    EXPECT_LE(ReadFile(log).size(), 2000u);
    EXPECT_LE(ReadFile(dir / "analytics.1.jsonl").size(), 2000u);
    EXPECT_EQ((before + ReadFile(log).size() + ReadFile(dir / "analytics.1.jsonl").size()) % line.size(), 0u);

    // A file cut in a line (a crash mid-write) gets the next line on a line of its own.
    WriteFile(dir / "cut.jsonl", "{\"whole\":1}\n{\"ha");
    ASSERT_TRUE(Files::AppendWhole(dir / "cut.jsonl", "{\"next\":2}\n", 1 << 20));
    ASSERT_TRUE(Files::AppendWhole(dir / "cut.jsonl", "{\"then\":3}\n", 1 << 20));
    EXPECT_EQ(ReadFile(dir / "cut.jsonl"), "{\"whole\":1}\n{\"ha\n{\"next\":2}\n{\"then\":3}\n");

    // Never through a link.
    TempDir elsewhere;
    WriteFile(elsewhere / "target", "untouched");
    std::filesystem::create_symlink(elsewhere / "target", dir / "linked.jsonl");
    std::string error;
    EXPECT_FALSE(Files::AppendWhole(dir / "linked.jsonl", line, 1 << 20, &error));
    EXPECT_EQ(ReadFile(elsewhere / "target"), "untouched");
}

// One holder of a folder's lock at a time, across processes; the kernel releases it when the holder dies.
TEST(Files, AFolderLockHasOneHolderAndDiesWithIt) {
    TempDir dir;
    // The other process takes the lock file's lock with bare system calls: after a fork only
    // async-signal-safe calls are sound, since another thread of this test process (a pool worker, the
    // logger) may have held the allocator's lock at that moment and the child would wait on it for ever.
    const std::string lockFile = (dir / FolderLock::FileName).string();
    // A holder waits for the lock (the parent may hold it for a moment) and says so on the pipe once it
    // has it: probing it from here instead races the child, which may find the probe's lock and give up.
    int held[2] = {-1, -1};
    ASSERT_EQ(::pipe(held), 0);
    auto lockInChild = [&](bool holdUntilKilled) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) ::_exit(2);
            if (holdUntilKilled) {
                if (::flock(fd, LOCK_EX) != 0) ::_exit(2);
                const char taken = 1;
                if (::write(held[1], &taken, 1) != 1) ::_exit(2);
                for (;;) ::pause();
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(errno == EWOULDBLOCK ? 1 : 2);
            ::_exit(0);
        }
        return child;
    };
    auto exitOf = [](pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        std::string error;
        auto lock = FolderLock::TryAcquire(dir.Path(), &error);
        ASSERT_TRUE(lock) << error;
        EXPECT_EQ(exitOf(lockInChild(false)), 1) << "a second process is refused";
        bool elsewhere = false;
        EXPECT_FALSE(FolderLock::TryAcquire(dir.Path(), &error, &elsewhere));
        EXPECT_TRUE(elsewhere);
        EXPECT_NE(error.find("another process holds it"), std::string::npos) << error;
    }
    EXPECT_EQ(exitOf(lockInChild(false)), 0) << "released with its holder";
    EXPECT_EQ(Mode(dir / FolderLock::FileName), 0600u);

    const pid_t holder = lockInChild(true);
    ::close(held[1]);  // a child that fails closes the last writer, so the read ends instead of hanging
    char taken = 0;
    const bool childHolds = ::read(held[0], &taken, 1) == 1;
    ::close(held[0]);
    if (!childHolds) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        FAIL() << "the holder could not take the lock";
    }
    EXPECT_FALSE(FolderLock::TryAcquire(dir.Path(), nullptr)) << "the child holds it";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(FolderLock::TryAcquire(dir.Path(), nullptr)) << "a killed holder leaves the folder free";
}

}  // namespace
}  // namespace wf
