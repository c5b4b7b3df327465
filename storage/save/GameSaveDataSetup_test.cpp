// The save's start-up set-up: a first start, a start with a save file, a file or an older save that
// cannot be read, and the storage module that runs the set-up.

#include "storage/save/GameSaveDataSetup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/MonumentSettings.h"
#include "storage/save/GameSaveDataTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

using testing::GameSaveDataTest;
using wf::testing::ReadFile;
using wf::testing::WriteFile;

// ---- the start-up set-up ----

TEST_F(GameSaveDataTest, TheFirstStartCreatesANewSaveAndRegistersItForAutosave) {
    // There is neither a preferences key nor a save file here, so Setup skips the import and
    // registering the provider creates the save.
    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsFirstLaunch());
    EXPECT_EQ(save->DataVersion(), 17);
    EXPECT_EQ(StorageService::Instance().Keys(), (std::vector<std::string>{"nt-gamesave"}));
    // Setup calls Save itself only after importing an older save, so a first start leaves no file.
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));
}

// The settings' monument, arena and shop lookups read and change the save that the set-up registered.
TEST_F(GameSaveDataTest, TheSetUpInstallsTheSavesViewsForTheSettings) {
    // Comes before the first call to GameSettings::Instance(), so the settings are looked up in
    // the builtin test data.
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    auto* settings = settings::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Null before Setup, which shows that the views checked below were installed by it.
    EXPECT_EQ(settings->ShopOfferProgress(), nullptr);
    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(settings->MonumentProgress(), nullptr);
    ASSERT_NE(settings->ArenaRewardProgress(), nullptr);
    ASSERT_NE(settings->ShopOfferProgress(), nullptr);

    // The first two checks write through the settings and read from the save; the last one goes
    // the other way. Together they show that the views work on the registered save itself and not
    // on a copy.
    settings->ShopOfferProgress()->SetLastOfferedShopItem(settings::EquipmentItemType::Weapon, "sword");
    EXPECT_EQ(save->GetLastOfferedShopItem(settings::EquipmentItemType::Weapon), "sword");
    settings->ArenaRewardProgress()->SetBonusLootCollected();
    EXPECT_TRUE(save->IsBonusLootCollected());
    save->SetMissionCompleted("Level_1_mission_5");
    EXPECT_TRUE(settings->MonumentProgress()->IsMissionCompleted("Level_1_mission_5"));
}

// With no preferences key the file is the only source. The name shows that it was read, and
// IsFirstLaunch is false because the save was not newly created.
TEST_F(GameSaveDataTest, AStartWithASaveFileReadsIt) {
    WriteSaveFile("FromFile");
    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->IsFirstLaunch());
    EXPECT_EQ(save->PlayerName(), "FromFile");
}

// A save file nested beyond the reader's limit is refused as a whole, moved aside unchanged, and
// replaced by a new save, without Setup throwing. The nesting sits under a key the save does not
// know, so the limit has to hold for values that are only skipped.
TEST_F(GameSaveDataTest, ASaveNestedTooDeepUnderAnUnknownKeyIsMovedAsideAndTheStartGoesOn) {
    // 10,000 levels under a key the save does not know (80 KB).
    auto bytes = ser::WriteBsonDocument(
        [](ser::Writer& w) {
            w.BeginObject();
            // Written ahead of the nested part and readable in itself, yet the name is expected to
            // be empty below: nothing from a refused file may end up in the new save.
            w.Key("PlayerName");
            w.String("Deep");
            w.Key("FromANewerVersion");
            // Each turn opens an object and names its only key, so the null becomes the innermost
            // value. The second loop closes the same 10,000 objects, and the last EndObject closes
            // the document.
            for (int i = 0; i < 10000; ++i) {
                w.BeginObject();
                w.Key("a");
            }
            w.Null();
            for (int i = 0; i < 10000; ++i) w.EndObject();
            w.EndObject();
        },
        nullptr);
    const std::string file(bytes.begin(), bytes.end());
    WriteFile(File("gamesave.json"), file);

    LogCapture log;
    ASSERT_NO_THROW(GameSaveDataSetup::Setup());
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->PlayerName(), "");
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
    std::vector<std::string> aside;
    // The full name of the moved file is not fixed, so the folder is searched for the marker in
    // the name.
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            aside.push_back(entry.path().filename().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(File(aside[0])), file);  // kept as it was
}

