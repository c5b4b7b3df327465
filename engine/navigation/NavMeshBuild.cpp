// Baking: the surface's triangles voxelised tile by tile, walkable spans kept where the agent fits and
// can climb, eroded by its radius, carved by obstacles, split into regions and traced into polygons that
// the path library links tile to tile.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/navigation/NavMeshData.h"
#include "engine/system/Log.h"

namespace wf::navigation_detail {
namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 8192;

// Bounds on what reaches the voxeliser. Recast works in single-precision world coordinates with clip
// buffers of a fixed size: far from the origin a float's step grows past a voxel, its clipping emits more
// vertices than those buffers hold and smashes the stack, so geometry must lie where a voxel spans many
// float steps (kMinStepsPerVoxel) and within kMaxCoordinate of the origin.
constexpr float kMaxCoordinate = 1e5f;
constexpr float kMinStepsPerVoxel = 64.0f;
// Voxel sizes a bake takes (world units), and the agent's extent in voxels: a span records heights in
// 8 bits, and a radius of many voxels widens every tile's border (0.01 voxels for a radius of 100 are
// 3 GB a tile).
constexpr float kMinCellSize = 0.01f;
constexpr float kMaxCellSize = 100.0f;
constexpr float kMaxAgentVoxels = 255.0f;
// The most voxels a whole bake may rasterise, tiles and their borders together (a level of a few hundred
// metres at the default voxel takes a few million), and the most tiles the mesh indexes.
constexpr double kMaxBakeVoxels = double(1 << 25);
// A region smaller than this many voxels is dropped; larger areas count as this.
constexpr float kMaxRegionVoxels = float(1 << 24);

struct RecastBuffers {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The tile's world box on the ground plane.
void TileBox(const BakedMesh& baked, int tx, int tz, float* bmin, float* bmax) {
    bmin[0] = baked.input.min.x + float(tx) * baked.tileWorld;
    bmin[1] = baked.input.min.y;
    bmin[2] = baked.input.min.z + float(tz) * baked.tileWorld;
    bmax[0] = bmin[0] + baked.tileWorld;
    bmax[1] = baked.input.max.y;
    bmax[2] = bmin[2] + baked.tileWorld;
}

// What a tile's bake reads: the voxel grid over the tile and its border, the triangles there with their
// areas (too steep: not walkable), and the carving outlines that reach it with their heights.
struct TileInput {
    rcConfig cfg{};
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    struct Carve {
        std::vector<float> outline;
        float minY = 0, maxY = 0;
    };
    std::vector<Carve> carving;
};

// The tile's input; false when no triangle lies over it (nothing to bake). candidates, when given, are
// the numbers of the triangles that may (in order); else every triangle is looked at.
bool GatherTile(const BakedMesh& baked, int tx, int tz, const std::vector<Footprint>& carving,
                const std::vector<int>* candidates, TileInput& in) {
    const BuildSettings& s = baked.settings;
    rcConfig& cfg = in.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Bake checked these quotients against kMaxAgentVoxels and kMinCellSize, so each fits an int.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = std::max(1, int(12.0f / cfg.cs));
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = int(std::clamp(s.minRegionArea / (cfg.cs * cfg.cs), 0.0f, kMaxRegionVoxels));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    TileBox(baked, tx, tz, cfg.bmin, cfg.bmax);
    const float border = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;
    cfg.bmin[1] -= cfg.ch;
    cfg.bmax[1] += s.agentHeight;

    const auto& v = baked.input.vertices;
    const auto& t = baked.input.triangles;
    const float walkableY = std::cos(s.agentSlope / 180.0f * float(M_PI));
    const auto consider = [&](std::size_t i) {
        const float* a = &v[3 * std::size_t(t[i])];
        const float* b = &v[3 * std::size_t(t[i + 1])];
        const float* c = &v[3 * std::size_t(t[i + 2])];
        if (std::max({a[0], b[0], c[0]}) < cfg.bmin[0] || std::min({a[0], b[0], c[0]}) > cfg.bmax[0] ||
            std::max({a[2], b[2], c[2]}) < cfg.bmin[2] || std::min({a[2], b[2], c[2]}) > cfg.bmax[2])
            return;
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float len = std::sqrt(rcVdot(n, n));
        const bool walkable = len > 0 && n[1] / len > walkableY;
        in.tris.insert(in.tris.end(), {t[i], t[i + 1], t[i + 2]});
        in.areas.push_back(walkable ? baked.input.areas[i / 3] : RC_NULL_AREA);
    };
    if (candidates)
        for (int triangle : *candidates) consider(3 * std::size_t(triangle));
    else
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) consider(i);
    if (in.tris.empty()) return false;
    for (const Footprint& f : carving) {
        Vector2 min, max;
        f.Bounds(s.agentRadius, min, max);
        if (max.x < cfg.bmin[0] || min.x > cfg.bmax[0] || max.y < cfg.bmin[2] || min.y > cfg.bmax[2])
            continue;
        TileInput::Carve carve;
        for (Vector2 p : f.Outline(s.agentRadius))
            carve.outline.insert(carve.outline.end(), {p.x, 0.0f, p.y});
        // Down to the agent's climb below the obstacle: it stands on the ground it blocks.
        carve.minY = f.minY - s.agentClimb;
        carve.maxY = f.maxY;
        in.carving.push_back(std::move(carve));
    }
    // Carving marks voxels unwalkable whatever its order, so the same obstacles registered in another
    // order (a room's furniture put back from the save) make the same input.
    std::sort(in.carving.begin(), in.carving.end(), [](const TileInput::Carve& a, const TileInput::Carve& b) {
        return std::tie(a.outline, a.minY, a.maxY) < std::tie(b.outline, b.minY, b.maxY);
    });
    return true;
}

template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything the tile's bake reads but its carving, as bytes: equal bytes make an equal voxel field
// before the carving.
std::string GroundKey(const BakedMesh& baked, int tx, int tz, const TileInput& in) {
    const BuildSettings& s = baked.settings;
    std::string key;
    key.reserve(sizeof(rcConfig) + 64 + in.areas.size() * (9 * sizeof(float) + 1));
    Append(key, in.cfg);
    for (float value : {s.agentHeight, s.agentRadius, s.agentClimb}) Append(key, value);
    Append(key, tx);
    Append(key, tz);
    Append(key, in.areas.size());
    const auto& v = baked.input.vertices;
    for (std::size_t i = 0; i < in.areas.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            key.append(reinterpret_cast<const char*>(&v[3 * std::size_t(in.tris[3 * i + k])]),
                       3 * sizeof(float));
        key.push_back(static_cast<char>(in.areas[i]));
    }
    return key;
}

// Everything the tile's bake reads, as bytes (the ground's, then the carving's): equal bytes make an
// equal tile.
std::string MemoKey(const std::string& ground, const TileInput& in) {
    std::string key = ground;
    Append(key, in.carving.size());
    for (const TileInput::Carve& carve : in.carving) {
        Append(key, carve.outline.size());
        key.append(reinterpret_cast<const char*>(carve.outline.data()), carve.outline.size() * sizeof(float));
        Append(key, carve.minY);
        Append(key, carve.maxY);
    }
    return key;
}

// The tile's voxel field as it stands before carving (the triangles voxelised, filtered, compacted and
// eroded by the agents' radius) in rc.compact; false when it cannot be made.
bool BuildField(const BakedMesh& baked, const TileInput& in, rcContext& ctx, RecastBuffers& rc) {
    const rcConfig& cfg = in.cfg;
    const auto& v = baked.input.vertices;
    const auto& tris = in.tris;
    const auto& areas = in.areas;
    rc.solid = rcAllocHeightfield();
    if (!rc.solid ||
        !rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, v.data(), int(v.size() / 3), tris.data(), areas.data(), int(areas.size()),
                              *rc.solid, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);

    rc.compact = rcAllocCompactHeightfield();
    if (!rc.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact))
        return false;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact)) return false;
    // The solid field is read no further.
    rcFreeHeightField(rc.solid);
    rc.solid = nullptr;
    return true;
}

