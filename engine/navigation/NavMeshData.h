#pragma once
// Internal to engine/navigation: the baked data of a surface, the obstacles' footprints, and the registry
// of what is in force (surfaces with data, obstacles, agents). The path library's types are only named
// here; its headers stay in the navigation sources.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wf {
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
}  // namespace wf

namespace wf::navigation_detail {

// Polygon flags: one bit per area 0..13, one shared by areas 14..31, and the bit of polygons that a
// non-carving obstacle blocks.
constexpr unsigned short kSharedAreaFlag = 1u << 14;
constexpr unsigned short kBlockedFlag = 1u << 15;
unsigned short AreaFlag(int area);
unsigned short IncludeFlags(int areaMask);

struct BuildSettings {
    float cellSize = 0;
    float cellHeight = 0;
    float agentRadius = 0;
    float agentHeight = 0;
    float agentClimb = 0;
    float agentSlope = 0;
    int tileSize = 0;
    float minRegionArea = 0;
};

// Triangles in world space, each with its build area (the navigation area + 1; 0 is not walkable).
struct BuildInput {
    std::vector<float> vertices;  // x, y, z each
    std::vector<int> triangles;   // three vertex indices each
    std::vector<unsigned char> areas;
    Vector3 min, max;
};

// The ground an obstacle takes: a box turned about the vertical (its axes on the ground plane x, z) or a
// circle, between two heights. Outlines and bounds come widened by the agents' radius of a mesh.
struct Footprint {
    bool box = true;
    Vector2 center;
    Vector2 axisX{1, 0}, axisZ{0, 1};
    Vector2 half;      // box
    float radius = 0;  // circle
    float minY = 0, maxY = 0;

    std::vector<Vector2> Outline(float widen) const;
    void Bounds(float widen, Vector2& min, Vector2& max) const;
    bool operator==(const Footprint& o) const = default;
};

class TileMemo;
class TileStore;

struct BakedMesh {
    BuildSettings settings;
    BuildInput input;
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0;  // tile side in world units
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // A mesh baked from a start: the tiles still to bake (x, z), the next first, nearest the start
    // first; empty once the whole mesh is baked. Each tile's triangles (row by row; empty: look at every
    // triangle), the memo the tiles go through, and what to do with the whole mesh once it is baked.
    std::vector<std::pair<int, int>> pending;
    std::vector<char> unbaked;  // row by row, 1 for a pending tile; empty once none is
    std::vector<std::vector<int>> bins;
    TileMemo* memo = nullptr;
    // The tiles earlier launches baked, which this mesh's tiles (its bake's, its rebakes') are taken from
    // and kept in; null: none.
    std::shared_ptr<TileStore> store;
    int sliceTiles = 1;
    std::function<void(const BakedMesh&)> whenComplete;
    // Tiles an obstacle's change left to bake again, row by row, each with the carving in force when it
    // changed (null: none waits); baked when something first reads them (BakeStale), so a change undone
    // or changed again before then (furniture put back, a piece dragged on) bakes them no more than once.
    std::vector<std::shared_ptr<const std::vector<Footprint>>> stale;
    int staleCount = 0;
    TileMemo* staleMemo = nullptr;
    // Whether the tile under a point waits to be baked.
    bool Waits(Vector3 at) const;
    ~BakedMesh();
};

// The most tiles a mesh indexes, and the tile and polygon capacities a mesh of tilesX x tilesZ tiles is
// made with (a polygon reference holds the tile and polygon indices and a salt in 32 bits).
inline constexpr int kMaxTileBits = 14;
struct MeshCapacity {
    int maxTiles = 0;
    int maxPolys = 0;
};
MeshCapacity CapacityFor(int tilesX, int tilesZ);

// The tiles baked before, each by everything its bake reads (the settings, the tile's box, the triangles
// over it and its border, the carving outlines there): a level baked again with most of it unchanged (a
// room's furniture moved, an obstacle that goes and comes back) takes those tiles' bytes instead of
// voxelising them again. The bytes are what the bake made of the same input, so the mesh is the same.
// A tile whose carving changed but whose ground did not is baked again from its carving on: the memo
// keeps the voxel field, as it stands before any carving, of each tile an obstacle's change baked again,
// by the tile's input without its carving, and each tile's bytes by that input and the voxels' areas
// once carved (the carving's whole effect: an obstacle moved within another's footprint makes the same
// tile). Held to a bound each: past it the tiles, or the fields, kept so far are dropped.
class TileMemo {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;
    static constexpr std::size_t kMaxFieldBytes = std::size_t{8} << 20;

