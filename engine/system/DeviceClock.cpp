/*
 * Reads UTC time as a stored start reading plus the engine's real time, both in 100 ns ticks. One
 * mutex-guarded state holds the start and an optional override, which replaces the sum while it is
 * set. Without an earlier start, the first plain reading or forward step captures one from the
 * wall clock.
 */
#include "engine/system/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/core/Time.h"

namespace wf {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<std::int64_t> startTicks;  // the clock's reading at real time zero
    std::function<std::int64_t()> override;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t RealtimeTicks() {
    // Rounds to the nearest tick, so that a sum of frame times a hair under a whole tick does not
    // lose that tick.
    return static_cast<std::int64_t>(
        std::llround(Time::RealtimeSinceStartup() * DeviceClock::TicksPerSecond));
}

}  // namespace

std::int64_t DeviceClock::WallClockUtcTicks() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    return UnixEpochTicks + std::chrono::duration_cast<Tick>(sinceEpoch).count();
}

std::int64_t DeviceClock::UtcNowTicks() {
    std::function<std::int64_t()> override;
    std::int64_t start = 0;
    {
        auto& st = State();
        std::lock_guard lock(st.mutex);
        if (st.override) {
            // Copied under the lock, so the call below still has its function if another thread
            // clears the override meanwhile.
            override = st.override;
        } else {
            // Taking off the real time already elapsed makes this reading equal the wall clock: at
            // 5 s, the start lies 50,000,000 ticks back and the return adds them again.
            if (!st.startTicks) st.startTicks = WallClockUtcTicks() - RealtimeTicks();
            start = *st.startTicks;
        }
    }
    // Called outside the lock so that an override may read the clock's other parts.
    if (override) return override();
    return start + RealtimeTicks();
}

DateTime DeviceClock::UtcNow() {
    return DateTime(UtcNowTicks(), DateTimeKind::Utc);
}
DateTime DeviceClock::Now() {
    return DateTime(UtcNowTicks(), DateTimeKind::Local);
}

void DeviceClock::Start() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.startTicks = WallClockUtcTicks() - RealtimeTicks();
}

void DeviceClock::SetFixedStart(std::int64_t ticks) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.startTicks = ticks;
}

void DeviceClock::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (!st.startTicks) st.startTicks = WallClockUtcTicks() - RealtimeTicks();
    *st.startTicks += static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond));
}

void DeviceClock::SetOverride(std::function<std::int64_t()> now) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.override = std::move(now);
}

void DeviceClock::ClearOverride() {
    SetOverride(nullptr);
}

void DeviceClock::Reset() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.startTicks.reset();
    st.override = nullptr;
}

}  // namespace wf
