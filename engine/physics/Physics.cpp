// The physics world over Bullet. Every enabled collider is one Bullet collision object placed from its
// transform; it serves the queries and the trigger reports. A dynamic rigid body is one more Bullet body, a
// compound of its solid colliders, that the dynamics world moves; its pose is written back to the
// transform and its colliders follow. Collision groups keep the two apart: collider objects meet dynamic
// bodies only when solid and not part of a dynamic body themselves, and each other only where a trigger
// report can come of it (a trigger and a collider, one of them with a body); queries only meet collider
// objects.
//
// A collider is placed again only when something changed it: its transform (or a parent's) tells the world
// through a watch, its setters and the bodies above it mark it, and the world syncs the marked ones before
// each step, report and query. Trigger reports read Bullet's own pair cache: the broadphase keeps the
// candidate pairs, and only a pair with a collider moved or reshaped since its last test is tested again,
// from the exact volumes (VolumeContact); each pair keeps its last answer in the cache beside it.

#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VolumeContact.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace wf {

namespace {

// The trigger callbacks are protected members of every component; a pointer to member formed through a
// class derived from Component may call them.
struct TriggerMessages final : Component {
    static void Enter(Component& c, Collider& other) { (c.*&TriggerMessages::OnTriggerEnter)(other); }
    static void Stay(Component& c, Collider& other) { (c.*&TriggerMessages::OnTriggerStay)(other); }
    static void Exit(Component& c, Collider& other) { (c.*&TriggerMessages::OnTriggerExit)(other); }

    // Whether the component's class has its own handler of the message (0 enter, 1 stay, 2 exit): the
    // base's empty one needs no call. GCC reads the handler a call would reach from the object's table of
    // virtual functions; elsewhere every component counts as handling every message.
    template <int Message>
    static bool Handles(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
        using Handler = void (*)(Component*, Collider&);
        if constexpr (Message == 0)
            return reinterpret_cast<Handler>(c.*&TriggerMessages::OnTriggerEnter) !=
                   reinterpret_cast<Handler>(&TriggerMessages::OnTriggerEnter);
        else if constexpr (Message == 1)
            return reinterpret_cast<Handler>(c.*&TriggerMessages::OnTriggerStay) !=
                   reinterpret_cast<Handler>(&TriggerMessages::OnTriggerStay);
        else
            return reinterpret_cast<Handler>(c.*&TriggerMessages::OnTriggerExit) !=
                   reinterpret_cast<Handler>(&TriggerMessages::OnTriggerExit);
#pragma GCC diagnostic pop
#else
        (void)c;
        return true;
#endif
    }
};

// Collider objects by what they are: solid or trigger, without or with an attached body.
constexpr int kStaticGroup = 1 << 6;
constexpr int kStaticTriggerGroup = 1 << 9;
constexpr int kMovingGroup = 1 << 10;
constexpr int kMovingTriggerGroup = 1 << 11;
constexpr int kColliderGroups = kStaticGroup | kStaticTriggerGroup | kMovingGroup | kMovingTriggerGroup;
constexpr int kBodyGroup = 1 << 7;
constexpr int kQueryGroup = 1 << 8;
constexpr int kColliderKind = 1;
constexpr int kBodyKind = 2;
// Shapes closer than this count as touching.
constexpr float kTouchTolerance = 1e-4f;
constexpr float kMinimumDimension = 1e-4f;

struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    // Bit j of ignore[i]: layers i and j ignore each other.
    std::array<std::uint32_t, 32> ignore{};
};

Settings& Config() {
    static Settings settings;
    return settings;
}

bool LayersIgnore(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return ((Config().ignore[a] >> b) & 1u) != 0;
}

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 Wf(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion Bt(Quaternion q) {
    if (Quaternion::Dot(q, q) < 1e-12f) return btQuaternion::getIdentity();
    q = Quaternion::Normalize(q);
    return {q.x, q.y, q.z, q.w};
}
Quaternion Wf(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(Vector3 position, Quaternion rotation) {
    return btTransform(Bt(rotation), Bt(position));
}

bool SameShape(const Collider::WorldShape& a, const Collider::WorldShape& b) {
    return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::WorldShape& s) {
    using Kind = Collider::WorldShape::Kind;
    switch (s.kind) {
        case Kind::Box: {
            btVector3 half(std::max(kMinimumDimension, s.halfExtents.x),
                           std::max(kMinimumDimension, s.halfExtents.y),
                           std::max(kMinimumDimension, s.halfExtents.z));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box's faces; keep it well inside thin boxes.
            box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
            return box;
        }
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(kMinimumDimension, s.radius));
        case Kind::Capsule: {
            btScalar radius = std::max(kMinimumDimension, s.radius);
            btScalar segment = 2 * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, segment);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, segment);
            return std::make_unique<btCapsuleShape>(radius, segment);
        }
    }
    return std::make_unique<btSphereShape>(kMinimumDimension);
}

}  // namespace

namespace physics_detail {

struct ColliderRecord final : TransformWatch {
    PhysicsWorld::State* world = nullptr;
    Collider* collider = nullptr;
    std::uint64_t seq = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    Collider::WorldShape built;   // the shape Bullet has
    Collider::WorldShape placed;  // where Bullet has it, and with the shape Bullet has
    bool hasShape = false;
    bool hasPlacement = false;
    bool inWorld = false;
    int group = 0;
    int mask = 0;
    bool trigger = false;
    Rigidbody* body = nullptr;    // the attached body at the last sync (registered or not)
    bool bodyStale = true;        // the attached body may have changed since (a new parent or body)
    std::size_t slot = 0;         // in the world's list
    std::size_t bodySlot = 0;     // in the body's list of attached colliders
    int dirtySlot = -1;           // in the world's list of colliders to sync, or -1
    std::uint64_t changedAt = 0;  // the first trigger pass to see its last placement or new shape
    // The world shape last worked out, and what it came from: the collider's settings and its
    // transform's world placement (the shape is a function of these alone), read at shapeAt on the
    // transforms' change clock.
    Collider::WorldShape shapeNow;
    Collider::ShapeSettings settings;
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    unsigned long long shapeAt = 0;
    bool hasShapeNow = false;

protected:
    void OnPlacementChanged(bool newParent) override;
};

struct CompoundPart {
    std::uint64_t seq = 0;
    Collider::WorldShape shape;
    btTransform local;
    bool operator==(const CompoundPart& o) const {
        return seq == o.seq && SameShape(shape, o.shape) && SamePose(local, o.local);
    }
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::uint64_t seq = 0;
    std::size_t slot = 0;               // in the world's list
    bool kinematic = false;             // as at the last step
    std::unique_ptr<btRigidBody> body;  // dynamic bodies only
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<CompoundPart> parts;
    float builtMass = -1;
    btTransform written;  // the pose last written to the transform
    bool hasWritten = false;
};

}  // namespace physics_detail

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::CompoundPart;
using physics_detail::VolumesTouch;