// Carving after the erosion: the footprints come widened by the radius already.
void Carve(const TileInput& in, rcContext& ctx, rcCompactHeightfield& field) {
    for (const TileInput::Carve& carve : in.carving)
        rcMarkConvexPolyArea(&ctx, carve.outline.data(), int(carve.outline.size() / 3), carve.minY,
                             carve.maxY, RC_NULL_AREA, field);
}

// A voxel field as bytes, and back (into a field just allocated): what the rest of a tile's bake reads of
// it, bit for bit.
struct FieldHead {
    int width, height, spanCount, walkableHeight, walkableClimb, borderSize;
    unsigned short maxDistance, maxRegions;
    float bmin[3], bmax[3], cs, ch;
    int hasDist;
};

std::vector<unsigned char> SaveField(const rcCompactHeightfield& f) {
    FieldHead head{};
    head.width = f.width;
    head.height = f.height;
    head.spanCount = f.spanCount;
    head.walkableHeight = f.walkableHeight;
    head.walkableClimb = f.walkableClimb;
    head.borderSize = f.borderSize;
    head.maxDistance = f.maxDistance;
    head.maxRegions = f.maxRegions;
    rcVcopy(head.bmin, f.bmin);
    rcVcopy(head.bmax, f.bmax);
    head.cs = f.cs;
    head.ch = f.ch;
    head.hasDist = f.dist != nullptr;
    const std::size_t cells = std::size_t(f.width) * std::size_t(f.height), spans = std::size_t(f.spanCount);
    std::vector<unsigned char> out;
    const auto put = [&out](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        out.insert(out.end(), p, p + size);
    };
    put(&head, sizeof head);
    put(f.cells, cells * sizeof(rcCompactCell));
    put(f.spans, spans * sizeof(rcCompactSpan));
    put(f.areas, spans);
    if (f.dist) put(f.dist, spans * sizeof(unsigned short));
    return out;
}

