// The game's clock, as the game installs it at start-up: with a server the production (here a mine's
// cycle) runs on the trusted time, so a device clock moved forward between two launches credits nothing
// while the server's time did not move; offline the device clock counts, time away included.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/core/DateTimeUtils.h"
#include "engine/system/DeviceClock.h"
#include "online/time/TimeTestSupport.h"
#include "storage/save/ResourcePairs.h"

namespace wf::online {
namespace {

constexpr std::int64_t kDay = 86400;

class TrustedGameClockTest : public wf::testing::ServerTimeTest {
protected:
    void SetUp() override {
        ServerTimeTest::SetUp();
        // The device starts where the server does, and moves only when the test moves it.
        const std::int64_t start = DeviceClock::UtcNowTicks();
        DeviceClock::SetOverride(
            [start, away = _away] { return start + away->load() * DeviceClock::TicksPerSecond; });
    }
    void TearDown() override {
        storage::ResourceMineContainer::SetGameClock(nullptr);
        ServerTimeTest::TearDown();
    }

    // One launch of the game as far as the clock goes: a fresh process reads "UTS", asks the server and
    // installs the game's clock.
    void Launch() {
        TimeManager::Reset();
        TimeUtils::Reset();
        TimeManager::Initialize();
        auto sync = TimeManager::SyncTask();
        ASSERT_TRUE(sync.has_value());
        for (int i = 0; i < 4000 && !sync->IsCompleted(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sync->IsCompleted());
        TimeManager::InstallAsGameClock();
    }
    // The player leaves: the clock is saved.
    static void Leave() { TimeManager::SaveTime(TimeManager::UTCNow()); }

    std::shared_ptr<std::atomic<std::int64_t>> _away = std::make_shared<std::atomic<std::int64_t>>(0);
};

TEST_F(TrustedGameClockTest, ADeviceClockMovedForwardCreditsNothingWhileTheServerTimeStood) {
    Launch();
    storage::ResourceMineContainer mine;
    mine.SetInterval(60);
    mine.SetMultiplier(1);
    mine.UpdateLastIterationTime(0);
    Leave();

    *_away += kDay;  // the player sets the device a day ahead; the server's time has not moved
    Launch();
    EXPECT_LT(mine.Timer(), 60.0f) << "no whole cycle of production credited";
    EXPECT_LT((TimeManager::UTCNow() - DeviceClock::UtcNow()).TotalSeconds(), -kDay + 120.0);
    Leave();

    // Time that passed on the server counts.
    server->AdvanceClock(3600);
    *_away += 3600;
    Launch();
    EXPECT_NEAR(mine.Timer(), 3600.0f, 120.0f);
}

TEST_F(TrustedGameClockTest, OfflineTheDeviceClockCountsTheTimeAway) {
    SetRunEndpoints({});
    TimeUtils::Reset();
    ASSERT_TRUE(TimeUtils::Url().empty());
    Launch();
    storage::ResourceMineContainer mine;
    mine.SetInterval(60);
    mine.SetMultiplier(1);
    mine.UpdateLastIterationTime(0);
    *_away += kDay;
    EXPECT_NEAR(mine.Timer(), static_cast<float>(kDay), 5.0f);
}

}  // namespace
}  // namespace wf::online
