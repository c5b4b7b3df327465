// The physics world over Bullet. Every enabled collider is one Bullet collision object placed from its
// transform; it serves the queries and the trigger reports. A dynamic rigid body is one more Bullet body, a
// compound of its solid colliders, that the dynamics world moves; its pose is written back to the
// transform and its colliders follow. Collision groups keep the two apart: collider objects only meet
// dynamic bodies (and only when solid and not part of a dynamic body themselves), and queries only meet
// collider objects.

#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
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
};

constexpr int kColliderGroup = 1 << 6;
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

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t seq = 0;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    Collider::WorldShape built;   // the shape Bullet has
    Collider::WorldShape placed;  // where Bullet has it
    bool hasShape = false;
    bool hasPlacement = false;
    bool inWorld = false;
    int mask = 0;
    bool trigger = false;
    Rigidbody* body = nullptr;  // the attached body at the last sync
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
        if (!rec || !rec->collider) return false;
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
        m_collisionFilterMask = kColliderGroup;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) && filter.Accepts(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = RecordOf(r.m_collisionObject);
        if (!rec) return m_closestHitFraction;
        // A ray does not meet a collider it starts in.
        Vector3 nearest = rec->collider->ClosestPoint(origin);
        if (nearest.x == origin.x && nearest.y == origin.y && nearest.z == origin.z)
            return m_closestHitFraction;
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
        m_collisionFilterMask = kColliderGroup;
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
        m_collisionFilterMask = kColliderGroup;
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

// Layers that ignore each other make no dynamic contact either.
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
        return collides && !LayersIgnore(LayerOf(p0), LayerOf(p1));
    }
};

enum class Contact { Enter, Stay, Exit };

bool IsTrigger(const Ref<Collider>& collider) {
    return collider && collider->IsTrigger();
}

struct TriggerEvent {
    Contact kind;
    Ref<Collider> a, b;
};

