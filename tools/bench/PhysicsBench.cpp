// Benchmarks of the physics world, each beside a floor measured in the same run and printed as a ratio
// ("ratio" is the subject's time over "floor_us"):
// - idle static colliders: a fixed step over a level of colliders nobody moves, against the same frame
//   over the same objects without colliders ("physics_us" is what the colliders add per frame, and
//   "ns_per_collider" that per collider);
// - trigger crossing: kinematic bodies crossing trigger volumes, against the same scene in plain Bullet
//   (one collision world, the bodies moved, the touching pairs found and their enter, stay and exit
//   counted);
// - ray cast: one ray among many colliders, against the same ray in plain Bullet (the same convex ray
//   test, the level's broadphase trees rebuilt once as the engine does), with and without the automatic
//   sync.
// Where floor and subject can live side by side they are timed in turns and the median turn is printed.
// The floor benchmarks are also listed on their own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tools/bench/BenchRatio.h"

namespace {

using wf::bench::Clock;
using wf::bench::MicrosecondsPer;
using wf::bench::PrintInterleavedRatio;
using wf::bench::PrintRatio;
using wf::bench::TimeFloor;

void FreshEngine() {
    wf::Engine::Reset();
    wf::Engine::Init();
    wf::Time::SetFixedDeltaTime(0.02f);
}

// One frame of 0.02 s: exactly one fixed step.
void Frame() {
    wf::Engine::Tick(0.02f);
}

// ---- idle static colliders ----

// A square level of unit crates two apart; with colliders or as bare objects.
void MakeLevel(int count, bool colliders) {
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i) {
        wf::GameObject* go = wf::GameObject::Create("Crate");
        go->GetTransform().SetPosition(
            {2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side)});
        if (colliders) go->AddComponent<wf::BoxCollider>();
    }
}

void BM_PhysicsIdleStaticColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FreshEngine();
    MakeLevel(count, false);
    Frame();
    const double floor = TimeFloor(Frame);

    FreshEngine();
    MakeLevel(count, true);
    Frame();  // places them all once
    auto start = Clock::now();
    for (auto _ : state) Frame();
    const double frame = MicrosecondsPer(Clock::now() - start, state.iterations());
    PrintRatio(state, frame, floor);
    state.counters["physics_us"] = frame - floor;
    state.counters["ns_per_collider"] = (frame - floor) * 1000.0 / count;
    wf::Engine::Reset();
}
BENCHMARK(BM_PhysicsIdleStaticColliders)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// ---- kinematic bodies crossing triggers ----

// Rows of trigger boxes (2 wide, 4 apart) with one sphere (radius 0.5) per box running along each row, a
// tenth of a unit per step: about three quarters of the spheres are inside a box at any step.
constexpr int kRows = 10;
constexpr int kPerRow = 100;
constexpr float kSpacing = 4.0f;
constexpr float kSpeed = 0.1f;
constexpr float kRowLength = kSpacing * kPerRow;

wf::Vector3 TriggerAt(int i) {
    return {kSpacing * static_cast<float>(i % kPerRow), 0, kSpacing * static_cast<float>(i / kPerRow)};
}
// Where body i is at step n (starting between boxes, spread along the row).
wf::Vector3 BodyAt(int i, std::int64_t n) {
    float x = kSpacing * static_cast<float>(i % kPerRow) + 0.37f * static_cast<float>(i % 7) +
              kSpeed * static_cast<float>(n % 4000);
    while (x >= kRowLength) x -= kRowLength;
    return {x, 0, kSpacing * static_cast<float>(i / kPerRow)};
}

struct Tally {
    std::int64_t enters = 0, stays = 0, exits = 0;
};
Tally g_tally;

class TriggerCounter : public wf::Component {
protected:
    void OnTriggerEnter(wf::Collider&) override { ++g_tally.enters; }
    void OnTriggerStay(wf::Collider&) override { ++g_tally.stays; }
    void OnTriggerExit(wf::Collider&) override { ++g_tally.exits; }
    bool WantsFrameCallbacks() const override { return false; }
};

// The same scene in plain Bullet: static trigger objects asleep, kinematic objects moved each step, the
// discrete collision pass, then the touching pairs against the last step's.
class PlainTriggerScene {
public:
    PlainTriggerScene() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {
        _world.setForceUpdateAllAabbs(false);
        _box = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        _sphere = std::make_unique<btSphereShape>(0.5f);
        for (int i = 0; i < kRows * kPerRow; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(_box.get());
            wf::Vector3 at = TriggerAt(i);
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            trigger->forceActivationState(ISLAND_SLEEPING);
            _world.addCollisionObject(trigger.get(), 1, 2);
            _objects.push_back(std::move(trigger));
        }
        for (int i = 0; i < kRows * kPerRow; ++i) {
            auto body = std::make_unique<btCollisionObject>();
            body->setCollisionShape(_sphere.get());
            body->setWorldTransform(Pose(BodyAt(i, 0)));
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            _world.addCollisionObject(body.get(), 2, 1);
            _bodies.push_back(body.get());
            _objects.push_back(std::move(body));
        }
        _broadphase.optimize();  // as the engine does after many insertions
    }