namespace {

ColliderRecord* RecordOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kColliderKind) return nullptr;
    return static_cast<ColliderRecord*>(object->getUserPointer());
}

// Which colliders a query may meet.
struct QueryFilter {
    int layerMask = Physics::AllLayers;
    bool triggers = true;

    bool Accepts(const ColliderRecord* rec) const {
        if (!rec) return false;
        int layer = rec->collider->GetGameObject().Layer();
        if (layer < 0 || layer >= 32 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
        return triggers || !rec->collider->IsTrigger();
    }
    bool Accepts(const btBroadphaseProxy* proxy) const {
        return Accepts(RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
};

bool HitsTriggers(QueryTriggerInteraction interaction) {
    return interaction == QueryTriggerInteraction::Collide ||
           (interaction == QueryTriggerInteraction::UseGlobal && Config().queriesHitTriggers);
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderRecord* rec;
        btScalar fraction;
        btVector3 normal;
    };
    QueryFilter filter;
    Vector3 origin;
    // For the nearest hit only: the ray is cut a little beyond the nearest hit so far (the slack, as a
    // fraction of the ray, covers Bullet's error before the exact shape settles the order).
    bool nearestOnly = false;
    btScalar slack = 0;
    std::vector<Hit> hits;

    RayCollector(QueryFilter f, Vector3 from) : filter(f), origin(from) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kColliderGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = RecordOf(r.m_collisionObject);
        if (!rec) return m_closestHitFraction;
        // A ray does not meet a collider it starts in.
        Collider::WorldShape shape = rec->collider->GetWorldShape();
        if (shape.Contains(origin, Quaternion::Inverse(shape.rotation))) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({rec, r.m_hitFraction, normal});
        m_collisionObject = r.m_collisionObject;
        if (nearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction + slack);
        return m_closestHitFraction;
    }
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        ColliderRecord* rec;
        btScalar fraction;
        btVector3 normal;
        btVector3 point;
    };
    QueryFilter filter;
    std::vector<Hit> hits;

    explicit SweepCollector(QueryFilter f) : filter(f) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kColliderGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ConvexResultCallback::needsCollision(proxy) && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({RecordOf(r.m_hitCollisionObject), r.m_hitFraction, normal, r.m_hitPointLocal});
        return m_closestHitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self;
    std::vector<ColliderRecord*> found;

    OverlapCollector(QueryFilter f, const btCollisionObject* probe) : filter(f), self(probe) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kColliderGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > kTouchTolerance) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        ColliderRecord* rec = RecordOf(other);
        if (rec && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
        return 0;
    }
};

// Layers that ignore each other make no dynamic contact either. Collider pairs are kept whatever their
// layers (the report reads the layers as they are at each step), but never the parts of one body.
struct LayerPairFilter final : btOverlapFilterCallback {
    static int LayerOf(const btBroadphaseProxy* proxy) {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object) return -1;
        if (object->getUserIndex() == kColliderKind) {
            auto* rec = static_cast<const ColliderRecord*>(object->getUserPointer());
            return rec && rec->collider ? rec->collider->GetGameObject().Layer() : -1;
        }
        if (object->getUserIndex() == kBodyKind) {
            auto* rec = static_cast<const BodyRecord*>(object->getUserPointer());
            return rec && rec->rb ? rec->rb->GetGameObject().Layer() : -1;
        }
        return -1;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        if (!collides) return false;
        const ColliderRecord* a = RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ColliderRecord* b = RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a && b) return !a->body || a->body != b->body;
        return !LayersIgnore(LayerOf(p0), LayerOf(p1));
    }
};

enum class Contact { Enter, Stay, Exit };

bool IsTrigger(const Ref<Collider>& collider) {
    return collider && collider->IsTrigger();
}

// A touching collider pair with a trigger, by the colliders' sequence numbers (lower first).
struct Touch {
    std::uint64_t low = 0, high = 0;
    ColliderRecord* a = nullptr;  // a has the lower number
    ColliderRecord* b = nullptr;
    bool operator==(const Touch& o) const { return a == o.a && b == o.b && low == o.low && high == o.high; }
    bool operator<(const Touch& o) const { return low != o.low ? low < o.low : high < o.high; }
};

// A trigger pair reporting at the last step, by the two colliders' sequence numbers (lower first).
struct TriggerPair {
    std::uint64_t low = 0, high = 0;
    Ref<Collider> a, b;  // a has the lower number
    Contact kind = Contact::Enter;
    // The hierarchy version (GameObject::HierarchyVersion) at which a Stay reached both sides and found no
    // component to hear it; 0 when it did not. Which components hear a pair changes only with the
    // hierarchy (a component added or destroyed, a collider moved onto or off a body), so while the
    // version stays the same the pair's Stay reports have no one to call.
    std::uint64_t silentAt = 0;
};

// Runs the contact algorithms of the dynamics step. Pairs of two collider objects are the trigger reports'
// (they test them on their own) and get none.
class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&Dispatcher::Near);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->getUserIndex() == kColliderKind && b->getUserIndex() == kColliderKind) return;
        defaultNearCallback(pair, base, info);
    }
};

// A collider pair's last test, kept in the pair cache's spare word beside the pair: the trigger pass that
// ran it (0: never tested) and whether the volumes touched.
struct PairAnswer {
    std::uint64_t pass = 0;
    bool touching = false;

    static PairAnswer Of(const btBroadphasePair& pair) {
        auto word = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
        return {static_cast<std::uint64_t>(word >> 1), (word & 1u) != 0};
    }
    static void Keep(btBroadphasePair& pair, std::uint64_t pass, bool touching) {
        pair.m_internalInfo1 =
            reinterpret_cast<void*>((static_cast<std::uintptr_t>(pass) << 1) | (touching ? 1u : 0u));
    }
};

// Bullet's default pools hold 4,096 contact manifolds and as many contact algorithms, some 4 MB made
// whenever a world begins. Here only dynamic bodies make contacts (collider pairs have none), and an
// island holds a handful of them: small pools suffice, and Bullet takes more from the heap when they run
// out.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace

