#include "engine/navigation/NavMeshAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/PathCorners.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf {

namespace navigation_detail {

struct AgentState {
    dtPathCorridor corridor;
    PathCorners corners;  // the corridor's corners, asked every step
    BakedMesh* mesh = nullptr;
    bool registered = false;
    bool onMesh = false;
    bool hasPath = false;
    bool waiting = false;  // the requested destination's tile is not baked yet
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vector3 position;
    Vector3 velocity;
    Vector3 destination;               // the path's end
    Vector3 requested;                 // what SetDestination was asked for
    Vector3 written;                   // where the agent last put its transform
    Transform* writtenRoot = nullptr;  // the root of its parents then
    unsigned long long writtenAt = 0;  // the transforms' change clock just after (0: never written)
    float remaining = 0;
};

}  // namespace navigation_detail

using navigation_detail::AgentState;

namespace {

constexpr int kMaxPath = 1024;
constexpr int kMaxCorners = navigation_detail::PathCorners::kMaxCorners;
constexpr float kArrived = 1e-3f;

bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Where the surface move from the corridor's position toward `to` ends, as the corridor would move.
Vector3 SurfaceMoveEnd(const AgentState& s, const dtQueryFilter& filter, Vector3 to) {
    const float target[3] = {to.x, to.y, to.z};
    float result[3];
    dtPolyRef visited[16];
    int count = 0;
    if (dtStatusFailed(s.mesh->query->moveAlongSurface(s.corridor.getFirstPoly(), s.corridor.getPos(), target,
                                                       &filter, result, visited, &count, 16)))
        return {s.corridor.getPos()[0], s.corridor.getPos()[1], s.corridor.getPos()[2]};
    return {result[0], result[1], result[2]};
}

// Whether a surface move of `step` from `from` that ended at `end` only slid: a slide ends on the wall the
// step meets, within the step of its target, so never more than twice the step from where it began; the
// mesh's voxels let a corner snap it up to the agent's radius aside as well.
bool Slid(Vector3 from, Vector3 step, Vector3 end, float radius) {
    return Flat(end - from).Magnitude() <= 2 * Flat(step).Magnitude() + radius;
}

// The target of a move by `step` that the surface move can follow. The surface move looks for the nearest
// point it can reach only around the segment; when the target lies just past the polygons it searched (by
// a hair beyond an edge into a hole of the mesh) the nearest wall it knows can be far off, and the agent
// would land on it: several units aside within a frame. Such a move is refused; the agent slides along
// each of the step's ground axes or along half the step instead, or stays where it is.
Vector3 FollowableTarget(const AgentState& s, const dtQueryFilter& filter, Vector3 step, float radius) {
    const Vector3 from = s.position;
    if (Slid(from, step, SurfaceMoveEnd(s, filter, from + step), radius)) return from + step;
    const std::array<Vector3, 3> tries = {Vector3{step.x, 0, 0}, Vector3{0, 0, step.z}, step * 0.5f};
    Vector3 best = from;
    float bestGain = 0;
    const Vector3 along = Flat(step).Magnitude() > 0 ? Flat(step).Normalized() : Vector3::zero;
    for (const Vector3& attempt : tries) {
        if (Flat(attempt).SqrMagnitude() <= 0) continue;
        const Vector3 end = SurfaceMoveEnd(s, filter, from + attempt);
        if (!Slid(from, attempt, end, radius)) continue;
        const Vector3 moved = Flat(end - from);
        const float gain = moved.x * along.x + moved.z * along.z;
        if (gain > bestGain) {
            bestGain = gain;
            best = from + attempt;
        }
    }
    return best;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : _state(std::make_unique<AgentState>()) {
    _state->corridor.init(kMaxPath);
}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::isOnNavMesh() const {
    return _state->registered && _state->onMesh;
}

bool NavMeshAgent::hasPath() const {
    return isOnNavMesh() && _state->hasPath;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return _state->status;
}

float NavMeshAgent::remainingDistance() const {
    return hasPath() ? _state->remaining : 0.0f;
}

Vector3 NavMeshAgent::destination() const {
    return hasPath() ? _state->destination : _state->position;
}

Vector3 NavMeshAgent::velocity() const {
    return _state->velocity;
}

void NavMeshAgent::SetVelocity(Vector3 value) {
    _state->velocity = value;
}

Vector3 NavMeshAgent::nextPosition() const {
    return _state->position;
}

bool NavMeshAgent::Place(Vector3 position) {
    AgentState& s = *_state;
    dtQueryFilter filter;
    navigation_detail::MakeFilter(filter, _areaMask);
    const Vector3 reach{std::max(1.0f, 2 * _radius), std::max(2.0f, _height), std::max(1.0f, 2 * _radius)};
    navigation_detail::NearestPoly found;
    if (!navigation_detail::FindNearest(position, reach, filter, found)) return false;
    s.mesh = found.mesh;
    s.onMesh = true;
    s.position = found.point;
    const float p[3] = {found.point.x, found.point.y, found.point.z};
    s.corridor.reset(found.ref, p);
    s.corners.Clear();
    return true;
}

void NavMeshAgent::OnEnable() {
    AgentState& s = *_state;
    navigation_detail::Sync();
    navigation_detail::AddAgent(*this);
    s.registered = true;
    s.hasPath = false;
    s.velocity = Vector3::zero;
    if (!Place(GetTransform().Position())) {
        s.onMesh = false;
        s.position = GetTransform().Position();
        if (!navigation_detail::Meshes().empty())
            Debug::LogWarning("NavMeshAgent \"" + GetGameObject().Name() +
                              "\": not close enough to a navigation mesh to be placed on it.");
        return;
    }
    WriteTransform(false, Vector3::zero, 0);
}

void NavMeshAgent::OnDisable() {
    AgentState& s = *_state;
    navigation_detail::RemoveAgent(*this);
    s.registered = false;
    s.onMesh = false;
    s.mesh = nullptr;
    s.hasPath = false;
    s.waiting = false;
    s.velocity = Vector3::zero;
}

bool NavMeshAgent::pathPending() const {
    return _state->waiting;
}

void NavMeshAgent::TilesBaked() {
    AgentState& s = *_state;
    if (!s.registered) return;
    // Off the mesh the agent may stand on a tile just baked; a pending destination is searched once its
    // tile is baked, and a partial path again, as it may now reach its destination.
    if (!s.onMesh)
        MeshesChanged();
    else if (s.waiting ? !s.mesh->Waits(s.requested)
                       : s.hasPath && s.status == NavMeshPathStatus::PathPartial)
        SetDestination(s.requested);
}

void NavMeshAgent::MeshesChanged() {
    AgentState& s = *_state;
    if (!s.registered) return;
    const Vector3 at = s.onMesh ? s.position : (_updatePosition ? GetTransform().Position() : s.position);
    const bool hadPath = s.onMesh && (s.hasPath || s.waiting);
    s.mesh = nullptr;
    s.hasPath = false;
    s.waiting = false;
    if (!Place(at)) {
        s.onMesh = false;
        s.velocity = Vector3::zero;
        return;
    }
    WriteTransform(false, Vector3::zero, 0);
    if (hadPath) SetDestination(s.requested);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    navigation_detail::Sync();
    AgentState& s = *_state;
    if (!isOnNavMesh()) {
        Debug::LogError("NavMeshAgent \"" + GetGameObject().Name() +
                        "\": SetDestination needs an active agent placed on a navigation mesh.");
        return false;
    }
    s.waiting = false;
    if (navigation_detail::BakeNext(*s.mesh, target)) {
        s.waiting = true;
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathInvalid;
        s.requested = target;
        return true;
    }
    ++_destinationRequests;
    dtQueryFilter filter;
    navigation_detail::MakeFilter(filter, _areaMask);
    std::vector<unsigned int> polys;
    Vector3 end;
    const auto status = navigation_detail::FindPath(*s.mesh, s.corridor.getFirstPoly(), s.position, target,
                                                    filter, polys, end);
    s.status = status;
    if (status == NavMeshPathStatus::PathInvalid) {
        s.hasPath = false;
        return false;
    }
    const float e[3] = {end.x, end.y, end.z};
    s.corridor.setCorridor(e, polys.data(), int(polys.size()));
    s.corners.Clear();
    s.hasPath = true;
    s.destination = end;
    s.requested = target;
    Vector3 next;
    bool endInSight = false;
    Corners(filter, next, endInSight);
    return true;
}

int NavMeshAgent::avoidancePriority() const {
    // A document or a caller may give any number; the agent answers within its own range.
    return std::clamp(_avoidancePriority, kMinAvoidancePriority, kMaxAvoidancePriority);
}

void NavMeshAgent::ResetPath() {
    AgentState& s = *_state;
    s.hasPath = false;
    s.waiting = false;
    if (s.onMesh) {
        const float p[3] = {s.position.x, s.position.y, s.position.z};
        s.corridor.reset(s.corridor.getFirstPoly(), p);
        s.corners.Clear();
    }
}

void NavMeshAgent::Move(Vector3 offset) {
    navigation_detail::Sync();
    AgentState& s = *_state;
    if (!isOnNavMesh()) {
        Debug::LogError("NavMeshAgent \"" + GetGameObject().Name() +
                        "\": Move needs an active agent placed on a navigation mesh.");
        return;
    }
    navigation_detail::ReadyToRead(*s.mesh);
    dtQueryFilter filter;
    navigation_detail::MakeFilter(filter, _areaMask);
    const Vector3 to = FollowableTarget(s, filter, offset, _radius);
    const float p[3] = {to.x, to.y, to.z};
    s.corridor.movePosition(p, s.mesh->query, &filter);
    const float* at = s.corridor.getPos();
    s.position = {at[0], at[1], at[2]};
    WriteTransform(false, Vector3::zero, 0);
}

bool NavMeshAgent::Warp(Vector3 position) {
    navigation_detail::Sync();
    AgentState& s = *_state;
    if (!s.registered) {
        Debug::LogError("NavMeshAgent \"" + GetGameObject().Name() + "\": Warp needs an active agent.");
        return false;
    }
    navigation_detail::BakedMesh* oldMesh = s.mesh;
    const bool wasOn = s.onMesh;
    if (!Place(position)) {
        s.mesh = oldMesh;
        s.onMesh = wasOn;
        return false;
    }
    s.hasPath = false;
    s.waiting = false;
    s.velocity = Vector3::zero;
    WriteTransform(false, Vector3::zero, 0);
    return true;
}

void NavMeshAgent::WriteTransform(bool turn, Vector3 direction, float dt) {
    AgentState& s = *_state;
    if (_updatePosition) {
        Transform& t = GetTransform();
        Transform* root = t.Root();
        // The same point written again in the same tree, nothing from the transform up placed since: the
        // local position it gives is the one the transform holds, so it is only rewritten (its changed flag
        // and watches as a setter's), not worked out again.
        if (s.writtenAt != 0 && root == s.writtenRoot && SameBits(s.position, s.written) &&
            !t.ChangedAfter(s.writtenAt))
            t.Rewritten();
        else
            t.SetPosition(s.position);
        s.written = s.position;
        s.writtenRoot = root;
        s.writtenAt = Transform::ChangeClock();
    }
    const Vector3 flat = Flat(direction);
    if (turn && _updateRotation && flat.SqrMagnitude() > 1e-8f) {
        const Quaternion target = Quaternion::LookRotation(flat.Normalized());
        GetTransform().SetRotation(
            Quaternion::RotateTowards(GetTransform().Rotation(), target, _angularSpeed * dt));
    }
}

int NavMeshAgent::Corners(const dtQueryFilter& filter, Vector3& next, bool& endInSight) {
    AgentState& s = *_state;
    float verts[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    const int n = s.corners.Find(s.corridor, *s.mesh->query, filter, verts, flags, kMaxCorners);
    float remaining = 0;
    Vector3 from = s.position;
    for (int i = 0; i < n; ++i) {
        const Vector3 c{verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]};
        remaining += Vector3::Distance(from, c);
        from = c;
    }
    endInSight = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
    // Beyond the corners in sight, as the crow flies.
    if (!endInSight) remaining += Vector3::Distance(from, s.destination);
    s.remaining = remaining;
    if (n > 0) next = {verts[0], verts[1], verts[2]};
    return n;
}

void NavMeshAgent::Step(float dt) {
    AgentState& s = *_state;
    if (!isOnNavMesh() || !(dt > 0)) return;
    // Someone else put the transform elsewhere: the agent follows it onto the mesh.
    if (_updatePosition && (GetTransform().Position() - s.written).SqrMagnitude() > 1e-8f) {
        const bool hadPath = s.hasPath;
        if (!Place(GetTransform().Position())) {
            s.onMesh = false;
            s.hasPath = false;
            return;
        }
        if (hadPath) SetDestination(s.requested);
    }
    // The filter is made only when the step reads the mesh: an agent standing without a path does not.
    std::optional<dtQueryFilter> madeFilter;
    const auto filter = [&]() -> const dtQueryFilter& {
        if (!madeFilter) {
            navigation_detail::ReadyToRead(*s.mesh);
            navigation_detail::MakeFilter(madeFilter.emplace(), _areaMask);
        }
        return *madeFilter;
    };

    Vector3 desired = Vector3::zero;
    if (s.hasPath) {
        Vector3 next;
        bool endInSight = false;
        const int n = Corners(filter(), next, endInSight);
        const float remaining = s.remaining;
        if (n == 0 || remaining <= _stoppingDistance + kArrived) {
            s.hasPath = false;
            s.remaining = 0;
            s.velocity = Vector3::zero;
        } else if (!_isStopped) {
            Vector3 dir = Flat(next - s.position);
            if (dir.SqrMagnitude() > 1e-12f) dir = dir.Normalized();
            float wanted = _speed;
            if (_autoBraking && endInSight)
                wanted = std::min(
                    wanted, std::sqrt(2 * _acceleration * std::max(0.0f, remaining - _stoppingDistance)));
            desired = dir * wanted;
        }
    }
    s.velocity = Vector3::MoveTowards(s.velocity, desired, _acceleration * dt);
    Vector3 step = s.velocity * dt;
    if (s.hasPath && step.Magnitude() > s.remaining - _stoppingDistance)
        step = step.Normalized() * std::max(0.0f, s.remaining - _stoppingDistance);
    if (step.SqrMagnitude() > 0) {
        const Vector3 before = s.position;
        const Vector3 to = FollowableTarget(s, filter(), step, _radius);
        const float p[3] = {to.x, to.y, to.z};
        s.corridor.movePosition(p, s.mesh->query, &filter());
        const float* at = s.corridor.getPos();
        s.position = {at[0], at[1], at[2]};
        // What the mesh let through is the agent's velocity (sliding along an edge is slower).
        s.velocity = Flat(s.position - before) / dt;
    }
    WriteTransform(true, s.velocity, dt);
}

}  // namespace wf

WF_COMPONENT(wf::NavMeshAgent, "NavMeshAgent");
