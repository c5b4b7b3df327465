/*
 * Runs the file provider against a real temporary folder and checks which files exist, what bytes
 * they hold, what was logged and which object is in memory. Most tests put files in place, start a
 * provider, save through it, and then start a second provider to see what the next start would
 * find. Tests that need a rename to fail, an open to be denied or a save to be cut short pass in a
 * CrashingStorage and steer it through a borrowed pointer. The device clock is fixed, so names of
 * files set aside can be written out in full. The later tests cover links, folders and FIFOs at
 * the save's names, and files that cannot be opened.
 */
#include "storage/service/FileProvider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/system/Application.h"
#include "engine/system/Compression.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageTestSupport.h"

namespace wf::storage {
namespace {

namespace fs = std::filesystem;
using testing::CrashingStorage;
using testing::Plain;
using testing::SimulatedCrash;
using testing::TestSave;
using wf::testing::ReadFile;
using wf::testing::TempDir;
using wf::testing::WriteFile;

// Each value stands for a pair of switches in Provider(): Json has both off, Bson has the second
// on, GzipBson has both on.
enum class Encoding { Json, Bson, GzipBson };

// Names the encoding in SCOPED_TRACE, so that a failure inside a loop tells which round it came
// from.
std::string EncodingName(Encoding e) {
    switch (e) {
        case Encoding::Json:
            return "Json";
        case Encoding::Bson:
            return "Bson";
        case Encoding::GzipBson:
            return "GzipBson";
    }
    // Reached only by a value outside the three enumerators; without it such a value would run off
    // the end of a non-void function.
    return "?";
}

// GoogleTest builds a new fixture for each test, so tests share no folder. Tests that loop over
// several cases reuse one folder and must empty it themselves at the start of each round.
class FileProviderTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Provider() passes a relative name only; this path is what places its files in _dir.
        Application::SetPersistentDataPath(_dir.Path());
        // The device clock reads 2026-12-25 23:01:02 UTC, so that names of files moved aside are known.
        DeviceClock::SetFixedStart(DateTime(2026, 12, 25, 23, 1, 2, 0, DateTimeKind::Utc).Ticks());
    }

    fs::path File(const std::string& name) const { return _dir / name; }
    // True for a folder too and follows links, unlike Listing(), which leaves folders out.
    bool Has(const std::string& name) const { return fs::exists(File(name)); }
    // Names in the folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        // Walks subfolders as well and gives names relative to the folder, so expectations do not
        // depend on where the temporary folder lies.
        for (const auto& entry : fs::recursive_directory_iterator(_dir.Path()))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), _dir.Path()).string());
        // Directory iteration has no specified order; the comparisons with fixed vectors need one.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::unique_ptr<JsonFileProvider<TestSave>> Provider(Encoding e,
                                                                const std::string& path = "gamesave.json") {
        // GzipBson gives Player for both switches, Bson gives Disabled and Player, Json gives
        // Disabled twice. Gzip without BSON is not covered by these tests.
        RuntimeMode gzip = e == Encoding::GzipBson ? RuntimeMode::Player : RuntimeMode::Disabled;
        RuntimeMode bson = e == Encoding::Json ? RuntimeMode::Disabled : RuntimeMode::Player;
        return std::make_unique<JsonFileProvider<TestSave>>(path, gzip, bson);
    }

    // The bytes a provider of that encoding writes for a save named `name`.
    static std::string Encoded(Encoding e, const std::string& name) {
        // Tests compare saved files with these bytes one for one. That works only while the hook
        // counters stay out of the written form, since a provider's object has been through its
        // hooks and this one has not been through a provider.
        TestSave save;
        save.Name = name;
        MemoryWriteStream stream;
        if (e == Encoding::Json)
            JsonDataSerializer().Serialize(stream, save);
        else
            BsonDataSerializer().Serialize(stream, save);
        // Gzip is applied last, over the finished BSON bytes.
        return e == Encoding::GzipBson ? Compression::GzipCompress(stream.Bytes()) : stream.Bytes();
    }

    // A fresh provider reading what is on disk, as the next start of the game would.
    std::string NameOnNextStart(Encoding e) {
        // This is a full start, not a mere look: LoadOrCreate moves unreadable files aside. It
        // returns "new" when nothing could be loaded, because that is the name a default TestSave
        // carries.
        auto provider = Provider(e);
        provider->LoadOrCreate();
        return provider->TypedData()->Name;
    }

    TempDir _dir;
};

// Needs no folder or clock, as the function under test works on strings alone.
TEST(FileProviderNames, CompanionFilesInsertTheirSuffixBeforeTheExtension) {
    struct Case {
        const char* path;
        const char* backup;
        const char* temp;
    };
    // The suffix goes before the last dot of the last path part. In "x.tar.gz" that dot is at 5,
    // which gives "x.tar" + ".bak" + ".gz"; in "dir.v2/noext" the one dot is in the folder's name
    // and does not count.
    for (const Case& c :
         {Case{"gamesave.json", "gamesave.bak.json", "gamesave.tmp.json"},
          Case{"a/b.data", "a/b.bak.data", "a/b.tmp.data"}, Case{"noext", "noext.bak", "noext.tmp"},
          Case{"dir.v2/noext", "dir.v2/noext.bak", "dir.v2/noext.tmp"},
          Case{"x.tar.gz", "x.tar.bak.gz", "x.tar.tmp.gz"}}) {
        EXPECT_EQ(detail::InsertBeforeExtension(c.path, ".bak"), c.backup) << c.path;
        EXPECT_EQ(detail::InsertBeforeExtension(c.path, ".tmp"), c.temp) << c.path;
    }
}