class PhysicsWorld::State {
public:
    State()
        : _configuration(PoolSizes()),
          _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        _world.setGravity(Bt(Config().gravity));
        // Colliders get new bounds here when they change; Bullet's own pass only updates what is awake.
        _world.setForceUpdateAllAabbs(false);
    }
    ~State() {
        Engine::RemovePhaseHook(physicsHook);
        Engine::RemovePhaseHook(triggersHook);
        for (auto& rec : _bodies) {
            if (rec->body) _world.removeRigidBody(rec->body.get());
            rec->rb->_record = nullptr;
        }
        for (auto& rec : _colliders) {
            if (rec->inWorld) _world.removeCollisionObject(rec->object.get());
            if (rec->body) rec->body->_attached.clear();
            rec->collider->_record = nullptr;
        }
    }

    bool Empty() const { return _colliders.empty() && _bodies.empty(); }
    bool Busy() const { return _busy > 0; }
    std::uint64_t PairTests() const { return _pairTests; }

    void Add(Collider& collider) {
        auto rec = std::make_unique<ColliderRecord>();
        rec->world = this;
        rec->collider = &collider;
        rec->seq = ++_nextSeq;
        rec->object = std::make_unique<btCollisionObject>();
        rec->object->setUserPointer(rec.get());
        rec->object->setUserIndex(kColliderKind);
        rec->slot = _colliders.size();
        rec->Watch(collider.GetTransform());
        collider._record = rec.get();
        MarkDirty(*rec);
        _colliders.push_back(std::move(rec));
    }

    void Remove(Collider& collider) {
        ColliderRecord* rec = collider._record;
        collider._record = nullptr;
        if (!rec || rec->slot >= _colliders.size() || _colliders[rec->slot].get() != rec) return;
        if (rec->inWorld) _world.removeCollisionObject(rec->object.get());
        Detach(*rec);
        if (rec->dirtySlot >= 0) Unmark(*rec);
        // No exit reports: the pairs of a collider that stops simply end (the next report drops them).
        _contactsStale = true;
        std::size_t slot = rec->slot;
        if (slot + 1 != _colliders.size()) {
            _colliders[slot] = std::move(_colliders.back());
            _colliders[slot]->slot = slot;
        }
        _colliders.pop_back();
    }

    void Add(Rigidbody& rb) {
        auto rec = std::make_unique<BodyRecord>();
        rec->rb = &rb;
        rec->seq = ++_nextSeq;
        rec->slot = _bodies.size();
        rec->kinematic = rb.IsKinematic();
        rb._record = rec.get();
        _bodies.push_back(std::move(rec));
        MarkBelow(rb);
    }

    void Remove(Rigidbody& rb) {
        BodyRecord* rec = rb._record;
        rb._record = nullptr;
        if (!rec || rec->slot >= _bodies.size() || _bodies[rec->slot].get() != rec) return;
        if (rec->body) _world.removeRigidBody(rec->body.get());
        std::size_t slot = rec->slot;
        if (slot + 1 != _bodies.size()) {
            _bodies[slot] = std::move(_bodies.back());
            _bodies[slot]->slot = slot;
        }
        _bodies.pop_back();
        // Its colliders stop being part of a simulated body.
        MarkAttached(rb);
    }

    // ---- what changed since the last sync ----

    void MarkDirty(ColliderRecord& rec) {
        if (rec.dirtySlot >= 0) return;
        rec.dirtySlot = static_cast<int>(_dirty.size());
        _dirty.push_back(&rec);
    }

    void Changed(Collider& collider) {
        if (collider._record) MarkDirty(*collider._record);
    }

    // The colliders on the body's object and below it may belong to it now.
    void MarkBelow(Rigidbody& rb) {
        if (GameObject* go = rb.gameObject())
            for (Collider* c : go->GetComponentsInChildren<Collider>())
                if (c->_record) {
                    c->_record->bodyStale = true;
                    MarkDirty(*c->_record);
                }
        MarkAttached(rb);
    }

    void MarkAttached(Rigidbody& rb) {
        for (ColliderRecord* rec : rb._attached) MarkDirty(*rec);
    }

    // The body is going: its colliders look for their body again.
    void Forget(Rigidbody& rb) {
        for (ColliderRecord* rec : rb._attached) {
            rec->body = nullptr;
            rec->bodyStale = true;
            MarkDirty(*rec);
        }
        rb._attached.clear();
    }

    // Brings the marked colliders up to date with their transforms and settings; with newOnly, only those
    // Bullet does not have yet (the others wait for the next step or a full sync).
    void SyncMarked(bool newOnly = false) {
        if (!newOnly) {
            while (!_dirty.empty()) {
                ColliderRecord* rec = _dirty.back();
                _dirty.pop_back();
                rec->dirtySlot = -1;
                SyncCollider(*rec);
            }
        } else {
            for (std::size_t i = 0; i < _dirty.size();) {
                ColliderRecord* rec = _dirty[i];
                if (rec->inWorld) {
                    ++i;
                    continue;
                }
                Unmark(*rec);
                SyncCollider(*rec);
            }
        }
        // Bullet keeps its broadphase trees in shape a little at each collision pass, and a level that
        // stands still makes none: after many insertions the trees are rebuilt whole (a level's load, say).
        if (_insertions >= 256 && 4 * _insertions >= _colliders.size()) {
            _broadphase.optimize();
            _insertions = 0;
        }
    }

    // ---- the fixed step ----

    void Step() {
        ++_busy;
        for (auto& rec : _bodies) {
            ApplyMoves(*rec->rb);
            // Turning kinematic or dynamic changes what the body's colliders meet.
            if (rec->kinematic != rec->rb->IsKinematic()) {
                rec->kinematic = rec->rb->IsKinematic();
                MarkAttached(*rec->rb);
            }
        }
        SyncMarked();
        bool anyDynamic = false;
        for (auto& rec : _bodies) anyDynamic |= SyncBody(*rec);
        if (anyDynamic) {
            _world.setGravity(Bt(Config().gravity));
            _world.stepSimulation(Time::FixedDeltaTime(), 0);
            for (auto& rec : _bodies) WriteBack(*rec);
            SyncMarked();
        }
        --_busy;
    }

    void ReportTriggers() {
        ++_busy;
        SyncMarked();
        if (_contactsStale || _placedSincePass) FindContacts();
        // This step's pairs against the last step's, both in the order of their sequence numbers. Where
        // the two lists begin alike, those pairs go on in place; the rest of the last step's are matched
        // against the rest of this step's (the lists' storage is kept from one step to the next).
        std::size_t kept = 0;
        for (const std::size_t n = std::min(_touching.size(), _pairs.size()); kept < n; ++kept) {
            const Touch& touch = _touching[kept];
            TriggerPair& pair = _pairs[kept];
            if (pair.low != touch.low || pair.high != touch.high || !Reports(*touch.a, *touch.b)) break;
            pair.kind = Contact::Stay;
        }
        std::vector<TriggerPair>& previous = _previous;
        previous.clear();
        if (kept < _pairs.size()) {
            previous.insert(previous.end(), std::make_move_iterator(_pairs.begin() + kept),
                            std::make_move_iterator(_pairs.end()));
            _pairs.erase(_pairs.begin() + kept, _pairs.end());
        }
        std::vector<TriggerPair*>& exits = _exits;
        exits.clear();
        std::size_t next = 0;
        auto passOver = [&](std::uint64_t low, std::uint64_t high) {
            for (; next < previous.size(); ++next) {
                TriggerPair& p = previous[next];
                if (p.low > low || (p.low == low && p.high >= high)) break;
                if (StillOn(p)) exits.push_back(&p);
            }
        };
        for (std::size_t i = kept; i < _touching.size(); ++i) {
            ColliderRecord* a = _touching[i].a;
            ColliderRecord* b = _touching[i].b;
            if (!Reports(*a, *b)) continue;
            passOver(a->seq, b->seq);
            if (next < previous.size() && previous[next].low == a->seq && previous[next].high == b->seq) {
                _pairs.push_back(std::move(previous[next++]));
                _pairs.back().kind = Contact::Stay;
            } else {
                _pairs.push_back(
                    {a->seq, b->seq, Ref<Collider>(a->collider), Ref<Collider>(b->collider), Contact::Enter});
            }
        }
        passOver(~std::uint64_t(0), ~std::uint64_t(0));

        // Exits first: a body whose one collider leaves while another comes in ends the step inside. Nothing
        // a handler does changes either list.
        for (TriggerPair* p : exits) Deliver(*p, Contact::Exit);
        for (std::size_t i = 0; i < _pairs.size(); ++i) Deliver(_pairs[i], _pairs[i].kind);
        exits.clear();
        previous.clear();
        --_busy;
    }

    // ---- queries ----

    // How far a ray from origin can meet anything: rays of unlimited length are cut there, so that hit
    // distances keep the precision of the scene's own size.
    float Reach(Vector3 origin) {
        btVector3 min, max;
        _broadphase.getBroadphaseAabb(min, max);
        Vector3 lo = Wf(min), hi = Wf(max);
        Vector3 far(std::max(std::fabs(origin.x - lo.x), std::fabs(origin.x - hi.x)),
                    std::max(std::fabs(origin.y - lo.y), std::fabs(origin.y - hi.y)),
                    std::max(std::fabs(origin.z - lo.z), std::fabs(origin.z - hi.z)));
        return far.Magnitude() + 1.0f;
    }

    btCollisionWorld& World() { return _world; }

    // The collider's attached body: the one found at the last sync while nothing changed since and it is
    // not on its way out, else looked up.
    static Rigidbody* AttachedBody(const Collider& c) {
        const ColliderRecord* rec = c._record;
        Rigidbody* body = rec && rec->inWorld && rec->dirtySlot < 0 ? rec->body : c.attachedRigidbody();
        return body && body->IsDestroyRequested() ? c.attachedRigidbody() : body;
    }

