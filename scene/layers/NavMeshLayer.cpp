/*
 * Looks up five navigation areas by name and keeps their indices in one static table that belongs
 * to the current resources folder. The index getters read that table through CurrentAreas, and the
 * mask getters shift the matching index into a bit, so both follow a folder change at their next
 * call.
 */
#include "scene/layers/NavMeshLayer.h"

#include <filesystem>
#include <optional>

#include "engine/navigation/NavMesh.h"
#include "engine/system/Resources.h"

namespace wf::scene {
namespace {

struct Areas {
    int Walkable, NotWalkable, Jump, Water, EnemyGround;
};

// Filled once, in the order the fields are listed; again only for another resources folder.
const Areas& CurrentAreas() {
    // An empty optional differs from every path, even an empty one, so the first call resolves the
    // names. Only the folder path is compared: new contents under the same path are not picked up.
    static std::optional<std::filesystem::path> resolvedFrom;
    static Areas areas{};
    auto root = Resources::Root();
    if (resolvedFrom != root) {
        resolvedFrom = root;
        areas.Walkable = NavMesh::GetAreaFromName("Walkable");
        areas.NotWalkable = NavMesh::GetAreaFromName("Not Walkable");
        areas.Jump = NavMesh::GetAreaFromName("Jump");
        areas.Water = NavMesh::GetAreaFromName("Water");
        areas.EnemyGround = NavMesh::GetAreaFromName("EnemyGround");
    }
    return areas;
}

}  // namespace

int NavMeshLayer::Walkable() {
    return CurrentAreas().Walkable;
}
int NavMeshLayer::NotWalkable() {
    return CurrentAreas().NotWalkable;
}
int NavMeshLayer::Jump() {
    return CurrentAreas().Jump;
}
int NavMeshLayer::Water() {
    return CurrentAreas().Water;
}
int NavMeshLayer::EnemyGround() {
    return CurrentAreas().EnemyGround;
}

int NavMeshLayerMask::Walkable() {
    return Mask(NavMeshLayer::Walkable());
}
int NavMeshLayerMask::NotWalkable() {
    return Mask(NavMeshLayer::NotWalkable());
}
int NavMeshLayerMask::Jump() {
    return Mask(NavMeshLayer::Jump());
}
int NavMeshLayerMask::Water() {
    return Mask(NavMeshLayer::Water());
}
int NavMeshLayerMask::EnemyGround() {
    return Mask(NavMeshLayer::EnemyGround());
}

}  // namespace wf::scene
