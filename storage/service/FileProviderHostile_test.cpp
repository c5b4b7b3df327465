// The file provider on a data folder someone else has meddled with: something that is not a file at
// one of its names, a link at the temporary name, a FIFO where the save should be, a file it may not
// open. None of them may block the saves for good, hang a start, or let a write land outside the folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/service/FileProvider.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageTestSupport.h"

namespace wf::storage {
namespace {

namespace fs = std::filesystem;
using testing::CrashingStorage;
using testing::TestSave;
using wf::testing::ReadFile;
using wf::testing::TempDir;
using wf::testing::WriteFile;

constexpr const char* kAside = ".corrupt-20261225T230102";

class HostileFolderTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetPersistentDataPath(_dir.Path());
        DeviceClock::SetFixedStart(DateTime(2026, 12, 25, 23, 1, 2, 0, DateTimeKind::Utc).Ticks());
    }

    fs::path File(const std::string& name) const { return _dir / name; }

    static std::string Encoded(const std::string& name) {
        TestSave save;
        save.Name = name;
        MemoryWriteStream stream;
        JsonDataSerializer().Serialize(stream, save);
        return stream.Bytes();
    }

    // A provider over the folder through a storage the test can steer.
    std::unique_ptr<FileProvider<TestSave>> Provider(CrashingStorage** disk = nullptr) {
        auto storage = std::make_unique<CrashingStorage>(_dir.Path());
        if (disk) *disk = storage.get();
        return std::make_unique<FileProvider<TestSave>>("gamesave.json", std::move(storage),
                                                        std::make_unique<JsonDataSerializer>());
    }

    std::string NameOnNextStart() {
        auto provider = Provider();
        provider->LoadOrCreate();
        return provider->TypedData()->Name;
    }

    static mode_t Mode(const fs::path& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    TempDir _dir;
};

// A folder (with something in it) at any of the three names is moved aside whole, and the save goes on.
TEST_F(HostileFolderTest, AFolderAtEachSaveNameIsMovedAsideAndTheSaveGoesOn) {
    for (const std::string name : {"gamesave.json", "gamesave.bak.json", "gamesave.tmp.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        WriteFile(File(name) / "inside.txt", "kept");
        auto provider = Provider();
        LogCapture log;
        provider->LoadOrCreate();
        provider->TypedData()->Name = "progress";
        ASSERT_NO_THROW(provider->Save());
        provider->TypedData()->Name = "more progress";
        ASSERT_NO_THROW(provider->Save());

        const std::string aside = detail::InsertBeforeExtension(name, kAside);
        EXPECT_EQ(ReadFile(File(aside) / "inside.txt"), "kept");
        EXPECT_TRUE(log.Contains(aside)) << "the log says where it went";
        EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded("more progress"));
        EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded("progress"));
        EXPECT_FALSE(fs::exists(File("gamesave.tmp.json")));
        EXPECT_EQ(NameOnNextStart(), "more progress");
    }
}

// A FIFO where a file is read at start neither hangs the start nor stays in the way.
TEST_F(HostileFolderTest, AFifoAtTheSaveOrItsBackupNeitherHangsTheStartNorBlocksTheSave) {
    for (const std::string name : {"gamesave.json", "gamesave.bak.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        if (name != "gamesave.json") WriteFile(File("gamesave.json"), Encoded("stable"));
        ASSERT_EQ(::mkfifo(File(name).c_str(), 0600), 0);
        auto provider = Provider();
        LogCapture log;
        provider->LoadOrCreate();
        EXPECT_EQ(provider->TypedData()->Name, name == "gamesave.json" ? "new" : "stable");
        provider->TypedData()->Name = "saved";
        ASSERT_NO_THROW(provider->Save());
        const fs::path aside = File(detail::InsertBeforeExtension(name, kAside));
        EXPECT_TRUE(fs::is_fifo(aside)) << "moved aside, not removed";
        EXPECT_EQ(NameOnNextStart(), "saved");
    }
}

// A link at the temporary names (the provider's and the atomic write's) or at the save itself: the save
// becomes a file of its own, 0600, and the link's target is never written.
TEST_F(HostileFolderTest, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    TempDir elsewhere;
    const fs::path target = elsewhere / "someone-elses-file";
    for (const std::string name : {"gamesave.tmp.json", ".gamesave.tmp.json.tmp", "gamesave.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        WriteFile(target, "untouched");
        fs::create_symlink(target, File(name));
        auto provider = Provider();
        provider->Create();
        provider->TypedData()->Name = "mine";
        ASSERT_NO_THROW(provider->Save());
        provider->Save();

        EXPECT_EQ(ReadFile(target), "untouched");
        EXPECT_FALSE(fs::is_symlink(File("gamesave.json")));
        EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded("mine"));
        EXPECT_EQ(Mode(File("gamesave.json")), 0600u);
        EXPECT_EQ(Mode(File("gamesave.bak.json")), 0600u);
    }
}

// A file the game may not open is whole: it stays where it is, the run goes on from the backup, and no
// save writes over either file while it is there.
TEST_F(HostileFolderTest, AFileThatCannotBeOpenedIsKeptAndTheSavesWaitForIt) {
    WriteFile(File("gamesave.json"), Encoded("newest"));
    WriteFile(File("gamesave.bak.json"), Encoded("older"));
    CrashingStorage* disk = nullptr;
    auto provider = Provider(&disk);
    disk->DenyOpen = [](const std::string& path) { return path == "gamesave.json"; };
    LogCapture log;
    provider->LoadOrCreate();
    EXPECT_EQ(provider->TypedData()->Name, "older");
    EXPECT_TRUE(log.Contains("lack of permission"));

    provider->TypedData()->Name = "this run";
    EXPECT_THROW(provider->Save(), IOException);
    EXPECT_NE(provider->LastSaveError().find("lack of permission"), std::string::npos);
    EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded("newest"));
    EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded("older"));
    for (const auto& entry : fs::directory_iterator(_dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Once the player fixes the permission, the next start reads the newest file.
    disk->DenyOpen = nullptr;
    EXPECT_EQ(NameOnNextStart(), "newest");
}

TEST_F(HostileFolderTest, SavedIsRaisedOnlyWhenTheFilesReachedTheDisk) {
    CrashingStorage* disk = nullptr;
    auto provider = Provider(&disk);
    provider->Create();
    int saved = 0;
    provider->Saved.Subscribe([&] { ++saved; });
    disk->VetoMove = [](const std::string&, const std::string&) { return true; };
    EXPECT_THROW(provider->Save(), IOException);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(provider->LastSaveError().empty());
    disk->VetoMove = nullptr;
    provider->Save();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(provider->LastSaveError().empty());
}

}  // namespace
}  // namespace wf::storage
