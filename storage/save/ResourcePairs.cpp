/*
 * Checks prices against the player save and turns elapsed game-clock time into stored resources. A
 * mine keeps only the moment its cycle began, so production is worked out when asked: read the
 * timer, add whole cycles, move the begin forward by what was consumed.
 */
#include "storage/save/ResourcePairs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

namespace {

// An empty function means no clock is installed, and GameClockNow then reads the device clock.
std::function<DateTime()>& GameClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// A whole count as an int, saturated: a timer left for years must not wrap.
int SaturatedInt(double value) {
    // A double holds the largest int exactly, so the clamped value always converts in range.
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), 0.0, kMax));
}

}  // namespace

bool ResourceIntPair::CanBeCovered(const std::string& storageId) const {
    auto save = SaveGroup<SaveStorageMembers>();
    if (!save) {
        Debug::LogError("ResourceIntPair: no player save to cover " + std::to_string(_value) +
                        " of resource " + std::to_string(static_cast<int>(_type)) + " from '" + storageId +
                        "'.");
        // Without a save only a price of zero or less counts as covered.
        return _value <= 0;
    }
    return save->GetResource(storageId, _type) >= _value;
}

DateTime ResourceMineContainer::GameClockNow() {
    const auto& clock = GameClock();
    return clock ? clock() : DeviceClock::UtcNow();
}

void ResourceMineContainer::SetGameClock(std::function<DateTime()> clock) {
    GameClock() = std::move(clock);
}

float ResourceMineContainer::Timer() const {
    double seconds = (GameClockNow() - _lastInerationTime.ToUniversalTime()).TotalSeconds();
    return seconds < 0.0 ? 0.0f : static_cast<float>(seconds);
}

void ResourceMineContainer::UpdateLastIterationTime(float secondsLeft) {
    _lastInerationTime = GameClockNow().AddSeconds(-std::max(0.0, static_cast<double>(secondsLeft)));
}

void ResourceMineContainer::ProcessMineResources(const std::string& storage, ResourceType resourceType,
                                                 const std::string& placement) {
    if (_interval <= 0.0f || _multiplier <= 0.0f) return;
    auto save = SaveGroup<SaveStorageMembers>();
    if (!save) {
        Debug::LogError("ResourceMineContainer: no player save to produce into '" + storage + "'.");
        return;
    }
    // Returning before the timer is touched lets time pile up while the storage is full.
    if (save->GetAvailablePlace(resourceType, storage) <= 0) return;

    const float elapsed = Timer();
    if (elapsed < _interval) {
        // For a stopped timer elapsed is 0, so this starts it now; a running one keeps its begin.
        UpdateLastIterationTime(elapsed);
        return;
    }
    // Single precision, as the designer rates were tuned; only the conversions to int are saturated.
    const int cycles = SaturatedInt(elapsed / _interval);
    const int amount = SaturatedInt(_multiplier * static_cast<float>(cycles));
    save->AddResource(storage, resourceType, amount, placement, false);
    // With interval 10 and 35 seconds elapsed, 3 cycles are consumed and 5 seconds carry over.
    UpdateLastIterationTime(std::max(0.0f, elapsed - _interval * static_cast<float>(cycles)));
}

}  // namespace wf::storage