private:
    static bool Reports(const ColliderRecord& a, const ColliderRecord& b) {
        Rigidbody* ra = AttachedBody(*a.collider);
        Rigidbody* rb = AttachedBody(*b.collider);
        if (!ra && !rb) return false;      // two static volumes never report
        if (ra && ra == rb) return false;  // parts of one body do not meet each other
        return !LayersIgnore(a.collider->GetGameObject().Layer(), b.collider->GetGameObject().Layer());
    }

    // Both colliders of a pair are still registered as they were when it began (a collider switched off
    // and on again between two steps starts new pairs).
    static bool StillOn(const TriggerPair& p) {
        const Collider* a = p.a.Get();
        const Collider* b = p.b.Get();
        return a && b && a->_record && b->_record && a->_record->seq == p.low && b->_record->seq == p.high;
    }

    // Bullet's pair cache brought up to date, and the touching collider pairs with a trigger taken from
    // it: a pair is tested again only when one of its colliders was moved or reshaped since its last test
    // (or it is new to the cache); the others keep their answer.
    void FindContacts() {
        // Bullet's pair cache is brought up to date whenever anything was placed, so that it keeps the
        // same pairs in the same order however little the placements changed.
        _broadphase.calculateOverlappingPairs(&_dispatcher);
        _placedSincePass = false;
        if (!_contactsStale) return;
        ++_pass;
        _found.clear();
        btBroadphasePairArray& pairs = _world.getPairCache()->getOverlappingPairArray();
        for (int i = 0, n = pairs.size(); i < n; ++i) {
            btBroadphasePair& pair = pairs[i];
            ColliderRecord* a =
                RecordOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
            ColliderRecord* b =
                RecordOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
            if (!a || !b || a == b || (!a->trigger && !b->trigger)) continue;
            PairAnswer answer = PairAnswer::Of(pair);
            if (answer.pass == 0 || a->changedAt > answer.pass || b->changedAt > answer.pass) {
                answer.touching = VolumesTouch(a->placed, b->placed, kTouchTolerance);
                PairAnswer::Keep(pair, _pass, answer.touching);
                ++_pairTests;
            }
            if (!answer.touching) continue;
            if (b->seq < a->seq) std::swap(a, b);
            _found.push_back({a->seq, b->seq, a, b});
        }
        // The cache keeps its pairs in place while none come or go: the same touching pairs in the same
        // order are the sorted list already made.
        if (_found != _touchingFound) {
            _touchingFound = _found;
            _touching = _found;
            std::sort(_touching.begin(), _touching.end());
        }
        _contactsStale = false;
    }

    void Deliver(TriggerPair& p, Contact kind) {
        const std::uint64_t version = GameObject::HierarchyVersion();
        if (kind == Contact::Stay && p.silentAt == version) return;
        // The trigger's side hears first.
        bool swap = !IsTrigger(p.a) && IsTrigger(p.b);
        const Ref<Collider>& first = swap ? p.b : p.a;
        const Ref<Collider>& second = swap ? p.a : p.b;
        bool reached = true;
        int heard = SendTo(first, second, kind, reached);
        heard += SendTo(second, first, kind, reached);
        if (kind == Contact::Stay) p.silentAt = heard == 0 && reached ? version : 0;
    }

    // The collider's own object hears of the other collider, then its rigid body's object when that is
    // another one. Both colliders must still be on: a handler that switches one off ends its reports for
    // the step.
    // The number of components that had a handler of the message; reached is cleared when a collider
    // being off (or gone) kept the message from its objects.
    int SendTo(const Ref<Collider>& self, const Ref<Collider>& other, Contact kind, bool& reached) {
        Collider* c = self.Get();
        Collider* o = other.Get();
        if (!c || !o || !c->IsActiveAndEnabled() || !o->IsActiveAndEnabled()) {
            reached = false;
            return 0;
        }
        GameObject* own = c->gameObject();
        Rigidbody* rb = AttachedBody(*c);
        GameObject* bodyGo = rb ? rb->gameObject() : nullptr;
        if (!bodyGo || bodyGo == own) return own ? Notify(*own, other, kind) : 0;
        // The own object's handlers may destroy the body's object.
        Ref<GameObject> bodyObject(bodyGo);
        int heard = own ? Notify(*own, other, kind) : 0;
        if (bodyObject) heard += Notify(*bodyObject, other, kind);
        return heard;
    }

    // Every component with a handler of the message hears it, disabled ones too, so that a component may
    // enable itself in response; the others' handlers do nothing and are not called. The number of
    // components with a handler.
    int Notify(GameObject& target, const Ref<Collider>& other, Contact kind) {
        switch (kind) {
            case Contact::Enter:
                return Notify<0>(target, other, kind);
            case Contact::Stay:
                return Notify<1>(target, other, kind);
            default:
                return Notify<2>(target, other, kind);
        }
    }

    template <int Message>
    int Notify(GameObject& target, const Ref<Collider>& other, Contact kind) {
        Component* only = nullptr;
        int count = 0;
        for (auto& c : target.Components())
            if (!c->IsDestroyRequested() && TriggerMessages::Handles<Message>(*c)) {
                only = c.get();
                ++count;
            }
        if (count == 0) return 0;
        if (count == 1) {
            if (Collider* o = other.Get()) Call(*only, *o, kind);
            return 1;
        }
        // Several: one handler may destroy another, or add components that did not hear (the list's
        // storage is kept from one call to the next).
        std::vector<Ref<Component>> recipients = std::move(_recipients);
        recipients.clear();
        for (auto& c : target.Components())
            if (!c->IsDestroyRequested() && TriggerMessages::Handles<Message>(*c))
                recipients.emplace_back(c.get());
        for (auto& ref : recipients) {
            Component* c = ref.Get();
            Collider* o = other.Get();
            if (!o) break;
            if (c) Call(*c, *o, kind);
        }
        recipients.clear();
        _recipients = std::move(recipients);
        return count;
    }

    static void Call(Component& c, Collider& other, Contact kind) {
        try {
            switch (kind) {
                case Contact::Enter:
                    TriggerMessages::Enter(c, other);
                    break;
                case Contact::Stay:
                    TriggerMessages::Stay(c, other);
                    break;
                case Contact::Exit:
                    TriggerMessages::Exit(c, other);
                    break;
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }

    void Unmark(ColliderRecord& rec) {
        std::size_t slot = static_cast<std::size_t>(rec.dirtySlot);
        ColliderRecord* last = _dirty.back();
        _dirty[slot] = last;
        last->dirtySlot = static_cast<int>(slot);
        _dirty.pop_back();
        rec.dirtySlot = -1;
    }

    static void Attach(ColliderRecord& rec, Rigidbody* body) {
        rec.body = body;
        if (!body) return;
        rec.bodySlot = body->_attached.size();
        body->_attached.push_back(&rec);
    }

    static void Detach(ColliderRecord& rec) {
        Rigidbody* body = rec.body;
        if (!body) return;
        auto& list = body->_attached;
        ColliderRecord* last = list.back();
        list[rec.bodySlot] = last;
        last->bodySlot = rec.bodySlot;
        list.pop_back();
        rec.body = nullptr;
    }

    static bool IsDynamic(const Rigidbody* rb) { return rb && rb->_record && !rb->IsKinematic(); }

    // What a collider object meets besides queries: dynamic bodies when solid and not part of one, and
    // the colliders a trigger report may come from (a trigger and a collider, one of them on a body).
    static int MaskOf(int group, bool partOfDynamicBody) {
        switch (group) {
            case kStaticGroup:
                return kQueryGroup | kBodyGroup | kMovingTriggerGroup;
            case kStaticTriggerGroup:
                return kQueryGroup | kMovingGroup | kMovingTriggerGroup;
            case kMovingGroup:
                return kQueryGroup | kStaticTriggerGroup | kMovingTriggerGroup |
                       (partOfDynamicBody ? 0 : kBodyGroup);
            default:
                return kQueryGroup | kColliderGroups;
        }
    }

    // Friction and bounce of a surface (the engine's default without a material); Bullet combines the
    // two surfaces of a contact itself.
    static void ApplySurface(btCollisionObject& object, const PhysicMaterial* material) {
        object.setFriction(material ? material->dynamicFriction : PhysicMaterial::kDefaultFriction);
        object.setRestitution(material ? std::clamp(material->bounciness, 0.0f, 1.0f) : 0.0f);
    }

    // The collider's world shape: the one worked out last while its settings and its transform's world
    // placement are the same to the bit (a transform set to where it already was, say), else worked out
    // again. Most syncs come from writes of the values a transform already had (an agent or an animator
    // setting the same pose each frame): while no transform from the collider's up has been placed anew
    // since the placement was read, it reads the same, and is not read again.
    static const Collider::WorldShape& WorldShapeOf(ColliderRecord& rec, bool& kept) {
        const Collider& c = *rec.collider;
        const Collider::ShapeSettings settings = c.GetShapeSettings();
        const Transform& t = c.GetTransform();
        const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        kept = rec.hasShapeNow && !t.PlacedAfter(rec.shapeAt) && same(settings, rec.settings);
        if (kept) return rec.shapeNow;
        const unsigned long long readAt = Transform::ChangeClock();
        const Vector3 position = t.Position(), scale = t.LossyScale();
        const Quaternion rotation = t.Rotation();
        kept = rec.hasShapeNow && same(position, rec.worldPosition) && same(rotation, rec.worldRotation) &&
               same(scale, rec.worldScale) && same(settings, rec.settings);
        rec.shapeAt = readAt;
        if (kept) return rec.shapeNow;
        rec.settings = settings;
        rec.worldPosition = position;
        rec.worldRotation = rotation;
        rec.worldScale = scale;
        rec.shapeNow = c.GetWorldShape();
        rec.hasShapeNow = true;
        return rec.shapeNow;
    }

    void SyncCollider(ColliderRecord& rec) {
        Collider& c = *rec.collider;
        bool kept = false;
        const Collider::WorldShape& shapeNow = WorldShapeOf(rec, kept);
        // The common case of a transform written with the values it had: the same shape in the same
        // place, the same body and kind; only the surface is read again.
        if (kept && rec.inWorld && !rec.bodyStale && c.IsTrigger() == rec.trigger &&
            MaskOf(rec.group, IsDynamic(rec.body)) == rec.mask) {
            ApplySurface(*rec.object, c.sharedMaterial().get());
            return;
        }
        const Collider::WorldShape shape = shapeNow;
        // Only a new parent or a body appearing or going changes which body a collider is part of.
        Rigidbody* body = rec.bodyStale ? c.attachedRigidbody() : rec.body;
        rec.bodyStale = false;
        bool bodyChanged = body != rec.body;
        if (bodyChanged) {
            Detach(rec);
            Attach(rec, body);
        }
        bool trigger = c.IsTrigger();
        int group = trigger ? (body ? kMovingTriggerGroup : kStaticTriggerGroup)
                            : (body ? kMovingGroup : kStaticGroup);
        int mask = MaskOf(group, IsDynamic(body));
        btCollisionObject& object = *rec.object;
        ApplySurface(object, c.sharedMaterial().get());
        bool shapeChanged = !rec.hasShape || !SameShape(shape, rec.built);
        if (shapeChanged) {
            rec.shape = MakeShape(shape);
            object.setCollisionShape(rec.shape.get());
            rec.built = shape;
            rec.hasShape = true;
        }
        const Collider::WorldShape& was = rec.placed;
        const bool shifted = !rec.hasPlacement || shape.center.x != was.center.x ||
                             shape.center.y != was.center.y || shape.center.z != was.center.z;
        const bool turned = shape.rotation.x != was.rotation.x || shape.rotation.y != was.rotation.y ||
                            shape.rotation.z != was.rotation.z || shape.rotation.w != was.rotation.w;
        const bool moved = shifted || turned;
        // A sphere turned about its centre (a pick-up spinning in place) fills the same space: its pairs
        // keep their answers, and nothing is looked for again on its account.
        const bool volumeMoved = shifted || (turned && shape.kind != Collider::WorldShape::Kind::Sphere);
        if (moved) object.setWorldTransform(Pose(shape.center, shape.rotation));
        if (moved || shapeChanged) {
            rec.placed = shape;
            rec.hasPlacement = true;
        }
        if (volumeMoved || shapeChanged) rec.changedAt = _pass + 1;
        if (trigger != rec.trigger || !rec.inWorld) {
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object.setCollisionFlags(flags);
            rec.trigger = trigger;
        }
        if (!rec.inWorld || bodyChanged || group != rec.group || mask != rec.mask) {
            // Bullet finds the pairs of an object with new filters afresh. Colliders without a body sleep,
            // so that Bullet's own passes skip them.
            if (rec.inWorld) _world.removeCollisionObject(&object);
            object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            _world.addCollisionObject(&object, group, mask);
            _world.updateSingleAabb(&object);
            ++_insertions;
            rec.inWorld = true;
            rec.group = group;
            rec.mask = mask;
            rec.changedAt = _pass + 1;
            _contactsStale = true;
            return;
        }
        if (shapeChanged)
            _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                       &_dispatcher);
        if (shapeChanged || moved) {
            _world.updateSingleAabb(&object);
            _placedSincePass = true;
        }
        if (shapeChanged || volumeMoved) _contactsStale = true;
    }

    static void ApplyMoves(Rigidbody& rb) {
        Transform& t = rb.GetTransform();
        if (rb._hasMovePosition) t.SetPosition(rb._movePosition);
        if (rb._hasMoveRotation) t.SetRotation(rb._moveRotation);
        rb._hasMovePosition = rb._hasMoveRotation = false;
    }

    static void ClearForces(Rigidbody& rb) {
        rb._force = rb._linearChange = rb._torque = rb._angularAcceleration = rb._torqueImpulse =
            rb._angularChange = Vector3::zero;
    }

    void DropBody(BodyRecord& rec) {
        if (rec.body) _world.removeRigidBody(rec.body.get());
        rec.body.reset();
        rec.compound.reset();
        rec.childShapes.clear();
        rec.parts.clear();
        rec.hasWritten = false;
    }

    // Returns whether the body is simulated this step.
    bool SyncBody(BodyRecord& rec) {
        Rigidbody& rb = *rec.rb;
        if (rb.IsKinematic()) {
            DropBody(rec);
            ClearForces(rb);
            return false;
        }
        Transform& t = rb.GetTransform();
        btTransform pose = Pose(t.Position(), t.Rotation());
        btTransform inverse = pose.inverse();
        std::vector<CompoundPart> parts;
        for (ColliderRecord* c : rb._attached) {
            if (c->trigger || !c->hasShape || !c->inWorld) continue;
            parts.push_back({c->seq, c->built, inverse * c->object->getWorldTransform()});
        }
        std::sort(parts.begin(), parts.end(),
                  [](const CompoundPart& a, const CompoundPart& b) { return a.seq < b.seq; });
        if (!rec.body || parts != rec.parts || rec.builtMass != rb.Mass()) Build(rec, std::move(parts), pose);

        btRigidBody& body = *rec.body;
        // The body's surface is that of its first solid collider with a material.
        const PhysicMaterial* surface = nullptr;
        for (ColliderRecord* c : rb._attached)
            if (!c->trigger && c->collider->sharedMaterial()) {
                surface = c->collider->sharedMaterial().get();
                break;
            }
        ApplySurface(body, surface);
        if (!rec.hasWritten || !SamePose(pose, rec.written)) {
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        int frozen = static_cast<int>(rb.Constraints());
        btVector3 linearFactor((frozen & 2) ? 0 : 1, (frozen & 4) ? 0 : 1, (frozen & 8) ? 0 : 1);
        btVector3 angularFactor((frozen & 16) ? 0 : 1, (frozen & 32) ? 0 : 1, (frozen & 64) ? 0 : 1);
        body.setLinearFactor(linearFactor);
        body.setAngularFactor(angularFactor);
        body.setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
        body.setGravity(rb.UseGravity() ? Bt(Config().gravity) : btVector3(0, 0, 0));

        float dt = Time::FixedDeltaTime();
        btVector3 angular = Bt(rb._angularVelocity + rb._angularChange + rb._angularAcceleration * dt) +
                            body.getInvInertiaTensorWorld() * Bt(rb._torqueImpulse);
        body.setLinearVelocity(Bt(rb._velocity + rb._linearChange) * linearFactor);
        body.setAngularVelocity(angular * angularFactor);
        body.applyCentralForce(Bt(rb._force));
        body.applyTorque(Bt(rb._torque));
        ClearForces(rb);
        return true;
    }

    void Build(BodyRecord& rec, std::vector<CompoundPart> parts, const btTransform& pose) {
        DropBody(rec);
        float mass = rec.rb->Mass();
        rec.compound = std::make_unique<btCompoundShape>();
        for (auto& part : parts) {
            rec.childShapes.push_back(MakeShape(part.shape));
            rec.compound->addChildShape(part.local, rec.childShapes.back().get());
        }
        btCollisionShape* shape = rec.compound.get();
        if (parts.empty()) {
            // A body without colliders still falls; it touches nothing.
            rec.childShapes.push_back(std::make_unique<btSphereShape>(btScalar(0.05)));
            shape = rec.childShapes.back().get();
        }
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        rec.body = std::make_unique<btRigidBody>(info);
        rec.body->setUserPointer(&rec);
        rec.body->setUserIndex(kBodyKind);
        rec.body->setActivationState(DISABLE_DEACTIVATION);
        rec.body->setFlags(rec.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _world.addRigidBody(rec.body.get(), kBodyGroup,
                            parts.empty() ? 0 : (kStaticGroup | kMovingGroup | kBodyGroup));
        rec.parts = std::move(parts);
        rec.builtMass = mass;
        rec.hasWritten = false;
    }

    void WriteBack(BodyRecord& rec) {
        if (!rec.body) return;
        Rigidbody& rb = *rec.rb;
        const btTransform& pose = rec.body->getWorldTransform();
        Transform& t = rb.GetTransform();
        t.SetPosition(Wf(pose.getOrigin()));
        t.SetRotation(Wf(pose.getRotation()));
        // What the transform reads back, so that an untouched transform is not taken for a teleport.
        rec.written = Pose(t.Position(), t.Rotation());
        rec.hasWritten = true;
        rb._velocity = Wf(rec.body->getLinearVelocity());
        rb._angularVelocity = Wf(rec.body->getAngularVelocity());
    }

    btDefaultCollisionConfiguration _configuration;
    Dispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    LayerPairFilter _filter;
    // Both lists in no particular order (each record knows its place, so that leaving is one swap).
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    // Colliders to sync before the next step, report or query.
    std::vector<ColliderRecord*> _dirty;
    // Touching collider pairs with a trigger as Bullet found them (lower sequence number first, in order);
    // stale once any collider was placed, added or removed since.
    std::vector<Touch> _touching;
    // The same pairs in the cache's order, as last found, and spare storage for finding them again.
    std::vector<Touch> _touchingFound, _found;
    bool _contactsStale = true;
    bool _placedSincePass = false;  // a collider was placed again since Bullet's pair cache was updated
    // Trigger pairs reporting at the last step, in the order of their sequence numbers; spare storage for
    // the step before and for the pairs that end.
    std::vector<TriggerPair> _pairs, _previous;
    std::vector<TriggerPair*> _exits;
    std::vector<Ref<Component>> _recipients;  // spare storage for the components hearing a report
    std::uint64_t _nextSeq = 0;
    std::uint64_t _pass = 0;       // trigger passes that looked for contacts
    std::uint64_t _pairTests = 0;  // collider pairs they tested
    std::size_t _insertions = 0;   // into the broadphase since its trees were last rebuilt
    int _busy = 0;

public:
    int physicsHook = 0;
    int triggersHook = 0;
};

void physics_detail::ColliderRecord::OnPlacementChanged(bool newParent) {
    if (newParent) bodyStale = true;
    world->MarkDirty(*this);
}

namespace {

using WorldState = PhysicsWorld::State;

std::unique_ptr<WorldState>& TheWorld() {
    static std::unique_ptr<WorldState> world;
    return world;
}

// The world lives while anything is registered; with nothing left it goes, hooks and all, so that an
// engine reset leaves nothing behind.
void ReleaseIfEmpty() {
    auto& world = TheWorld();
    if (world && world->Empty() && !world->Busy()) world.reset();
}

WorldState& EnsureWorld() {
    auto& world = TheWorld();
    if (!world) {
        world = std::make_unique<WorldState>();
        world->physicsHook = Engine::AddPhaseHook(EnginePhase::Physics, [] {
            if (auto& w = TheWorld()) w->Step();
            ReleaseIfEmpty();
        });
        world->triggersHook = Engine::AddPhaseHook(EnginePhase::Triggers, [] {
            if (auto& w = TheWorld()) w->ReportTriggers();
            ReleaseIfEmpty();
        });
    }
    return *world;
}

WorldState* SyncedWorld(bool force = false) {
    auto& world = TheWorld();
    if (!world) return nullptr;
    world->SyncMarked(/*newOnly*/ !(force || Config().autoSyncTransforms));
    return world.get();
}

RaycastHit MakeHit(Collider& collider, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.point = point;
    hit.normal = normal.Normalized();
    hit.distance = distance;
    hit.rigidbody = WorldState::AttachedBody(collider);
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &collider.GetTransform();
    return hit;
}

// The outward normal of the volume at a point of its surface (fallback where it has none, as at a
// capsule's axis).
Vector3 SurfaceNormal(const Collider::WorldShape& s, Vector3 point, Vector3 fallback) {
    using Kind = Collider::WorldShape::Kind;
    Vector3 n;
    if (s.kind == Kind::Box) {
        Vector3 local = Quaternion::Inverse(s.rotation) * (point - s.center);
        int axis = 0;
        float best = -1;
        for (int i = 0; i < 3; ++i) {
            float half = std::max(kMinimumDimension, s.halfExtents[i]);
            float reach = std::fabs(local[i]) / half;
            if (reach > best) best = reach, axis = i;
        }
        Vector3 face;
        face[axis] = local[axis] < 0 ? -1.0f : 1.0f;
        n = s.rotation * face;
    } else if (s.kind == Kind::Sphere) {
        n = point - s.center;
    } else {
        Vector3 axisVector = s.axis == 0 ? Vector3::right : s.axis == 2 ? Vector3::forward : Vector3::up;
        Vector3 half = s.rotation * (axisVector * s.halfSegment);
        Vector3 a = s.center + half, ab = -2.0f * half;
        float lengthSquared = ab.SqrMagnitude();
        float t =
            lengthSquared > 0 ? std::clamp(Vector3::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        n = point - (a + ab * t);
    }
    return n.SqrMagnitude() > 1e-12f ? n.Normalized() : fallback;
}

// One volume tested against many points (its inverse rotation worked out once).
struct Volume {
    explicit Volume(const Collider::WorldShape& s) : shape(s), inverse(Quaternion::Inverse(s.rotation)) {}
    Vector3 ClosestPoint(Vector3 point) const { return shape.ClosestPoint(point, inverse); }
    bool Contains(Vector3 point) const { return shape.Contains(point, inverse); }

    Collider::WorldShape shape;
    Quaternion inverse;
};

void SortHits(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers, bool nearestOnly) {
    std::vector<RaycastHit> out;
    float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0)) return out;
    WorldState* world = SyncedWorld();
    if (!world) return out;
    Vector3 unit = direction / length;
    float reach = std::min(maxDistance, world->Reach(origin));
    btVector3 from = Bt(origin), to = Bt(origin + unit * reach);
    RayCollector collector({layerMask, HitsTriggers(triggers)}, origin);
    collector.nearestOnly = nearestOnly;
    collector.slack = 0.05f / reach;
    world->World().rayTest(from, to, collector);
    if (nearestOnly) {
        btScalar nearest = 1;
        for (auto& h : collector.hits) nearest = std::min(nearest, h.fraction);
        auto far = [&](const RayCollector::Hit& h) { return h.fraction > nearest + collector.slack; };
        collector.hits.erase(std::remove_if(collector.hits.begin(), collector.hits.end(), far),
                             collector.hits.end());
    }
    for (auto& h : collector.hits) {
        Collider& collider = *h.rec->collider;
        float distance = h.fraction * reach;
        // Bullet's convex ray test may land a little inside the volume or short of it; the exact shape
        // settles where the ray enters: between a point outside and one inside, the face lies by halving.
        // The volume as its transform has it now (one lookup for the whole search).
        Volume volume(collider.GetWorldShape());
        auto inside = [&](float t) { return volume.Contains(origin + unit * t); };
        float before = distance, in = -1;
        if (inside(distance)) {
            in = distance;
            for (float back = 0.02f; inside(before) && before > 0; back *= 2)
                before = std::max(0.0f, in - back);
        } else {
            for (float t = distance; t <= std::min(reach, distance + 1.0f); t += 0.02f) {
                if (inside(t)) {
                    in = t;
                    break;
                }
                before = t;
            }
        }
        if (in >= 0 && !inside(before)) {
            for (int i = 0; i < 40 && in - before > 1e-6f; ++i) {
                float mid = 0.5f * (in + before);
                if (mid == in || mid == before) break;  // neighbouring floats: nothing left to halve
                (inside(mid) ? in : before) = mid;
            }
            distance = in;
        }
        Vector3 point = origin + unit * distance;
        out.push_back(MakeHit(collider, point, SurfaceNormal(volume.shape, point, Wf(h.normal)), distance));
    }
    SortHits(out);
    return out;
}

std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int layerMask,
                               QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    WorldState* world = SyncedWorld();
    if (!world) return out;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector({layerMask, HitsTriggers(triggers)}, &probe);
    world->World().contactTest(&probe, collector);
    std::sort(collector.found.begin(), collector.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->seq < b->seq; });
    for (ColliderRecord* rec : collector.found) out.push_back(rec->collider);
    return out;
}

}  // namespace