// BSON gives the raw byte back, while JSON text has to be valid UTF-8, so there the byte is
// replaced. The byte FF never occurs in UTF-8 and comes back as EF BF BD, the encoding of U+FFFD:
// the name grows from 5 bytes to 7.
TEST_F(GameSaveDataTest, APlayerNameThatIsNotUtf8ReadsBackFromTheJsonTextItIsWrittenAs) {
    GameSaveData save;
    save.SetPlayerName("Wren\xFF");
    GameSaveData fromBson;
    ser::FromBson(ser::ToBson(save), fromBson);
    EXPECT_EQ(fromBson.PlayerName(), "Wren\xFF");

    GameSaveData fromText;
    ASSERT_NO_THROW(ser::FromJsonText(ser::ToJsonText(fromBson), fromText));
    EXPECT_EQ(fromText.PlayerName(), "Wren\xEF\xBF\xBD");
}

// File and preferences hold different names, so each check can tell which of the two saves it
// sees.
TEST_F(GameSaveDataTest, AnOlderSaveInThePreferencesIsMovedIntoTheFileOnce) {
    WriteSaveFile("FromFile");
    // These are the stored member names, not the getters' names: the first entry of _currencies is
    // read by GetMoney as 250, and dtts by LastDailyTicketsTimestamp as 77.
    Preferences::SetString("GameSaveData", R"({"PlayerName":"FromPrefs","_currencies":[250],"dtts":77})");
    ASSERT_TRUE(Preferences::Save());

    GameSaveDataSetup::Setup();
    auto save = GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->PlayerName(), "FromPrefs");  // the older save wins over the file
    EXPECT_EQ(save->GetMoney(), 250);
    EXPECT_EQ(save->LastDailyTicketsTimestamp(), 77);
    EXPECT_FALSE(save->IsFirstLaunch());

    // Already written, the file's previous content kept as the backup, and the key gone from disk too.
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "FromPrefs");
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.bak.json"))), "FromFile");
    // Drops the preferences held in memory, so HasKey answers from what is on disk.
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("GameSaveData"));

    // The next start reads the file.
    app::NimboGameSaveData::ResetForTests();
    // Together the two resets stand in for a new process: the registered provider and the
    // service's keys are gone, while the files in the folder stay.
    StorageService::ResetForTests();
    GameSaveDataSetup::Setup();
    EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "FromPrefs");
}

TEST_F(GameSaveDataTest, AnUnreadableOlderSaveIsKeptInAFileAndTheStartGoesOn) {
    WriteSaveFile("FromFile");
    // Two ways to be unreadable: the first text breaks off inside a string, the second is valid
    // JSON with a text where a number belongs. Either one makes the load throw, which leads Setup
    // to keep the text in a file.
    const std::string texts[] = {R"({"PlayerName": "Half)", R"({"_levelIndex":"seven"})"};
    // The plain name is free on the first run. On the second it is taken, so the search goes on to
    // the name with -2.
    const std::string keptFiles[] = {"gamesave.legacy-unreadable.json", "gamesave.legacy-unreadable-2.json"};
    for (int run = 0; run < 2; ++run) {
        app::NimboGameSaveData::ResetForTests();
        StorageService::ResetForTests();
        Preferences::SetString("GameSaveData", texts[run]);
        ASSERT_TRUE(Preferences::Save());

        LogCapture log;
        ASSERT_NO_THROW(GameSaveDataSetup::Setup());
        ASSERT_NE(GameSaveData::Instance(), nullptr);
        // The load threw before its data was handed to the provider, so the save file is used.
        EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "FromFile");
        EXPECT_EQ(StorageService::Instance().Keys(), (std::vector<std::string>{"nt-gamesave"}));
        EXPECT_TRUE(log.Contains(keptFiles[run])) << run;
        EXPECT_FALSE(log.Messages(LogType::Error).empty());

        EXPECT_EQ(ReadFile(File(keptFiles[run])), texts[run]);
        Preferences::Reset();
        EXPECT_FALSE(Preferences::HasKey("GameSaveData")) << run;
    }
    // Checked again after both runs: the second text must not have replaced the first.
    EXPECT_EQ(ReadFile(File(keptFiles[0])), texts[0]);
}

