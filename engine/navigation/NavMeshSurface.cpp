/*
 * Turns the level's geometry into a baked navigation mesh and puts it in force while the surface
 * is enabled. BuildNavMesh gathers colliders and marked meshes, gives each an area code and lets
 * Collector flatten them into one triangle list with bounds. That list, the settings and the
 * carving footprints go to the cache or straight to the bake, and the result replaces _data.
 * Replacing or dropping _data goes with taking the surface out of force first.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

using navigation_detail::BuildInput;

constexpr int kSphereRings = 6;      // latitude steps from pole to pole
constexpr int kSphereSegments = 12;  // around the axis

// Appends world-space triangles to a BuildInput and grows its min and max around them. Corners
// aren't shared between triangles: each triangle adds three vertices, three indices and one area,
// which keeps the arrays in step.
class Collector {
public:
    explicit Collector(BuildInput& input) : _in(input) {}

    void Triangle(Vector3 a, Vector3 b, Vector3 c, unsigned char area) {
        // Three floats make a vertex, so after two triangles (18 floats) the next one starts at
        // index 6.
        int i = int(_in.vertices.size() / 3);
        for (Vector3 v : {a, b, c}) {
            _in.vertices.insert(_in.vertices.end(), {v.x, v.y, v.z});
            Grow(v);
        }
        _in.triangles.insert(_in.triangles.end(), {i, i + 1, i + 2});
        _in.areas.push_back(area);
    }

    // A triangle of a closed shape, turned to face away from its centre.
    void Outward(Vector3 a, Vector3 b, Vector3 c, Vector3 centre, unsigned char area) {
        const Vector3 n = Vector3::Cross(b - a, c - a);
        // A normal pointing back towards the centre means the corners wind inwards, and swapping
        // two of them reverses that. This relies on the shape being convex with centre inside it.
        if (Vector3::Dot(n, (a + b + c) / 3.0f - centre) < 0) std::swap(b, c);
        Triangle(a, b, c, area);
    }

    void Shape(const Collider::WorldShape& s, unsigned char area) {
        using Kind = Collider::WorldShape::Kind;
        if (s.kind == Kind::Box) {
            Vector3 corner[8];
            // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 5 is (+x, -y, +z).
            for (int i = 0; i < 8; ++i)
                corner[i] = s.center + s.rotation * Vector3{(i & 1) ? s.halfExtents.x : -s.halfExtents.x,
                                                            (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                                                            (i & 4) ? s.halfExtents.z : -s.halfExtents.z};
            // Each row walks round the rim of its face, so corners 0-1-2 and 0-2-3 split it in
            // two. Rows needn't agree on winding, since Outward settles it.
            static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
            for (const auto& f : kFaces) {
                Outward(corner[f[0]], corner[f[1]], corner[f[2]], s.center, area);
                Outward(corner[f[0]], corner[f[2]], corner[f[3]], s.center, area);
            }
            return;
        }
        // Spheres and capsules: rings of latitude, the capsule's halves pushed apart along its axis.
        const Vector3 axis = s.rotation * (s.axis == 0   ? Vector3::right
                                           : s.axis == 2 ? Vector3::forward
                                                         : Vector3::up);
        // Has to be perpendicular to axis, or the cross product below would not give a full circle
        // around it.
        const Vector3 side = s.rotation * (s.axis == 1 ? Vector3::right : Vector3::up);
        const Vector3 other = Vector3::Cross(axis, side);
        const float half = s.kind == Kind::Capsule ? s.halfSegment : 0.0f;
        std::vector<std::vector<Vector3>> rings;
        for (int r = 0; r <= kSphereRings; ++r) {
            const float lat = float(M_PI) * (float(r) / kSphereRings - 0.5f);
            auto ring = [&](float offset) {
                std::vector<Vector3> points;
                for (int k = 0; k < kSphereSegments; ++k) {
                    const float lon = 2.0f * float(M_PI) * float(k) / kSphereSegments;
                    points.push_back(s.center + axis * (std::sin(lat) * s.radius + offset) +
                                     (side * std::cos(lon) + other * std::sin(lon)) *
                                         (std::cos(lat) * s.radius));
                }
                rings.push_back(std::move(points));
            };
            // A capsule's equator is laid twice, and the band between the two copies is its
            // cylinder: 8 rings against a sphere's 7. kSphereRings must be even for a ring to fall
            // on the equator.
            if (half > 0 && 2 * r == kSphereRings) {
                ring(-half);
                ring(half);
            } else {
                ring(lat < 0 ? -half : half);
            }
        }
        for (std::size_t r = 0; r + 1 < rings.size(); ++r)
            for (int k = 0; k < kSphereSegments; ++k) {
                const int k1 = (k + 1) % kSphereSegments;
                const Vector3 a = rings[r][k], b = rings[r][k1], c = rings[r + 1][k1], d = rings[r + 1][k];
                // At a pole the ring shrinks to nearly one point, so one triangle of each quad has
                // no area and is left out. A sphere thus gives 6 * 24 - 24 = 120 triangles.
                if ((a - b).SqrMagnitude() > 1e-12f) Outward(a, b, c, s.center, area);
                if ((c - d).SqrMagnitude() > 1e-12f) Outward(a, c, d, s.center, area);
            }
    }

    void MeshOf(const Mesh& mesh, const Transform& t, unsigned char area) {
        const auto& v = mesh.Vertices();
        const auto& tris = mesh.Triangles();
        std::vector<Vector3> world;
        world.reserve(v.size());
        for (Vector3 p : v) world.push_back(t.TransformPoint(p));
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            // A triangle with an index outside the vertex list is skipped and the rest of the mesh
            // still counts.
            if (tris[i] < 0 || tris[i + 1] < 0 || tris[i + 2] < 0 || std::size_t(tris[i]) >= world.size() ||
                std::size_t(tris[i + 1]) >= world.size() || std::size_t(tris[i + 2]) >= world.size())
                continue;
            // Mirrored objects turn their triangles over.
            const Vector3 s = t.LossyScale();
            // Only an odd number of negative scales mirrors: (-1, 1, 1) swaps two corners, while
            // (-1, -1, 1) is a half turn and keeps the order.
            if (s.x * s.y * s.z < 0)
                Triangle(world[tris[i]], world[tris[i + 2]], world[tris[i + 1]], area);
            else
                Triangle(world[tris[i]], world[tris[i + 1]], world[tris[i + 2]], area);
        }
    }

private:
    void Grow(Vector3 v) {
        _in.min = _first ? v : Vector3::Min(_in.min, v);
        _in.max = _first ? v : Vector3::Max(_in.max, v);
        _first = false;
    }
    BuildInput& _in;
    bool _first = true;
};

// Climbs from the object to the root and returns the first modifier in effect, or null. A disabled
// one is passed over, so one further up can still apply.
const NavMeshModifier* ModifierOf(const GameObject& go) {
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
        if (auto* m = t->GetGameObject().GetComponent<NavMeshModifier>(); m && m->IsActiveAndEnabled())
            return m;
    return nullptr;
}

}  // namespace

// Defined here, where NavMeshData.h is included, because the header only forward-declares
// BakedMesh and unique_ptr needs the full type to delete it.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

// Counts the whole grid, so tiles still waiting in pending are included.
int NavMeshSurface::TileCount() const {
    return _data ? _data->tilesX * _data->tilesZ : 0;
}

int NavMeshSurface::PendingTiles() const {
    return _data ? int(_data->pending.size()) : 0;
}

void NavMeshSurface::BuildNavMesh() {
    navigation_detail::Sync();
    // Which objects, and the box they must touch when collecting by volume.
    std::vector<Collider*> colliders;
    std::vector<MeshFilter*> filters;
    if (_collectObjects == CollectObjects::Children) {
        colliders = GetGameObject().GetComponentsInChildren<Collider>();
        filters = GetGameObject().GetComponentsInChildren<MeshFilter>();
    } else {
        colliders = FindObjectsOfType<Collider>();
        filters = FindObjectsOfType<MeshFilter>();
    }
    const bool byVolume = _collectObjects == CollectObjects::Volume;
    Bounds volume(GetTransform().TransformPoint(_center), Vector3::Scale(_size, GetTransform().LossyScale()));
    // A negative scale would leave negative extents, an inside-out box. The object's rotation
    // isn't applied to the box.
    for (int i = 0; i < 3; ++i) volume.extents[i] = std::fabs(volume.extents[i]);

    // Returns the area code for the bake and sets skip for objects to leave out. Codes are shifted
    // by one so that 0 can mean unwalkable: area 0 gives 1, area 2 gives 3, area 1 gives 0, and an
    // out-of-range 40 counts as area 0. Only the nearest modifier is asked; if it doesn't override
    // the area, the default applies even when one further up does.
    auto areaFor = [&](const GameObject& go, bool& skip) -> unsigned char {
        skip = !((_layerMask >> go.Layer()) & 1) || go.GetComponent<NavMeshAgent>() != nullptr;
        const NavMeshModifier* m = ModifierOf(go);
        if (m && m->IgnoreFromBuild()) skip = true;
        int area = m && m->OverrideArea() ? m->Area() : _defaultArea;
        if (area < 0 || area > 31) area = 0;
        // "Not Walkable" never carries agents.
        return area == 1 ? 0 : static_cast<unsigned char>(area + 1);
    };

    BuildInput input;
    Collector collect(input);
    for (Collider* c : colliders) {
        if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
        bool skip = false;
        const unsigned char area = areaFor(c->GetGameObject(), skip);
        if (skip || (byVolume && !volume.Intersects(c->bounds()))) continue;
        collect.Shape(c->GetWorldShape(), area);
    }
    for (MeshFilter* f : filters) {
        // Unlike colliders, meshes count only with a modifier in effect on the object or above it.
        if (!f->IsActiveAndEnabled() || !f->SharedMesh() || !ModifierOf(f->GetGameObject())) continue;
        auto* renderer = f->GetGameObject().GetComponent<MeshRenderer>();
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        bool skip = false;
        const unsigned char area = areaFor(f->GetGameObject(), skip);
        if (skip) continue;
        collect.MeshOf(*f->SharedMesh(), f->GetTransform(), area);
    }
    // Touching the volume is enough for a collider, and meshes aren't tested against it, so the
    // bounds are cut back: ground from -50 to 50 in a volume from -5 to 5 bakes -5 to 5. Without
    // triangles the bounds were never set.
    if (byVolume && !input.triangles.empty()) {
        input.min = Vector3::Max(input.min, volume.min());
        input.max = Vector3::Min(input.max, volume.max());
    }

    navigation_detail::BuildSettings settings;
    settings.cellSize = _overrideVoxelSize ? _voxelSize : _agentRadius / 3.0f;
    // Written as a negated comparison so that a NaN radius falls back to the voxel size too, as a
    // zero radius does. The default radius of 0.5 gives voxels of about 0.167.
    if (!(settings.cellSize > 0.01f)) settings.cellSize = std::max(_voxelSize, 0.01f);
    settings.cellHeight = settings.cellSize * 0.5f;
    settings.agentRadius = _agentRadius;
    settings.agentHeight = _agentHeight;
    settings.agentClimb = _agentClimb;
    settings.agentSlope = Mathf::Clamp(_agentSlope, 0.0f, 89.0f);
    settings.tileSize = _overrideTileSize ? _tileSize : kDefaultTileSize;
    settings.minRegionArea = _minRegionArea;

    const std::vector<navigation_detail::Footprint> carving = navigation_detail::CarvingFootprints();
    navigation_detail::TileMemo* tiles = &navigation_detail::BakedTiles();
    const navigation_detail::BakeStart start{_startAt, _startReach, _sliceTiles};
    const std::string& name = GetGameObject().Name();
    // The input is moved into whichever bake runs and can't be used afterwards. The cache takes a
    // null start to mean none.
    auto baked = _cache ? _cache->BakeOrReuse(_cacheEntry, std::move(input), settings, carving, name, tiles,
                                              _hasStart ? &start : nullptr)
                 : _hasStart
                     ? navigation_detail::Bake(std::move(input), settings, carving, name, tiles, start)
                     : navigation_detail::Bake(std::move(input), settings, carving, name, tiles);
    // The earlier mesh stays in force until the new one is ready, then leaves before its data is
    // destroyed. A bake that returns null still replaces it. A disabled surface just keeps the
    // result for OnEnable.
    const bool inForce = IsActiveAndEnabled();
    if (inForce) navigation_detail::RemoveSurface(*this);
    _data = std::move(baked);
    if (inForce) navigation_detail::AddSurface(*this);
}

void NavMeshSurface::RemoveData() {
    // Has to come before the reset, while the data still exists.
    navigation_detail::RemoveSurface(*this);
    _data.reset();
}

void NavMeshSurface::OnEnable() {
    // Enabling never bakes; a surface without data yet is added again by BuildNavMesh.
    navigation_detail::AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    // _data is kept, so enabling again needs no new bake.
    navigation_detail::RemoveSurface(*this);
}

}  // namespace wf

WF_COMPONENT(wf::NavMeshSurface, "NavMeshSurface");
