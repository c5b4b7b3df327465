// The registry of what is in force (surfaces with data, obstacles, agents), the engine step that keeps
// obstacles applied and advances the agents, and the queries.

#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf {
namespace navigation_detail {
namespace {

constexpr int kMaxPath = 1024;
constexpr int kMaxBlockedPolys = 256;

struct ObstacleEntry {
    NavMeshObstacle* obstacle = nullptr;
    bool applied = false;
    bool carve = false;
    Footprint footprint;
    // What the footprint was last worked out from: the obstacle's shape, centre and size, the root of its
    // transform's tree and the transforms' change clock just after (0: never).
    NavMeshObstacle::Shape shape = NavMeshObstacle::Shape::Box;
    Vector3 center, size;
    Transform* root = nullptr;
    unsigned long long checkedAt = 0;
};

bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether the obstacle's footprint is surely the one last worked out: nothing it is made from changed
// since (a transform from the obstacle's up placed again, even where it stood, is asked anew).
bool Unchanged(const ObstacleEntry& e) {
    const NavMeshObstacle& o = *e.obstacle;
    Transform& t = e.obstacle->GetTransform();
    return e.checkedAt != 0 && o.GetShape() == e.shape && SameBits(o.Center(), e.center) &&
           SameBits(o.Size(), e.size) && t.Root() == e.root && !t.ChangedAfter(e.checkedAt);
}

void NoteChecked(ObstacleEntry& e) {
    e.shape = e.obstacle->GetShape();
    e.center = e.obstacle->Center();
    e.size = e.obstacle->Size();
    e.root = e.obstacle->GetTransform().Root();
    e.checkedAt = Transform::ChangeClock();
}

struct State {
    std::vector<NavMeshSurface*> surfaces;
    std::vector<BakedMesh*> meshes;
    std::vector<ObstacleEntry> obstacles;
    std::vector<NavMeshAgent*> agents;
    // While the agents step: those that left since the step began and are not back (the others of the
    // step's list are still registered).
    bool stepping = false;
    std::vector<NavMeshAgent*> stepList;
    std::vector<NavMeshAgent*> leftWhileStepping;
    // The area costs while the agents step, read once for all of them when the first needs them (kept up
    // to date by SetAreaCost).
    std::optional<std::array<float, TagManager::kAreaCount>> stepCosts;
    std::vector<Footprint> uncarved;  // carving footprints that went and whose tiles wait to be baked again
    bool obstaclesDirty = false;
    bool blockedDirty = false;
    TileMemo tiles;
    int version = 0;
    int hook = 0;
};

State& S() {
    static State state;
    return state;
}

void Step();

std::array<std::optional<float>, TagManager::kAreaCount>& CostOverrides() {
    static std::array<std::optional<float>, TagManager::kAreaCount> costs;
    return costs;
}

// Every area's cost, the project's data read once for all.
std::array<float, TagManager::kAreaCount> AreaCosts() {
    auto costs = TagManager::Get().areaCosts;
    for (int area = 0; area < TagManager::kAreaCount; ++area)
        if (auto cost = CostOverrides()[area]) costs[area] = *cost;
    return costs;
}

// The step hook lives while anything is registered.
void EnsureHook() {
    if (!S().hook) S().hook = Engine::AddPhaseHook(EnginePhase::Navigation, [] { Step(); });
}

void ReleaseIfEmpty() {
    State& s = S();
    if (s.hook && s.surfaces.empty() && s.obstacles.empty() && s.agents.empty()) {
        Engine::RemovePhaseHook(s.hook);
        s.hook = 0;
        s.uncarved.clear();
    }
}

void NotifyAgents() {
    ++S().version;
    auto agents = S().agents;
    for (NavMeshAgent* agent : agents) agent->MeshesChanged();
}

// Every polygon's flags back to its area's, then the bit of those a non-carving obstacle touches.
void ApplyBlocked() {
    State& s = S();
    dtQueryFilter all;
    all.setIncludeFlags(0xffff);
    all.setExcludeFlags(0);
    for (BakedMesh* baked : s.meshes) {
        dtNavMesh& mesh = *baked->mesh;
        for (int i = 0; i < mesh.getMaxTiles(); ++i) {
            const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(i);
            if (!tile || !tile->header) continue;
            const dtPolyRef base = mesh.getPolyRefBase(tile);
            for (int p = 0; p < tile->header->polyCount; ++p)
                mesh.setPolyFlags(base | dtPolyRef(p), AreaFlag(tile->polys[p].getArea()));
        }
        for (const ObstacleEntry& e : s.obstacles) {
            if (!e.applied || e.carve) continue;
            Vector2 min, max;
            e.footprint.Bounds(0, min, max);
            const float center[3] = {(min.x + max.x) * 0.5f, (e.footprint.minY + e.footprint.maxY) * 0.5f,
                                     (min.y + max.y) * 0.5f};
            const float half[3] = {(max.x - min.x) * 0.5f,
                                   (e.footprint.maxY - e.footprint.minY) * 0.5f + baked->settings.agentClimb,
                                   (max.y - min.y) * 0.5f};
            dtPolyRef polys[kMaxBlockedPolys];
            int count = 0;
            baked->query->queryPolygons(center, half, &all, polys, &count, kMaxBlockedPolys);
            for (int i = 0; i < count; ++i) {
                unsigned short flags = 0;
                mesh.getPolyFlags(polys[i], &flags);
                mesh.setPolyFlags(polys[i], flags | kBlockedFlag);
            }
        }
    }
}

// The frame's slice of the meshes still baking; the agents hear of the new tiles.
void BakePending() {
    State& s = S();
    bool baked = false;
    for (BakedMesh* mesh : s.meshes)
        if (!mesh->pending.empty()) {
            baked = BakeSlice(*mesh, CarvingFootprints()) > 0 || baked;
            break;  // one mesh a frame keeps the frame's share to one slice
        }
    if (!baked) return;
    // New tiles come with their areas' flags: only a non-carving obstacle's blocked bit is missing.
    if (std::any_of(s.obstacles.begin(), s.obstacles.end(),
                    [](const ObstacleEntry& e) { return e.applied && !e.carve; }))
        ApplyBlocked();
    ++s.version;
    auto agents = s.agents;
    for (NavMeshAgent* agent : agents) agent->TilesBaked();
}

void Step() {
    State& s = S();
    if (!s.obstacles.empty()) s.obstaclesDirty = true;  // obstacles may have moved
    Sync();
    BakePending();
    const float dt = Time::DeltaTime();
    // The step's list, in a vector kept from step to step (the hook is not entered again while it runs).
    std::vector<NavMeshAgent*>& agents = s.stepList;
    agents.assign(s.agents.begin(), s.agents.end());
    // An agent that leaves during the step (its own or another's doing) is not stepped after it.
    struct Stepping {
        State& s;
        explicit Stepping(State& state) : s(state) { s.stepping = true; }
        ~Stepping() {
            s.stepping = false;
            s.stepList.clear();
            s.leftWhileStepping.clear();
            s.stepCosts.reset();
        }
    } stepping(s);
    for (NavMeshAgent* agent : agents) {
        const auto& left = s.leftWhileStepping;
        if (left.empty() || std::find(left.begin(), left.end(), agent) == left.end()) agent->Step(dt);
    }
}

}  // namespace

TileMemo& BakedTiles() {
    return S().tiles;
}

void AddSurface(NavMeshSurface& surface) {
    State& s = S();
    if (!surface.Data() || std::find(s.surfaces.begin(), s.surfaces.end(), &surface) != s.surfaces.end())
        return;
    EnsureHook();
    s.surfaces.push_back(&surface);
    s.meshes.push_back(surface.Data());
    ApplyBlocked();
    NotifyAgents();
}

void RemoveSurface(NavMeshSurface& surface) {
    State& s = S();
    auto it = std::find(s.surfaces.begin(), s.surfaces.end(), &surface);
    if (it == s.surfaces.end()) return;
    s.meshes.erase(s.meshes.begin() + (it - s.surfaces.begin()));
    s.surfaces.erase(it);
    NotifyAgents();
    ReleaseIfEmpty();
}

void AddObstacle(NavMeshObstacle& obstacle) {
    EnsureHook();
    ObstacleEntry entry;
    entry.obstacle = &obstacle;
    S().obstacles.push_back(entry);
    S().obstaclesDirty = true;
}

void RemoveObstacle(NavMeshObstacle& obstacle) {
    State& s = S();
    auto it = std::find_if(s.obstacles.begin(), s.obstacles.end(),
                           [&](const ObstacleEntry& e) { return e.obstacle == &obstacle; });
    if (it == s.obstacles.end()) return;
    if (it->applied) {
        if (it->carve)
            s.uncarved.push_back(it->footprint);
        else
            s.blockedDirty = true;
    }
    s.obstacles.erase(it);
    s.obstaclesDirty = true;
    // The meshes lose the obstacle at the next query or navigation step, with whatever else changed by
    // then: obstacles that go and come in one frame (a room's furniture put back) cost one rebake. With
    // nothing else left no step comes: apply it now.
    if (s.surfaces.empty() && s.obstacles.empty() && s.agents.empty()) Sync();
    ReleaseIfEmpty();
}

void ObstacleChanged(NavMeshObstacle&) {
    S().obstaclesDirty = true;
}

void AddAgent(NavMeshAgent& agent) {
    EnsureHook();
    State& s = S();
    s.agents.push_back(&agent);
    if (s.stepping) {
        auto& left = s.leftWhileStepping;
        left.erase(std::remove(left.begin(), left.end(), &agent), left.end());
    }
}

void RemoveAgent(NavMeshAgent& agent) {
    State& s = S();
    auto& agents = s.agents;
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
    if (s.stepping) s.leftWhileStepping.push_back(&agent);
    ReleaseIfEmpty();
}

std::vector<Footprint> CarvingFootprints() {
    std::vector<Footprint> out;
    for (const ObstacleEntry& e : S().obstacles)
        if (e.applied && e.carve) out.push_back(e.footprint);
    return out;
}

void Sync() {
    State& s = S();
    if (!s.obstaclesDirty && !s.blockedDirty) return;
    s.obstaclesDirty = false;
    std::vector<Footprint> dirty = std::move(s.uncarved);
    s.uncarved.clear();
    bool blocked = s.blockedDirty;
    s.blockedDirty = false;
    for (ObstacleEntry& e : s.obstacles) {
        const bool carve = e.obstacle->Carving();
        if (e.applied && carve == e.carve && Unchanged(e)) continue;
        Footprint now = FootprintOf(*e.obstacle);
        NoteChecked(e);
        if (e.applied && now == e.footprint && carve == e.carve) continue;
        if (e.applied) {
            if (e.carve)
                dirty.push_back(e.footprint);
            else
                blocked = true;
        }
        if (carve)
            dirty.push_back(now);
        else
            blocked = true;
        e.footprint = now;
        e.carve = carve;
        e.applied = true;
    }
    if (s.meshes.empty() || (dirty.empty() && !blocked)) return;
    if (!dirty.empty()) {
        // Baked when first read: until then another change may undo it or move it on.
        const auto carving = std::make_shared<const std::vector<Footprint>>(CarvingFootprints());
        for (BakedMesh* baked : s.meshes) MarkTilesStale(*baked, dirty, carving, &s.tiles);
    }
    ApplyBlocked();
    NotifyAgents();
}

void ReadyToRead(BakedMesh& baked, const Vector2* min, const Vector2* max) {
    if (baked.staleCount == 0 || BakeStale(baked, min, max) == 0) return;
    // New tiles come with their areas' flags: only a non-carving obstacle's blocked bit is missing.
    const auto& obstacles = S().obstacles;
    if (std::any_of(obstacles.begin(), obstacles.end(),
                    [](const ObstacleEntry& e) { return e.applied && !e.carve; }))
        ApplyBlocked();
}

const std::vector<BakedMesh*>& Meshes() {
    return S().meshes;
}

int MeshVersion() {
    return S().version;
}

void MakeFilter(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(IncludeFlags(areaMask));
    filter.setExcludeFlags(kBlockedFlag);
    State& s = S();
    // While the agents step the costs are read once, by the first agent that needs a filter.
    if (s.stepping && !s.stepCosts) s.stepCosts = AreaCosts();
    const auto costs = s.stepCosts ? *s.stepCosts : AreaCosts();
    for (int area = 0; area < 32; ++area) filter.setAreaCost(area, costs[area]);
}

bool FindNearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, NearestPoly& out,
                 BakedMesh* only) {
    float best = Mathf::Infinity;
    for (BakedMesh* baked : S().meshes) {
        if (only && baked != only) continue;
        // No wider than the mesh: an unbounded reach would visit every tile place of the plane.
        const Vector3 lo = baked->input.min,
                      hi = baked->input.max + Vector3{0, baked->settings.agentHeight, 0};
        float ext[3];
        for (int i = 0; i < 3; ++i) {
            const float reach = std::max(std::fabs(point[i] - lo[i]), std::fabs(point[i] - hi[i])) + 1.0f;
            ext[i] = std::min(halfExtents[i], reach);
        }
        const Vector2 boxMin{point.x - ext[0], point.z - ext[2]}, boxMax{point.x + ext[0], point.z + ext[2]};
        ReadyToRead(*baked, &boxMin, &boxMax);
        const float center[3] = {point.x, point.y, point.z};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(baked->query->findNearestPoly(center, ext, &filter, &ref, nearest)) || !ref)
            continue;
        const Vector3 p{nearest[0], nearest[1], nearest[2]};
        const float d = (p - point).SqrMagnitude();
        if (d < best) {
            best = d;
            out = {baked, ref, p};
        }
    }
    return best < Mathf::Infinity;
}

