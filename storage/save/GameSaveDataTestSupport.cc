/*
 * Gives the game save's tests a clean start and a store that cannot write. SetUp and TearDown
 * reset the same static registries around a test, so neither a provider nor loaded settings pass
 * to the next one. The helpers turn a save into BSON and back without going through a provider.
 * FailingProvider keeps its save in memory and throws on each write.
 */
#include "storage/save/GameSaveDataTestSupport.h"

#include <memory>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "engine/core/DateTime.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {

void GameSaveDataTest::SetUp() {
    EngineTest::SetUp();
    StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    app::AppHost::ResetForTests();
    // The designer settings a test reads are its own, never those another test left loaded.
    app::NimboGameSettings<>::ResetForTests();
    // From here File() and the persistent data path name the same temporary folder.
    Application::SetPersistentDataPath(_dir.Path());
    // Whole milliseconds, as BSON keeps date-times.
    DeviceClock::SetFixedStart(DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks());
}

void GameSaveDataTest::TearDown() {
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    app::AppHost::ResetForTests();
    EngineTest::TearDown();
}

std::filesystem::path GameSaveDataTest::File(const std::string& name) const {
    return _dir / name;
}

std::vector<std::uint8_t> GameSaveDataTest::Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The file holds BSON in spite of its .json name; members other than the player name keep their
// construction defaults.
void GameSaveDataTest::WriteSaveFile(const std::string& playerName) {
    GameSaveData save;
    save.SetPlayerName(playerName);
    auto bytes = ser::ToBson(save);
    wf::testing::WriteFile(File("gamesave.json"), std::string(bytes.begin(), bytes.end()));
}

std::string GameSaveDataTest::PlayerNameInBson(const std::string& bytes) {
    GameSaveData save;
    ser::FromBson(Bytes(bytes), save);
    return save.PlayerName();
}

FailingProvider::FailingProvider() = default;
FailingProvider::~FailingProvider() = default;

void FailingProvider::Save() {
    // Counted before the throw, so saves is the number of attempts, though none succeeds.
    ++saves;
    // As the file layer words it: with the file's full path, which holds the player's home folder.
    throw IOException("Cannot write '" + (Application::PersistentDataPath() / "gamesave.tmp.json").string() +
                      "': No space left on device");
}

void FailingProvider::Delete() {}

// Reads no file: each call replaces the held save with a new one.
void FailingProvider::LoadOrCreate() {
    _data = std::make_shared<GameSaveData>();
}

}  // namespace wf::storage::testing