void Notify(GameObject& target, const Ref<Collider>& other, Contact kind) {
    // Every component hears it, disabled ones too, so that a component may enable itself in response.
    std::vector<Ref<Component>> recipients;
    for (auto& c : target.Components())
        if (!c->IsDestroyRequested()) recipients.emplace_back(c.get());
    for (auto& ref : recipients) {
        Component* c = ref.Get();
        Collider* o = other.Get();
        if (!o) return;
        if (!c) continue;
        try {
            switch (kind) {
                case Contact::Enter:
                    TriggerMessages::Enter(*c, *o);
                    break;
                case Contact::Stay:
                    TriggerMessages::Stay(*c, *o);
                    break;
                case Contact::Exit:
                    TriggerMessages::Exit(*c, *o);
                    break;
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

// The collider's own object hears of the other collider, then its rigid body's object when that is
// another one.
// Both colliders must still be on: a handler that switches one off ends its reports for the step.
void SendTo(const Ref<Collider>& self, const Ref<Collider>& other, Contact kind) {
    Collider* c = self.Get();
    Collider* o = other.Get();
    if (!c || !o || !c->IsActiveAndEnabled() || !o->IsActiveAndEnabled()) return;
    Ref<GameObject> own(c->gameObject());
    Rigidbody* rb = c->attachedRigidbody();
    Ref<GameObject> bodyObject(rb && rb->gameObject() != own.Get() ? rb->gameObject() : nullptr);
    if (own) Notify(*own, other, kind);
    if (bodyObject) Notify(*bodyObject, other, kind);
}

}  // namespace

class PhysicsWorld::State {
public:
    State() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.getPairCache()->setOverlapFilterCallback(&_filter);
        _world.setGravity(Bt(Config().gravity));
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
            rec->collider->_record = nullptr;
        }
    }

    bool Empty() const { return _colliders.empty() && _bodies.empty(); }
    bool Busy() const { return _busy > 0; }

    void Add(Collider& collider) {
        auto rec = std::make_unique<ColliderRecord>();
        rec->collider = &collider;
        rec->seq = ++_nextSeq;
        rec->object = std::make_unique<btCollisionObject>();
        rec->object->setUserPointer(rec.get());
        rec->object->setUserIndex(kColliderKind);
        collider._record = rec.get();
        _colliders.push_back(std::move(rec));
    }

    void Remove(Collider& collider) {
        ColliderRecord* rec = collider._record;
        collider._record = nullptr;
        auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](auto& p) { return p.get() == rec; });
        if (it == _colliders.end()) return;
        if (rec->inWorld) _world.removeCollisionObject(rec->object.get());
        // No exit reports: the pairs of a collider that stops simply end.
        for (auto p = _pairs.begin(); p != _pairs.end();) {
            if (p->first.first == rec->seq || p->first.second == rec->seq)
                p = _pairs.erase(p);
            else
                ++p;
        }
        _colliders.erase(it);
    }

    void Add(Rigidbody& rb) {
        auto rec = std::make_unique<BodyRecord>();
        rec->rb = &rb;
        rec->seq = ++_nextSeq;
        rb._record = rec.get();
        _bodies.push_back(std::move(rec));
    }

    void Remove(Rigidbody& rb) {
        BodyRecord* rec = rb._record;
        rb._record = nullptr;
        auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](auto& p) { return p.get() == rec; });
        if (it == _bodies.end()) return;
        if (rec->body) _world.removeRigidBody(rec->body.get());
        _bodies.erase(it);
    }

    // ---- keeping Bullet's objects where the transforms are ----

    // Full: also which body each collider belongs to and how it meets dynamic bodies (the fixed step).
    // Otherwise only shapes and poses, all that queries need.
    // Without movedToo, only colliders not yet in Bullet's world are placed (the others stay where the last
    // fixed step or SyncTransforms put them).
    void SyncColliders(bool full = true, bool movedToo = true) {
        for (auto& rec : _colliders)
            if (movedToo || !rec->inWorld) SyncCollider(*rec, full);
    }

    // ---- the fixed step ----

    void Step() {
        ++_busy;
        for (auto& rec : _bodies) ApplyMoves(*rec->rb);
        SyncColliders();
        bool anyDynamic = false;
        for (auto& rec : _bodies) anyDynamic |= SyncBody(*rec);
        if (anyDynamic) {
            _world.setGravity(Bt(Config().gravity));
            _world.stepSimulation(Time::FixedDeltaTime(), 0);
            for (auto& rec : _bodies) WriteBack(*rec);
            SyncColliders();
        }
        --_busy;
    }

    void ReportTriggers() {
        ++_busy;
        SyncColliders();
        std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Ref<Collider>, Ref<Collider>>> now;
        QueryFilter everything;
        for (auto& rec : _colliders) {
            if (!rec->inWorld || !rec->collider->IsTrigger()) continue;
            OverlapCollector found(everything, rec->object.get());
            _world.contactTest(rec->object.get(), found);
            for (ColliderRecord* other : found.found) {
                if (other == rec.get() || !Reports(*rec, *other)) continue;
                bool lowFirst = rec->seq < other->seq;
                ColliderRecord* first = lowFirst ? rec.get() : other;
                ColliderRecord* second = lowFirst ? other : rec.get();
                now.emplace(std::make_pair(first->seq, second->seq),
                            std::make_pair(Ref<Collider>(first->collider), Ref<Collider>(second->collider)));
            }
        }
        // Exits first: a body whose one collider leaves while another comes in ends the step inside.
        std::vector<TriggerEvent> events;
        for (auto& [key, pair] : _pairs)
            if (!now.count(key)) events.push_back({Contact::Exit, pair.first, pair.second});
        for (auto& [key, pair] : now)
            events.push_back({_pairs.count(key) ? Contact::Stay : Contact::Enter, pair.first, pair.second});
        _pairs = std::move(now);

        for (auto& e : events) {
            // The trigger's side hears first.
            bool swap = !IsTrigger(e.a) && IsTrigger(e.b);
            const Ref<Collider>& first = swap ? e.b : e.a;
            const Ref<Collider>& second = swap ? e.a : e.b;
            SendTo(first, second, e.kind);
            SendTo(second, first, e.kind);
        }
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

    const std::vector<std::unique_ptr<ColliderRecord>>& Colliders() const { return _colliders; }

private:
    bool Reports(const ColliderRecord& a, const ColliderRecord& b) const {
        Rigidbody* ra = a.collider->attachedRigidbody();
        Rigidbody* rb = b.collider->attachedRigidbody();
        if (!ra && !rb) return false;      // two static volumes never report
        if (ra && ra == rb) return false;  // parts of one body do not meet each other
        return !LayersIgnore(a.collider->GetGameObject().Layer(), b.collider->GetGameObject().Layer());
    }

    static bool IsDynamic(const Rigidbody* rb) { return rb && rb->_record && !rb->IsKinematic(); }

    void SyncCollider(ColliderRecord& rec, bool full) {
        Collider& c = *rec.collider;
        Collider::WorldShape shape = c.GetWorldShape();
        if (full || !rec.inWorld) rec.body = c.attachedRigidbody();
        bool trigger = (full || !rec.inWorld) ? c.IsTrigger() : rec.trigger;
        int mask = (trigger || IsDynamic(rec.body)) ? kQueryGroup : (kQueryGroup | kBodyGroup);
        if (!full && rec.inWorld) mask = rec.mask;
        btCollisionObject& object = *rec.object;
        bool shapeChanged = !rec.hasShape || !SameShape(shape, rec.built);
        if (shapeChanged) {
            rec.shape = MakeShape(shape);
            object.setCollisionShape(rec.shape.get());
            rec.built = shape;
            rec.hasShape = true;
        }
        const Collider::WorldShape& was = rec.placed;
        bool moved = !rec.hasPlacement || shape.center.x != was.center.x || shape.center.y != was.center.y ||
                     shape.center.z != was.center.z || shape.rotation.x != was.rotation.x ||
                     shape.rotation.y != was.rotation.y || shape.rotation.z != was.rotation.z ||
                     shape.rotation.w != was.rotation.w;
        if (moved) {
            object.setWorldTransform(Pose(shape.center, shape.rotation));
            rec.placed = shape;
            rec.hasPlacement = true;
        }
        if (trigger != rec.trigger || !rec.inWorld) {
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object.setCollisionFlags(flags);
            rec.trigger = trigger;
        }
        if (!rec.inWorld) {
            _world.addCollisionObject(&object, kColliderGroup, mask);
            rec.inWorld = true;
            rec.mask = mask;
            return;
        }
        bool filterChanged = mask != rec.mask;
        if (filterChanged) {
            object.getBroadphaseHandle()->m_collisionFilterMask = mask;
            rec.mask = mask;
        }
        if (shapeChanged || filterChanged)
            _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                       &_dispatcher);
        if (shapeChanged || moved) _world.updateSingleAabb(&object);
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
        for (auto& c : _colliders) {
            if (c->body != &rb || c->trigger || !c->hasShape) continue;
            parts.push_back({c->seq, c->built, inverse * c->object->getWorldTransform()});
        }
        if (!rec.body || parts != rec.parts || rec.builtMass != rb.Mass()) Build(rec, std::move(parts), pose);

        btRigidBody& body = *rec.body;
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
        _world.addRigidBody(rec.body.get(), kBodyGroup, parts.empty() ? 0 : (kColliderGroup | kBodyGroup));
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
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    LayerPairFilter _filter;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    // Trigger pairs overlapping at the last report, by the two colliders' sequence numbers (lower first).
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Ref<Collider>, Ref<Collider>>> _pairs;
    std::uint64_t _nextSeq = 0;
    int _busy = 0;

public:
    int physicsHook = 0;
    int triggersHook = 0;
};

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
    world->SyncColliders(/*full*/ false, /*movedToo*/ force || Config().autoSyncTransforms);
    return world.get();
}