// Saves twice, because the first save has no stable file to rotate and so cannot show the backup
// being made.
TEST_F(FileProviderTest, SavesRotateTheStableFileIntoTheBackup) {
    auto provider = Provider(Encoding::Json);
    provider->LoadOrCreate();
    provider->TypedData()->Name = "first";
    provider->Save();
    // One file: nothing was there to become a backup, and the temporary file was renamed to the
    // stable name.
    EXPECT_EQ(Listing(), std::vector<std::string>{"gamesave.json"});

    provider->TypedData()->Name = "second";
    provider->Save();
    EXPECT_EQ(Listing(), (std::vector<std::string>{"gamesave.bak.json", "gamesave.json"}));
    EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "second"));
    EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "first"));
    // The same object went through both saves, and the before-save hook runs once in each.
    EXPECT_EQ(provider->TypedData()->BeforeSaveCalls, 2);
}

// Save returns before it touches the storage when there is no object, both before the first Create
// and after Clear.
TEST_F(FileProviderTest, SaveWithoutDataTouchesNothing) {
    auto provider = Provider(Encoding::Json);
    provider->Save();
    EXPECT_TRUE(Listing().empty());
    provider->Create();
    provider->Clear();
    EXPECT_FALSE(provider->HasData());
    provider->Save();
    EXPECT_TRUE(Listing().empty());
}

// An unrelated file lies in the folder to show that Delete goes by the three exact names and not
// by the folder or a pattern.
TEST_F(FileProviderTest, DeleteRemovesTheThreeFilesAndKeepsTheData) {
    WriteFile(File("gamesave.json"), "{}");
    WriteFile(File("gamesave.bak.json"), "{}");
    WriteFile(File("gamesave.tmp.json"), "{}");
    WriteFile(File("other.json"), "{}");
    auto provider = Provider(Encoding::Json);
    provider->LoadOrCreate();
    provider->Delete();
    // The listing is what proves that the temporary file is gone, since Exists() asks only for the
    // stable file and the backup.
    EXPECT_EQ(Listing(), std::vector<std::string>{"other.json"});
    EXPECT_TRUE(provider->HasData());
    EXPECT_FALSE(provider->Exists());
}

// What a start of the game finds for each state the three files can be in.
TEST_F(FileProviderTest, LoadOrCreateOverTheStatesOnDisk) {
    // A, B and C are whole saves whose name is that letter, so the loaded name tells which file
    // was read. Empty is a file of zero bytes, and None writes no file.
    enum class F { None, A, B, C, Empty, Garbage };
    // One row is a state of the folder before the start, followed by what the start must load,
    // count and log.
    struct Case {
        const char* what;
        F stable, backup, temp;
        const char* loaded;  // the name in Data(); "new" for a created save
        int afterLoadCalls;
        int setAside;  // files moved aside as unreadable
        bool createdAfterFailure;
    };
    // Two rules decide the rows. A temporary file is not a candidate, so a row with nothing else
    // creates a new save without a failure. An unreadable file is set aside even when the other
    // one loads: garbage beside a valid backup gives "B", one file aside and no creation.
    const Case cases[] = {
        {"nothing on disk", F::None, F::None, F::None, "new", 0, 0, false},
        {"only a temporary file", F::None, F::None, F::C, "new", 0, 0, false},
        {"only a torn temporary file", F::None, F::None, F::Garbage, "new", 0, 0, false},
        {"stable file", F::A, F::None, F::None, "A", 1, 0, false},
        {"stable and backup", F::A, F::B, F::None, "A", 1, 0, false},
        {"stable, backup and newer temporary", F::A, F::B, F::C, "A", 1, 0, false},
        {"only the backup (crash between the renames)", F::None, F::B, F::C, "B", 1, 0, false},
        {"stable empty, backup valid", F::Empty, F::B, F::None, "B", 1, 1, false},
        {"stable garbage, backup valid", F::Garbage, F::B, F::None, "B", 1, 1, false},
        {"both empty", F::Empty, F::Empty, F::None, "new", 0, 2, true},
        {"both unreadable", F::Garbage, F::Empty, F::C, "new", 0, 2, true},
        {"stable missing, backup garbage", F::None, F::Garbage, F::None, "new", 0, 1, true},
        {"stable garbage, no backup", F::Garbage, F::None, F::None, "new", 0, 1, true},
    };
    // Thirteen states in three encodings make 39 starts within one test.
    for (Encoding e : {Encoding::Json, Encoding::Bson, Encoding::GzipBson}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(EncodingName(e) + ": " + c.what);
            // Files left from the round before would be counted again as set aside, and with the
            // clock fixed their names would push new ones to "-2".
            for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
            auto put = [&](const char* name, F content) {
                switch (content) {
                    case F::None:
                        return;
                    case F::A:
                        WriteFile(File(name), Encoded(e, "A"));
                        return;
                    case F::B:
                        WriteFile(File(name), Encoded(e, "B"));
                        return;
                    case F::C:
                        WriteFile(File(name), Encoded(e, "C"));
                        return;
                    case F::Empty:
                        // No bytes yield no object in either serializer; the provider turns that
                        // into an InvalidDataException, so an empty file counts as unreadable
                        // rather than as missing.
                        WriteFile(File(name), "");
                        return;
                    case F::Garbage:
                        // Nine bytes of a real save and eight stray ones, 17 in all, so the file
                        // begins like a save in that encoding and then breaks off. The escape ends
                        // at the g, which is no hex digit.
                        WriteFile(File(name), Encoded(e, "torn").substr(0, 9) + "\x01garbage");
                        return;
                }
            };
            put("gamesave.json", c.stable);
            put("gamesave.bak.json", c.backup);
            put("gamesave.tmp.json", c.temp);

            // Set up before the provider starts, since the messages checked below are logged
            // during LoadOrCreate.
            LogCapture log;
            auto provider = Provider(e);
            provider->LoadOrCreate();

            ASSERT_TRUE(provider->HasData());
            EXPECT_EQ(provider->TypedData()->Name, c.loaded);
            // Zero for a created save: Create does not run the after-load hook, so this also tells
            // a loaded object from a new one.
            EXPECT_EQ(provider->TypedData()->AfterLoadCalls, c.afterLoadCalls);
            auto files = Listing();
            EXPECT_EQ(
                std::count_if(files.begin(), files.end(),
                              [](const std::string& f) { return f.find(".corrupt-") != std::string::npos; }),
                c.setAside);
            // This message is logged only when Load throws. A start that fell back to the backup
            // returns normally and must not show it.
            EXPECT_EQ(log.Contains("Failed to load file 'gamesave.json'. Create new instead."),
                      c.createdAfterFailure);
            if (c.createdAfterFailure) {
                // One error even when both files are bad: the moves are logged as warnings, and
                // LoadOrCreate logs the two failures as a single AggregateException.
                EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
            }
            if (c.temp != F::None) {
                // Loading does not touch the temporary name; the next save is what replaces the
                // file.
                EXPECT_TRUE(Has("gamesave.tmp.json")) << "the temporary file is left alone";
            }
        }
    }
}

