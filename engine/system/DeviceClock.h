#pragma once
// The device's UTC clock. Headless runs are deterministic: the clock is the wall-clock time at start-up
// plus the engine's real time since start-up, so it advances with the simulated frames (and with the
// wall clock when the frame loop paces in real time).

#include <cstdint>
#include <functional>

#include "engine/core/DateTime.h"

namespace wf {

class DeviceClock {
public:
    // 100 ns ticks since 0001-01-01T00:00:00 UTC (the .NET DateTime tick scale).
    static std::int64_t UtcNowTicks();

    static DateTime UtcNow();
    // The same instant as local time: the process runs in UTC, so only the kind differs.
    static DateTime Now();

    // Captures the start-up time from the wall clock now (first use does it too), so that the clock
    // reads the wall-clock time at the current real time since start-up.
    static void Start();
    // A deterministic start: the clock reads `ticks` when the real time since start-up is zero.
    static void SetFixedStart(std::int64_t ticks);
    // Moves the clock forward by the seconds (not below 0), as time passing while the game is away: every
    // later reading is that much later; the real time since start-up does not change.
    static void Advance(double seconds);
    // Tests: the clock reads whatever the function returns until cleared.
    static void SetOverride(std::function<std::int64_t()> now);
    static void ClearOverride();
    // Tests: forgets the start-up time and the override.
    static void Reset();

    // Ticks of the wall clock itself, unaffected by the above.
    static std::int64_t WallClockUtcTicks();

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks at 1970-01-01T00:00:00 UTC.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
};

}  // namespace wf
