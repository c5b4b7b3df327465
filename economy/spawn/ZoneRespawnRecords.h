#pragma once
// Where the zone respawn families find their saved records (one IslandZoneUpdateContainer per family): the
// save's world members, unless a source is installed (tests). Without either, each manager logs once and
// leaves its zones as the level placed them.

#include <memory>

#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy {

enum class ZoneRespawnFamily { BigTree, Hole, ResourceSpawnPoint, Animal, SurfaceEnemy };

class IZoneRespawnRecords {
public:
    virtual ~IZoneRespawnRecords() = default;
    // The family's record, kept by the source; null when it has none.
    virtual storage::IslandZoneUpdateContainer* Record(ZoneRespawnFamily family) = 0;
};

namespace ZoneRespawnRecords {

// Null removes the source: the save answers again.
void SetSource(std::shared_ptr<IZoneRespawnRecords> source);
// The family's record; null without a source and a save.
storage::IslandZoneUpdateContainer* Get(ZoneRespawnFamily family);

}  // namespace ZoneRespawnRecords

}  // namespace wf::economy
