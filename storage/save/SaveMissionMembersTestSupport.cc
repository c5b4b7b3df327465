/*
 * Sets up a registered save for tests that complete missions, with a provider that counts its
 * writes and can fail them. RegisterSave creates the probe, gives it to the provider, fills a save
 * from a generated document and registers both as the global save. Test and provider share the
 * probe, so a test can switch failure on after registering and read the count at any time. SetUp
 * and TearDown reset the same global state, so that nothing registered by one test reaches the
 * next.
 */
#include "storage/save/SaveMissionMembersTestSupport.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Resources.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {
namespace {

// The real save file provider, counting its writes in the probe; the probe can make them fail.
class CountingSaveProvider final : public GameSaveData::FileProvider {
public:
    explicit CountingSaveProvider(std::shared_ptr<SaveWriteProbe> probe)
        : GameSaveData::FileProvider(GameSaveData::FileName, RuntimeMode::Disabled, RuntimeMode::Player),
          _probe(std::move(probe)) {}
    ~CountingSaveProvider() override;
    void Save() override {
        // Counted before the failure is thrown, so the number covers attempted writes: one failed
        // save still gives 1.
        ++_probe->saves;
        if (_probe->fail) throw std::runtime_error("disk full");
        GameSaveData::FileProvider::Save();
    }

private:
    std::shared_ptr<SaveWriteProbe> _probe;
};

CountingSaveProvider::~CountingSaveProvider() = default;

}  // namespace

std::string CompletedMissionsDocument(int count) {
    nlohmann::json missions = nlohmann::json::object();
    // Ids start at 1, so a count of 2 gives "m1" and "m2", and 0 gives an empty "_missions"
    // object.
    for (int i = 1; i <= count; ++i) missions["m" + std::to_string(i)] = {{"c", true}, {"tr", true}};
    return nlohmann::json{{"_missions", missions}}.dump();
}

SaveMissionMembersTest::SaveMissionMembersTest() = default;
SaveMissionMembersTest::~SaveMissionMembersTest() = default;

void SaveMissionMembersTest::SetUp() {
    EngineTest::SetUp();
    StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    app::AppHost::ResetForTests();
    platform::CorvKit::ResetForTests();
    // The provider's file goes to the fixture's temporary folder, the same one SaveFile() builds
    // its path from.
    Application::SetPersistentDataPath(_dir.Path());
    // The experience members read the island level curve of the designer settings.
    app::NimboGameSettings<>::ResetForTests();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
}

void SaveMissionMembersTest::TearDown() {
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    app::AppHost::ResetForTests();
    platform::CorvKit::ResetForTests();
    EngineTest::TearDown();
}

SaveMissionMembers& SaveMissionMembersTest::RegisterSave(int completed) {
    // Each call makes a new probe, so the count starts at 0 and failing is off.
    _provider = std::make_shared<SaveWriteProbe>();
    auto provider = std::make_shared<CountingSaveProvider>(_provider);
    auto save = std::make_shared<GameSaveData>();
    // The missions come from the document and not from SetMissionCompleted, so preparing them
    // raises no completion events and writes no file.
    ser::FromJsonText(CompletedMissionsDocument(completed), *save);
    provider->SetData(save);
    app::NimboGameSaveData::SetDataProvider(provider);
    return *GameSaveData::Instance();
}

std::filesystem::path SaveMissionMembersTest::SaveFile() const {
    return _dir / GameSaveData::FileName;
}

}  // namespace wf::storage::testing
