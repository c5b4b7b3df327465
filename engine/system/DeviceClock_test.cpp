/*
 * Checks the clock's arithmetic by setting the engine's real time by hand, so exact tick counts
 * can be expected without sleeping. Most tests pin the start to a fixed instant; one captures it
 * from the wall clock and can only bound the result.
 */
#include "engine/system/DeviceClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Time.h"

namespace wf {
namespace {

// The engine time and the clock's state outlive a single test, so both are reset before each one
// and again after it, for whatever runs next in the process.
class DeviceClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        DeviceClock::Reset();
    }
    void TearDown() override {
        Time::Reset();
        DeviceClock::Reset();
    }
};

// 2024-03-05T06:07:08Z
constexpr std::int64_t kStart = 638452156280000000;

TEST_F(DeviceClockTest, FollowsTheEngineRealTimeFromAFixedStart) {
    DeviceClock::SetFixedStart(kStart);
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart);
    Time::Mutable().realtime = 1.5;
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 15'000'000);
    // Seventy-two simulated frames of 1/60 s: 1.2 s more, however long they took on the wall clock.
    for (int i = 0; i < 72; ++i) Time::Mutable().realtime += 1.0 / 60;
    // 1.5 s + 72/60 s = 2.7 s. The repeated additions of 1/60 are inexact in binary, and rounding
    // to whole ticks absorbs the error.
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 27'000'000);
}

TEST_F(DeviceClockTest, AdvancingMovesEveryLaterReadingButNotTheRealTime) {
    DeviceClock::SetFixedStart(kStart);
    Time::Mutable().realtime = 1.0;
    DeviceClock::Advance(600);
    // 1 s of real time plus the 600 s advanced.
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 601 * DeviceClock::TicksPerSecond);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    Time::Mutable().realtime = 2.0;
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 602 * DeviceClock::TicksPerSecond);
    // Time never runs back.
    DeviceClock::Advance(-5);
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 602 * DeviceClock::TicksPerSecond);
}

TEST_F(DeviceClockTest, StartsFromTheWallClockAndThenOnlyMovesWithRealTime) {
    Time::Mutable().realtime = 5;  // first use after the engine has been running for a while
    auto before = DeviceClock::WallClockUtcTicks();
    auto first = DeviceClock::UtcNowTicks();
    auto after = DeviceClock::WallClockUtcTicks();
    // The start is captured inside the first reading, between the two wall-clock readings, so the
    // result must lie between them; the 5 s already elapsed must not be added on top.
    EXPECT_GE(first, before);
    EXPECT_LE(first, after);
    EXPECT_EQ(DeviceClock::UtcNowTicks(), first) << "no simulated time passed";
    Time::Mutable().realtime = 65;
    EXPECT_EQ(DeviceClock::UtcNowTicks(), first + 60 * DeviceClock::TicksPerSecond);

    // The tick scale is .NET's: 100 ns since 0001-01-01.
    auto unixSeconds = static_cast<std::int64_t>(std::time(nullptr));
    auto wallSeconds =
        (DeviceClock::WallClockUtcTicks() - DeviceClock::UnixEpochTicks) / DeviceClock::TicksPerSecond;
    // The two clocks are read one after the other and both are cut to whole seconds, so they may
    // differ by a second at a boundary.
    EXPECT_NEAR(static_cast<double>(wallSeconds), static_cast<double>(unixSeconds), 2.0);
}

TEST_F(DeviceClockTest, OverrideWinsUntilCleared) {
    DeviceClock::SetFixedStart(kStart);
    std::int64_t fake = 42;
    // Captures by reference, so the later change to 43 shows in the next reading.
    DeviceClock::SetOverride([&] { return fake; });
    EXPECT_EQ(DeviceClock::UtcNowTicks(), 42);
    fake = 43;
    Time::Mutable().realtime = 10;
    EXPECT_EQ(DeviceClock::UtcNowTicks(), 43);
    DeviceClock::ClearOverride();
    // The override hid the fixed start without replacing it, and the 10 s that passed meanwhile
    // count once it is gone.
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kStart + 10 * DeviceClock::TicksPerSecond);
}

TEST_F(DeviceClockTest, DateTimeReadsTheSameTicks) {
    DeviceClock::SetFixedStart(kStart);
    Time::Mutable().realtime = 2;
    auto utc = DeviceClock::UtcNow();
    EXPECT_EQ(utc.Ticks(), kStart + 20'000'000);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Second(), 10);  // 06:07:08 + 2 s
    auto local = DeviceClock::Now();
    EXPECT_EQ(local.Ticks(), utc.Ticks());
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace wf