bool LoadField(const std::vector<unsigned char>& bytes, rcCompactHeightfield& f) {
    FieldHead head;
    if (bytes.size() < sizeof head) return false;
    std::memcpy(&head, bytes.data(), sizeof head);
    const std::size_t cells = std::size_t(head.width) * std::size_t(head.height),
                      spans = std::size_t(head.spanCount);
    const std::size_t size = sizeof head + cells * sizeof(rcCompactCell) + spans * sizeof(rcCompactSpan) +
                             spans + (head.hasDist ? spans * sizeof(unsigned short) : 0);
    if (bytes.size() != size) return false;
    f.width = head.width;
    f.height = head.height;
    f.spanCount = head.spanCount;
    f.walkableHeight = head.walkableHeight;
    f.walkableClimb = head.walkableClimb;
    f.borderSize = head.borderSize;
    f.maxDistance = head.maxDistance;
    f.maxRegions = head.maxRegions;
    rcVcopy(f.bmin, head.bmin);
    rcVcopy(f.bmax, head.bmax);
    f.cs = head.cs;
    f.ch = head.ch;
    const unsigned char* at = bytes.data() + sizeof head;
    const auto take = [&at](auto*& into, std::size_t count) {
        using T = std::remove_reference_t<decltype(*into)>;
        into = static_cast<T*>(rcAlloc(std::max<std::size_t>(count, 1) * sizeof(T), RC_ALLOC_PERM));
        if (!into) return false;
        std::memcpy(into, at, count * sizeof(T));
        at += count * sizeof(T);
        return true;
    };
    return take(f.cells, cells) && take(f.spans, spans) && take(f.areas, spans) &&
           (!head.hasDist || take(f.dist, spans));
}

// The rest of a tile's bake, from its carved voxel field: the tile's data for the path library, or null
// when nothing in it is walkable.
unsigned char* FinishTile(const BakedMesh& baked, int tx, int tz, const TileInput& in, rcContext& ctx,
                          RecastBuffers& rc, int& dataSize) {
    const BuildSettings& s = baked.settings;
    const rcConfig& cfg = in.cfg;
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return nullptr;
    if (!rcBuildRegions(&ctx, *rc.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    rc.contours = rcAllocContourSet();
    if (!rc.contours ||
        !rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours))
        return nullptr;
    if (rc.contours->nconts == 0) return nullptr;
    rc.polys = rcAllocPolyMesh();
    if (!rc.polys || !rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys)) return nullptr;
    rc.detail = rcAllocPolyMeshDetail();
    if (!rc.detail || !rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *rc.detail))
        return nullptr;
    if (rc.polys->npolys == 0 || rc.polys->nverts >= 0xffff) return nullptr;

    for (int i = 0; i < rc.polys->npolys; ++i) {
        const int area = std::max(0, int(rc.polys->areas[i]) - 1);
        rc.polys->areas[i] = static_cast<unsigned char>(area);
        rc.polys->flags[i] = AreaFlag(area);
    }
    dtNavMeshCreateParams params{};
    params.verts = rc.polys->verts;
    params.vertCount = rc.polys->nverts;
    params.polys = rc.polys->polys;
    params.polyAreas = rc.polys->areas;
    params.polyFlags = rc.polys->flags;
    params.polyCount = rc.polys->npolys;
    params.nvp = rc.polys->nvp;
    params.detailMeshes = rc.detail->meshes;
    params.detailVerts = rc.detail->verts;
    params.detailVertsCount = rc.detail->nverts;
    params.detailTris = rc.detail->tris;
    params.detailTriCount = rc.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
    return data;
}

// The tile's data for the path library, or null when nothing in it is walkable.
unsigned char* BakeTile(const BakedMesh& baked, int tx, int tz, const TileInput& in, int& dataSize) {
    rcContext ctx(false);
    RecastBuffers rc;
    if (!BuildField(baked, in, ctx, rc)) return nullptr;
    Carve(in, ctx, *rc.compact);
    return FinishTile(baked, tx, tz, in, ctx, rc, dataSize);
}

unsigned char* CopyOut(const std::vector<unsigned char>& bytes, int& dataSize) {
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::copy(bytes.begin(), bytes.end(), data);
    dataSize = int(bytes.size());
    return data;
}

// BakeTile through the memo: the voxel field before carving is taken from it when the tile's ground was
// voxelised before (and kept there when keepField: a tile an obstacle's change bakes again is likely to
// be baked again), and the whole tile when that field, carved, was finished before.
unsigned char* BakeTileThrough(TileMemo& memo, const BakedMesh& baked, int tx, int tz, const TileInput& in,
                               const std::string& ground, bool keepField, int& dataSize) {
    rcContext ctx(false);
    RecastBuffers rc;
    const std::vector<unsigned char>* field = memo.FindField(ground);
    if (field) {
        rc.compact = rcAllocCompactHeightfield();
        if (!rc.compact) return nullptr;
        if (LoadField(*field, *rc.compact)) {
            memo.CountFieldReused();
        } else {
            // Out of memory part way: the field is made from the triangles instead.
            rcFreeCompactHeightfield(rc.compact);
            rc.compact = nullptr;
            field = nullptr;
        }
    }
    if (!field) {
        if (!BuildField(baked, in, ctx, rc)) return nullptr;
        if (keepField) memo.KeepField(ground, SaveField(*rc.compact));
    }
    Carve(in, ctx, *rc.compact);
    std::string carved = ground;
    Append(carved, rc.compact->spanCount);
    carved.append(reinterpret_cast<const char*>(rc.compact->areas), std::size_t(rc.compact->spanCount));
    if (const std::vector<unsigned char>* kept = memo.FindCarved(carved)) {
        unsigned char* data = CopyOut(*kept, dataSize);
        if (data) memo.CountCarvedReused();
        return data;
    }
    unsigned char* data = FinishTile(baked, tx, tz, in, ctx, rc, dataSize);
    if (data) memo.KeepCarved(std::move(carved), std::vector<unsigned char>(data, data + dataSize));
    return data;
}