// Calls Load directly, because LoadOrCreate catches these exceptions and would hide their types.
// The three parts cover no error, one error and two.
TEST_F(FileProviderTest, LoadReportsMissingAndUnreadableFiles) {
    auto provider = Provider(Encoding::Json);
    try {
        provider->Load();
        FAIL() << "no exception";
    } catch (const FileNotFoundException& e) {
        EXPECT_STREQ(e.what(), "File not found.");
        // The name is the relative one the provider was given, not the resolved path.
        EXPECT_EQ(e.FileName(), "gamesave.json");
    }

    // This is valid JSON but holds no object, so the serializer's read callback is not run and the
    // provider reports invalid data. The missing stable file adds no error, which leaves one, and
    // a lone error is rethrown with its own type.
    WriteFile(File("gamesave.bak.json"), "null");
    try {
        provider->Load();
        FAIL() << "no exception";
    } catch (const InvalidDataException& e) {
        EXPECT_STREQ(e.what(), "File 'gamesave.bak.json' has invalid data.");
    }

    // The Load above moved its backup aside, so both names are free again. Blank text gives no
    // object, while the second file parses but has text where a number belongs; the two errors
    // come from different places.
    WriteFile(File("gamesave.json"), "   ");
    WriteFile(File("gamesave.bak.json"), "{\"coins\": \"many\"}");
    try {
        provider->Load();
        FAIL() << "no exception";
    } catch (const AggregateException& e) {
        // The order is fixed: the stable file is tried first, so its error is at index 0.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "File 'gamesave.json' has invalid data.");
        EXPECT_NE(ExceptionMessage(e.InnerExceptions()[1]).find("coins"), std::string::npos);
        // rfind with position 0 can match only at the start, so this is a starts-with check. The
        // text of the second error is left open, as the serializer words it.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "One or more errors occurred. (File 'gamesave.json' has invalid data.) (", 0),
                  0u);
    }
    // None of the three failed loads may leave an object behind.
    EXPECT_FALSE(provider->HasData());
}

// One unreadable file must never cost the player's progress: the unreadable files are moved aside under
// time-stamped names, the session gets a fresh save, and the following saves leave those files alone.
TEST_F(FileProviderTest, UnreadableFilesAreMovedAsideAndNeverOverwritten) {
    // The closing brace is missing, so the text does not parse, yet the player's values are still
    // legible in it and worth keeping.
    WriteFile(File("gamesave.json"), "{\"name\": \"progress\", \"coins\": 12");  // cut short
    WriteFile(File("gamesave.bak.json"), "");
    LogCapture log;
    auto provider = Provider(Encoding::Json);
    provider->LoadOrCreate();

    EXPECT_EQ(provider->TypedData()->Name, "new");
    // Compared byte for byte: the file is renamed, not rewritten.
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")),
              "{\"name\": \"progress\", \"coins\": 12");
    // The backup's own name already has two dots; the stamp goes before the last one, after
    // ".bak".
    EXPECT_TRUE(Has("gamesave.bak.corrupt-20261225T230102.json"));
    EXPECT_TRUE(log.Contains(
        "'gamesave.json' could not be read and was moved to 'gamesave.corrupt-20261225T230102.json'"));
    EXPECT_TRUE(log.Contains("Failed to load file 'gamesave.json'. Create new instead."));

    provider->TypedData()->Name = "fresh";
    // Two saves, so that both the stable name and the backup name are written again. One save
    // would leave the backup name untouched and prove less.
    provider->Save();
    provider->Save();
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{"gamesave.bak.corrupt-20261225T230102.json", "gamesave.bak.json",
                                        "gamesave.corrupt-20261225T230102.json", "gamesave.json"}));
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")),
              "{\"name\": \"progress\", \"coins\": 12");

    // A second corruption in the same second gets a name of its own.
    WriteFile(File("gamesave.json"), "garbage");
    // Both names are ruined again while the clock still stands at the same second, so both stamped
    // names are already taken.
    WriteFile(File("gamesave.bak.json"), "garbage");
    auto again = Provider(Encoding::Json);
    again->LoadOrCreate();
    // The search for a free name starts at 2, so the first clash ends in "-2".
    EXPECT_TRUE(Has("gamesave.corrupt-20261225T230102-2.json"));
    EXPECT_TRUE(Has("gamesave.bak.corrupt-20261225T230102-2.json"));
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")),
              "{\"name\": \"progress\", \"coins\": 12");
}

