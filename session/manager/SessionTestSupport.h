#pragma once
// Shared by the game manager and play session tests: a registered JSON player save in a temporary data
// folder, the built-in resources and the component types the session template names. The save's set-up
// is compiled once (SessionTestSupport.cc), so a test that reaches the save only through its groups
// includes neither the save's nor its provider's header.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::session::testing {

using SaveProvider = storage::testing::SaveFileProvider;

// The save of a test: registered like the game's, stored as JSON text so a test can read the file.
class TestSave {
public:
    void Install(const std::filesystem::path& folder);
    // A new provider over the same file: the stored save read back, as on the next launch.
    void Reload();
    void Uninstall();
    std::shared_ptr<storage::GameSaveData> Save() const { return storage::RegisteredSave(); }
    // The registered save's group; the save must be installed.
    template <class Group>
    static Group& SaveOf() {
        return storage::SaveGroup<Group>(*storage::RegisteredSave());
    }

    // The money of the save file as last written; none while no file exists.
    std::optional<int> StoredMoney() const;

private:
    std::filesystem::path _folder;
    std::shared_ptr<SaveProvider> _provider;
};

}  // namespace wf::session::testing
