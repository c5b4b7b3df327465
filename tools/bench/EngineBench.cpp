// Benchmarks of the engine core: one frame over many updating objects, and a save-sized round trip
// through JSON text and BSON.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"

namespace {

// Two independent groups of timings share this code. The frame timing fills a reset engine with
// components whose update does almost nothing, so the measured cost is mainly the engine's own
// work per object. The serialization timings all use the same generated save, built before their
// loops, so that making it is never timed. JSON is also timed as writing alone and reading alone,
// which shows how its round trip divides.
class Spinner : public wf::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * 0.016f; }
};

void BM_EngineFrame(benchmark::State& state) {
    wf::Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) wf::GameObject::Create("Spinner")->AddComponent<Spinner>();
    // Run outside the timed loop so that the one-off start work doesn't count towards the frame
    // time.
    wf::Engine::Tick();  // starts
    for (auto _ : state) wf::Engine::Tick();
    // Counts one item per object per frame: 500 iterations over 1000 objects report 500,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    wf::Engine::Reset();
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000);

struct Entry {
    int Amount = 0;
    std::string Type;
    wf::DateTime Until;
    std::vector<int> Levels;
    WF_SERIALIZABLE(Entry, WF_MEMBER("amount", Amount), WF_MEMBER("type", Type), WF_MEMBER("until", Until),
                    WF_MEMBER("levels", Levels))
};

struct LargeSave {
    std::vector<Entry> Entries;
    std::map<std::string, int> Counters;
    WF_SERIALIZABLE(LargeSave, WF_MEMBER("entries", Entries), WF_MEMBER("counters", Counters))
};

LargeSave MakeSave() {
    LargeSave save;
    for (int i = 0; i < 5000; ++i) {
        // The braces fill Entry by position, so this list must follow the order of its fields. For
        // i = 45 it gives amount 45, type "resource_5" and levels {3, 1, 6}, and the counter below
        // is 135.
        save.Entries.push_back({i,
                                "resource_" + std::to_string(i % 40),
                                wf::DateTime::FromUnixTimeSeconds(1700000000 + i),
                                {i % 7, i % 11, i % 13}});
        save.Counters["counter_" + std::to_string(i)] = i * 3;
    }
    return save;
}

void BM_JsonRoundTrip(benchmark::State& state) {
    LargeSave save = MakeSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = wf::ser::ToJsonText(save);
        // A new object each time, so every read fills an empty save; making and destroying it is
        // part of the measured time.
        LargeSave copy;
        wf::ser::FromJsonText(text, copy);
        bytes += text.size();
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMillisecond);

void BM_BsonRoundTrip(benchmark::State& state) {
    LargeSave save = MakeSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> data = wf::ser::ToBson(save);
        LargeSave copy;
        wf::ser::FromBson(data, copy);
        // Adds the encoded size once per round trip, though the data is both written and read.
        bytes += data.size();
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BsonRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_JsonWrite(benchmark::State& state) {
    LargeSave save = MakeSave();
    for (auto _ : state) benchmark::DoNotOptimize(wf::ser::ToJsonText(save));
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_JsonRead(benchmark::State& state) {
    // Encoded once before the loop, leaving only the reading to be timed.
    std::string text = wf::ser::ToJsonText(MakeSave());
    for (auto _ : state) {
        LargeSave copy;
        wf::ser::FromJsonText(text, copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_JsonRead)->Unit(benchmark::kMillisecond);

}  // namespace