void PutTile(BakedMesh& baked, int tx, int tz, const std::vector<Footprint>& carving, TileMemo* memo,
             const std::vector<int>* candidates = nullptr, bool keepField = false) {
    if (dtTileRef old = baked.mesh->getTileRefAt(tx, tz, 0)) baked.mesh->removeTile(old, nullptr, nullptr);
    TileInput in;
    if (!GatherTile(baked, tx, tz, carving, candidates, in)) return;
    int size = 0;
    unsigned char* data = nullptr;
    std::string key;
    const auto take = [&](const std::vector<unsigned char>& kept) {
        data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
        if (!data) return false;
        std::copy(kept.begin(), kept.end(), data);
        size = int(kept.size());
        return true;
    };
    std::string ground;
    if (memo || baked.store) {
        ground = GroundKey(baked, tx, tz, in);
        key = MemoKey(ground, in);
    }
    if (memo)
        if (const std::vector<unsigned char>* kept = memo->Find(key)) {
            if (!take(*kept)) return;
            memo->CountReused();
        }
    // An earlier launch's tile, checked as a kept mesh's tiles are before the path library sees it.
    if (!data && baked.store)
        if (const std::vector<unsigned char>* stored = baked.store->Find(key)) {
            if (const std::string why = TileProblem(baked, tx, tz, stored->data(), stored->size());
                !why.empty()) {
                Debug::LogWarning("NavMeshSurface: a baked tile of " + baked.store->File().string() + " is " +
                                  why + "; baking it again.");
            } else if (take(*stored)) {
                if (memo) {
                    memo->CountReused();
                    memo->Keep(key, *stored);
                }
            } else {
                return;
            }
        }
    if (!data) {
        data = memo ? BakeTileThrough(*memo, baked, tx, tz, in, ground, keepField, size)
                    : BakeTile(baked, tx, tz, in, size);
        if (!data) return;
        if (memo) memo->CountBaked();
        if (memo || baked.store) {
            std::vector<unsigned char> tile(data, data + size);
            if (baked.store) baked.store->Keep(key, tile);
            if (memo) memo->Keep(std::move(key), std::move(tile));
        }
    }
    if (dtStatusFailed(baked.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

// The index (row by row) of the tile under a point when it waits to be baked, else -1.
int TileUnder(const BakedMesh& baked, Vector3 at) {
    if (baked.unbaked.empty()) return -1;
    const float fx = std::floor((at.x - baked.input.min.x) / baked.tileWorld);
    const float fz = std::floor((at.z - baked.input.min.z) / baked.tileWorld);
    if (!(fx >= 0 && fx < float(baked.tilesX) && fz >= 0 && fz < float(baked.tilesZ))) return -1;
    const int index = int(fz) * baked.tilesX + int(fx);
    return baked.unbaked[std::size_t(index)] ? index : -1;
}

void BakeOne(BakedMesh& baked, int tx, int tz, const std::vector<Footprint>& carving) {
    PutTile(baked, tx, tz, carving, baked.memo,
            baked.bins.empty() ? nullptr
                               : &baked.bins[std::size_t(tz) * std::size_t(baked.tilesX) + std::size_t(tx)]);
}

std::unique_ptr<BakedMesh> BakeFrom(BuildInput input, const BuildSettings& settings,
                                    const std::vector<Footprint>& carving, const std::string& name,
                                    TileMemo* memo, const BakeStart* start, std::shared_ptr<TileStore> store);

// For each tile (row by row), the numbers of the triangles whose box reaches it, its border included,
// give or take a tile, in order: a tile's bake then looks at those only instead of at every triangle of
// the level. Empty when that would hold many times the triangles (a few huge ones spanning the level):
// the tiles then look at every triangle.
std::vector<std::vector<int>> TrianglesByTile(const BakedMesh& baked) {
    const BuildSettings& s = baked.settings;
    const float border = (std::ceil(s.agentRadius / s.cellSize) + 3) * s.cellSize;
    const auto& v = baked.input.vertices;
    const auto& t = baked.input.triangles;
    const std::size_t triangles = t.size() / 3;
    const std::size_t tiles = std::size_t(baked.tilesX) * std::size_t(baked.tilesZ);
    const auto tile = [&](float at, float origin, int count) {
        const float index = std::floor((at - origin) / baked.tileWorld);
        return int(std::clamp(index, -2.0f, float(count) + 1.0f));
    };
    struct Range {
        int x0, x1, z0, z1;
    };
    std::vector<Range> ranges(triangles);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < triangles; ++i) {
        const float* a = &v[3 * std::size_t(t[3 * i])];
        const float* b = &v[3 * std::size_t(t[3 * i + 1])];
        const float* c = &v[3 * std::size_t(t[3 * i + 2])];
        Range& r = ranges[i];
        r.x0 = std::max(tile(std::min({a[0], b[0], c[0]}) - border, baked.input.min.x, baked.tilesX) - 1, 0);
        r.x1 = std::min(tile(std::max({a[0], b[0], c[0]}) + border, baked.input.min.x, baked.tilesX) + 1,
                        baked.tilesX - 1);
        r.z0 = std::max(tile(std::min({a[2], b[2], c[2]}) - border, baked.input.min.z, baked.tilesZ) - 1, 0);
        r.z1 = std::min(tile(std::max({a[2], b[2], c[2]}) + border, baked.input.min.z, baked.tilesZ) + 1,
                        baked.tilesZ - 1);
        if (r.x0 <= r.x1 && r.z0 <= r.z1)
            entries += std::size_t(r.x1 - r.x0 + 1) * std::size_t(r.z1 - r.z0 + 1);
    }
    if (entries > 8 * (triangles + tiles)) return {};
    std::vector<std::vector<int>> bins(tiles);
    for (std::size_t i = 0; i < triangles; ++i) {
        const Range& r = ranges[i];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                bins[std::size_t(z) * std::size_t(baked.tilesX) + std::size_t(x)].push_back(int(i));
    }
    return bins;
}

int Log2Ceil(std::int64_t value) {
    int bits = 0;
    while ((std::int64_t{1} << bits) < value) ++bits;
    return bits;
}

// Whether a point lies where Recast can voxelise it at the cell size (see kMaxCoordinate).
bool InBounds(const float* p, float cellSize) {
    const float limit = std::min(kMaxCoordinate, cellSize * float(1 << 23) / kMinStepsPerVoxel);
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(p[axis]) <= limit)) return false;  // NaN too
    return true;
}

