/*
 * Answers which saved record a family uses: an installed source first, then the matching container
 * in the save's world members, else null. The caller does not own the pointer it gets.
 */
#include "economy/spawn/ZoneRespawnRecords.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::economy::ZoneRespawnRecords {

namespace {
std::shared_ptr<IZoneRespawnRecords>& Source() {
    static std::shared_ptr<IZoneRespawnRecords> source;
    return source;
}
}  // namespace

void SetSource(std::shared_ptr<IZoneRespawnRecords> source) {
    Source() = std::move(source);
}

storage::IslandZoneUpdateContainer* Get(ZoneRespawnFamily family) {
    // An installed source decides alone: its null goes back to the caller with no fall back to the
    // save.
    if (Source()) return Source()->Record(family);
    auto save = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!save) return nullptr;
    switch (family) {
        case ZoneRespawnFamily::BigTree:
            return &save->BigTreeUpdate();
        case ZoneRespawnFamily::Hole:
            return &save->HoleUpdate();
        case ZoneRespawnFamily::ResourceSpawnPoint:
            return &save->ResourceSpawnPointUpdate();
        case ZoneRespawnFamily::Animal:
            return &save->AnimalUpdate();
        case ZoneRespawnFamily::SurfaceEnemy:
            return &save->SurfaceEnemyUpdate();
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

}  // namespace wf::economy::ZoneRespawnRecords