// A file that reads but whose after-load hook (the save's migrations) fails is kept aside like a corrupt
// one: the fresh save that replaces it for the session never overwrites it.
TEST_F(FileProviderTest, AFailingAfterLoadHookKeepsTheFileAside) {
    // A save of this name is whole, well-formed JSON; it is TestSave's after-load hook that fails
    // on it. The failure therefore comes after the read has succeeded.
    const std::string original = Encoded(Encoding::Json, "bad-after-load");
    WriteFile(File("gamesave.json"), original);
    LogCapture log;
    auto provider = Provider(Encoding::Json);
    // Load rethrows the hook's error, and LoadOrCreate logs it and creates a new save instead.
    ASSERT_NO_THROW(provider->LoadOrCreate());

    EXPECT_EQ(provider->TypedData()->Name, "new");
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")), original);
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
    EXPECT_TRUE(log.Contains("the after-load hook failed"));

    // The second save rotates the first into the backup, so both live names have been written by
    // the time the set-aside file is compared.
    provider->Save();
    provider->Save();
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")), original);

    // Load itself reports the failure and holds no half-updated object.
    WriteFile(File("gamesave.json"), original);
    // A backup exists by now from the saves above, but a failing hook ends the Load: the backup is
    // tried only when the stable file itself cannot be read.
    auto direct = Provider(Encoding::Json);
    EXPECT_THROW(direct->Load(), InvalidDataException);
    // Load puts the object in place before the hook runs, and must drop it again when the hook
    // throws.
    EXPECT_FALSE(direct->HasData());
    // The first set-aside file still holds the plain stamped name.
    EXPECT_TRUE(Has("gamesave.corrupt-20261225T230102-2.json"));
}

// Guards the last good copy: if the empty file were still at the stable name during the save, the
// rotation would put it over the backup.
TEST_F(FileProviderTest, AnUnreadableStableFileDoesNotPushTheGoodBackupOut) {
    WriteFile(File("gamesave.json"), "");
    WriteFile(File("gamesave.bak.json"), Encoded(Encoding::Json, "yesterday"));
    auto provider = Provider(Encoding::Json);
    provider->LoadOrCreate();
    ASSERT_EQ(provider->TypedData()->Name, "yesterday");

    provider->TypedData()->Name = "today";
    provider->Save();
    EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "today"));
    // The load moved the empty file away, so the save found nothing to rotate and left the backup
    // as it was.
    EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "yesterday"));
    EXPECT_TRUE(Has("gamesave.corrupt-20261225T230102.json"));
}

TEST_F(FileProviderTest, SavingWaitsUntilAnUnreadableFileCouldBeMovedAside) {
    WriteFile(File("gamesave.json"), "garbage");
    WriteFile(File("gamesave.bak.json"), Encoded(Encoding::Json, "old"));
    auto storage = std::make_unique<CrashingStorage>(_dir.Path());
    // Taken before the provider takes ownership of the storage; it stays valid as long as the
    // provider lives.
    auto* disk = storage.get();
    bool refuse = true;
    // Refuses only moves to a set-aside name, so the renames of a normal save would still pass. It
    // reads refuse by reference, which lets the test lift the ban later.
    disk->VetoMove = [&](const std::string&, const std::string& dst) {
        return refuse && dst.find(".corrupt-") != std::string::npos;
    };
    FileProvider<TestSave> provider("gamesave.json", std::move(storage),
                                    std::make_unique<JsonDataSerializer>());
    LogCapture log;
    provider.LoadOrCreate();
    // A failed move does not fail the load: the backup was read, and the stable file is remembered
    // as still to be moved.
    ASSERT_EQ(provider.TypedData()->Name, "old");
    EXPECT_TRUE(log.Contains("could not be read, nor moved aside"));

    provider.TypedData()->Name = "new state";
    // Save retries the pending move before it writes anything. The move fails again, so the save
    // stops there and both files stay as they were.
    EXPECT_THROW(provider.Save(), IOException);
    EXPECT_EQ(ReadFile(File("gamesave.json")), "garbage");
    EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "old"));

    refuse = false;
    // The same provider goes on without a new load: the retry succeeds, the stable name becomes
    // free, and the save proceeds with no file to rotate.
    provider.Save();
    EXPECT_EQ(ReadFile(File("gamesave.corrupt-20261225T230102.json")), "garbage");
    EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "new state"));
    EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "old"));
}