NavMeshPathStatus FindPath(BakedMesh& baked, unsigned int startRef, Vector3 start, Vector3 target,
                           const dtQueryFilter& filter, std::vector<unsigned int>& polys, Vector3& end) {
    polys.clear();
    ReadyToRead(baked);
    NearestPoly goal;
    if (!FindNearest(target, kDestinationReach, filter, goal, &baked)) return NavMeshPathStatus::PathInvalid;
    const float spos[3] = {start.x, start.y, start.z};
    const float epos[3] = {goal.point.x, goal.point.y, goal.point.z};
    std::vector<dtPolyRef> path(kMaxPath);
    int count = 0;
    const dtStatus status =
        baked.query->findPath(startRef, goal.ref, spos, epos, &filter, path.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::PathInvalid;
    polys.assign(path.begin(), path.begin() + count);
    end = goal.point;
    if (path[count - 1] != goal.ref) {
        // Partial: the end is the point of the last polygon reached nearest to the goal.
        float closest[3];
        if (dtStatusSucceed(baked.query->closestPointOnPoly(path[count - 1], epos, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
        return NavMeshPathStatus::PathPartial;
    }
    return NavMeshPathStatus::PathComplete;
}

std::vector<Vector3> Corners(BakedMesh& baked, Vector3 start, Vector3 end,
                             const std::vector<unsigned int>& polys) {
    std::vector<Vector3> out;
    if (polys.empty()) return out;
    ReadyToRead(baked);
    const float spos[3] = {start.x, start.y, start.z};
    const float epos[3] = {end.x, end.y, end.z};
    std::vector<float> straight(3 * kMaxPath);
    int count = 0;
    if (dtStatusFailed(baked.query->findStraightPath(spos, epos, polys.data(), int(polys.size()),
                                                     straight.data(), nullptr, nullptr, &count, kMaxPath)))
        return out;
    for (int i = 0; i < count; ++i)
        out.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    return out;
}

}  // namespace navigation_detail

using namespace navigation_detail;

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    Sync();
    NavMeshTriangulation result;
    for (BakedMesh* baked : S().meshes) {
        ReadyToRead(*baked);
        const dtNavMesh& mesh = *baked->mesh;
        for (int i = 0; i < mesh.getMaxTiles(); ++i) {
            const dtMeshTile* tile = mesh.getTile(i);
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) continue;
                const int first = static_cast<int>(result.vertices.size());
                for (int v = 0; v < poly.vertCount; ++v) {
                    const float* at = &tile->verts[poly.verts[v] * 3];
                    result.vertices.emplace_back(at[0], at[1], at[2]);
                }
                for (int v = 1; v + 1 < poly.vertCount; ++v) {
                    result.indices.insert(result.indices.end(), {first, first + v, first + v + 1});
                    result.areas.push_back(poly.getArea());
                }
            }
        }
    }
    return result;
}

