/*
 * Tracks, per island zone, which element is active or was last cleared, which ids were already
 * used first, and when the zones were last updated. Setting and clearing an element each write
 * both maps, so a zone has one or the other. The timing methods measure from the last UpdateTime
 * call.
 */
#include "storage/save/IslandZoneUpdateContainer.h"

#include <algorithm>

#include "engine/system/DeviceClock.h"

namespace wf::storage {

void IslandZoneUpdateContainer::ClearActiveElement(const std::string& zoneId, const std::string& elementId) {
    _zones[zoneId].reset();
    _clearedZones[zoneId] = elementId;
}

void IslandZoneUpdateContainer::SetActiveElement(const std::string& zoneId, const std::string& elementId) {
    _zones[zoneId] = elementId;
    _clearedZones[zoneId].reset();
}

std::string IslandZoneUpdateContainer::GetActiveElement(const std::string& zoneId) const {
    auto it = _zones.find(zoneId);
    // An unknown zone and a cleared one both give an empty string.
    return it == _zones.end() ? std::string() : it->second.value_or(std::string());
}

bool IslandZoneUpdateContainer::HasClearedElement(const std::string& zoneId) const {
    auto it = _clearedZones.find(zoneId);
    return it != _clearedZones.end() && it->second && !it->second->empty();
}

bool IslandZoneUpdateContainer::WasUsedAsFirst(const std::string& id) const {
    return std::find(_usedAsFirst.begin(), _usedAsFirst.end(), id) != _usedAsFirst.end();
}

void IslandZoneUpdateContainer::UseAsFirst(const std::string& id) {
    if (!WasUsedAsFirst(id)) _usedAsFirst.push_back(id);
}

double IslandZoneUpdateContainer::SecondsSinceUpdate() const {
    return (DeviceClock::UtcNow() - _lastUpdateTime.ToUniversalTime()).TotalSeconds();
}

bool IslandZoneUpdateContainer::IsReadyToUpdate(double period) const {
    // Strictly greater: with a period of 60, exactly 60 seconds is not yet ready.
    return SecondsSinceUpdate() > period;
}

double IslandZoneUpdateContainer::TimeToUpdate(double period) const {
    // With a period of 60, 45 elapsed seconds leave 15, and 70 leave 0.
    return std::max(0.0, period - SecondsSinceUpdate());
}

void IslandZoneUpdateContainer::UpdateTime() {
    _lastUpdateTime = DeviceClock::UtcNow();
}

}  // namespace wf::storage