// The older save leaves the preferences only once it is in the save file: while the file cannot be
// written (here a file-size limit, as a full disk would) the key stays, on disk too, and the first save
// that succeeds removes it. A folder at the save's name no longer stops the import at all.
TEST_F(GameSaveDataTest, AnOlderSaveWhoseImportCannotBeWrittenKeepsItsKeyUntilASaveSucceeds) {
    const std::string older = R"({"PlayerName":"FromPrefs","_currencies":[250]})";
    Preferences::SetString("GameSaveData", older);
    ASSERT_TRUE(Preferences::Save());

    // Without this the signal's default action would end the whole test process at the first write
    // past the limit.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 512 bytes. The hard limit stays as it was, because a process
    // without privileges could not raise it again afterwards.
    const rlimit small{512, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        LogCapture log;
        GameSaveDataSetup::Setup();
        // EXPECT and not ASSERT, so a failure here still reaches the lines that restore the limit
        // and the signal handler.
        EXPECT_TRUE(log.Contains("the key stays until a save succeeds"));
    }
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previous);

    ASSERT_NE(GameSaveData::Instance(), nullptr);
    EXPECT_EQ(GameSaveData::Instance()->PlayerName(), "FromPrefs");
    // The imported progress is now in memory and under the preferences key only, which is why the
    // key has to stay.
    EXPECT_FALSE(std::filesystem::exists(File("gamesave.json")));
    EXPECT_TRUE(Preferences::HasKey("GameSaveData"));
    EXPECT_EQ(ReadFile(Preferences::FilePath()).find("FromPrefs") != std::string::npos, true)
        << "the key is still on disk";

    // The successful save raises the provider's Saved event. The handler that Setup subscribed
    // after the failed write then deletes the key, saves the preferences and unsubscribes itself.
    ASSERT_TRUE(GameSaveData::SaveSafely());
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "FromPrefs");
    EXPECT_FALSE(Preferences::HasKey("GameSaveData"));
    EXPECT_EQ(ReadFile(Preferences::FilePath()).find("FromPrefs"), std::string::npos) << "gone from disk";
}

TEST_F(GameSaveDataTest, AFolderAtTheSaveNameDoesNotStopTheOlderSavesImport) {
    // Puts a file below the save's name, which makes gamesave.json a folder that is not empty.
    WriteFile(File("gamesave.json") / "inside", "kept");
    Preferences::SetString("GameSaveData", R"({"PlayerName":"FromPrefs"})");
    ASSERT_TRUE(Preferences::Save());
    GameSaveDataSetup::Setup();
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "FromPrefs");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("GameSaveData"));
    bool folderKept = false;
    // One matching entry is enough. The name is tested first, so the inside file is read only for
    // entries that were moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
        folderKept |= entry.path().filename().string().starts_with("gamesave.corrupt-") &&
                      ReadFile(entry.path() / "inside") == "kept";
    EXPECT_TRUE(folderKept);
}

TEST_F(GameSaveDataTest, TheStorageModuleSetsTheSaveUpBeforeTheServiceRuns) {
    auto builder = app::AppHost::CreateDefault();
    // Setup is not called directly here: it runs as the module's configure action while the host
    // starts.
    GameSaveDataSetup::AddStorageService(*builder);
    auto host = app::Run(*builder);
    Frames(1);
    ASSERT_TRUE(GameSaveData::IsReady());
    EXPECT_TRUE(StorageService::Instance().IsReady());

    GameSaveData::Instance()->SetPlayerName("Wren");
    // No save is asked for by name; the simulated pause alone has to bring the changed name to
    // disk.
    Application::SimulatePause(true);
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "Wren");
}

}  // namespace
}  // namespace wf::storage
