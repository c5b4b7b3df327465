// Benchmarks of the player save: a fully populated save written and read through its file provider as
// BSON (the running game's form) and as JSON text, beside the floor of any durable atomic replace of the
// same bytes on this file system: a new file created, the bytes written, the file flushed, renamed over
// the name and the folder flushed. A save's cost over the floor is the price of the format and of the
// provider's protocol (the backup's rename, the checks of the names); BM_SaveFileWriteOverFloor times the
// two in turns and prints the ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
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

// A folder of its own under the system's temporary folder, for the files the benchmarks write; removed
// when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wrenfall-savebench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

const std::filesystem::path& BenchFolder() {
    static const ScratchFolder folder;
    static const bool setUp = [] {
        wf::Application::SetPersistentDataPath(folder.Path());
        wf::Debug::SetPrintToStdStreams(false);
        // The designer data, when the benchmark runs from the source tree (as ./bench.sh does).
        if (std::filesystem::exists("data/builtin/GameSettings.json")) wf::Resources::SetRoot("data/builtin");
        return true;
    }();
    (void)setUp;
    return folder.Path();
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

// The floor: the bytes put in place by a durable atomic replace, as plainly as it can be done: a new
// temporary file, the bytes, its flush, the rename over the name, the folder's flush. False on failure.
bool DurableAtomicReplace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".floor-tmp";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (written != bytes.size() || !flushed || ::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int folder =
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    ::fsync(folder);
    ::close(folder);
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

// The floor alone: the same bytes put in place by a durable atomic replace.
void BM_DurableReplaceFloor(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Encoded(state.range(0) != 0);
    const std::string path = (BenchFolder() / "floor.bin").string();
    for (auto _ : state) {
        if (!DurableAtomicReplace(path, bytes)) {
            state.SkipWithError("cannot write the file");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DurableReplaceFloor)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A save beside its floor, in turns: "ratio" is the save's time (encoding included) over the durable
// atomic replace of its bytes; it should stay at most 2.
void BM_SaveFileWriteOverFloor(benchmark::State& state) {
    const bool bson = state.range(0) != 0;
    auto provider = MakeProvider(bson ? "ratio-bson.json" : "ratio-json.json",
                                 bson ? RuntimeMode::Player : RuntimeMode::Disabled);
    const std::vector<std::uint8_t> bytes = Encoded(bson);
    const std::string path = (BenchFolder() / "ratio-floor.bin").string();
    auto floor = [&] { DurableAtomicReplace(path, bytes); };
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
