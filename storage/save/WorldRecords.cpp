/*
 * Keeps an island enemy set's kills and unlock flag, raising an event only after a change, and a
 * cave's enemy health and store time.
 */
#include "storage/save/WorldRecords.h"

#include <algorithm>

#include "engine/system/DeviceClock.h"

namespace wf::storage {

bool IslandEnemySetContainer::WasEnemyKilled(const std::string& id) const {
    return std::find(_killedEnemies.begin(), _killedEnemies.end(), id) != _killedEnemies.end();
}

void IslandEnemySetContainer::SetEnemyKilled(const std::string& id) {
    if (WasEnemyKilled(id)) return;
    _killedEnemies.push_back(id);
    // The test is >=, so with a count of 3 the third new id raises the event and a fourth new id
    // raises it again.
    if (AllEnemiesAreKilled()) OnAllEnemiesAreKilled();
}

void IslandEnemySetContainer::SetUnlocked(bool value) {
    if (_unlocked == value) return;
    _unlocked = value;
    if (value) ZoneUnlocked(*this);
}

bool IslandCaveStateContainer::GetEntityHealthCondition(const std::string& id, float& value) const {
    auto it = _enemyHealthConditions.find(id);
    if (it == _enemyHealthConditions.end()) return false;
    value = it->second;
    return true;
}

void IslandCaveStateContainer::UpdateStoreTime() {
    _lastStoreTime = DeviceClock::UtcNow();
}

float IslandCaveStateContainer::GetLastStoreTimeDelta() const {
    // A record never stored still holds DateTime::MinValue, which makes the delta very large.
    return static_cast<float>((DeviceClock::UtcNow() - _lastStoreTime.ToUniversalTime()).TotalSeconds());
}

}  // namespace wf::storage