// A save killed after any of its steps leaves the old or the new state for the next start, never a
// torn one, and the save after that works.
TEST_F(FileProviderTest, AKilledSaveLeavesTheOldOrTheNewState) {
    for (Encoding e : {Encoding::Json, Encoding::Bson}) {
        for (bool firstSave : {true, false}) {
            // Has no upper bound on purpose: each round lets the save get one step further, and
            // the loop ends with the first round in which the save completes.
            for (int crashBefore = 0;; ++crashBefore) {
                SCOPED_TRACE(EncodingName(e) + (firstSave ? " first save" : " later save") +
                             ", killed before step " + std::to_string(crashBefore));
                for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
                // Without files the provider creates a save called "new", so that is the old state
                // of a first save.
                const std::string before = firstSave ? "new" : "old";
                if (!firstSave) {
                    WriteFile(File("gamesave.json"), Encoded(e, "old"));
                    WriteFile(File("gamesave.bak.json"), Encoded(e, "older"));
                }

                RuntimeMode bson = e == Encoding::Json ? RuntimeMode::Disabled : RuntimeMode::Player;
                std::unique_ptr<IDataSerializer> serializer;
                // Built by hand because the steered storage must be passed to FileProvider itself,
                // while the later restarts go through JsonFileProvider. Both must use the same
                // encoding.
                if (IsOnInPlayer(bson))
                    serializer = std::make_unique<BsonDataSerializer>();
                else
                    serializer = std::make_unique<JsonDataSerializer>();
                auto storage = std::make_unique<CrashingStorage>(_dir.Path(), crashBefore);
                auto* disk = storage.get();
                FileProvider<TestSave> provider("gamesave.json", std::move(storage), std::move(serializer));
                provider.LoadOrCreate();
                // Whole files make the load move nothing, so the crash is still ahead when Save
                // starts.
                ASSERT_EQ(provider.TypedData()->Name, before);
                provider.TypedData()->Name = "latest";

                bool crashed = false;
                try {
                    provider.Save();
                } catch (const SimulatedCrash&) {
                    crashed = true;
                }
                std::string seen = NameOnNextStart(e);
                if (crashed) {
                    // Either state is right, depending on the step. Killed between the two
                    // renames, the folder holds "old" as the backup and "latest" as the temporary
                    // file, and the next start reads "old".
                    EXPECT_TRUE(seen == before || seen == "latest") << seen;
                } else {
                    EXPECT_EQ(seen, "latest");
                }
                // A set-aside file here would mean that a start had met a torn file.
                for (const auto& name : Listing())
                    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;

                // The next session saves normally over whatever the crash left.
                auto next = Provider(e);
                next->LoadOrCreate();
                next->TypedData()->Name = "after restart";
                // A temporary file left by the crash must not stand in the way of this save.
                next->Save();
                EXPECT_EQ(NameOnNextStart(e), "after restart");
                if (!crashed) {
                    // A later save takes three steps: the write, the rename to the backup and the
                    // rename to the stable name. A first save has no stable file to rotate and
                    // takes two.
                    EXPECT_EQ(disk->Steps(), firstSave ? 2 : 3);
                    // The save's content is flushed by its write; its folder once, after both renames.
                    EXPECT_EQ(disk->ImmediateFlushes(), 0);
                    EXPECT_EQ(disk->FolderFlushes(), 1);
                    // The save completed, so a higher number would only repeat this round.
                    break;
                }
            }
        }
    }
}

// Can be read but not written: the getter of "boom" throws during serialization. Its setter does
// nothing, and is there because the property is declared with both.
struct Exploding {
    int Value = 0;
    int Boom() const { throw std::runtime_error("cannot write this"); }
    void SetBoom(int) {}
    WF_SERIALIZABLE(Exploding, WF_MEMBER("value", Value), WF_PROPERTY("boom", Boom, SetBoom))
};

TEST_F(FileProviderTest, AFailedSerializationChangesNoFile) {
    // The file has no "boom" member, and loading succeeds without it.
    WriteFile(File("data.json"), "{\"value\": 1}");
    WriteFile(File("data.bak.json"), "{\"value\": 0}");
    JsonFileProvider<Exploding> provider("data.json", RuntimeMode::Disabled, RuntimeMode::Disabled);
    provider.LoadOrCreate();
    EXPECT_EQ(provider.TypedData()->Value, 1);
    // The serializer's own exception type comes out of Save; it is recorded as the last error but
    // not wrapped.
    EXPECT_THROW(provider.Save(), std::runtime_error);
    // Serialization comes before both renames, so a failure in it leaves the two files alone.
    EXPECT_EQ(ReadFile(File("data.json")), "{\"value\": 1}");
    EXPECT_EQ(ReadFile(File("data.bak.json")), "{\"value\": 0}");
    // The stream was not closed, so no temporary file appeared under its name.
    EXPECT_FALSE(Has("data.tmp.json"));
}

