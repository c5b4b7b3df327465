#pragma once
// Where the zone respawn families find their saved records (one IslandZoneUpdateContainer per family).
// The save keeps them with its island-zone members; until the save holds those, no source is installed
// and each manager logs once and leaves its zones as the level placed them.

#include <memory>

#include "scene/registries/IslandZoneUpdateContainer.h"

namespace wf::economy {

enum class ZoneRespawnFamily { BigTree, Hole, ResourceSpawnPoint, Animal, SurfaceEnemy };

class IZoneRespawnRecords {
public:
    virtual ~IZoneRespawnRecords() = default;
    // The family's record, kept by the source; null when it has none.
    virtual scene::IslandZoneUpdateContainer* Record(ZoneRespawnFamily family) = 0;
};

namespace ZoneRespawnRecords {

// Null removes the source.
// Waits for the save's island-zone members: the five family records installed here as the source.
void SetSource(std::shared_ptr<IZoneRespawnRecords> source);
// The family's record; null without a source.
scene::IslandZoneUpdateContainer* Get(ZoneRespawnFamily family);

}  // namespace ZoneRespawnRecords

}  // namespace wf::economy
