#pragma once
// The start-up set-up of the player save, run as the storage module's configure action (host layer
// Environment, before the storage service becomes ready): the save file's provider, a save that an older
// version left in the preferences under "GameSaveData" moved into it once, and the provider registered
// with the save base (loading or creating the save, autosave on).
//
// An older save is removed from the preferences only once it is written to the save file: when that write
// fails, the key stays until a later save succeeds.
//
// An older save that cannot be read does not stop the start-up: its text is kept in a file beside the
// save ("gamesave.legacy-unreadable.json"), the key is removed and the save file is used as if there were
// no older save.

#include <optional>
#include <string>

#include "app/host/IAppHost.h"
#include "storage/service/StorageService.h"

namespace wf::storage {

class ISaveServices;

class GameSaveDataSetup {
public:
    static constexpr const char* UnreadableLegacyFileName = "gamesave.legacy-unreadable.json";
    // GameSaveData::FileName, for code that names the save's file without including the save's class.
    static constexpr const char* SaveFileName = "gamesave.json";

    // Sets the save up as described above. A failure to load or create the save file propagates.
    static void Setup();

    // The storage module's configure action.
    static void Configure(StorageServiceConfig& config);

    // GameSaveData::SetServices(services): the analytics and localized texts of every save of the process
    // (not owned; null for none), for start-up code that does not otherwise need the save's class.
    static void SetSaveServices(ISaveServices* services);

    // Adds the storage module with this set-up as its configure action.
    static app::IAppHostBuilder& AddStorageService(app::IAppHostBuilder& builder);

    // The preferences key of a save left by an older version.
    static std::string LegacyPreferencesKey();

    // The full path of the save's stable file while the registered provider is the save's file provider
    // and a stable or backup file exists; none otherwise.
    static std::optional<std::string> StoredFilePath();

    // Why the last write of the save file failed, while the registered provider is the save's file
    // provider and its last save failed (progress since the previous good save is then not on disk).
    static std::optional<std::string> LastSaveError();
};

}  // namespace wf::storage
