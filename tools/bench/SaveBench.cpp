// Benchmarks of the player save: a fully populated save written and read through its file provider as
// BSON (the running game's form) and as JSON text, beside a plain write of the same bytes with a single
// flush to disk. The plain write is the floor: a save's cost over it is the price of the format and of
// the file protocol (temporary file, backup rotation, one flush of the file and one of its folder);
// BM_SaveFileWriteOverFloor times the two in turns and prints the ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/testing/PopulatedGameSave.h"
#include "tools/bench/BenchRatio.h"

namespace {

using wf::storage::GameSaveData;
using wf::storage::RuntimeMode;
using Provider = GameSaveData::FileProvider;

// A folder of its own under the system's temporary folder, for the files the benchmarks write.
const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wrenfall-savebench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        wf::Application::SetPersistentDataPath(pattern);
        wf::Debug::SetPrintToStdStreams(false);
        // The designer data, when the benchmark runs from the source tree (as ./bench.sh does).
        if (std::filesystem::exists("data/builtin/GameSettings.json")) wf::Resources::SetRoot("data/builtin");
        std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::shared_ptr<Provider> MakeProvider(const std::string& path, RuntimeMode bson) {
    BenchFolder();
    static auto save = wf::storage::testing::MakePopulatedGameSave();
    auto provider = std::make_shared<Provider>(path, RuntimeMode::Disabled, bson);
    provider->SetData(save);
    return provider;
}

std::vector<std::uint8_t> Encoded(bool bson) {
    static auto save = MakeProvider("encoded.json", RuntimeMode::Disabled)->TypedData();
    if (bson) return wf::ser::ToBson(*save);
    const std::string text = wf::ser::ToJsonText(*save);
    return {text.begin(), text.end()};
}

// The bytes written to one file and flushed to disk once; false when the file cannot be opened.
bool PlainWriteWithOneFlush(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    return true;
}

void BM_SaveFileWrite(benchmark::State& state) {
    const bool bson = state.range(0) != 0;
    auto provider = MakeProvider(bson ? "save-bson.json" : "save-json.json",
                                 bson ? RuntimeMode::Player : RuntimeMode::Disabled);
    for (auto _ : state) provider->Save();
    const auto size = std::filesystem::file_size(BenchFolder() / provider->Path());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveFileWrite)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written to one file and flushed to disk once.
void BM_PlainWriteWithOneFlush(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Encoded(state.range(0) != 0);
    const std::string path = (BenchFolder() / "plain.bin").string();
    for (auto _ : state) {
        if (!PlainWriteWithOneFlush(path, bytes)) {
            state.SkipWithError("cannot open the file");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteWithOneFlush)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A save beside its floor, in turns: "ratio" is the save's time over the plain write of its bytes with
// one flush.
void BM_SaveFileWriteOverFloor(benchmark::State& state) {
    const bool bson = state.range(0) != 0;
    auto provider = MakeProvider(bson ? "ratio-bson.json" : "ratio-json.json",
                                 bson ? RuntimeMode::Player : RuntimeMode::Disabled);
    const std::vector<std::uint8_t> bytes = Encoded(bson);
    const std::string path = (BenchFolder() / "ratio-plain.bin").string();
    auto floor = [&] { PlainWriteWithOneFlush(path, bytes); };
    auto save = [&] { provider->Save(); };
    for (auto _ : state) wf::bench::PrintInterleavedRatio(state, floor, save, 3);
}
BENCHMARK(BM_SaveFileWriteOverFloor)
    ->ArgName("bson")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Encoding alone, in memory.
void BM_SaveEncode(benchmark::State& state) {
    const bool bson = state.range(0) != 0;
    auto save = MakeProvider("encode.json", RuntimeMode::Disabled)->TypedData();
    std::size_t size = 0;
    for (auto _ : state) {
        if (bson) {
            auto bytes = wf::ser::ToBson(*save);
            size = bytes.size();
            benchmark::DoNotOptimize(bytes);
        } else {
            auto text = wf::ser::ToJsonText(*save);
            size = text.size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveEncode)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Reading the save file as the start-up does: the file read, decoded into a new save, after-load hook.
void BM_SaveFileRead(benchmark::State& state) {
    const bool bson = state.range(0) != 0;
    const std::string path = bson ? "read-bson.json" : "read-json.json";
    const RuntimeMode mode = bson ? RuntimeMode::Player : RuntimeMode::Disabled;
    MakeProvider(path, mode)->Save();
    for (auto _ : state) {
        Provider reader(path, RuntimeMode::Disabled, mode);
        reader.Load();
        benchmark::DoNotOptimize(reader.TypedData());
    }
    const auto size = std::filesystem::file_size(BenchFolder() / path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveFileRead)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
