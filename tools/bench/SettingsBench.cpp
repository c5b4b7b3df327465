// Benchmarks of the designer settings: the remote configuration's overlay applied over the settings,
// beside the floor of a plain parse of the same text: the JSON library's own parse into its plain
// document (comments allowed, as the overlay allows them). The text is the sample world's whole designer
// settings document, the largest configuration the overlay meets (every section named).
// BM_SettingsOverlayOverParse times the two in turns and prints the ratio, which should stay at most 1.2.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "settings/GameSettings.h"
#include "tools/bench/BenchRatio.h"

namespace {

// The designer settings and their text, when the benchmark runs from the source tree (as ./bench.sh
// does); null otherwise.
struct Sample {
    wf::settings::GameSettings* settings = nullptr;
    std::string text;
};

const Sample& Settings() {
    static const Sample sample = [] {
        Sample loaded;
        wf::Debug::SetPrintToStdStreams(false);
        const std::filesystem::path folder = "data/builtin";
        if (!std::filesystem::exists(folder / "GameSettings.json")) return loaded;
        wf::Resources::SetRoot(folder);
        std::optional<wf::TextAsset> asset = wf::Resources::Load("GameSettings");
        if (!asset) return loaded;
        loaded.text = std::move(asset->text);
        loaded.settings = wf::settings::GameSettings::Instance();
        return loaded;
    }();
    return sample;
}

bool Overlay(const Sample& sample) {
    bool failed = false;
    const bool applied = sample.settings->ApplyJsonOverlay(
        sample.text, [&failed](const wf::ser::SerializationError&) { failed = true; });
    return applied && !failed;
}

void BM_SettingsOverlay(benchmark::State& state) {
    const Sample& sample = Settings();
    if (!sample.settings) {
        state.SkipWithError("run from the source tree: data/builtin/GameSettings.json is not here");
        return;
    }
    for (auto _ : state) {
        if (!Overlay(sample)) {
            state.SkipWithError("the designer settings do not apply as an overlay");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
}
BENCHMARK(BM_SettingsOverlay)->Unit(benchmark::kMillisecond);

std::size_t PlainParse(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true).size();
}

// The floor alone: the same text parsed into a document.
void BM_SettingsParseFloor(benchmark::State& state) {
    const Sample& sample = Settings();
    if (!sample.settings) {
        state.SkipWithError("run from the source tree: data/builtin/GameSettings.json is not here");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlainParse(sample.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
}
BENCHMARK(BM_SettingsParseFloor)->Unit(benchmark::kMillisecond);

// The overlay beside its floor, in turns: "ratio" is the overlay's time over the plain parse's.
void BM_SettingsOverlayOverParse(benchmark::State& state) {
    const Sample& sample = Settings();
    if (!sample.settings || !Overlay(sample)) {
        state.SkipWithError("the designer settings are not here or do not apply as an overlay");
        return;
    }
    auto floor = [&] { benchmark::DoNotOptimize(PlainParse(sample.text)); };
    auto overlay = [&] { benchmark::DoNotOptimize(Overlay(sample)); };
    for (auto _ : state) wf::bench::PrintInterleavedRatio(state, floor, overlay, 5);
}
BENCHMARK(BM_SettingsOverlayOverParse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