// Leaves out the triangles with a corner out of bounds and shrinks the box to what is left; the number
// left out.
std::size_t KeepInBounds(BuildInput& input, float cellSize) {
    std::vector<int> kept;
    std::vector<unsigned char> keptAreas;
    kept.reserve(input.triangles.size());
    keptAreas.reserve(input.areas.size());
    std::size_t dropped = 0;
    bool first = true;
    Vector3 min, max;
    const std::size_t vertexCount = input.vertices.size() / 3;
    for (std::size_t i = 0; i + 2 < input.triangles.size(); i += 3) {
        bool inside = i / 3 < input.areas.size();
        for (std::size_t k = 0; k < 3 && inside; ++k) {
            const int index = input.triangles[i + k];
            inside = index >= 0 && std::size_t(index) < vertexCount &&
                     InBounds(&input.vertices[3 * std::size_t(index)], cellSize);
        }
        if (!inside) {
            ++dropped;
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const float* p = &input.vertices[3 * std::size_t(input.triangles[i + k])];
            const Vector3 v(p[0], p[1], p[2]);
            min = first ? v : Vector3::Min(min, v);
            max = first ? v : Vector3::Max(max, v);
            first = false;
            kept.push_back(input.triangles[i + k]);
        }
        keptAreas.push_back(input.areas[i / 3]);
    }
    if (dropped == 0) return 0;
    input.triangles = std::move(kept);
    input.areas = std::move(keptAreas);
    // A box the surface set (its volume) still bounds what is left.
    if (!first) {
        input.min = Vector3::Max(min, input.min);
        input.max = Vector3::Min(max, input.max);
        for (int axis = 0; axis < 3; ++axis)
            if (!(input.min[axis] <= input.max[axis])) input.min[axis] = input.max[axis] = min[axis];
    }
    return dropped;
}

}  // namespace

