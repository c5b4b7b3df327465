/*
 * Builds and tears down the global state a save needs in tests: storage service, save data, data
 * path, resource root and file provider. Install must come first, since the other calls rely on
 * the folder and paths it sets.
 */
#include "session/manager/SessionTestSupport.h"

#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::session::testing {

void TestSave::Install(const std::filesystem::path& folder) {
    _folder = folder;
    Files::CreateDirectories(folder);
    // The statics are reset before the provider is registered, so a save left by an earlier test
    // cannot carry over.
    storage::StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    Application::SetPersistentDataPath(folder);
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    Reload();
}

void TestSave::Reload() {
    _provider = storage::testing::RegisterSaveFileProvider(storage::GameSaveDataSetup::SaveFileName,
                                                           storage::RuntimeMode::Disabled,
                                                           storage::RuntimeMode::Disabled);
}

// The play session goes first, then the provider, and only then the global save and storage
// service they were used with.
void TestSave::Uninstall() {
    storage::ResourceStoragePlaySession::Install(nullptr);
    _provider.reset();
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    Resources::Reset();
}

// Parses the file afresh into a separate save, so changes not yet written do not show. An empty
// result means no file, which differs from a stored 0.
std::optional<int> TestSave::StoredMoney() const {
    auto text = Files::ReadAll(_folder / storage::GameSaveDataSetup::SaveFileName);
    if (!text) return std::nullopt;
    storage::testing::FreshSave stored;
    storage::testing::ReadSaveJsonText(*text, stored);
    return storage::testing::Base(stored).GetCurrency(static_cast<int>(storage::Currency::Money));
}

}  // namespace wf::session::testing
