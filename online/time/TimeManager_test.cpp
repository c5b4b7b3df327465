#include "online/time/TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/core/DateTimeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Preferences.h"
#include "online/time/TimeTestSupport.h"

namespace wf::online {
namespace {

using testing::Finish;

constexpr std::int32_t kDeviceSeconds = 1650000000;

class TimeManagerTest : public wf::testing::ServerTimeTest {
protected:
    void SetUp() override {
        ServerTimeTest::SetUp();
        DeviceClock::SetOverride([] {
            return app::DateTimeUtils::FromUnixTimestamp(kDeviceSeconds).Ticks() +
                   DeviceClock::TicksPerSecond / 2;
        });
    }

    // Ticks until the condition holds, each frame also giving the socket a moment, so that a request
    // sent in a frame reaches the server within a frame or two of real time.
    bool TickUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
};

TEST_F(TimeManagerTest, NothingPositiveSavedSavesTheDeviceTimeFirstAndTheClockStartsFromTheSavedValue) {
    struct Case {
        std::optional<std::int32_t> saved;
        std::int32_t startsAt;
    };
    for (const Case& c : {Case{std::nullopt, kDeviceSeconds}, Case{0, kDeviceSeconds},
                          Case{-5, kDeviceSeconds}, Case{1600000000, 1600000000}}) {
        Preferences::DeleteAll();
        TimeManager::Reset();
        TimeUtils::Reset();  // the last case's answer would still be fresh
        if (c.saved) Preferences::SetInt(TimeManager::UTS, *c.saved);
        server->Hold();  // the first answer has not come yet
        TimeManager::Initialize();
        EXPECT_EQ(TimeManager::UnixTimestamp(), c.startsAt);
        // Whole seconds: the device's half second is gone.
        EXPECT_EQ(TimeManager::UTCNow(), app::DateTimeUtils::FromUnixTimestamp(c.startsAt));
        server->Release();
        ASSERT_TRUE(Finish(*TimeManager::SyncTask()));
    }
}

TEST_F(TimeManagerTest, AnAnswerOnTheThirdRequestComesAfterWaitsOfOneAndTwoSeconds) {
    server->SetRuntimeAnswer(R"({"timestamp": 1700000000})");
    server->FailNext(2, 503);
    TimeManager::Initialize();
    std::vector<double> requestedAt;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(TickUntil([&] { return RuntimeRequests() >= n; })) << n;
        requestedAt.push_back(Time::RealtimeSinceStartup());
    }
    ASSERT_TRUE(TickUntil([] { return TimeManager::SyncTask()->IsCompleted(); }));
    // Each wait counts from the failed answer (its error log) to the next request.
    std::vector<double> failedAt;
    for (auto& entry : logged)
        if (entry.type == LogType::Error && entry.message.find("503") != std::string::npos)
            failedAt.push_back(entry.realtime);
    ASSERT_EQ(failedAt.size(), 2u);
    EXPECT_GE(requestedAt[1] - failedAt[0], 1.0);
    EXPECT_LT(requestedAt[1] - failedAt[0], 1.5);
    EXPECT_GE(requestedAt[2] - failedAt[1], 2.0);
    EXPECT_LT(requestedAt[2] - failedAt[1], 2.5);

    EXPECT_EQ(TimeManager::UTCNow().ToIsoString(), "2023-11-14T22:13:20.0000000Z");
    EXPECT_EQ(Preferences::GetInt("UTS"), 1700000000);
    EXPECT_EQ(RuntimeRequests(), 3);
    EXPECT_EQ(Count(LogType::Warning), 0);
}

TEST_F(TimeManagerTest, FiveFailuresLogTheWarningOnceAndKeepTheClock) {
    server->FailNext(100, 503);
    TimeManager::Initialize();
    ASSERT_TRUE(Finish(*TimeManager::SyncTask()));
    EXPECT_EQ(RuntimeRequests(), 5);
    ASSERT_EQ(Count(LogType::Warning), 1);
    for (auto& entry : logged) {
        if (entry.type == LogType::Warning) {
            EXPECT_EQ(entry.message, "Failed to synchronize date/time with server.");
        }
    }
    EXPECT_EQ(TimeManager::UnixTimestamp(), kDeviceSeconds);
}

// A fresh folder's first time is kept in memory, not written at boot (the boot's wait for the disk); the
// quit writes it with the other preferences, and the next launch starts from it.
TEST_F(TimeManagerTest, TheFirstLaunchsTimeIsWrittenAtQuitNotAtBoot) {
    online::SetRunEndpoints({});
    const auto file = Preferences::FilePath();
    ASSERT_FALSE(file.empty());
    ASSERT_FALSE(Files::NameTaken(file));
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::UnixTimestamp(), kDeviceSeconds);
    EXPECT_FALSE(Files::NameTaken(file)) << "the boot wrote the preferences";
    Application::Quit();
    ASSERT_TRUE(Files::IsRegularFile(file));
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt(TimeManager::UTS), kDeviceSeconds);
}

TEST_F(TimeManagerTest, AnOfflineRunKeepsTheDeviceTimeAndSaysSoOnce) {
    online::SetRunEndpoints({});
    TimeManager::Initialize();
    ASSERT_TRUE(TimeManager::SyncTask()->IsCompleted());
    EXPECT_EQ(TimeManager::UnixTimestamp(), kDeviceSeconds);
    EXPECT_EQ(Count(LogType::Error), 0);
    ASSERT_EQ(Count(LogType::Warning), 1);
    EXPECT_EQ(logged.front().message, TimeManager::kSyncFailedMessage);
    EXPECT_EQ(server->Requests().size(), 0u);
}

