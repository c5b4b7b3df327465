/*
 * Gives each test a fresh registered save: the save singletons are reset, the data path is pointed
 * at the temporary folder, and only then is a provider registered and the save taken from it.
 * Teardown releases both pointers before it resets the singletons again.
 */
#include "storage/save/ResourceStorageTestSupport.h"

#include "engine/system/Application.h"
#include "storage/service/StorageService.h"

namespace wf::storage::testing {

void RegisteredSaveTest::SetUp() {
    EngineTest::SetUp();
    StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    Application::SetPersistentDataPath(_dir.Path());
    _provider = RegisterProvider();
    _save = RegisteredSave();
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

std::shared_ptr<SaveFileProvider> RegisteredSaveTest::RegisterProvider() {
    return RegisterSaveFileProvider("gamesave.json", RuntimeMode::Disabled, RuntimeMode::Player);
}

void RegisteredSaveTest::RegisterNewProvider() {
    RegisterProvider();
}

void RegisteredSaveTest::ReloadSave() {
    // The data path is left alone, so the new provider finds the file in the same folder.
    _save.reset();
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
    _provider = RegisterProvider();
    _save = RegisteredSave();
}

}  // namespace wf::storage::testing
