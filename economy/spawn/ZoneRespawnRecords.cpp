#include "economy/spawn/ZoneRespawnRecords.h"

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

scene::IslandZoneUpdateContainer* Get(ZoneRespawnFamily family) {
    return Source() ? Source()->Record(family) : nullptr;
}

}  // namespace wf::economy::ZoneRespawnRecords
