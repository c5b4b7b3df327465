/*
 * Looks up navigation area names and indices in TagManager's current table.
 */
#include "engine/physics/NavMeshAreas.h"

#include "engine/physics/TagManager.h"

namespace wf {

int NavMesh::GetAreaFromName(std::string_view areaName) {
    return TagManager::IndexOf(TagManager::Get().areas, areaName);
}

std::string NavMesh::GetAreaName(int area) {
    // The range check must precede the array read.
    if (area < 0 || area >= TagManager::kAreaCount) return {};
    return TagManager::Get().areas[area];
}

}  // namespace wf