namespace {
const std::vector<unsigned char>* FindIn(
    const std::unordered_map<std::string, std::vector<unsigned char>>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const std::vector<unsigned char>* TileMemo::Find(const std::string& input) const {
    return FindIn(_tiles, input);
}

const std::vector<unsigned char>* TileMemo::FindCarved(const std::string& key) const {
    return FindIn(_carved, key);
}

const std::vector<unsigned char>* TileMemo::FindField(const std::string& ground) const {
    return FindIn(_fields, ground);
}

void TileMemo::Keep(std::string input, std::vector<unsigned char> tile) {
    const std::size_t size = input.size() + tile.size();
    if (size > kMaxBytes) return;
    // The finished tiles of both kinds share the bound.
    if (_bytes + size > kMaxBytes) ClearTiles();
    if (_tiles.try_emplace(std::move(input), std::move(tile)).second) _bytes += size;
}

void TileMemo::KeepCarved(std::string key, std::vector<unsigned char> tile) {
    const std::size_t size = key.size() + tile.size();
    if (size > kMaxBytes) return;
    if (_bytes + size > kMaxBytes) ClearTiles();
    if (_carved.try_emplace(std::move(key), std::move(tile)).second) _bytes += size;
}

void TileMemo::KeepField(std::string ground, std::vector<unsigned char> field) {
    const std::size_t size = ground.size() + field.size();
    if (size > kMaxFieldBytes) return;
    if (_fieldBytes + size > kMaxFieldBytes) {
        _fields.clear();
        _fieldBytes = 0;
    }
    if (_fields.try_emplace(std::move(ground), std::move(field)).second) _fieldBytes += size;
}

void TileMemo::ClearTiles() {
    _tiles.clear();
    _carved.clear();
    _bytes = 0;
}

void TileMemo::Clear() {
    ClearTiles();
    _fields.clear();
    _fieldBytes = 0;
}

unsigned short AreaFlag(int area) {
    if (area < 0) return 0;
    return area < 14 ? static_cast<unsigned short>(1u << area) : kSharedAreaFlag;
}

unsigned short IncludeFlags(int areaMask) {
    // Areas 0 to 13 have a flag each; the others share one.
    const unsigned int mask = unsigned(areaMask);
    const unsigned int own = mask & ((1u << 14) - 1);
    return static_cast<unsigned short>(own | ((mask >> 14) != 0 ? kSharedAreaFlag : 0u));
}

MeshCapacity CapacityFor(int tilesX, int tilesZ) {
    const int tileBits = Log2Ceil(std::int64_t{tilesX} * tilesZ);
    return {1 << tileBits, 1 << (22 - tileBits)};
}

BakedMesh::~BakedMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

std::unique_ptr<BakedMesh> Bake(BuildInput input, const BuildSettings& settings,
                                const std::vector<Footprint>& carving, const std::string& name,
                                TileMemo* memo, std::shared_ptr<TileStore> store) {
    return BakeFrom(std::move(input), settings, carving, name, memo, nullptr, std::move(store));
}

std::unique_ptr<BakedMesh> Bake(BuildInput input, const BuildSettings& settings,
                                const std::vector<Footprint>& carving, const std::string& name,
                                TileMemo* memo, const BakeStart& start, std::shared_ptr<TileStore> store) {
    return BakeFrom(std::move(input), settings, carving, name, memo, &start, std::move(store));
}

namespace {

std::unique_ptr<BakedMesh> BakeFrom(BuildInput input, const BuildSettings& settings,
                                    const std::vector<Footprint>& carving, const std::string& name,
                                    TileMemo* memo, const BakeStart* start,
                                    std::shared_ptr<TileStore> store) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("NavMeshSurface \"" + name + "\": " + why);
        return nullptr;
    };
    // Every quotient that becomes an int is bounded here, in floating point, before it is converted.
    const auto voxels = [](float length, float cell) { return length / cell; };
    if (!(settings.cellSize >= kMinCellSize && settings.cellSize <= kMaxCellSize) ||
        !(settings.cellHeight >= kMinCellSize * 0.5f && settings.cellHeight <= kMaxCellSize) ||
        !(settings.agentRadius >= 0) || !(settings.agentHeight > 0) || !(settings.agentClimb >= 0) ||
        !(settings.agentSlope >= 0 && settings.agentSlope <= 90) || !std::isfinite(settings.minRegionArea) ||
        settings.tileSize < 16 || settings.tileSize > 1024)
        return fail("unusable bake settings; the surface has no navigation data.");
    if (!(voxels(settings.agentRadius, settings.cellSize) <= kMaxAgentVoxels) ||
        !(voxels(settings.agentHeight, settings.cellHeight) <= kMaxAgentVoxels) ||
        !(voxels(settings.agentClimb, settings.cellHeight) <= kMaxAgentVoxels))
        return fail("the agent spans more than " + std::to_string(int(kMaxAgentVoxels)) +
                    " voxels; use larger voxels. The surface has no navigation data.");
    if (input.triangles.empty()) {
        Debug::LogWarning("NavMeshSurface \"" + name + "\": no geometry to bake; the surface has no data.");
        return nullptr;
    }
    if (const std::size_t dropped = KeepInBounds(input, settings.cellSize)) {
        Debug::LogError("NavMeshSurface \"" + name + "\": left " + std::to_string(dropped) +
                        " triangles out of the bake: they lie too far from the origin for its voxels.");
        if (input.triangles.empty()) return fail("nothing left to bake; the surface has no navigation data.");
    }
    auto baked = std::make_unique<BakedMesh>();
    baked->settings = settings;
    baked->input = std::move(input);
    baked->tileWorld = float(settings.tileSize) * settings.cellSize;
    const Vector3 extent = baked->input.max - baked->input.min;
    // The geometry is within kMaxCoordinate and a tile at least 16 voxels of kMinCellSize, so these counts
    // fit an int; their product, and the voxels they rasterise, are taken in wider types.
    const double tilesX = std::max(1.0, std::ceil(double(extent.x) / baked->tileWorld));
    const double tilesZ = std::max(1.0, std::ceil(double(extent.z) / baked->tileWorld));
    const double border = std::ceil(double(settings.agentRadius) / settings.cellSize) + 3;
    const double tileVoxels = (settings.tileSize + 2 * border) * (settings.tileSize + 2 * border);
    if (!(tilesX * tilesZ <= double(1 << kMaxTileBits)))
        return fail("the level is " + std::to_string(std::int64_t(tilesX)) + " x " +
                    std::to_string(std::int64_t(tilesZ)) +
                    " tiles, more than the mesh can index; use larger tiles or voxels.");
    if (!(tilesX * tilesZ * tileVoxels <= kMaxBakeVoxels))
        return fail("the bake would rasterise " + std::to_string(std::int64_t(tilesX * tilesZ * tileVoxels)) +
                    " voxels, more than " + std::to_string(std::int64_t(kMaxBakeVoxels)) +
                    "; use larger voxels or smaller tiles. The surface has no navigation data.");
    baked->tilesX = int(tilesX);
    baked->tilesZ = int(tilesZ);
    const MeshCapacity capacity = CapacityFor(baked->tilesX, baked->tilesZ);
    dtNavMeshParams params{};
    params.orig[0] = baked->input.min.x;
    params.orig[1] = baked->input.min.y;
    params.orig[2] = baked->input.min.z;
    params.tileWidth = baked->tileWorld;
    params.tileHeight = baked->tileWorld;
    params.maxTiles = capacity.maxTiles;
    params.maxPolys = capacity.maxPolys;
    baked->mesh = dtAllocNavMesh();
    baked->query = dtAllocNavMeshQuery();
    if (!baked->mesh || !baked->query || dtStatusFailed(baked->mesh->init(&params)) ||
        dtStatusFailed(baked->query->init(baked->mesh, kQueryNodes)))
        return fail("the navigation mesh could not be set up.");
    baked->bins = TrianglesByTile(*baked);
    baked->memo = memo;
    baked->store = std::move(store);
    const auto any = [&baked] {
        const dtNavMesh& mesh = *baked->mesh;
        for (int i = 0; i < mesh.getMaxTiles(); ++i)
            if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) return true;
        return false;
    };
    if (!start) {
        for (int tz = 0; tz < baked->tilesZ; ++tz)
            for (int tx = 0; tx < baked->tilesX; ++tx) BakeOne(*baked, tx, tz, carving);
    } else {
        // The tiles by their distance from the start's tile (rings of tiles, row by row within a ring):
        // those within reach now, the rest on later frames, growing outward.
        const auto at = [&](float p, float origin, int count) {
            const float index = std::floor((p - origin) / baked->tileWorld);
            return int(std::clamp(std::isnan(index) ? 0.0f : index, 0.0f, float(count - 1)));
        };
        const int sx = at(start->at.x, baked->input.min.x, baked->tilesX);
        const int sz = at(start->at.z, baked->input.min.z, baked->tilesZ);
        const float reachTiles = std::clamp(start->reach / baked->tileWorld, 0.0f, float(1 << kMaxTileBits));
        const int ring = int(std::ceil(std::isnan(reachTiles) ? 0.0f : reachTiles));
        std::vector<std::pair<int, std::pair<int, int>>> order;
        order.reserve(std::size_t(baked->tilesX) * std::size_t(baked->tilesZ));
        for (int tz = 0; tz < baked->tilesZ; ++tz)
            for (int tx = 0; tx < baked->tilesX; ++tx)
                order.push_back({std::max(std::abs(tx - sx), std::abs(tz - sz)), {tx, tz}});
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t next = 0;
        bool found = false;
        const auto bake = [&](std::pair<int, int> tile) {
            BakeOne(*baked, tile.first, tile.second, carving);
            found = found || baked->mesh->getTileAt(tile.first, tile.second, 0) != nullptr;
        };
        for (; next < order.size() && order[next].first <= ring; ++next) bake(order[next].second);
        // Nothing walkable near the start: on until the first walkable tile, so that the mesh has data.
        for (; next < order.size() && !found; ++next) bake(order[next].second);
        baked->unbaked.assign(order.size(), 0);
        for (std::size_t i = order.size(); i > next; --i) {
            const auto [tx, tz] = order[i - 1].second;
            baked->pending.emplace_back(tx, tz);
            baked->unbaked[std::size_t(tz) * std::size_t(baked->tilesX) + std::size_t(tx)] = 1;
        }
        baked->sliceTiles = std::max(1, start->sliceTiles);
    }
    if (!any()) {
        Debug::LogWarning("NavMeshSurface \"" + name +
                          "\": nothing in its geometry is walkable for its agent.");
        return nullptr;
    }
    if (baked->pending.empty()) baked->bins.clear();
    return baked;
}

}  // namespace

