#pragma once
// The saved record of one zone-respawn family (big trees, holes, shell spawn points, animals, surface
// enemies): when the family was last updated, each zone's active element, each zone's element used up last,
// and the elements already used as a zone's first element. Times are UTC from the device clock.

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class IslandZoneUpdateContainer {
public:
    // Sets the zone's active element to none and records `elementId` as the zone's cleared element.
    void ClearActiveElement(const std::string& zoneId, const std::string& elementId);
    // Sets the zone's active element and forgets its cleared one.
    void SetActiveElement(const std::string& zoneId, const std::string& elementId);
    // The zone's active element; empty when it has none.
    std::string GetActiveElement(const std::string& zoneId) const;
    // True when a non-empty cleared element is recorded for the zone.
    bool HasClearedElement(const std::string& zoneId) const;
    bool WasUsedAsFirst(const std::string& id) const;
    // Records the id once.
    void UseAsFirst(const std::string& id);
    // More than `period` seconds have passed since the last update.
    bool IsReadyToUpdate(double period) const;
    // The period minus the seconds since the last update, not below 0.
    double TimeToUpdate(double period) const;
    // The last update is now.
    void UpdateTime();

    const DateTime& LastUpdateTime() const { return _lastUpdateTime; }

private:
    double SecondsSinceUpdate() const;

    DateTime _lastUpdateTime = DateTime::MinValue();
    std::map<std::string, std::string> _zones;
    std::map<std::string, std::string> _clearedZones;
    std::vector<std::string> _usedAsFirst;

public:
    WF_SERIALIZABLE(IslandZoneUpdateContainer, WF_MEMBER("_lastUpdateTime", _lastUpdateTime),
                    WF_MEMBER("_zones", _zones), WF_MEMBER("_clearedZones", _clearedZones),
                    WF_MEMBER("_usedAsFirst", _usedAsFirst))
};

}  // namespace wf::scene
