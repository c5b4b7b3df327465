// The gameplay event log: nothing while the designer flag is off, one persistent object with it on, the
// file's exact shape, entries of earlier runs kept, and a file that is not a log kept aside.
#include "devconsole/eventlog/GameEventLog.h"

#include <gtest/gtest.h>

#include "app/core/PolymorphicComponentSingleton.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/Find.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"

namespace wf::devconsole {
namespace {

using settings::GameEventType;
using Singleton = app::PolymorphicComponentSingleton<GameEventLog>;

// Every test gets its own temporary data folder and begins and ends with the singleton reset, so
// neither a log object nor a file passes from one test to the next.
class GameEventLogTest : public settings::testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        LoadBuiltin();
        Application::SetPersistentDataPath(_dir.Path());
        Singleton::ResetForTests();
    }
    void TearDown() override {
        Singleton::ResetForTests();
        GameSettingsTest::TearDown();
    }
    void SetFlag(bool on) {
        // Builds a one-member JSON text, for example {"_gameAnalyticsLog": true}, and applies it
        // to the live settings as a remote config would be.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_gameAnalyticsLog": )") + (on ? "true" : "false") + "}");
    }
    // Destroys the log object as the application's end does, which writes the file.
    void EndRun() {
        // Destroying the object runs OnDestroy, which calls Write. With no log object this does
        // nothing, so a test can call it whether or not one was created.
        if (GameEventLog* log = FindObjectOfType<GameEventLog>()) Object::DestroyImmediate(log->gameObject());
    }
    // The fallback text cannot be mistaken for a written log, which begins with the byte-order
    // mark, so a missing file shows up plainly in a failed comparison.
    std::string FileText() { return Files::ReadAll(GameEventLog::FilePath()).value_or("<no file>"); }

    // A fixture member outlives TearDown, so the folder is still there while the singleton is
    // being reset.
    wf::testing::TempDir _dir;
};

TEST_F(GameEventLogTest, WithTheFlagOffNothingIsCreatedOrWritten) {
    SetFlag(false);
    GameEventLogger logger;
    settings::GameEventLog::Log(GameEventType::Upgrade, "PlayerBagCapacity", "");
    // This has to be checked before EndRun, which would destroy a log object and so hide that one
    // had been created.
    EXPECT_EQ(FindObjectOfType<GameEventLog>(), nullptr);
    EndRun();
    EXPECT_FALSE(Files::Exists(GameEventLog::FilePath()));
}

TEST_F(GameEventLogTest, EntriesGoToOnePersistentObjectAndTheFileInOrderWithTheirExactShape) {
    SetFlag(true);
    {
        // The inner scope ends the logger's life while the log object stays, which is what lets
        // the entry logged after it test the uninstalling.
        GameEventLogger logger;
        settings::GameEventLog::Log(GameEventType::HomeRoomPurchase, "0", "");
        settings::GameEventLog::Log(GameEventType::ProductPurchase, "FarmPlot_1", "LimitedResourceReceiver");
        GameEventLog* log = FindObjectOfType<GameEventLog>();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->gameObject()->Name(), "GameEventLog");
        EXPECT_EQ(log->GetLog().size(), 2u) << "one object for every entry";
    }
    settings::GameEventLog::Log(GameEventType::Upgrade, "gone", "");  // the logger is no longer installed
    EndRun();
    // The whole text is compared because later runs read it back. The types are stored as the
    // enum's numbers, here 9 and 2, so renumbering the enum would change the meaning of existing
    // files. The level is null because no mission is current, while empty data stays "" and does
    // not become null. The entry "gone" must be missing.
    EXPECT_EQ(FileText(),
              "\xEF\xBB\xBF[\n"
              "  {\n"
              "    \"_eventType\": 9,\n"
              "    \"_level\": null,\n"
              "    \"_eventId\": \"0\",\n"
              "    \"_eventData\": \"\"\n"
              "  },\n"
              "  {\n"
              "    \"_eventType\": 2,\n"
              "    \"_level\": null,\n"
              "    \"_eventId\": \"FarmPlot_1\",\n"
              "    \"_eventData\": \"LimitedResourceReceiver\"\n"
              "  }\n"
              "]");

    // The next run reads the file before adding to it.
    GameEventLogger logger;
    // EndRun destroyed the first object, so this entry creates a second one, whose list is filled
    // from the file before the entry is appended.
    settings::GameEventLog::Log(GameEventType::MissionStart, "Level_1_mission_1", "");
    GameEventLog* log = FindObjectOfType<GameEventLog>();
    ASSERT_NE(log, nullptr);
    // Two entries came from the file and one was added since, so the earlier count stays 2 while
    // the list holds 3.
    EXPECT_EQ(log->EarlierEntries(), 2u);
    ASSERT_EQ(log->GetLog().size(), 3u);
    // The comparison covers all four fields, so the empty data must be "" here and the absent
    // level nullopt; swapping the two would fail.
    EXPECT_EQ(log->GetLog().back(), GameEventDescriptor::Create(GameEventType::MissionStart, std::nullopt,
                                                                "Level_1_mission_1", ""));
}

