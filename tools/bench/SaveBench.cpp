// Benchmarks of the player save: a fully populated save written and read through its file provider as
// BSON (the running game's form) and as JSON text, beside a plain write of the same bytes with a single
// flush to disk. The plain write is the floor: a save's cost over it is the price of the format and of
// the file protocol (temporary file, backup rotation).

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
#include "settings/SettingsEnums.h"
#include "storage/save/GameSaveData.h"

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

// A player well into the game: dozens of islands, storages, offers and quest sequences, hundreds of
// missions, quests and purchases.
std::shared_ptr<GameSaveData> MakeFullSave() {
    using wf::settings::ResourceType;
    auto save = std::make_shared<GameSaveData>();
    const ResourceType types[] = {ResourceType::Wood,  ResourceType::Stone,  ResourceType::IronOre,
                                  ResourceType::Fish,  ResourceType::Fruit,  ResourceType::Vegetable,
                                  ResourceType::Shell, ResourceType::Diamond};
    save->SetPlayerName("Wren");
    save->SetLevelIndex(42);
    save->ChangeMoney(1'250'000, "bench");
    save->ChangeTickets(340, "bench");
    save->SetXP(180'000);
    save->SetPlayerXP(95'000);
    save->CloudSaveInstanceId();
    for (int storage = 0; storage < 60; ++storage) {
        const std::string id = "storage_" + std::to_string(storage);
        save->SetResourcesLimit(id, 5000);
        for (int t = 0; t < 8; ++t) save->AddResource(id, types[t], 100 + storage * 7 + t, "bench", true);
    }
    for (int t = 0; t < 8; ++t) save->AddResource("PlayerStorage", types[t], 20 + t, "bench", true);
    for (int island = 0; island < 40; ++island) {
        const std::string id = "Level_" + std::to_string(island);
        save->SetIslandWasVisitedValue(id, true);
        save->SetIslandProgressValue(id, island * 3);
        save->SetIslandName(id, "Island " + std::to_string(island));
        save->SetLocationAnalyticsStep(id, island);
        save->UpdateLastIslandOnlineTime(id);
    }
    for (int mission = 0; mission < 600; ++mission) {
        const std::string id = "mission_" + std::to_string(mission);
        save->SetMissionStateValue(id, mission % 17);
        save->SetMissionAdditionalStateValue(id, mission % 5);
        save->SetMissionTracked(id);
        if (mission < 450) save->SetMissionCompletedInternal(id);
    }
    for (int product = 0; product < 500; ++product) {
        const std::string id = "product_" + std::to_string(product);
        save->PurchaseProduct(id, product % 3 == 0);
        if (product % 10 == 0) save->PurchaseEndlessProduct(id);
    }
    for (int purchase = 0; purchase < 300; ++purchase)
        save->TrackSuccessfulIAP("iap_" + std::to_string(purchase % 60));
    save->PurchasesJournal();
    for (int t = 0; t < 8; ++t) {
        save->IslandStepData().incommingCurrency[types[t]] = 1000 * t;
        save->IslandStepData().iapProductIds.push_back("iap_" + std::to_string(t));
        save->SetLastResourceOfferTime(types[t], wf::DateTime::UnixEpoch());
        save->ResourceOffer().SetLevelIndex(types[t], t);
    }
    for (int offer = 0; offer < 40; ++offer) {
        const std::string id = "offer_" + std::to_string(offer);
        save->SpecialOfferWasShown(id);
        save->MarkRemoteOfferAsShown(id);
        save->UpdateLastFountainResourceOfferTime("fountain_" + std::to_string(offer));
        save->StoreGoldWasPurchased("gold_" + std::to_string(offer % 6));
        save->AddStoreNewProduct(wf::storage::StoreSectionType::Packs, id);
    }
    for (int sequence = 0; sequence < 20; ++sequence) {
        const std::string id = "sequence_" + std::to_string(sequence);
        save->SetSequenceOwner(id, "npc_" + std::to_string(sequence));
        for (int quest = 0; quest < 5; ++quest) {
            const std::string questId = id + "_quest_" + std::to_string(quest);
            save->SetQuestStarted(questId, false);
            if (sequence < 15) save->SetQuestCompleted(questId);
        }
        if (sequence < 15) save->SetSequenceCompleted(id);
    }
    return save;
}

std::shared_ptr<Provider> MakeProvider(const std::string& path, RuntimeMode bson) {
    BenchFolder();
    static auto save = MakeFullSave();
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
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteWithOneFlush)->ArgName("bson")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
