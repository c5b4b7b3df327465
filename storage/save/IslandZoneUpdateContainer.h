#pragma once
// The saved record of one zone-respawn family (big trees, holes, resource spawn points, animals, surface
// enemies): when the family was last respawned, each zone's active element, each zone's element cleared
// last, and the elements already used as a zone's first element. A zone either shows an active element
// (its cleared entry is null) or was cleared (its active entry is null). Times are UTC from the device
// clock; a new record was never respawned, so it is ready at once.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"

namespace wf::storage {

class IslandZoneUpdateContainer {
public:
    // The zone's active element becomes none and `elementId` its cleared element.
    void ClearActiveElement(const std::string& zoneId, const std::string& elementId);
    // The zone shows `elementId`; its cleared element becomes none.
    void SetActiveElement(const std::string& zoneId, const std::string& elementId);
    // The zone's active element; empty when it has none or the zone is unknown.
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

    bool operator==(const IslandZoneUpdateContainer&) const = default;

private:
    double SecondsSinceUpdate() const;

    DateTime _lastUpdateTime = DateTime::MinValue();
    std::map<std::string, std::optional<std::string>> _zones;
    std::map<std::string, std::optional<std::string>> _clearedZones;
    std::vector<std::string> _usedAsFirst;

public:
    WF_SERIALIZABLE(IslandZoneUpdateContainer, WF_FIELD(_lastUpdateTime), WF_FIELD(_zones),
                    WF_FIELD(_clearedZones), WF_FIELD(_usedAsFirst))
};

}  // namespace wf::storage
