#include "storage/save/ResourceStorageTestSupport.h"

#include "engine/system/Application.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {

void RegisteredSaveTest::SetUp() {
    EngineTest::SetUp();
    StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    Application::SetPersistentDataPath(_dir.Path());
    _provider = MakeProvider();
    app::NimboGameSaveData::SetDataProvider(_provider);
    _save = GameSaveData::Instance();
    ASSERT_NE(_save, nullptr);
}

void RegisteredSaveTest::TearDown() {
    ResourceStoragePlaySession::Install(nullptr);
    _save.reset();
    _provider.reset();
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    EngineTest::TearDown();
}

std::shared_ptr<SaveFileProvider> RegisteredSaveTest::MakeProvider() {
    return std::make_shared<SaveFileProvider>("gamesave.json", RuntimeMode::Disabled, RuntimeMode::Player);
}

void RegisteredSaveTest::RegisterNewProvider() {
    app::NimboGameSaveData::SetDataProvider(MakeProvider());
}

void RegisteredSaveTest::ReloadSave() {
    _save.reset();
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    _provider = MakeProvider();
    app::NimboGameSaveData::SetDataProvider(_provider);
    _save = GameSaveData::Instance();
}

}  // namespace wf::storage::testing
