#pragma once
// The game's navigation-mesh areas by name: area indices (NavMeshLayer) and area masks
// (NavMeshLayerMask), from the project's area names, resolved on first use and again only when the
// resources folder changes; a name the project lacks gives area -1.

namespace wf::scene {

class NavMeshLayer {
public:
    static int Walkable();
    static int NotWalkable();  // "Not Walkable"
    static int Jump();
    static int Water();
    static int EnemyGround();
};

class NavMeshLayerMask {
public:
    static int Walkable();
    static int NotWalkable();
    static int Jump();
    static int Water();
    static int EnemyGround();

    // The mask of an area index: 1 shifted left by the index's low five bits (area -1 gives bit 31).
    static constexpr int Mask(int layer) {
        return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u));
    }
};

}  // namespace wf::scene
