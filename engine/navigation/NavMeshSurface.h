#pragma once
// A navigation surface: collects the walkable geometry of the level (solid colliders, and the meshes of
// objects a NavMeshModifier marks) on the layers of its mask, bakes it into a tiled navigation mesh for
// one kind of agent and, while enabled, puts that mesh in force for agents and queries (NavMesh).
//
// Geometry: every solid box, sphere and capsule collider enabled on an active object, placed by its world
// transform, and every mesh filter with a renderer under a NavMeshModifier; objects carrying a
// NavMeshAgent and branches whose modifier says IgnoreFromBuild are left out. The geometry takes the
// surface's default area, or the area of the nearest overriding modifier; the area "Not Walkable" (1)
// is never walkable. Baking happens only in BuildNavMesh: moving the level later changes nothing until
// the next build (carving obstacles rebake their own tiles, see NavMeshObstacle).

#include <memory>
#include <string>
#include <utility>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

namespace navigation_detail {
struct BakedMesh;
}
class NavMeshCache;

enum class CollectObjects { All = 0, Volume = 1, Children = 2 };

class NavMeshSurface : public Component {
public:
    static constexpr int kDefaultTileSize = 32;

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Which objects give geometry: all loaded ones, those inside the box (center and size in this
    // object's local space, axis-aligned) or this object's own branch.
    CollectObjects GetCollectObjects() const { return _collectObjects; }
    void SetCollectObjects(CollectObjects value) { _collectObjects = value; }
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    int LayerMask() const { return _layerMask; }
    void SetLayerMask(int mask) { _layerMask = mask; }
    int DefaultArea() const { return _defaultArea; }
    void SetDefaultArea(int area) { _defaultArea = area; }

    // Tiles are tileSize voxels square (kDefaultTileSize unless overridden); voxels are a third of the
    // agent radius unless overridden.
    bool OverrideTileSize() const { return _overrideTileSize; }
    void SetOverrideTileSize(bool value) { _overrideTileSize = value; }
    int TileSize() const { return _tileSize; }
    void SetTileSize(int size) { _tileSize = size; }
    bool OverrideVoxelSize() const { return _overrideVoxelSize; }
    void SetOverrideVoxelSize(bool value) { _overrideVoxelSize = value; }
    float VoxelSize() const { return _voxelSize; }
    void SetVoxelSize(float size) { _voxelSize = size; }

    // The agent the mesh is baked for: it keeps its radius from walls, needs its height of free space,
    // steps up its climb and walks slopes up to its slope (degrees).
    float AgentRadius() const { return _agentRadius; }
    void SetAgentRadius(float value) { _agentRadius = value; }
    float AgentHeight() const { return _agentHeight; }
    void SetAgentHeight(float value) { _agentHeight = value; }
    float AgentClimb() const { return _agentClimb; }
    void SetAgentClimb(float value) { _agentClimb = value; }
    float AgentSlope() const { return _agentSlope; }
    void SetAgentSlope(float value) { _agentSlope = value; }
    // Walkable patches smaller than this (square units) are dropped.
    float MinRegionArea() const { return _minRegionArea; }
    void SetMinRegionArea(float value) { _minRegionArea = value; }

    // Bakes the mesh from the level as it is now, replacing any earlier data (in force at once while the
    // surface is enabled). Nothing to bake, or bad settings, leaves the surface without data and logs why.
    void BuildNavMesh();
    // Where BuildNavMesh looks for a mesh already baked from the same geometry and settings, under the
    // entry's name, and keeps the one it bakes; null (the default) bakes every time. The cache outlives
    // the surface's builds.
    void SetCache(NavMeshCache* cache, std::string entry) {
        _cache = cache;
        _cacheEntry = std::move(entry);
    }
    // Where BuildNavMesh starts the bake: the tiles within reach (world units) of at are baked at once,
    // the rest in slices on the frames after (sliceTiles each, at least one, nearest first); an
    // agent asking for a path into a tile not baked yet has it once the tile is. Without a start (the
    // default, and after ClearBakeStart) every tile is baked at once.
    static constexpr int kDefaultSliceTiles = 8;
    void SetBakeStart(Vector3 at, float reach, int sliceTiles = kDefaultSliceTiles) {
        _startAt = at;
        _startReach = reach;
        _sliceTiles = sliceTiles;
        _hasStart = true;
    }
    void ClearBakeStart() { _hasStart = false; }
    // How many tiles of the data wait to be baked (0 once the whole mesh is).
    int PendingTiles() const;
    // Takes the baked data out of force and drops it.
    void RemoveData();
    bool HasData() const { return _data != nullptr; }
    // How many tiles the data has (0 without data).
    int TileCount() const;

    // Engine side: the baked data, or null.
    navigation_detail::BakedMesh* Data() const { return _data.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::unique_ptr<navigation_detail::BakedMesh> _data;
    NavMeshCache* _cache = nullptr;
    std::string _cacheEntry;
    bool _hasStart = false;
    Vector3 _startAt;
    float _startReach = 0;
    int _sliceTiles = kDefaultSliceTiles;
    CollectObjects _collectObjects = CollectObjects::All;
    Vector3 _center{0, 2, 0};
    Vector3 _size{10, 10, 10};
    int _layerMask = -1;
    int _defaultArea = 0;
    bool _overrideTileSize = false;
    int _tileSize = kDefaultTileSize;
    bool _overrideVoxelSize = false;
    float _voxelSize = 0.5f / 3.0f;
    float _agentRadius = 0.5f;
    float _agentHeight = 2.0f;
    float _agentClimb = 0.75f;
    float _agentSlope = 45.0f;
    float _minRegionArea = 2.0f;

public:
    WF_SERIALIZABLE(NavMeshSurface, WF_MEMBER("m_CollectObjects", _collectObjects),
                    WF_MEMBER("m_Center", _center), WF_MEMBER("m_Size", _size),
                    WF_MEMBER("m_LayerMask", _layerMask), WF_MEMBER("m_DefaultArea", _defaultArea),
                    WF_MEMBER("m_OverrideTileSize", _overrideTileSize), WF_MEMBER("m_TileSize", _tileSize),
                    WF_MEMBER("m_OverrideVoxelSize", _overrideVoxelSize),
                    WF_MEMBER("m_VoxelSize", _voxelSize), WF_MEMBER("m_AgentRadius", _agentRadius),
                    WF_MEMBER("m_AgentHeight", _agentHeight), WF_MEMBER("m_AgentClimb", _agentClimb),
                    WF_MEMBER("m_AgentSlope", _agentSlope), WF_MEMBER("m_MinRegionArea", _minRegionArea))
};

}  // namespace wf