    // The bytes baked from the input, or null when none are kept.
    const std::vector<unsigned char>* Find(const std::string& input) const;
    void Keep(std::string input, std::vector<unsigned char> tile);
    // The bytes baked from a tile's ground and its carved voxels' areas (CarvedKey), or null.
    const std::vector<unsigned char>* FindCarved(const std::string& key) const;
    void KeepCarved(std::string key, std::vector<unsigned char> tile);
    // A tile's voxel field before carving, by the tile's input without its carving, or null.
    const std::vector<unsigned char>* FindField(const std::string& ground) const;
    void KeepField(std::string ground, std::vector<unsigned char> field);
    void Clear();
    std::size_t Count() const { return _tiles.size(); }
    std::size_t Bytes() const { return _bytes; }
    // How many tiles were taken from the memo and how many baked, since it was made; of those baked,
    // how many started from a kept voxel field, and how many of those took a kept tile once carved.
    int Reused() const { return _reused; }
    int Baked() const { return _baked; }
    int FieldsReused() const { return _fieldsReused; }
    int CarvedReused() const { return _carvedReused; }
    void CountReused() { ++_reused; }
    void CountBaked() { ++_baked; }
    void CountFieldReused() { ++_fieldsReused; }
    void CountCarvedReused() { ++_carvedReused; }

private:
    using Map = std::unordered_map<std::string, std::vector<unsigned char>>;
    void ClearTiles();

    Map _tiles;
    Map _carved;
    Map _fields;
    std::size_t _bytes = 0;
    std::size_t _fieldBytes = 0;
    int _reused = 0;
    int _baked = 0;
    int _fieldsReused = 0;
    int _carvedReused = 0;
};

// The tiles baked by this and earlier launches, kept in a file of the persistent data folder by
// everything each tile's bake reads (the memo's keys): a level whose save differs from the mesh kept
// for it in a few places (a building more, a room's furniture moved) bakes only the tiles those places
// touch. The files are read at the first tile asked for; each tile baked is appended to the folder's at
// once, so that a run that ends at any point keeps what it baked. A launch looks up a few of the files'
// tiles only, so a record's tile is decoded and its checksum checked when its input is first asked for:
// the read indexes each record by its input's digits, and leaves out and tells at once only what its
// layout shows damaged (a record cut short). A record found damaged when asked for is told then and left
// out, an earlier record of the same input taking its place; a record whose input is what the damage hit
// is asked for by no lookup and bakes its tile again untold. Past kRotateBytes the folder's file starts
// afresh beside its older part, which the next turn drops. A tile read from it goes to the path library
// only after the same checks as a kept mesh's tiles.
class TileStore {
public:
    static constexpr std::size_t kRotateBytes = std::size_t{1} << 20;