    void Step() {
        ++_step;
        for (std::size_t i = 0; i < _bodies.size(); ++i)
            _bodies[i]->setWorldTransform(Pose(BodyAt(static_cast<int>(i), _step)));
        _world.performDiscreteCollisionDetection();
        _now.clear();
        for (int i = 0, n = _dispatcher.getNumManifolds(); i < n; ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int j = 0; j < m->getNumContacts() && !touching; ++j)
                touching = m->getContactPoint(j).getDistance() <= 1e-4f;
            if (!touching) continue;
            const void* a = m->getBody0();
            const void* b = m->getBody1();
            if (b < a) std::swap(a, b);
            _now.emplace_back(a, b);
        }
        std::sort(_now.begin(), _now.end());
        // Both sides hear of every pair.
        std::size_t k = 0;
        for (const auto& pair : _now) {
            while (k < _last.size() && _last[k] < pair) g_tally.exits += 2, ++k;
            if (k < _last.size() && _last[k] == pair) {
                g_tally.stays += 2;
                ++k;
            } else {
                g_tally.enters += 2;
            }
        }
        g_tally.exits += 2 * static_cast<std::int64_t>(_last.size() - k);
        std::swap(_now, _last);
    }

private:
    static btTransform Pose(wf::Vector3 at) {
        return btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::unique_ptr<btCollisionShape> _box, _sphere;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<btCollisionObject*> _bodies;
    std::vector<std::pair<const void*, const void*>> _now, _last;
    std::int64_t _step = 0;
};

void BM_TriggerCrossingPlainBullet(benchmark::State& state) {
    PlainTriggerScene scene;
    g_tally = {};
    for (auto _ : state) scene.Step();
    state.counters["stays_per_step"] =
        static_cast<double>(g_tally.stays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerCrossingPlainBullet)->Unit(benchmark::kMicrosecond);

void BM_PhysicsTriggerCrossing(benchmark::State& state) {
    PlainTriggerScene plain;
    FreshEngine();
    for (int i = 0; i < kRows * kPerRow; ++i) {
        wf::GameObject* zone = wf::GameObject::Create("Zone");
        zone->GetTransform().SetPosition(TriggerAt(i));
        auto* box = zone->AddComponent<wf::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        zone->AddComponent<TriggerCounter>();
    }
    std::vector<wf::Transform*> bodies;
    for (int i = 0; i < kRows * kPerRow; ++i) {
        wf::GameObject* hero = wf::GameObject::Create("Hero");
        hero->GetTransform().SetPosition(BodyAt(i, 0));
        hero->AddComponent<wf::SphereCollider>();
        hero->AddComponent<wf::Rigidbody>()->SetIsKinematic(true);
        hero->AddComponent<TriggerCounter>();
        bodies.push_back(&hero->GetTransform());
    }
    std::int64_t step = 0;
    auto move = [&] {
        ++step;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->SetPosition(BodyAt(static_cast<int>(i), step));
        Frame();
    };
    for (int i = 0; i < 3; ++i) move();
    g_tally = {};
    for (auto _ : state) move();
    state.counters["stays_per_step"] =
        static_cast<double>(g_tally.stays) / static_cast<double>(state.iterations());
    auto floorStep = [&] { plain.Step(); };
    PrintInterleavedRatio(state, floorStep, move, 10);
    wf::Engine::Reset();
}
BENCHMARK(BM_PhysicsTriggerCrossing)->Unit(benchmark::kMicrosecond);

// ---- a ray among many colliders ----

constexpr int kRayColliders = 10000;

// A level of 10,000 crates; the ray comes down onto one near the middle.
const btVector3 kRayFrom(100.2f, 20, 98.3f), kRayTo(100.2f, -20, 98.3f);

class PlainRayScene {
public:
    PlainRayScene() : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {
        _box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        int side = 100;
        for (int i = 0; i < kRayColliders; ++i) {
            auto crate = std::make_unique<btCollisionObject>();
            crate->setCollisionShape(_box.get());
            crate->setWorldTransform(btTransform(
                btQuaternion::getIdentity(),
                btVector3(2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side))));
            crate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            _world.addCollisionObject(crate.get());
            _objects.push_back(std::move(crate));
        }
        _world.updateAabbs();
        _world.performDiscreteCollisionDetection();
        _broadphase.optimize();  // a loaded level's trees rebuilt whole, as the engine does
    }
    bool Cast() {
        btCollisionWorld::ClosestRayResultCallback hit(kRayFrom, kRayTo);
        // The engine's convex ray test: Bullet's default one misses some hits and lands off the surface.
        hit.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        _world.rayTest(kRayFrom, kRayTo, hit);
        return hit.hasHit();
    }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::unique_ptr<btCollisionShape> _box;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
};

void BM_RaycastPlainBullet(benchmark::State& state) {
    PlainRayScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Cast());
}
BENCHMARK(BM_RaycastPlainBullet);

// The engine's ray; with range(0) == 0 the automatic sync is off (the old way to save the walk per query).
void BM_PhysicsRaycast(benchmark::State& state) {
    PlainRayScene plain;
    if (!plain.Cast()) {
        state.SkipWithError("the plain ray misses");
        return;
    }
    FreshEngine();
    wf::Physics::SetAutoSyncTransforms(state.range(0) != 0);
    MakeLevel(kRayColliders, true);
    Frame();
    wf::Vector3 from(kRayFrom.x(), kRayFrom.y(), kRayFrom.z());
    if (!wf::Physics::Raycast(from, {0, -1, 0}, 40)) {
        state.SkipWithError("the engine's ray misses");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(wf::Physics::Raycast(from, {0, -1, 0}, 40));
    auto floorRay = [&] { benchmark::DoNotOptimize(plain.Cast()); };
    auto engineRay = [&] { benchmark::DoNotOptimize(wf::Physics::Raycast(from, {0, -1, 0}, 40)); };
    PrintInterleavedRatio(state, floorRay, engineRay, 2000);
    wf::Physics::SetAutoSyncTransforms(true);
    wf::Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycast)->ArgName("autosync")->Arg(1)->Arg(0);

}  // namespace