// Checks the first bytes as well as the values. A round trip alone would also pass if the switches
// were ignored and each encoding wrote the same format.
TEST_F(FileProviderTest, EncodingsRoundTripAndLookAsTheyShould) {
    for (Encoding e : {Encoding::Json, Encoding::Bson, Encoding::GzipBson}) {
        SCOPED_TRACE(EncodingName(e));
        // The subfolder does not exist yet; the first save has to create it.
        auto provider = Provider(e, "sub/state.json");
        provider->Create();
        // A letter outside ASCII and a negative number, which plain defaults would not exercise.
        provider->TypedData()->Name = "ü-name";
        provider->TypedData()->Coins = -7;
        // 12:30:15.250 and a further 1234 ticks, which BSON's milliseconds cannot carry.
        provider->TypedData()->When =
            DateTime(2023, 7, 14, 12, 30, 15, 250, DateTimeKind::Utc).AddTicks(1234);
        provider->Save();

        std::string bytes = ReadFile(File("sub/state.json"));
        ASSERT_FALSE(bytes.empty());
        switch (e) {
            case Encoding::Json:
                EXPECT_EQ(bytes.front(), '{');
                break;
            case Encoding::Bson:  // a BSON document starts with its little-endian length
                // Reads the two low bytes of the four-byte length, enough for a document below
                // 65,536 bytes. The shift binds tighter than the OR: bytes 0x2C and 0x01 give 44 +
                // 256 = 300. The casts keep bytes above 0x7F from turning negative.
                EXPECT_EQ(std::size_t(std::uint8_t(bytes[0]) | std::uint8_t(bytes[1]) << 8), bytes.size());
                break;
            case Encoding::GzipBson:
                // The two bytes that open a gzip stream.
                EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b");
                break;
        }

        // A second provider, so the values checked below come from the disk and not from the
        // object that was saved.
        auto reader = Provider(e, "sub/state.json");
        reader->Load();
        EXPECT_EQ(reader->TypedData()->Name, "ü-name");
        EXPECT_EQ(reader->TypedData()->Coins, -7);
        DateTime when = reader->TypedData()->When;
        if (e == Encoding::Json) {
            // JSON keeps the time to the tick, including the 1234 extra ones.
            EXPECT_EQ(when.Ticks(), provider->TypedData()->When.Ticks());
        } else {
            // A millisecond has 10,000 ticks, so the extra 1234 are dropped and 15.250 seconds
            // remain.
            EXPECT_EQ(when.Ticks(), DateTime(2023, 7, 14, 12, 30, 15, 250).Ticks());
            // Equal ticks do not show the kind, so it is checked on its own.
            EXPECT_EQ(when.Kind(), DateTimeKind::Utc);
        }
        EXPECT_EQ(reader->GetAbsolutePath(), (_dir / "sub/state.json").string());
    }
}

// The counters tell the two hooks apart: creating a save runs neither, saving runs one, and
// loading runs the other.
TEST_F(FileProviderTest, HooksRunOnlyAfterARealLoadAndBeforeEachSave) {
    auto provider = Provider(Encoding::Json);
    provider->LoadOrCreate();
    EXPECT_EQ(provider->TypedData()->AfterLoadCalls, 0);
    provider->Save();
    EXPECT_EQ(provider->TypedData()->BeforeSaveCalls, 1);

    auto reader = Provider(Encoding::Json);
    reader->LoadOrCreate();
    EXPECT_EQ(reader->TypedData()->AfterLoadCalls, 1);

    // A type without hooks loads and saves all the same.
    JsonFileProvider<Plain> plain("plain.json", RuntimeMode::Disabled, RuntimeMode::Player);
    plain.LoadOrCreate();
    plain.TypedData()->Value = 5;
    plain.Save();
    JsonFileProvider<Plain> plainReader("plain.json", RuntimeMode::Disabled, RuntimeMode::Player);
    // Load instead of LoadOrCreate, so that a failed read throws here and is not covered by a new
    // object.
    plainReader.Load();
    EXPECT_EQ(plainReader.TypedData()->Value, 5);
}

// The view type through which a provider can be used without knowing the stored type. Its virtual
// destructor makes it polymorphic, so an object's real type can be checked at run time.
struct BaseSave {
    virtual ~BaseSave() = default;
    int Level = 0;
};
// Lists the inherited Level among its own members, since the base declares nothing for
// serialization.
struct GameSave : BaseSave {
    std::string Island = "home";
    WF_SERIALIZABLE(GameSave, WF_MEMBER("level", Level), WF_MEMBER("island", Island))
};
// Shares the base but is not a GameSave, which makes it the wrong object for the provider below.
struct OtherSave : BaseSave {};

TEST_F(FileProviderTest, AProviderOfADerivedTypeServesAsAProviderOfItsBase) {
    auto provider = std::make_shared<JsonFileProvider<GameSave, BaseSave>>("g.json", RuntimeMode::Disabled,
                                                                           RuntimeMode::Player);
    // The two conversions are part of the test: they compile only while the provider implements
    // both interfaces for the base type.
    std::shared_ptr<IDataProvider<BaseSave>> asBase = provider;
    std::shared_ptr<IDataProviderMutable<BaseSave>> mutableBase = provider;
    asBase->LoadOrCreate();
    asBase->Data()->Level = 3;
    // Both views reach one object, so a change through the base shows in the typed one.
    EXPECT_EQ(provider->TypedData()->Level, 3);

    auto replacement = std::make_shared<GameSave>();
    replacement->Island = "north";
    mutableBase->SetData(replacement);
    // Compares pointers: the provider holds the very object it was given, not a copy.
    EXPECT_EQ(provider->TypedData(), replacement);
    EXPECT_THROW(mutableBase->SetData(std::make_shared<OtherSave>()), std::invalid_argument);
    // A refused object must leave the earlier one in place.
    EXPECT_EQ(provider->TypedData(), replacement);
    // Null is accepted and empties the provider, unlike an object of the wrong type.
    mutableBase->SetData(nullptr);
    EXPECT_FALSE(asBase->HasData());
}

