#include "online/time/TimeManager.h"

#include <cmath>

#include "app/core/DateTimeUtils.h"
#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "online/time/TimeUtils.h"
#include "storage/save/ResourcePairs.h"

namespace wf::online {

namespace {

struct ClockState {
    std::optional<Task<void>> syncTask;
    DateTime utcNow = app::DateTimeUtils::Epoch();
    // Whether utcNow holds the saved (or synchronised) time: until then it is the epoch, which must never
    // be saved over the time kept from the last run.
    bool loaded = false;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

struct SynchronizerState {
    bool isSynced = false;
    DateTime lastSyncDateTime = app::DateTimeUtils::Epoch();
    double lastSyncTime = 0;
};

SynchronizerState& Synchronizer() {
    static SynchronizerState state;
    return state;
}

}  // namespace

DateTime TimeManager::UTCNow() {
    return Clock().utcNow;
}

std::int32_t TimeManager::UnixTimestamp() {
    return Preferences::GetInt(UTS, 0);
}

void TimeManager::Initialize() {
    if (UnixTimestamp() < 1) {
        // The first launch's time is not written now: the preferences are written when the game goes to
        // the background or quits, and a crash before that only loses a time the next launch takes
        // again. A boot that wrote it waited for the disk for nothing a loss could cost.
        Preferences::SetInt(UTS, app::DateTimeUtils::ToUnixTimestamp(DeviceClock::UtcNow()));
    }
    SynchronizeTime();
    LoadSavedTime();
}

void TimeManager::SynchronizeTime() {
    ClockState& clock = Clock();
    if (clock.syncTask && !clock.syncTask->IsCompleted()) return;
    clock.syncTask = SynchronizeTimeAsync();
}

void TimeManager::SaveTime(DateTime date) {
    Preferences::SetInt(UTS, app::DateTimeUtils::ToUnixTimestamp(date));
    Preferences::Save();
}

void TimeManager::InstallAsGameClock() {
    if (TimeUtils::Url().empty())
        storage::ResourceMineContainer::SetGameClock(nullptr);
    else
        storage::ResourceMineContainer::SetGameClock([] { return UTCNow(); });
}

void TimeManager::LoadSavedTime() {
    Clock().utcNow = app::DateTimeUtils::FromUnixTimestamp(UnixTimestamp());
    Clock().loaded = true;
}

std::optional<Task<void>> TimeManager::SyncTask() {
    return Clock().syncTask;
}

void TimeManager::Reset() {
    Clock() = ClockState{};
}

Task<void> TimeManager::SynchronizeTimeAsync() {
    // A run that names no server plays offline: no request can succeed, so the clock keeps the saved or
    // device time at once instead of failing five times.
    if (TimeUtils::Url().empty()) {
        Debug::LogWarning(kSyncFailedMessage);
        co_return;
    }
    const CancellationToken token = app::AppCancellationTokenSource::GlobalToken();
    int attempts = kAttempts;
    int delay = kFirstDelayMilliseconds;
    while (attempts >= 1) {
        auto reachable = app::NetworkUtils::WaitForInternetReachableAsync(token);
        co_await reachable;
        auto request = TimeUtils::TryGetServerTimeAsync(token);
        std::optional<DateTime> time = co_await request;
        if (time) {
            SaveTime(*time);
            LoadSavedTime();
            co_return;
        }
        if (--attempts <= 0) {
            Debug::LogWarning(kSyncFailedMessage);
            co_return;
        }
        auto wait = Delay(delay, token);
        co_await wait;
        delay *= 2;
    }
}

void TimeManager::Update() {
    // By the tick, not the millisecond: a frame of 1/60 s rounded to 17 ms would run the clock 2 % fast,
    // and every mine and cooldown on it with it.
    const double ticks = static_cast<double>(Time::UnscaledDeltaTime()) * TimeSpan::TicksPerSecond;
    Clock().utcNow = Clock().utcNow.AddTicks(std::llround(ticks));
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (Clock().loaded) SaveTime(Clock().utcNow);
    } else {
        SynchronizeTime();
    }
}

// A manager that goes before the clock was read (one of the start-up scene's, say) has no time to keep.
void TimeManager::OnDestroy() {
    if (Clock().loaded) SaveTime(Clock().utcNow);
}

std::optional<DateTime> ServerTimeSynchronizer::Now() {
    const SynchronizerState& state = Synchronizer();
    if (!state.isSynced) return std::nullopt;
    return state.lastSyncDateTime.AddSeconds(Time::RealtimeSinceStartup() - state.lastSyncTime);
}

void ServerTimeSynchronizer::SynchronizeTime() {
    Synchronizer().isSynced = false;
    if (app::NetworkUtils::IsInternetReachable()) {
        TimeUtils::TryGetServerTime([](std::optional<DateTime> time) {
            if (!time) return;
            SynchronizerState& state = Synchronizer();
            state.isSynced = true;
            state.lastSyncDateTime = *time;
            state.lastSyncTime = Time::RealtimeSinceStartup();
        });
        return;
    }
    StopRoutine(_waitForInternetReachabilityRoutine);
    _waitForInternetReachabilityRoutine = StartRoutine([](ServerTimeSynchronizer* self) -> Routine {
        WaitWhile unreachable([] { return !app::NetworkUtils::IsInternetReachable(); });
        co_await std::move(unreachable);
        self->SynchronizeTime();
    }(this));
}

void ServerTimeSynchronizer::Reset() {
    Synchronizer() = SynchronizerState{};
}

void ServerTimeSynchronizer::Awake() {
    SynchronizeTime();
}

void ServerTimeSynchronizer::OnApplicationPause(bool paused) {
    if (!paused) SynchronizeTime();
}

void ServerTimeSynchronizer::OnDestroy() {
    StopRoutine(_waitForInternetReachabilityRoutine);
}

}  // namespace wf::online

WF_COMPONENT(wf::online::TimeManager, "TimeManager");
WF_COMPONENT(wf::online::ServerTimeSynchronizer, "ServerTimeSynchronizer");
