#pragma once
// The trusted UTC clock the game reads for its cooldowns and timers. It starts from the value last saved
// under "UTS" in the preferences store (the device time on first launch), advances with unscaled frame
// time while the game runs, and jumps to the server time whenever a synchronisation succeeds. One clock
// per process (all state is static); the component on a persistent scene object drives it: per frame,
// on pause (saves), on return (resynchronises) and on destruction (saves). Main thread only.

#include <cstdint>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

namespace wf::online {

class TimeManager final : public Component {
public:
    static constexpr const char* UTS = "UTS";
    static constexpr const char* kSyncFailedMessage = "Failed to synchronize date/time with server.";
    static constexpr int kAttempts = 5;
    static constexpr int kFirstDelayMilliseconds = 1000;

    static DateTime UTCNow();
    // Whole seconds since 1970 saved under "UTS"; 0 when none.
    static std::int32_t UnixTimestamp();

    // Once at start-up: saves the device time when nothing (or nothing positive) is saved (a first
    // preferences file without flushing its folder), starts a synchronisation and loads the saved time.
    static void Initialize();
    // Starts a synchronisation unless the last one is still running.
    static void SynchronizeTime();
    // Saves the date's whole seconds under "UTS" and writes the preferences store at once.
    static void SaveTime(DateTime date);
    static void LoadSavedTime();

    // Makes this clock the game's clock, the one its production, mines, trade port, island workers, the
    // VIP daily gift, dungeons and events read: with a server to trust the device clock can be moved at will,
    // so it must not count. A run that plays offline has no server time, and its device clock goes on
    // counting, time away included.
    static void InstallAsGameClock();

    // The synchronisation that runs or ran last, if any.
    static std::optional<Task<void>> SyncTask();
    // Forgets the clock and the kept synchronisation (a fresh process, for tests).
    static void Reset();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static Task<void> SynchronizeTimeAsync();
};

// The server's "now" since the last synchronisation: the server time obtained plus the real time since.
// Empty from the start of each synchronisation until its answer arrives. Synchronises when created and
// on every return to the foreground, waiting frame by frame while the internet is unreachable.
class ServerTimeSynchronizer final : public Component {
public:
    static std::optional<DateTime> Now();
    void SynchronizeTime();
    static void Reset();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    RoutineHandle _waitForInternetReachabilityRoutine;
};

}  // namespace wf::online