TEST_F(FileProviderTest, StorageResolvesNamesUnderTheDataFolder) {
    AppPathResolver persistent(AppPathResolverRoot::PersistentDataPath, "isolated");
    // The resolver's subfolder goes between the data folder and the relative name.
    EXPECT_EQ(persistent.GetPath("a/b.json"), (_dir / "isolated" / "a/b.json").string());
    try {
        // A value outside the roots the resolver knows is refused when it is constructed, with the
        // number as the message.
        AppPathResolver bad(static_cast<AppPathResolverRoot>(2));
        FAIL() << "no exception";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "2");
    }
    AppFileSystemStorage storage(AppPathResolverRoot::DataPath);
    // An absolute name is kept as it is and not placed under the root.
    EXPECT_EQ(storage.ResolvePath("/elsewhere/file.json"), "/elsewhere/file.json");
    FileSystemStorage bare;
    // The plain storage has no root at all, so a relative name stays relative.
    EXPECT_EQ(bare.ResolvePath("relative.json"), "relative.json");

    AppFileSystemStorage files(AppPathResolverRoot::PersistentDataPath);
    // Neither "deep" nor "deep/er" exists yet; the storage makes the missing folders.
    auto stream = files.CreateFile("deep/er/x.txt");
    stream->Write("hello");
    EXPECT_FALSE(files.FileExists("deep/er/x.txt")) << "nothing reaches the disk before Close";
    stream->Close();
    EXPECT_EQ(files.OpenFile("deep/er/x.txt")->ReadToEnd(), "hello");
    WriteFile(File("deep/er/y.txt"), "other");
    // With false an existing target is an error, which is what keeps a set-aside file from being
    // replaced. With true, as the save's renames use it, the target is overwritten.
    EXPECT_THROW(files.MoveFile("deep/er/x.txt", "deep/er/y.txt", false), IOException);
    files.MoveFile("deep/er/x.txt", "deep/er/y.txt", true);
    EXPECT_EQ(ReadFile(File("deep/er/y.txt")), "hello");
    EXPECT_FALSE(files.FileExists("deep/er/x.txt"));
    EXPECT_FALSE(files.FileExists("deep/er")) << "a folder is no file";
    files.DeleteFile("deep/er/y.txt");
    EXPECT_FALSE(files.FileExists("deep/er/y.txt"));
    // A missing file throws on opening; it does not read as empty.
    EXPECT_THROW(files.OpenFile("deep/er/y.txt"), IOException);
}

// The file provider on a data folder someone else has meddled with: something that is not a file at
// one of its names, a link at the temporary name, a FIFO where the save should be, a file it may not
// open. None of them may block the saves for good, hang a start, or let a write land outside the folder.

constexpr const char* kAside = ".corrupt-20261225T230102";

// A JSON provider over the folder through a storage the test can steer.
std::unique_ptr<FileProvider<TestSave>> SteeredProvider(const fs::path& folder,
                                                        CrashingStorage** disk = nullptr) {
    auto storage = std::make_unique<CrashingStorage>(folder);
    // Lends the storage to the test before ownership passes on. The pointer is valid only while
    // the returned provider lives.
    if (disk) *disk = storage.get();
    return std::make_unique<FileProvider<TestSave>>("gamesave.json", std::move(storage),
                                                    std::make_unique<JsonDataSerializer>());
}

mode_t Mode(const fs::path& path) {
    struct stat st {};
    // lstat looks at the link itself, so a link left at a save's name would not pass with its
    // target's mode. The mask keeps the permission and special bits and drops the file type; a
    // missing file gives 0.
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A folder (with something in it) at any of the three names is moved aside whole, and the save goes on.
TEST_F(FileProviderTest, AFolderAtEachSaveNameIsMovedAsideAndTheSaveGoesOn) {
    for (const std::string name : {"gamesave.json", "gamesave.bak.json", "gamesave.tmp.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        // Writing a file below the name makes the name itself a folder, and the file inside shows
        // later that the folder was moved whole.
        WriteFile(File(name) / "inside.txt", "kept");
        auto provider = SteeredProvider(_dir.Path());
        LogCapture log;
        // A folder does not count as an existing file, so no load is tried here and a new save is
        // created. The folder is moved during the first Save.
        provider->LoadOrCreate();
        provider->TypedData()->Name = "progress";
        ASSERT_NO_THROW(provider->Save());
        provider->TypedData()->Name = "more progress";
        // The second save has to rotate, which needs the backup name to be free as well.
        ASSERT_NO_THROW(provider->Save());

        const std::string aside = detail::InsertBeforeExtension(name, kAside);
        EXPECT_EQ(ReadFile(File(aside) / "inside.txt"), "kept");
        EXPECT_TRUE(log.Contains(aside)) << "the log says where it went";
        EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "more progress"));
        EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "progress"));
        EXPECT_FALSE(fs::exists(File("gamesave.tmp.json")));
        EXPECT_EQ(NameOnNextStart(Encoding::Json), "more progress");
    }
}