int NavMesh::GetAreaFromName(std::string_view areaName) {
    return TagManager::IndexOf(TagManager::Get().areas, areaName);
}

std::string NavMesh::GetAreaName(int area) {
    if (area < 0 || area >= TagManager::kAreaCount) return {};
    return TagManager::Get().areas[area];
}

float NavMesh::GetAreaCost(int area) {
    if (area < 0 || area >= TagManager::kAreaCount) return 1.0f;
    return AreaCosts()[area];
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= TagManager::kAreaCount) {
        Debug::LogError("NavMesh.SetAreaCost: area " + std::to_string(area) + " is outside 0..31.");
        return;
    }
    CostOverrides()[area] = std::isfinite(cost) ? std::max(cost, 1.0f) : 1.0f;
    if (S().stepCosts) S().stepCosts = AreaCosts();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    if (!(maxDistance >= 0)) return false;
    Sync();
    dtQueryFilter filter;
    MakeFilter(filter, areaMask);
    NearestPoly found;
    if (!FindNearest(sourcePosition, {maxDistance, maxDistance, maxDistance}, filter, found)) return false;
    const float distance = Vector3::Distance(found.point, sourcePosition);
    if (distance > maxDistance) return false;
    const dtPoly* poly = nullptr;
    const dtMeshTile* tile = nullptr;
    found.mesh->mesh->getTileAndPolyByRefUnsafe(found.ref, &tile, &poly);
    hit.position = found.point;
    hit.normal = Vector3::up;
    hit.distance = distance;
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    Sync();
    dtQueryFilter filter;
    MakeFilter(filter, areaMask);
    NearestPoly start;
    if (!FindNearest(sourcePosition, kDestinationReach, filter, start)) return false;
    std::vector<unsigned int> polys;
    Vector3 end;
    const auto status = FindPath(*start.mesh, start.ref, start.point, targetPosition, filter, polys, end);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    path.corners = Corners(*start.mesh, start.point, end, polys);
    if (path.corners.empty()) return false;
    path.status = status;
    return true;
}

}  // namespace wf