TEST_F(TimeManagerTest, TheComponentAdvancesSavesOnPauseAndResynchronisesOnReturnOnlyWhenIdle) {
    server->Hold();
    TimeManager::Initialize();
    GameObject* host = GameObject::Create("clock");
    host->AddComponent<TimeManager>();
    const Task<void> first = *TimeManager::SyncTask();
    Frames(60);
    const DateTime advanced = TimeManager::UTCNow();
    EXPECT_GT(advanced, app::DateTimeUtils::FromUnixTimestamp(kDeviceSeconds).AddSeconds(0.9));

    // Background and back while the first sync still waits for its answer: no second sync.
    Application::SimulatePause(true);
    EXPECT_EQ(TimeManager::UnixTimestamp(), app::DateTimeUtils::ToUnixTimestamp(advanced));
    Application::SimulatePause(false);
    // The held request reaches the server in its own time on a busy machine; a second one would follow it.
    ASSERT_TRUE(TickUntil([&] { return RuntimeRequests() >= 1; }));
    EXPECT_FALSE(TickUntil([&] { return RuntimeRequests() >= 2; }, 30));
    EXPECT_EQ(RuntimeRequests(), 1);
    server->SetRuntimeAnswer(R"({"timestamp": 1700000000})");
    server->Release();
    ASSERT_TRUE(Finish(first));

    // Once it has finished, a return starts a new one.
    server->SetRuntimeAnswer(R"({"timestamp": 1700000100})");
    Frames(70);  // past the answer's one second of freshness
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    ASSERT_TRUE(Finish(*TimeManager::SyncTask()));
    EXPECT_EQ(RuntimeRequests(), 2);
    EXPECT_EQ(TimeManager::UnixTimestamp(), 1700000100);
}

// The clock keeps the frames' time exactly: ten seconds of frames at 60 a second are ten seconds on it,
// as on the device clock that an offline run counts by (a frame rounded to a whole millisecond would
// make them 10.2).
TEST_F(TimeManagerTest, TenSecondsOfFramesAdvanceTheClockByTenSeconds) {
    server->Hold();
    TimeManager::Initialize();
    GameObject::Create("clock")->AddComponent<TimeManager>();
    const DateTime start = TimeManager::UTCNow();
    Frames(600);
    EXPECT_NEAR((TimeManager::UTCNow() - start).TotalSeconds(), 10.0, 1e-3);
    server->Release();
}

// A manager that goes (or pauses) before the clock was read has no time to keep: the time saved by the
// last run stays, and the preferences file is not written again.
TEST_F(TimeManagerTest, AManagerGoneBeforeTheClockWasReadKeepsTheLastRunsTimeAndWritesNothing) {
    constexpr std::int32_t kLastRun = 1600000000;
    Preferences::SetInt(TimeManager::UTS, kLastRun);
    ASSERT_TRUE(Preferences::Save());
    // A key added behind the store's back goes when the file is written again.
    const auto file = Preferences::FilePath();
    auto text = Files::ReadAll(file);
    ASSERT_TRUE(text);
    text->insert(text->find('{') + 1, "\n  \"marker\": {\"int\": 1},");
    ASSERT_TRUE(Files::WriteAtomic(file, *text));

    GameObject* host = GameObject::Create("start-up clock");
    host->AddComponent<TimeManager>();
    Application::SimulatePause(true);
    Object::DestroyImmediate(host);
    EXPECT_EQ(TimeManager::UnixTimestamp(), kLastRun);
    const auto after = Files::ReadAll(file);
    ASSERT_TRUE(after);
    EXPECT_NE(after->find("\"marker\""), std::string::npos) << "the file was written again";
    EXPECT_NE(after->find(std::to_string(kLastRun)), std::string::npos);
    Application::SimulatePause(false);

    // Once read, the clock is saved again on destruction: a destroyed manager keeps the time it reached.
    server->Hold();
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::UnixTimestamp(), kLastRun);
    TimeManager::SaveTime(app::DateTimeUtils::FromUnixTimestamp(kLastRun + 60));
    TimeManager::LoadSavedTime();
    GameObject* later = GameObject::Create("clock");
    later->AddComponent<TimeManager>();
    Preferences::SetInt(TimeManager::UTS, kLastRun);  // as if another writer had gone back
    Object::DestroyImmediate(later);
    EXPECT_EQ(TimeManager::UnixTimestamp(), kLastRun + 60);
    server->Release();
    ASSERT_TRUE(Finish(*TimeManager::SyncTask()));
}

TEST_F(TimeManagerTest, TheServerTimeSynchronizerIsEmptyUntilItsAnswer) {
    server->SetRuntimeAnswer(R"({"timestamp": 1700000000})");
    server->Hold();
    GameObject* host = GameObject::Create("synchronizer");
    host->AddComponent<ServerTimeSynchronizer>();
    Frames(3);
    EXPECT_FALSE(ServerTimeSynchronizer::Now().has_value());
    server->Release();
    ASSERT_TRUE(TickUntil([] { return ServerTimeSynchronizer::Now().has_value(); }));
    const DateTime synced = *ServerTimeSynchronizer::Now();
    Frames(60);
    EXPECT_NEAR((*ServerTimeSynchronizer::Now() - synced).TotalSeconds(), 1.0, 0.05);

    // A new synchronisation empties it until its answer; with the internet down it waits.
    Frames(70);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    EXPECT_FALSE(ServerTimeSynchronizer::Now().has_value());
    Frames(30);
    EXPECT_EQ(RuntimeRequests(), 1);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(TickUntil([] { return ServerTimeSynchronizer::Now().has_value(); }));
    EXPECT_EQ(RuntimeRequests(), 2);
}

}  // namespace
}  // namespace wf::online