// A FIFO where a file is read at start neither hangs the start nor stays in the way.
TEST_F(FileProviderTest, AFifoAtTheSaveOrItsBackupNeitherHangsTheStartNorBlocksTheSave) {
    for (const std::string name : {"gamesave.json", "gamesave.bak.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        // In the backup's round a good stable file is present, so the start must load it despite
        // the FIFO beside it.
        if (name != "gamesave.json") WriteFile(File("gamesave.json"), Encoded(Encoding::Json, "stable"));
        // Opening a FIFO to read waits for a writer, and there is none here. The provider must
        // find out that it is no regular file before opening it, or this test would hang.
        ASSERT_EQ(::mkfifo(File(name).c_str(), 0600), 0);
        auto provider = SteeredProvider(_dir.Path());
        LogCapture log;
        provider->LoadOrCreate();
        // At the stable name the FIFO leaves nothing to load, which gives a new save; at the
        // backup name the stable file is read.
        EXPECT_EQ(provider->TypedData()->Name, name == "gamesave.json" ? "new" : "stable");
        provider->TypedData()->Name = "saved";
        ASSERT_NO_THROW(provider->Save());
        const fs::path aside = File(detail::InsertBeforeExtension(name, kAside));
        EXPECT_TRUE(fs::is_fifo(aside)) << "moved aside, not removed";
        EXPECT_EQ(NameOnNextStart(Encoding::Json), "saved");
    }
}

// A link at the temporary names (the provider's and the atomic write's) or at the save itself: the save
// becomes a file of its own, 0600, and the link's target is never written.
TEST_F(FileProviderTest, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    // The target lies outside the data folder, so a write through the link would show as a change
    // there.
    TempDir elsewhere;
    const fs::path target = elsewhere / "someone-elses-file";
    for (const std::string name : {"gamesave.tmp.json", ".gamesave.tmp.json.tmp", "gamesave.json"}) {
        SCOPED_TRACE(name);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        WriteFile(target, "untouched");
        fs::create_symlink(target, File(name));
        auto provider = SteeredProvider(_dir.Path());
        // Create instead of LoadOrCreate, so that no load looks at the link first and the save is
        // what meets it.
        provider->Create();
        provider->TypedData()->Name = "mine";
        ASSERT_NO_THROW(provider->Save());
        // By the second save the backup is a file this provider wrote, so its mode can be checked
        // along with the stable file's.
        provider->Save();

        EXPECT_EQ(ReadFile(target), "untouched");
        // Read together with the content check below, which would follow a link and could not tell
        // one from a file.
        EXPECT_FALSE(fs::is_symlink(File("gamesave.json")));
        EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "mine"));
        EXPECT_EQ(Mode(File("gamesave.json")), 0600u);
        EXPECT_EQ(Mode(File("gamesave.bak.json")), 0600u);
    }
}

// A file the game may not open is whole: it stays where it is, the run goes on from the other file (the
// backup, or the stable file when it is the backup that cannot be opened), and no save writes over
// either file while it is there.
TEST_F(FileProviderTest, AFileThatCannotBeOpenedIsKeptAndTheSavesWaitForIt) {
    for (const std::string denied : {"gamesave.json", "gamesave.bak.json"}) {
        SCOPED_TRACE(denied);
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        WriteFile(File("gamesave.json"), Encoded(Encoding::Json, "newest"));
        WriteFile(File("gamesave.bak.json"), Encoded(Encoding::Json, "older"));
        CrashingStorage* disk = nullptr;
        auto provider = SteeredProvider(_dir.Path(), &disk);
        // Refuses to open just this one name; renames are not refused, so the files staying in
        // place is the provider's doing.
        disk->DenyOpen = [denied](const std::string& path) { return path == denied; };
        LogCapture log;
        provider->LoadOrCreate();
        // With the stable file denied, the load falls back to the backup. With the backup denied,
        // the stable file is read, and a trial open of the backup then finds the problem.
        EXPECT_EQ(provider->TypedData()->Name, denied == "gamesave.json" ? "older" : "newest");
        EXPECT_TRUE(log.Contains("lack of permission"));
        EXPECT_TRUE(log.Contains(denied));

        provider->TypedData()->Name = "this run";
        // The held-back check is the first step of a save, ahead of any write or rename.
        EXPECT_THROW(provider->Save(), IOException);
        // The message is also kept in the provider, for callers that look at it after the
        // exception has passed.
        EXPECT_NE(provider->LastSaveError().find("lack of permission"), std::string::npos);
        EXPECT_EQ(ReadFile(File("gamesave.json")), Encoded(Encoding::Json, "newest"));
        EXPECT_EQ(ReadFile(File("gamesave.bak.json")), Encoded(Encoding::Json, "older"));
        for (const auto& entry : fs::directory_iterator(_dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

        // Once the player fixes the permission, the next start reads the newest file.
        disk->DenyOpen = nullptr;
        // This start uses a new provider with no held-back files. The old one would go on refusing
        // while the file is there, as it checks for the name and does not try to open it again.
        EXPECT_EQ(NameOnNextStart(Encoding::Json), "newest");
    }
}

TEST_F(FileProviderTest, SavedIsRaisedOnlyWhenTheFilesReachedTheDisk) {
    CrashingStorage* disk = nullptr;
    auto provider = SteeredProvider(_dir.Path(), &disk);
    provider->Create();
    int saved = 0;
    // Counts how often the event is raised, across one failed and one successful save.
    provider->Saved.Subscribe([&] { ++saved; });
    // Refuses every rename. The temporary file can still be written, so the save fails at its last
    // step, the move to the stable name.
    disk->VetoMove = [](const std::string&, const std::string&) { return true; };
    EXPECT_THROW(provider->Save(), IOException);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(provider->LastSaveError().empty());
    disk->VetoMove = nullptr;
    // The same provider recovers: the temporary file left by the failed save is replaced and the
    // rename goes through.
    provider->Save();
    EXPECT_EQ(saved, 1);
    // A successful save clears the earlier error.
    EXPECT_TRUE(provider->LastSaveError().empty());
}

}  // namespace
}  // namespace wf::storage
