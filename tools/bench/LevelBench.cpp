// Benchmarks of how the level's cost grows with the world: the sample level as it is, and with ten times
// its island's objects (one level controller, HUD and camera still). The frame at ten times may cost at
// most ten times as much: "ratio" is the 10x frame over the 1x frame, each less the empty frame's floor
// measured in the same run. A fresh boot of the level (its objects made, its start-up frames run, the
// navigation mesh baked with no mesh kept from before) at ten times takes at most 200 ms: "ratio" is its
// time over the 1x level's boot, the floor, measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "tools/bench/BenchRatio.h"
#include "tools/bench/BenchWorld.h"

namespace {

using wf::bench::Frame;
using wf::bench::FreshEngine;

// Microseconds of one frame over the world as it is (after a few frames to settle).
double FrameTime() {
    for (int i = 0; i < 5; ++i) Frame();
    return wf::bench::TimeFloor(Frame);
}

double EmptyFrame() {
    FreshEngine();
    Frame();
    return wf::bench::TimeFloor(Frame);
}

// Keeps the components of registered types: the runner's own (its lifecycle logger) are not linked here.
void KeepRegistered(nlohmann::json& object) {
    if (object.contains("components")) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& c : object["components"])
            if (wf::ComponentRegistry::Find(c.value("type", ""))) kept.push_back(c);
        object["components"] = kept;
    }
    if (object.contains("children"))
        for (auto& child : object["children"]) KeepRegistered(child);
}

// The level's objects that a bigger island has more of: the island itself with its trees and rocks, the
// storehouse, the building site and the enemy camp. The rest (the level controller, the cameras, the HUD,
// the factories, the mission manager, the navigation surface, the gate) is the level's one of each.
bool IsWorldObject(const nlohmann::json& object) {
    static const std::set<std::string> world = {"Island", "Storehouse", "WoodshedSite", "EnemyCamp"};
    return world.count(object.value("name", "")) > 0;
}

// The sample level's "Level" scene from its bundle, its world objects copies times, each copy moved aside.
bool MakeLevel(int copies) {
    const auto text = wf::Files::ReadAll("data/content/bundles/level.json");
    if (!text) return false;
    nlohmann::json bundle;
    try {
        bundle = wf::ser::ParseJsonText<nlohmann::json>(*text);
    } catch (const wf::ser::SerializationError&) {
        return false;
    }
    if (!bundle.is_object() || !bundle.contains("scenes")) return false;
    for (const auto& scene : bundle["scenes"]) {
        if (scene.value("name", "") != "Level") continue;
        nlohmann::json root = {{"name", "Level"}, {"children", scene["objects"]}};
        KeepRegistered(root);
        const wf::Template level =
            wf::Template::Parse(nlohmann::json{{"name", "Level"}, {"root", root}}.dump(), "Level");
        if (!wf::Instantiate(level)) return false;
        if (copies > 1) {
            nlohmann::json worldRoot = {{"name", "World"}, {"children", nlohmann::json::array()}};
            for (const auto& object : root["children"])
                if (IsWorldObject(object)) worldRoot["children"].push_back(object);
            const wf::Template world =
                wf::Template::Parse(nlohmann::json{{"name", "World"}, {"root", worldRoot}}.dump(), "World");
            for (int copy = 1; copy < copies; ++copy)
                if (wf::GameObject* made = wf::Instantiate(world))
                    made->GetTransform().SetPosition({200.0f * float(copy), 0, 0});
        }
        return true;
    }
    return false;
}

// The level's frame over the floor, at 1x and 10x its island's objects; the components that need the
// rest of the game (its services, its save) are left as they are, and their complaints unprinted.
void BM_LevelScale(benchmark::State& state) {
    const double floor = EmptyFrame();
    double overFloor[2] = {0, 0};
    const int copies[2] = {1, 10};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            FreshEngine();
            // Quiet: the copies repeat the same complaints of components that need the rest of the game.
            wf::Debug::SetPrintToStdStreams(false);
            const bool made = MakeLevel(copies[i]);
            const double frame = made ? FrameTime() : 0;
            wf::Debug::SetPrintToStdStreams(true);
            if (!made) {
                state.SkipWithError(
                    "data/content/bundles/level.json has no \"Level\" scene (run from the source root)");
                return;
            }
            overFloor[i] = std::max(frame - floor, 0.001);
        }
    }
    state.counters["floor_us"] = floor;
    state.counters["level_1x_us"] = overFloor[0];
    state.counters["level_10x_us"] = overFloor[1];
    state.counters["ratio"] = overFloor[1] / overFloor[0];
    state.counters["within_10x"] = overFloor[1] <= 10 * overFloor[0] ? 1 : 0;
    wf::Engine::Reset();
}
BENCHMARK(BM_LevelScale)->Unit(benchmark::kMillisecond)->Iterations(1);

// Milliseconds from nothing to the level running: its objects made and its first frames (the level's
// start-up, which bakes its navigation mesh) run, on a persistent folder with no mesh kept and no mesh
// shipped for the level.
// The navigation tiles in force once the level runs (none: its mesh was not made).
int NavigationTiles() {
    int tiles = 0;
    for (wf::NavMeshSurface* surface : wf::FindObjectsOfType<wf::NavMeshSurface>())
        if (surface->HasData()) tiles += surface->TileCount();
    return tiles;
}

double BootTime(int copies, const std::filesystem::path& folder, bool& made) {
    FreshEngine();
    // A fresh launch has no baked tiles kept in memory either.
    wf::navigation_detail::BakedTiles().Clear();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    wf::Application::SetPersistentDataPath(folder);
    wf::Debug::SetPrintToStdStreams(false);
    const auto start = std::chrono::steady_clock::now();
    made = MakeLevel(copies);
    if (made)
        for (int i = 0; i < 3; ++i) Frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    wf::Debug::SetPrintToStdStreams(true);
    return ms;
}

void BM_LevelBoot(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wrenfall-bench-level-boot";
    const std::filesystem::path before = wf::Application::PersistentDataPath();
    // The shipped meshes are the sample level's: a bigger world is baked as a player's first launch would.
    std::vector<double> boots[2];
    int tiles[2] = {0, 0};
    const int copies[2] = {1, 10};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            bool made = false;
            const double ms = BootTime(copies[i], folder, made);
            if (!made) {
                state.SkipWithError(
                    "data/content/bundles/level.json has no \"Level\" scene (run from the source root)");
                return;
            }
            boots[i].push_back(ms);
            tiles[i] = NavigationTiles();
        }
    }
    const double floor = *std::min_element(boots[0].begin(), boots[0].end());
    const double big = *std::min_element(boots[1].begin(), boots[1].end());
    state.counters["floor_ms"] = floor;
    state.counters["level_10x_ms"] = big;
    state.counters["ratio"] = big / floor;
    state.counters["tiles_1x"] = tiles[0];
    state.counters["tiles_10x"] = tiles[1];
    state.counters["within_200ms"] = big <= 200 ? 1 : 0;
    wf::Engine::Reset();
    std::filesystem::remove_all(folder);
    if (!before.empty()) wf::Application::SetPersistentDataPath(before);
}
BENCHMARK(BM_LevelBoot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