// ---- registration ----

void PhysicsWorld::Add(Collider& collider) {
    if (collider._record) return;
    EnsureWorld().Add(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& world = TheWorld();
    if (!world) {
        collider._record = nullptr;
        return;
    }
    world->Remove(collider);
    ReleaseIfEmpty();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._record) return;
    EnsureWorld().Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto& world = TheWorld();
    if (!world) {
        body._record = nullptr;
        return;
    }
    world->Remove(body);
    ReleaseIfEmpty();
}

void PhysicsWorld::Changed(Collider& collider) {
    if (auto& world = TheWorld()) world->Changed(collider);
}

void PhysicsWorld::Attached(Rigidbody& body) {
    if (auto& world = TheWorld()) world->MarkBelow(body);
}

void PhysicsWorld::Forget(Rigidbody& body) {
    if (auto& world = TheWorld())
        world->Forget(body);
    else
        body._attached.clear();
}

bool PhysicsWorld::IsRegistered(const Rigidbody& body) {
    return body._record != nullptr;
}

std::uint64_t PhysicsWorld::PairTests() {
    auto& world = TheWorld();
    return world ? world->PairTests() : 0;
}

// ---- settings ----

Vector3 Physics::Gravity() {
    return Config().gravity;
}
void Physics::SetGravity(Vector3 gravity) {
    Config().gravity = gravity;
}
bool Physics::QueriesHitTriggers() {
    return Config().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Config().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Debug::LogError("Physics.IgnoreLayerCollision: layer numbers must be between 0 and 31.");
        return;
    }
    auto& matrix = Config().ignore;
    if (ignore) {
        matrix[layer1] |= 1u << layer2;
        matrix[layer2] |= 1u << layer1;
    } else {
        matrix[layer1] &= ~(1u << layer2);
        matrix[layer2] &= ~(1u << layer1);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return LayersIgnore(layer1, layer2);
}

