#pragma once
// What the island's registry and the upgrade mission conditions read of the world's upgrade zones (the
// buttons that float over a building and open its upgrade popup). The zones themselves sit with the world
// UI, above the missions; the island lists them as components and reads them through these.

#include <string>

#include "engine/scene/Transform.h"
#include "settings/MissionTypes.h"

namespace wf::missions {

class IUpgradeControl {
public:
    virtual ~IUpgradeControl() = default;
    // The world point the zone's button floats over (the zone's own place without one).
    virtual Transform* Anchor() const = 0;
    virtual settings::UpgradeType UpgradeType() const = 0;
};

class IDedicatedUpgradeControl {
public:
    virtual ~IDedicatedUpgradeControl() = default;
    // The zone's own place (the mission camera looks at the zone, not at its button).
    virtual Transform& ZoneTransform() = 0;
    // The id of the building whose upgrades the zone offers.
    virtual std::string Id() const = 0;
};

}  // namespace wf::missions
