#pragma once
// Shared by the game manager and play session tests: a registered JSON player save in a temporary data
// folder, the built-in resources and the component types the session template names.

#include <memory>
#include <optional>
#include <string>

#include "app/core/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/registries/RegisterZoneComponents.h"
#include "session/manager/RegisterSessionManagerComponents.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::session::testing {

using SaveProvider = storage::JsonFileProvider<storage::GameSaveData, app::NimboGameSaveData>;

// The save of a test: registered like the game's, stored as JSON text so a test can read the file.
class TestSave {
public:
    void Install(const std::filesystem::path& folder) {
        _folder = folder;
        Files::CreateDirectories(folder);
        storage::StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        Application::SetPersistentDataPath(folder);
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        scene::RegisterZoneComponents();
        RegisterSessionManagerComponents();
        Reload();
    }
    // A new provider over the same file: the stored save read back, as on the next launch.
    void Reload() {
        _provider = std::make_shared<SaveProvider>(
            storage::GameSaveData::FileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled);
        app::NimboGameSaveData::SetDataProvider(_provider);
    }
    void Uninstall() {
        storage::ResourceStoragePlaySession::Install(nullptr);
        _provider.reset();
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        Resources::Reset();
    }
    std::shared_ptr<storage::GameSaveData> Save() const { return storage::GameSaveData::Instance(); }

    // The money of the save file as last written; none while no file exists.
    std::optional<int> StoredMoney() const {
        auto text = Files::ReadAll(_folder / storage::GameSaveData::FileName);
        if (!text) return std::nullopt;
        storage::GameSaveData stored;
        ser::FromJsonText(*text, stored);
        return stored.GetCurrency(static_cast<int>(storage::Currency::Money));
    }

private:
    std::filesystem::path _folder;
    std::shared_ptr<SaveProvider> _provider;
};

}  // namespace wf::session::testing