bool Physics::AutoSyncTransforms() {
    return Config().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool sync) {
    Config().autoSyncTransforms = sync;
}

void Physics::SyncTransforms() {
    SyncedWorld(/*force*/ true);
}

// ---- queries ----

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
    auto hits = CastRay(origin, direction, maxDistance, layerMask, triggers, /*nearestOnly*/ true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto found = Raycast(origin, direction, maxDistance, layerMask, triggers);
    hit = found.value_or(RaycastHit{});
    return found.has_value();
}

std::optional<RaycastHit> Physics::Linecast(Vector3 start, Vector3 end, int layerMask,
                                            QueryTriggerInteraction triggers) {
    Vector3 along = end - start;
    return Raycast(start, along, along.Magnitude(), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, /*nearestOnly*/ false);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers) {
    float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    WorldState* world = SyncedWorld();
    if (!world) return std::nullopt;
    Vector3 unit = direction / length;
    float reach = std::min(maxDistance, world->Reach(origin) + radius);
    btSphereShape sphere(radius);
    SweepCollector collector({layerMask, HitsTriggers(triggers)});
    world->World().convexSweepTest(&sphere, Pose(origin, Quaternion::identity),
                                   Pose(origin + unit * reach, Quaternion::identity), collector);
    std::vector<RaycastHit> hits;
    for (auto& h : collector.hits) {
        if (!h.rec) continue;
        Collider& collider = *h.rec->collider;
        Volume volume(collider.GetWorldShape());
        auto gap = [&](float distance) {
            Vector3 center = origin + unit * distance;
            return (volume.ClosestPoint(center) - center).Magnitude() - radius;
        };
        // What the sphere already overlaps where it starts is not hit.
        if (gap(0) <= 0) continue;
        // The sweep finds the collider and roughly where; the exact shape gives the distance. Walk from a
        // little before the sweep's answer to the first touch, then halve the last step.
        float found = h.fraction * reach;
        float open = std::max(0.0f, found - 0.1f), shut = -1;
        for (float t = open; t <= std::min(reach, found + 1.0f); t += 0.02f) {
            if (gap(t) <= 0) {
                shut = t;
                break;
            }
            open = t;
        }
        if (shut < 0) continue;  // only grazed
        for (int i = 0; i < 40 && shut - open > 1e-6f; ++i) {
            float mid = 0.5f * (open + shut);
            if (mid == open || mid == shut) break;  // neighbouring floats: nothing left to halve
            (gap(mid) > 0 ? open : shut) = mid;
        }
        Vector3 center = origin + unit * shut;
        Vector3 point = volume.ClosestPoint(center);
        Vector3 normal = center - point;
        hits.push_back(MakeHit(collider, point, normal.SqrMagnitude() > 0 ? normal : Wf(h.normal), shut));
    }
    if (hits.empty()) return std::nullopt;
    SortHits(hits);
    return hits.front();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!(radius >= 0)) return {};
    btSphereShape sphere(std::max(kMinimumDimension, radius));
    return Overlap(sphere, Pose(position, Quaternion::identity), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    Collider::WorldShape shape;
    shape.kind = Collider::WorldShape::Kind::Box;
    shape.halfExtents = Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    auto box = MakeShape(shape);
    return Overlap(*box, Pose(center, orientation), layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace wf
