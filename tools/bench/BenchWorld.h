#pragma once
// The world the benchmarks run in: a fresh headless engine (with the project's built-in resources when run
// from the source root) and one simulated frame of 1/60 s.

#include <filesystem>

#include "engine/Engine.h"
#include "engine/system/Resources.h"

namespace wf::bench {

inline void FreshEngine() {
    wf::Engine::Reset();
    wf::Engine::Init();
    // The project's tags, area names and costs.
    if (std::filesystem::exists("data/builtin/TagManager.json")) wf::Resources::SetRoot("data/builtin");
}

inline void Frame() {
    wf::Engine::Tick(1.0f / 60.0f);
}

}  // namespace wf::bench