    // shipped: files of tiles only read, before the folder's own (the game's data folder ships those the
    // sample levels' obstacles bake).
    explicit TileStore(std::filesystem::path file, std::vector<std::filesystem::path> shipped = {});
    // The bytes kept for the input, or null: the latest sound record's, or the tile kept since the read.
    const std::vector<unsigned char>* Find(const std::string& input);
    // Keeps a tile just baked from the input.
    void Keep(const std::string& input, const std::vector<unsigned char>& tile);
    const std::filesystem::path& File() const { return _file; }

private:
    // A record whose layout is sound, its checksum not yet checked: its line in _texts[text].
    struct Record {
        std::size_t at = 0;
        std::size_t size = 0;  // 0 once found damaged
        std::size_t inputDigits = 0;
        std::size_t text = 0;
    };
    void Load();
    // Tells the records found damaged, counted by the text each is in.
    void Tell(const std::vector<int>& damaged) const;
    std::filesystem::path _file;
    std::vector<std::filesystem::path> _shipped;
    bool _loaded = false;
    bool _folderMade = false;
    // The files as read: the shipped ones, then the folder's older half, then its newer.
    std::vector<std::string> _texts;
    // In the files' order, a later record of an input taking the place of an earlier one.
    std::vector<Record> _records;
    // Each record's hash of its input's digits and its place in _records, in that order.
    std::vector<std::pair<std::uint64_t, std::size_t>> _index;
    // The tiles found in the records or kept since, by input.
    std::unordered_map<std::string, std::vector<unsigned char>> _tiles;
};

// Why the tile's bytes cannot go into the mesh at (tx, tz); empty when they can (see NavMeshCache).
std::string TileProblem(const BakedMesh& baked, int tx, int tz, const unsigned char* data, std::size_t size);

// Bakes every tile (carving the given footprints out); null, with the reason logged, when nothing is
// walkable or the settings are unusable. name names the surface in the log. With a memo, tiles baked
// before from the same input are taken from it and new ones are kept there.
std::unique_ptr<BakedMesh> Bake(BuildInput input, const BuildSettings& settings,
                                const std::vector<Footprint>& carving, const std::string& name,
                                TileMemo* memo = nullptr, std::shared_ptr<TileStore> store = nullptr);
// Where a bake starts: the tiles within reach (world units, on the ground plane) of at are baked at
// once, the others left pending, nearest first, for BakeSlice.
struct BakeStart {
    Vector3 at;
    float reach = 0;
    int sliceTiles = 8;  // a frame's share of the rest, in tiles (one at least)
};
std::unique_ptr<BakedMesh> Bake(BuildInput input, const BuildSettings& settings,
                                const std::vector<Footprint>& carving, const std::string& name,
                                TileMemo* memo, const BakeStart& start,
                                std::shared_ptr<TileStore> store = nullptr);
// Bakes the mesh's sliceTiles pending tiles (carving out the footprints), one at least; the
// number baked. The last one calls whenComplete.
int BakeSlice(BakedMesh& baked, const std::vector<Footprint>& carving);
// Moves the pending tile under a point to the front, to be baked next; false when it does not wait.
bool BakeNext(BakedMesh& baked, Vector3 at);
// Bakes again the tiles that the footprints in dirty touch, carving out those of carving.
void RebakeTiles(BakedMesh& baked, const std::vector<Footprint>& dirty, const std::vector<Footprint>& carving,
                 TileMemo* memo = nullptr);
// The same tiles left to bake when first read: each takes this carving when it is.
void MarkTilesStale(BakedMesh& baked, const std::vector<Footprint>& dirty,
                    std::shared_ptr<const std::vector<Footprint>> carving, TileMemo* memo = nullptr);
// Bakes the stale tiles a query of the box (world x, z; both null: the whole mesh) may read, each as
// RebakeTiles would have when it went stale; the number baked.
int BakeStale(BakedMesh& baked, const Vector2* min = nullptr, const Vector2* max = nullptr);

// The obstacle's footprint where it stands now.
Footprint FootprintOf(const NavMeshObstacle& obstacle);

// The registry.
// The tiles the surfaces' bakes and the obstacles' rebakes keep, for the whole run.
TileMemo& BakedTiles();
void AddSurface(NavMeshSurface& surface);
void RemoveSurface(NavMeshSurface& surface);
void AddObstacle(NavMeshObstacle& obstacle);
void RemoveObstacle(NavMeshObstacle& obstacle);
void ObstacleChanged(NavMeshObstacle& obstacle);
void AddAgent(NavMeshAgent& agent);
void RemoveAgent(NavMeshAgent& agent);
// The footprints of the carving obstacles in force.
std::vector<Footprint> CarvingFootprints();
// Applies pending obstacle changes (tiles rebaked, blocked polygons marked); queries call it first.
void Sync();
// Bakes the mesh's stale tiles (all of them, or those a query of the box may read) before it is read,
// with the blocked polygons marked on them.
void ReadyToRead(BakedMesh& baked, const Vector2* min = nullptr, const Vector2* max = nullptr);
// The meshes in force, in the order their surfaces came into force.
const std::vector<BakedMesh*>& Meshes();
// Bumped whenever the meshes in force or their polygons change.
int MeshVersion();

// A query filter for the areas of areaMask with the project's area costs.
void MakeFilter(dtQueryFilter& filter, int areaMask);
// The polygon nearest to point within halfExtents on any mesh in force; false when there is none.
struct NearestPoly {
    BakedMesh* mesh = nullptr;
    unsigned int ref = 0;
    Vector3 point;
};
bool FindNearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, NearestPoly& out,
                 BakedMesh* only = nullptr);

// The polygons from startRef (at start) to the mesh point nearest to target on the same mesh, and the
// path's end; PathInvalid, with no polygons, when there is no such point or path.
NavMeshPathStatus FindPath(BakedMesh& baked, unsigned int startRef, Vector3 start, Vector3 target,
                           const dtQueryFilter& filter, std::vector<unsigned int>& polys, Vector3& end);
// The corners of the straight path from start to end through polys.
std::vector<Vector3> Corners(BakedMesh& baked, Vector3 start, Vector3 end,
                             const std::vector<unsigned int>& polys);

// How far from the mesh a destination or path end may be.
inline constexpr Vector3 kDestinationReach{2.0f, 4.0f, 2.0f};

}  // namespace wf::navigation_detail