bool BakedMesh::Waits(Vector3 at) const {
    return TileUnder(*this, at) >= 0;
}

bool BakeNext(BakedMesh& baked, Vector3 at) {
    const int index = TileUnder(baked, at);
    if (index < 0) return false;
    const std::pair<int, int> tile{index % baked.tilesX, index / baked.tilesX};
    auto it = std::find(baked.pending.begin(), baked.pending.end(), tile);
    // The next tile is the list's last.
    if (it != baked.pending.end()) std::rotate(it, it + 1, baked.pending.end());
    return true;
}

int BakeSlice(BakedMesh& baked, const std::vector<Footprint>& carving) {
    // Counted in tiles, not timed: a level's tiles then arrive at the same frames on every run.
    int count = 0;
    while (!baked.pending.empty() && count < std::max(1, baked.sliceTiles)) {
        const auto [tx, tz] = baked.pending.back();
        baked.pending.pop_back();
        baked.unbaked[std::size_t(tz) * std::size_t(baked.tilesX) + std::size_t(tx)] = 0;
        BakeOne(baked, tx, tz, carving);
        ++count;
    }
    if (baked.pending.empty()) {
        baked.bins.clear();
        baked.bins.shrink_to_fit();
        baked.unbaked.clear();
        baked.unbaked.shrink_to_fit();
        if (auto complete = std::move(baked.whenComplete)) {
            baked.whenComplete = nullptr;
            BakeStale(baked);
            complete(baked);
        }
    }
    return count;
}

