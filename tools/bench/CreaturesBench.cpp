// Benchmark of the creatures' base on the sample level's mesh (its "Level" scene's colliders, baked as
// the level does): 1,000 creatures from a pooling factory (each made, returned to the pool and taken out
// again first), each with a health and a behaviour of guarded states — a fleeing state whose guard stays
// false and a walking state, while alive, that walks from spot to spot through MoveTo — and ten of them
// hit every frame. One frame each iteration, printed as a ratio ("ratio") to an empty frame of the
// engine measured in the same run ("floor_us"); "us_per_creature" is what one creature adds to a frame,
// "creatures_us_over_floor" what they all add (at most 2 ms). Then 10,000 idle pick-ups are laid beside
// them: "pickups_us" is what they add to the same frame (at most 0.5 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "creatures/core/AICharacter.h"
#include "creatures/core/CharacterHealth.h"
#include "economy/resources/Resource.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "scene/factories/TypedFactory.h"
#include "tools/bench/BenchRatio.h"
#include "tools/bench/BenchWorld.h"
#include "tools/bench/CreaturesBenchLevel.h"

namespace {

using wf::bench::Clock;
using wf::bench::MicrosecondsPer;
using wf::bench::creatures_bench::MakeLevel;

constexpr int kCreatures = 1000;
constexpr int kHitsPerFrame = 10;
constexpr int kPickups = 10000;
constexpr float kSpread = 26.0f;  // the spots lie within ±kSpread of the level's middle

// A spot of the level from a number (the same numbers give the same spots).
wf::Vector3 Spot(int n) {
    const unsigned h = static_cast<unsigned>(n) * 2654435761u;
    const float x = float(h % 1000u) / 1000.0f, z = float((h / 1000u) % 1000u) / 1000.0f;
    return {(x * 2 - 1) * kSpread, 0, (z * 2 - 1) * kSpread};
}

class BenchCreature : public wf::session::AICharacter<BenchCreature, int> {
public:
    void Place(wf::Vector3 position, int seed) {
        _seed = seed;
        Initialize(position, wf::Quaternion::identity, true);
    }

protected:
    wf::Routine BehaviourRoutine() override {
        for (;;) {
            co_await Conditional([this] { return _fleeing; }, [] { return Idle(); });
            co_await Conditional([this] { return Health() && Health()->Alive(); }, [this] { return Walk(); });
        }
    }

private:
    static wf::Routine Idle() {
        for (;;) co_await wf::NextFrame{};
    }
    wf::Routine Walk() {
        for (int leg = 0;; ++leg) co_await MoveTo(Spot(_seed * 131 + leg), nullptr);
    }

    int _seed = 0;
    bool _fleeing = false;

public:
    WF_SERIALIZABLE_DERIVED(BenchCreature, AICharacter)
};

class BenchCreatureFactory : public wf::scene::TypedFactory<BenchCreatureFactory, BenchCreature, int> {
public:
};

using wf::bench::Frame;
using wf::bench::FreshEngine;

std::vector<BenchCreature*> MakeCreatures() {
    wf::GameObject* host = wf::GameObject::Create("Creatures");
    auto* factory = host->AddComponent<BenchCreatureFactory>();
    wf::GameObject* templateObject = wf::GameObject::Create("Creature", &host->GetTransform());
    templateObject->SetActive(false);
    auto* agent = templateObject->AddComponent<wf::NavMeshAgent>();
    agent->SetSpeed(3);
    auto* health = templateObject->AddComponent<wf::session::CharacterHealth>();
    health->SetId("Enemy");
    auto* creature = templateObject->AddComponent<BenchCreature>();
    creature->SetComponents(agent, nullptr, nullptr);
    creature->SetHealth(health);
    factory->SetTemplates({wf::Ref<BenchCreature>(creature)});

    std::vector<BenchCreature*> creatures;
    for (int round = 0; round < 2; ++round) {
        for (BenchCreature* c : creatures) c->Destroy();  // back to the pool
        creatures.clear();
        for (int i = 0; i < kCreatures; ++i) {
            BenchCreature* c = factory->Create(0);
            c->Place(Spot(i), i);
            c->Health()->SetParameters(1e9f);
            creatures.push_back(c);
        }
    }
    return creatures;
}

void BM_Creatures(benchmark::State& state) {
    FreshEngine();
    Frame();
    const double floor = wf::bench::TimeFloor(Frame);

    FreshEngine();
    if (!MakeLevel()) {
        state.SkipWithError(
            "data/content/bundles/level.json has no \"Level\" scene (run from the source root)");
        return;
    }
    auto creatures = MakeCreatures();
    auto* attacker = wf::GameObject::Create("Attacker")->AddComponent<wf::session::DamageSource>();
    for (int i = 0; i < 5; ++i) Frame();  // past the mesh waits: every behaviour is walking

    int hit = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < kHitsPerFrame; ++i)
            creatures[hit++ % kCreatures]->Health()->TakeDamage(attacker, 1);
        Frame();
    }
    const double frame = MicrosecondsPer(Clock::now() - start, state.iterations());
    wf::bench::PrintRatio(state, frame, floor);
    state.counters["us_per_creature"] = (frame - floor) / kCreatures;
    state.counters["creatures_us_over_floor"] = frame - floor;
    state.counters["within_2ms"] = frame - floor <= 2000.0 ? 1 : 0;
    int walking = 0;
    for (BenchCreature* c : creatures) walking += c->IsMoving() ? 1 : 0;
    state.counters["walking"] = walking;

    // Then the idle pick-ups beside them: what they add to the same frame, timed just before and after.
    auto step = [&] {
        for (int i = 0; i < kHitsPerFrame; ++i)
            creatures[hit++ % kCreatures]->Health()->TakeDamage(attacker, 1);
        Frame();
    };
    const double withoutPickups = wf::bench::TimeFloor(step);
    for (int i = 0; i < kPickups; ++i) {
        wf::GameObject* pickup = wf::GameObject::Create("Pickup");
        pickup->GetTransform().SetPosition(Spot(100000 + i));
        pickup->AddComponent<wf::economy::Resource>();
    }
    for (int i = 0; i < 5; ++i) Frame();
    const double withPickups = wf::bench::TimeFloor(step);
    state.counters["pickups_us"] = withPickups - withoutPickups;
    state.counters["pickups_within_500us"] = withPickups - withoutPickups <= 500.0 ? 1 : 0;
    wf::Engine::Reset();
}
BENCHMARK(BM_Creatures)->Unit(benchmark::kMicrosecond);

}  // namespace

WF_COMPONENT(BenchCreature, "BenchCreature");
WF_COMPONENT(BenchCreatureFactory, "BenchCreatureFactory");
