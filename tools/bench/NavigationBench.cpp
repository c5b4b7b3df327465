// Benchmarks of navigation on a level-sized mesh (160 units square, 100 crates to walk around), printed
// as a ratio ("ratio") to an empty frame of the engine measured in the same run ("floor_us"):
// - agents walking: 200 agents following their paths, one frame each iteration;
// - paths and walking: the same, every agent also asking for a new destination every frame.
// "us_per_agent" is what one agent adds to a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "tools/bench/BenchRatio.h"
#include "tools/bench/BenchWorld.h"

namespace {

using wf::bench::Clock;
using wf::bench::MicrosecondsPer;

constexpr int kAgents = 200;
constexpr float kLevelSize = 160.0f;
constexpr int kCratesPerSide = 10;

using wf::bench::Frame;
using wf::bench::FreshEngine;

wf::GameObject* Block(wf::Vector3 center, wf::Vector3 size) {
    wf::GameObject* go = wf::GameObject::Create("Block");
    go->GetTransform().SetPosition(center);
    go->AddComponent<wf::BoxCollider>()->SetSize(size);
    return go;
}

// A spot of the level between the crates, from a number (the same numbers give the same spots).
wf::Vector3 Spot(int n) {
    const float spacing = kLevelSize / kCratesPerSide;
    const int cells = kCratesPerSide;
    const int cx = (n * 7) % cells, cz = (n * 13 + n / cells) % cells;
    return {-kLevelSize / 2 + spacing * float(cx) + 2 + 0.1f * float(n % 11), 0,
            -kLevelSize / 2 + spacing * float(cz) + 2 + 0.1f * float(n % 5)};
}

std::vector<wf::NavMeshAgent*> MakeLevel() {
    Block({0, -0.5f, 0}, {kLevelSize, 1, kLevelSize});
    const float spacing = kLevelSize / kCratesPerSide;
    for (int i = 0; i < kCratesPerSide; ++i)
        for (int j = 0; j < kCratesPerSide; ++j)
            Block({-kLevelSize / 2 + spacing * (float(i) + 0.5f), 1,
                   -kLevelSize / 2 + spacing * (float(j) + 0.5f)},
                  {6, 2, 6});
    auto* surface = wf::GameObject::Create("Surface")->AddComponent<wf::NavMeshSurface>();
    surface->BuildNavMesh();
    std::vector<wf::NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        wf::GameObject* go = wf::GameObject::Create("Agent");
        go->GetTransform().SetPosition(Spot(i));
        auto* agent = go->AddComponent<wf::NavMeshAgent>();
        agent->SetSpeed(5);
        agent->SetDestination(Spot(i + 37));
        agents.push_back(agent);
    }
    return agents;
}

void BM_NavigationAgents(benchmark::State& state) {
    const bool newPaths = state.range(0) != 0;
    FreshEngine();
    Frame();
    const double floor = wf::bench::TimeFloor(Frame);

    FreshEngine();
    auto agents = MakeLevel();
    int round = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kAgents; ++i) {
            // Walkers that arrived, or every agent every frame, get a new destination.
            if (newPaths || !agents[i]->hasPath()) agents[i]->SetDestination(Spot(i * 31 + round));
        }
        Frame();
    }
    const double frame = MicrosecondsPer(Clock::now() - start, state.iterations());
    wf::bench::PrintRatio(state, frame, floor);
    state.counters["us_per_agent"] = (frame - floor) / kAgents;
    wf::Engine::Reset();
}
BENCHMARK(BM_NavigationAgents)
    ->ArgName("new_paths_every_frame")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