namespace {

// The tiles that the footprints in dirty touch, in order.
std::vector<std::pair<int, int>> TilesTouched(const BakedMesh& baked, const std::vector<Footprint>& dirty) {
    std::vector<std::pair<int, int>> tiles;
    // A footprint touches the tiles whose box, grown by the tile border, it overlaps.
    const float border =
        (std::ceil(baked.settings.agentRadius / baked.settings.cellSize) + 3) * baked.settings.cellSize;
    for (const Footprint& f : dirty) {
        Vector2 min, max;
        f.Bounds(baked.settings.agentRadius, min, max);
        // The tile index clamped to the mesh in floating point first: an obstacle may stand anywhere.
        const auto tile = [&](float at, float origin, int count) {
            const float index = std::floor((at - origin) / baked.tileWorld);
            return int(std::clamp(std::isnan(index) ? 0.0f : index, -1.0f, float(count)));
        };
        const int x0 = std::max(tile(min.x - border, baked.input.min.x, baked.tilesX), 0);
        const int x1 = std::min(tile(max.x + border, baked.input.min.x, baked.tilesX), baked.tilesX - 1);
        const int z0 = std::max(tile(min.y - border, baked.input.min.z, baked.tilesZ), 0);
        const int z1 = std::min(tile(max.y + border, baked.input.min.z, baked.tilesZ), baked.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tiles.emplace_back(x, z);
    }
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    // A tile still to bake takes the carving in force when its turn comes.
    std::erase_if(tiles, [&baked](std::pair<int, int> t) {
        return !baked.unbaked.empty() &&
               baked.unbaked[std::size_t(t.second) * std::size_t(baked.tilesX) + std::size_t(t.first)];
    });
    return tiles;
}

}  // namespace

void RebakeTiles(BakedMesh& baked, const std::vector<Footprint>& dirty, const std::vector<Footprint>& carving,
                 TileMemo* memo) {
    for (auto [x, z] : TilesTouched(baked, dirty)) {
        // Baked now: a wait for a later read is over.
        if (!baked.stale.empty()) {
            auto& waiting = baked.stale[std::size_t(z) * std::size_t(baked.tilesX) + std::size_t(x)];
            if (waiting) {
                waiting.reset();
                --baked.staleCount;
            }
        }
        PutTile(baked, x, z, carving, memo, nullptr, true);
    }
}

void MarkTilesStale(BakedMesh& baked, const std::vector<Footprint>& dirty,
                    std::shared_ptr<const std::vector<Footprint>> carving, TileMemo* memo) {
    const auto tiles = TilesTouched(baked, dirty);
    if (tiles.empty()) return;
    if (baked.stale.empty()) baked.stale.resize(std::size_t(baked.tilesX) * std::size_t(baked.tilesZ));
    baked.staleMemo = memo;
    for (auto [x, z] : tiles) {
        auto& waiting = baked.stale[std::size_t(z) * std::size_t(baked.tilesX) + std::size_t(x)];
        if (!waiting) ++baked.staleCount;
        waiting = carving;
    }
}

int BakeStale(BakedMesh& baked, const Vector2* min, const Vector2* max) {
    if (baked.staleCount == 0) return 0;
    int x0 = 0, x1 = baked.tilesX - 1, z0 = 0, z1 = baked.tilesZ - 1;
    if (min && max) {
        // The tiles the path library looks at for the box: those whose place in the grid it reaches, by
        // the same sums (the mesh's origin is the input's corner). A tile's polygons lie in its place.
        const auto tile = [&](float at, float origin, int count) {
            const float index = std::floor((at - origin) / baked.tileWorld);
            return int(std::clamp(std::isnan(index) ? 0.0f : index, -1.0f, float(count)));
        };
        x0 = std::max(tile(min->x, baked.input.min.x, baked.tilesX), 0);
        x1 = std::min(tile(max->x, baked.input.min.x, baked.tilesX), baked.tilesX - 1);
        z0 = std::max(tile(min->y, baked.input.min.z, baked.tilesZ), 0);
        z1 = std::min(tile(max->y, baked.input.min.z, baked.tilesZ), baked.tilesZ - 1);
    }
    int count = 0;
    // In the order RebakeTiles takes them.
    for (int x = x0; x <= x1 && baked.staleCount > 0; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto& waiting = baked.stale[std::size_t(z) * std::size_t(baked.tilesX) + std::size_t(x)];
            if (!waiting) continue;
            const std::shared_ptr<const std::vector<Footprint>> carving = std::move(waiting);
            waiting.reset();
            --baked.staleCount;
            PutTile(baked, x, z, *carving, baked.staleMemo, nullptr, true);
            ++count;
        }
    if (baked.staleCount == 0) {
        baked.stale.clear();
        baked.stale.shrink_to_fit();
    }
    return count;
}

}  // namespace wf::navigation_detail
