// The notification centre's store ("notifications.json") read back with numbers at their extremes: each
// number is checked for range before it becomes an int, a damaged store starts the centre empty with a
// logged error, and ids handed out wrap from the largest int back to the first one.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>

#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/notifications/NotificationCenter.h"

namespace wf::platform {
namespace {

class NotificationCenterStoreTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NotificationCenter::Reset();
        Application::SetPersistentDataPath(_dir.Path());
    }
    void TearDown() override {
        NotificationCenter::Reset();
        EngineTest::TearDown();
    }
    // A store holding one channel and one notification with the given members' texts.
    void Store(const std::string& nextId, const std::string& importance = "3",
               const std::string& number = "2", const std::string& id = "5") {
        wf::testing::WriteFile(
            _dir / NotificationCenter::StateFileName,
            R"({"channels": [{"id": "default", "name": "n", "description": "d", "importance": )" +
                importance + R"(}], "scheduled": [{"id": )" + id +
                R"(, "channel": "default", "title": "t", "text": "x", "fireTimeTicks": 0,
                                   "autoCancel": true, "smallIcon": "", "largeIcon": "", "number": )" +
                number + R"(}], "nextId": )" + nextId + "}");
        NotificationCenter::Reset();
    }
    // Quits as the game's end does (a first file of channels is written then) and starts again on the
    // same folder.
    void QuitAndStartAgain() {
        Application::Quit();
        Application::Reset();
        Application::SetPersistentDataPath(_dir.Path());
    }
    static int Send() {
        return NotificationCenter::SendNotification({"t", "x", {}, false, "", "", {}}, "default");
    }

    wf::testing::TempDir _dir;
};

TEST_F(NotificationCenterStoreTest, NumbersOutOfRangeMakeTheStoreDamagedAndTheCentreStartsEmpty) {
    const struct {
        const char* nextId;
        const char* importance;
        const char* number;
        const char* id;
        const char* error;  // a part of the logged error
    } rows[] = {
        {"1e300", "3", "2", "5", "\"nextId\": value 1e+300 does not fit in int"},
        {"2147483648", "3", "2", "5", "\"nextId\": value 2147483648 does not fit in int"},
        {"7.5", "3", "2", "5", "\"nextId\": expected integer"},
        {"7", "6", "2", "5", "\"importance\": 6 is not an importance level (0 to 5)"},
        {"7", "-1", "2", "5", "\"importance\": -1 is not an importance level"},
        {"7", "1e10", "2", "5", "\"importance\": value 10000000000.0 does not fit in int"},
        {"7", "3", "-2147483649", "5", "\"number\": value -2147483649 does not fit in int"},
        {"7", "3", "2", "4294967301", "\"id\": value 4294967301 does not fit in int"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        Store(row.nextId, row.importance, row.number, row.id);
        LogCapture log;
        EXPECT_TRUE(NotificationCenter::Scheduled().empty());
        EXPECT_TRUE(NotificationCenter::Channels().empty());
        EXPECT_TRUE(log.Contains(row.error)) << (log.Messages().empty() ? "" : log.Messages().front());
        EXPECT_EQ(Send(), NotificationCenter::FirstAssignedId);
    }
}

TEST_F(NotificationCenterStoreTest, IdsWrapFromTheLargestIntToTheFirstSkippingPendingOnes) {
    Store(std::to_string(INT_MAX), "5", "2", "1");
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(Send(), INT_MAX);
    // 1 is pending: the next free id after the wrap is 2.
    EXPECT_EQ(Send(), 2);
    NotificationCenter::Reset();
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 3u);
    EXPECT_EQ(Send(), 3);
    // A store whose next id lies below the first counts from the first again.
    Store("-40", "0", "2", "9");
    EXPECT_EQ(Send(), NotificationCenter::FirstAssignedId);
}

// The store is written only when what it holds changes: registering a channel it has already, as every
// launch does, leaves the file (and its time) as it was; a change is written, and a file gone meanwhile
// at the quit.
TEST_F(NotificationCenterStoreTest, AStoreThatChangesNothingLeavesTheFileAlone) {
    const auto file = _dir / NotificationCenter::StateFileName;
    const NotificationChannel channel{"default", "n", "d", 3};
    NotificationCenter::RegisterNotificationChannel(channel);
    QuitAndStartAgain();
    const std::string written = wf::testing::ReadFile(file);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    const auto age = [&] { return std::filesystem::last_write_time(file); };

    for (bool reread : {false, true}) {
        SCOPED_TRACE(reread ? "read back from the file" : "as written");
        if (reread) NotificationCenter::Reset();
        std::filesystem::last_write_time(file, longAgo);
        NotificationCenter::RegisterNotificationChannel(channel);
        EXPECT_EQ(age(), longAgo);
        EXPECT_EQ(wf::testing::ReadFile(file), written);
    }

    NotificationCenter::RegisterNotificationChannel({"other", "o", "d", 2});
    EXPECT_NE(age(), longAgo);
    EXPECT_NE(wf::testing::ReadFile(file).find("\"other\""), std::string::npos);

    std::filesystem::remove(file);
    NotificationCenter::RegisterNotificationChannel(channel);
    QuitAndStartAgain();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(NotificationCenter::Channels().size(), 2u);
    NotificationCenter::Reset();
    EXPECT_EQ(NotificationCenter::Channels().size(), 2u);
}

// Each write of the store and the folder flushes it costs: only a first file that schedules nothing
// (the channels, which every start registers again) is left for the quit, and written then without
// waiting for its folder.
TEST_F(NotificationCenterStoreTest, OnlyAFirstFileOfChannelsWaitsForTheQuitAndSkipsTheFolderFlush) {
    const auto file = _dir / NotificationCenter::StateFileName;
    auto flushesOf = [](auto&& change) {
        const auto before = Files::FolderFlushCount();
        change();
        return Files::FolderFlushCount() - before;
    };
    const NotificationChannel channel{"default", "Default", "The game's", 3};
    EXPECT_EQ(flushesOf([&] { NotificationCenter::RegisterNotificationChannel(channel); }), 0u);
    EXPECT_FALSE(Files::NameTaken(file)) << "the start that registers the channels writes nothing";
    EXPECT_EQ(flushesOf([&] { QuitAndStartAgain(); }), 0u);
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    NotificationCenter::Reset();
    EXPECT_EQ(NotificationCenter::Channels().size(), 1u) << "read back after the quit";
    // The same channel again changes nothing and writes nothing.
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(flushesOf([&] { NotificationCenter::RegisterNotificationChannel(channel); }), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    // Over a file that is there, and whenever something is scheduled, the write waits for the folder.
    EXPECT_EQ(flushesOf([&] {
                  NotificationCenter::RegisterNotificationChannel({"news", "News", "", 2});
              }),
              1u);
    EXPECT_EQ(flushesOf([] { Send(); }), 1u);
    NotificationCenter::Reset();
    std::filesystem::remove(file);
    EXPECT_EQ(flushesOf([] { Send(); }), 1u) << "a first file with a notification in it";
    NotificationCenter::Reset();
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);
}

}  // namespace
}  // namespace wf::platform