RaycastHit MakeHit(Collider& collider, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.point = point;
    hit.normal = normal.Normalized();
    hit.distance = distance;
    hit.rigidbody = collider.attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider.transform();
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

bool Contains(const Collider& collider, Vector3 point) {
    return (collider.ClosestPoint(point) - point).SqrMagnitude() == 0.0f;
}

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
        auto inside = [&](float t) { return Contains(collider, origin + unit * t); };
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
        Collider::WorldShape shape = collider.GetWorldShape();
        if (in >= 0 && !inside(before)) {
            for (int i = 0; i < 40 && in - before > 1e-6f; ++i) {
                float mid = 0.5f * (in + before);
                (inside(mid) ? in : before) = mid;
            }
            distance = in;
        }
        Vector3 point = origin + unit * distance;
        out.push_back(MakeHit(collider, point, SurfaceNormal(shape, point, Wf(h.normal)), distance));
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

bool PhysicsWorld::IsRegistered(const Rigidbody& body) {
    return body._record != nullptr;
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
        auto gap = [&](float distance) {
            Vector3 center = origin + unit * distance;
            return (collider.ClosestPoint(center) - center).Magnitude() - radius;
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
            (gap(mid) > 0 ? open : shut) = mid;
        }
        Vector3 center = origin + unit * shut;
        Vector3 point = collider.ClosestPoint(center);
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
