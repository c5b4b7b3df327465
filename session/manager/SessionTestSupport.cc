#include "session/manager/SessionTestSupport.h"

#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::session::testing {

void TestSave::Install(const std::filesystem::path& folder) {
    _folder = folder;
    Files::CreateDirectories(folder);
    storage::StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    Application::SetPersistentDataPath(folder);
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    Reload();
}

void TestSave::Reload() {
    _provider = std::make_shared<SaveProvider>(
        storage::GameSaveData::FileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled);
    app::NimboGameSaveData::SetDataProvider(_provider);
}

void TestSave::Uninstall() {
    storage::ResourceStoragePlaySession::Install(nullptr);
    _provider.reset();
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    Resources::Reset();
}

std::optional<int> TestSave::StoredMoney() const {
    auto text = Files::ReadAll(_folder / storage::GameSaveData::FileName);
    if (!text) return std::nullopt;
    storage::GameSaveData stored;
    ser::FromJsonText(*text, stored);
    return stored.GetCurrency(static_cast<int>(storage::Currency::Money));
}

}  // namespace wf::session::testing