// A run killed in the background is never destroyed: what was logged up to the pause is on disk.
TEST_F(GameEventLogTest, GoingToTheBackgroundWritesTheEntriesSoFar) {
    SetFlag(true);
    GameEventLogger logger;
    settings::GameEventLog::Log(GameEventType::Upgrade, "PlayerBagCapacity", "");
    GameEventLog* log = FindObjectOfType<GameEventLog>();
    ASSERT_NE(log, nullptr);
    // The resume comes first, while there is no file yet, so that the file found after the pause
    // can only come from the pause.
    log->OnApplicationPause(false);
    EXPECT_FALSE(Files::Exists(GameEventLog::FilePath())) << "coming back writes nothing";
    log->OnApplicationPause(true);
    EXPECT_NE(FileText().find("\"PlayerBagCapacity\""), std::string::npos) << FileText();
}

// The exit pauses and then destroys the object: the file is written at the pause only, and a later
// entry is written again with everything before it.
TEST_F(GameEventLogTest, AnUnchangedListIsNotWrittenTwice) {
    SetFlag(true);
    GameEventLogger logger;
    settings::GameEventLog::Log(GameEventType::Upgrade, "PlayerBagCapacity", "");
    GameEventLog* log = FindObjectOfType<GameEventLog>();
    ASSERT_NE(log, nullptr);
    // This write succeeds and its text is remembered in the object, which is what the next pause
    // is compared with.
    log->OnApplicationPause(true);
    const std::string first = FileText();
    ASSERT_NE(first.find("\"PlayerBagCapacity\""), std::string::npos) << first;
    // A write would put the file back: its absence shows that none came.
    ASSERT_TRUE(Files::Delete(GameEventLog::FilePath()));
    // The comparison is with the remembered text and not with the disk, so deleting the file does
    // not bring about a new write.
    log->OnApplicationPause(true);
    EXPECT_FALSE(Files::Exists(GameEventLog::FilePath())) << "the same list is not written again";

    // The added entry makes the text differ from the remembered one, so EndRun writes again. The
    // file is gone by now, so the first entry can only come from the list in memory.
    settings::GameEventLog::Log(GameEventType::MissionStart, "Level_1_mission_1", "");
    EndRun();
    const std::string last = FileText();
    EXPECT_NE(last.find("\"PlayerBagCapacity\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"Level_1_mission_1\""), std::string::npos) << last;
}

TEST_F(GameEventLogTest, ALogObjectThatLoggedNothingRewritesTheFileUnchangedOrWritesAnEmptyArray) {
    // The object is created directly through the singleton, without a logger or the flag, so its
    // list has not been used when it is destroyed and Write has to load it first.
    ASSERT_NE(Singleton::GetInstance<GameEventLog>(), nullptr);
    EndRun();
    EXPECT_EQ(FileText(), "\xEF\xBB\xBF[]");

    // A set level beside a null id and null data checks that nulls survive being read and written
    // again.
    const std::string kept = WriteGameEventLog(
        {GameEventDescriptor::Create(GameEventType::Upgrade, "Level", std::nullopt, std::nullopt)});
    ASSERT_TRUE(Files::WriteAtomic(GameEventLog::FilePath(), kept));
    // A new object remembers no earlier write and starts with an unread list, so it goes through
    // the file just put in place. The result must match byte for byte.
    ASSERT_NE(Singleton::GetInstance<GameEventLog>(), nullptr);
    EndRun();
    EXPECT_EQ(FileText(), kept);
}

TEST_F(GameEventLogTest, AFileThatIsNotALogIsKeptAsideAndTheRunStartsANewOne) {
    // No log object has written anything in this test, so the folder for the file is made by hand.
    ASSERT_TRUE(Files::CreatePrivateDirectory(GameEventLog::FilePath().parent_path()));
    struct Case {
        const char* what;
        const char* text;
    };
    // The last number is 2^32 + 11. Cut down to 32 bits it would become 11, a valid type that is
    // read further down, so the reader must check the range before converting.
    for (const Case& c : {Case{"not JSON", "[{"}, Case{"not an array", "{}"},
                          Case{"a type that is not whole", R"([{"_eventType": "Upgrade"}])"},
                          Case{"an id that is not text", R"([{"_eventType": 4, "_eventId": 3}])"},
                          Case{"a type beyond an int", R"([{"_eventType": 4294967307}])"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Files::WriteAtomic(GameEventLog::FilePath(), c.text));
        // A capture for each case keeps the count of errors to that case alone.
        LogCapture capture;
        // LoadLog is static, so bad files can be tried without creating a log object that would
        // write on its destruction.
        EXPECT_TRUE(GameEventLog::LoadLog(GameEventLog::FilePath()).empty());
        ASSERT_EQ(capture.Messages(LogType::Error).size(), 1u);
        EXPECT_NE(capture.Messages(LogType::Error)[0].find("is not a log"), std::string::npos);
        EXPECT_FALSE(Files::Exists(GameEventLog::FilePath())) << "moved out of the way, not overwritten";
    }
    std::string error;
    const auto read =
        ReadGameEventLog(R"([{"_eventType": 11, "_level": "Level", "_eventId": "m1"}])", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->front(), GameEventDescriptor::Create(GameEventType::FossilBlueprintPurchase, "Level",
                                                         "m1", std::nullopt))
        << "a missing member reads as null";
}

}  // namespace
}  // namespace wf::devconsole
