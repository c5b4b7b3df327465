// Saving the registered game save safely: whether a save was written, and a failed write logged, tracked
// by the kit and leaving the save in memory.

#include "storage/save/GameSaveDataProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/GameSaveDataTestSupport.h"

namespace wf::storage {
namespace {

using testing::FailingProvider;
using testing::GameSaveDataTest;
using wf::testing::ReadFile;

// SaveSafely is called once with no provider registered and once with one. Registering creates the
// save in memory only, so the file first appears with the second call.
TEST_F(GameSaveDataTest, SaveSafelyReportsWhetherTheSaveWasWritten) {
    EXPECT_FALSE(GameSaveData::SaveSafely());
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));

    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    EXPECT_FALSE(wf::Files::Exists(File("gamesave.json")));  // nothing is written until asked
    // Changed before the save, so the name found in the file proves that the current state was
    // written and not the defaults.
    GameSaveData::Instance()->SetPlayerName("Wren");
    EXPECT_TRUE(GameSaveData::SaveSafely());
    EXPECT_EQ(PlayerNameInBson(ReadFile(File("gamesave.json"))), "Wren");
}

// The same write fails twice, before and after the kit starts, so the two ways of reporting can be
// told apart.
TEST_F(GameSaveDataTest, AFailedSaveIsLoggedTrackedByTheKitAndLeavesTheSaveInMemory) {
    // The kit is reached through static calls and keeps its state between tests, hence the reset
    // here and at the end.
    platform::CorvKit::ResetForTests();
    auto provider = std::make_shared<FailingProvider>();
    app::NimboGameSaveData::SetDataProvider(provider);
    auto save = GameSaveData::Instance();
    save->SetPlayerName("Wren");
    // Reads the analytics file afresh on each call, one JSON object per line, and returns the
    // params of the save_failed events.
    auto failedSaveEvents = [] {
        std::vector<nlohmann::json> events;
        std::istringstream lines(ReadFile(platform::CorvKit::AnalyticsFilePath()));
        for (std::string line; std::getline(lines, line);) {
            auto event = ser::ParseJsonText<nlohmann::json>(line);
            if (event["name"] == "save_failed") events.push_back(event["params"]);
        }
        return events;
    };

    // Before the kit is initialised: logged only.
    {
        LogCapture log;
        EXPECT_FALSE(GameSaveData::SaveSafely());
        ASSERT_EQ(log.Messages(LogType::Exception).size(), 1u);
        EXPECT_TRUE(log.Contains("No space left on device"));
        EXPECT_TRUE(failedSaveEvents().empty());
    }

    platform::CorvKit::Start({});
    // Gives the kit at most 120 frames, so one that never initialises fails the next assertion
    // instead of hanging the test.
    for (int frame = 0; frame < 120 && !platform::CorvKit::IsInitialized(); ++frame) Frames(1);
    ASSERT_TRUE(platform::CorvKit::IsInitialized());
    EXPECT_FALSE(GameSaveData::SaveSafely());
    const auto events = failedSaveEvents();
    // One event for two failures: the one before the start is not sent later.
    ASSERT_EQ(events.size(), 1u);
    // The event names the file, not the folder it is in.
    EXPECT_EQ(events[0]["message"], "Cannot write 'gamesave.tmp.json': No space left on device");
    EXPECT_NE(events[0]["exception"].get<std::string>().find("No space left on device"), std::string::npos);
    // Searches all params at once, the exception text included.
    EXPECT_EQ(events[0].dump().find(Application::PersistentDataPath().string()), std::string::npos);

    // Both calls reached the provider; the first failure did not stop the second attempt.
    EXPECT_EQ(provider->saves, 2);
    EXPECT_EQ(GameSaveData::Instance(), save);
    EXPECT_EQ(save->PlayerName(), "Wren");
    platform::CorvKit::ResetForTests();
}

}  // namespace
}  // namespace wf::storage
