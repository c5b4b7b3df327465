#include "storage/save/GameSaveDataSetup.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>

#include "app/save/LegacyPreferencesStore.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "storage/save/GameSaveDataProvider.h"
#include "storage/save/SettingsProgressBinding.h"
#include "storage/service/PrefsProvider.h"
#include "storage/service/StorageServiceModule.h"

namespace wf::storage {
namespace {

// A file name beside the save that no earlier kept text uses yet.
std::optional<std::filesystem::path> FreeUnreadableLegacyPath(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::filesystem::path path = folder / GameSaveDataSetup::UnreadableLegacyFileName;
    for (int n = 2; Files::Exists(path); ++n)
        path = folder / detail::InsertBeforeExtension(GameSaveDataSetup::UnreadableLegacyFileName,
                                                      "-" + std::to_string(n));
    return path;
}

// Keeps the unreadable text in a file of its own; true when it is safely on disk.
bool KeepUnreadableLegacyText(const std::string& key, const std::exception_ptr& error) {
    const std::string text = Preferences::GetString(key, "");
    const std::filesystem::path folder = Application::PersistentDataPath();
    std::string writeError;
    if (auto path = FreeUnreadableLegacyPath(folder)) {
        if (Files::CreateDirectories(folder, &writeError) && Files::WriteAtomic(*path, text, &writeError)) {
            Debug::LogError("The older save under the preferences key '" + key +
                            "' cannot be read; its text is kept in '" + path->string() +
                            "' and the save file is used instead: " + Debug::DescribeException(error));
            return true;
        }
    } else {
        writeError = "no persistent data folder";
    }
    Debug::LogError("The older save under the preferences key '" + key +
                    "' cannot be read and cannot be kept in a file (" + writeError +
                    "); the key stays for the next start and the save file is used instead: " +
                    Debug::DescribeException(error));
    return false;
}

}  // namespace

static_assert(std::string_view(GameSaveDataSetup::SaveFileName) == GameSaveData::FileName);

void GameSaveDataSetup::SetSaveServices(ISaveServices* services) {
    GameSaveData::SetServices(services);
}

std::string GameSaveDataSetup::LegacyPreferencesKey() {
    return app::GameDataManager::GetIdentifierFromType(typeid(GameSaveData));
}

void GameSaveDataSetup::Setup() {
    auto provider = GameSaveData::CreateDataProvider();
    const std::string key = LegacyPreferencesKey();
    bool movedLegacy = false;

    if (Preferences::HasKey(key)) {
        PrefsProvider<GameSaveData> legacy(key, std::make_unique<JsonDataSerializer>());
        try {
            legacy.Load();  // runs the after-load hook, so the older save is migrated
            provider->SetData(legacy.TypedData());
            movedLegacy = true;
        } catch (...) {
            if (KeepUnreadableLegacyText(key, std::current_exception())) {
                Preferences::DeleteKey(key);
                Preferences::Save();
            }
        }
    }

    app::NimboGameSaveData::SetDataProvider(provider);
    // The live upgrade descriptors read their levels from this save from now on, and the monuments, the
    // arena draws and the shop item pickers of the settings read and change it.
    SaveProductMembers::BindUpgradeDescriptors(GameSaveData::Instance());
    BindSettingsProgress(GameSaveData::Instance());

    if (movedLegacy) {
        // Write the moved save before the key goes for good: the preferences are only written when the
        // application quits, so a process killed in the background would otherwise bring the older save
        // back over newer progress on the next start. While the save file cannot be written the key
        // stays (the imported progress lives nowhere else); it goes after the first save that succeeds.
        auto removeKey = [key] {
            Preferences::DeleteKey(key);
            Preferences::Save();
        };
        try {
            provider->Save();
            removeKey();
        } catch (const std::exception&) {
            Debug::LogError("The older save under the preferences key '" + key +
                            "' could not be written to the save file; the key stays until a save succeeds: " +
                            Debug::DescribeException(std::current_exception()));
            auto subscription = std::make_shared<SubscriptionId>(0);
            std::weak_ptr<GameSaveData::FileProvider> weak = provider;
            *subscription = provider->Saved.Subscribe([removeKey, weak, subscription] {
                removeKey();
                if (auto saved = weak.lock()) saved->Saved.Unsubscribe(*subscription);
            });
        }
    }
}

void GameSaveDataSetup::Configure(StorageServiceConfig&) {
    Setup();
}

app::IAppHostBuilder& GameSaveDataSetup::AddStorageService(app::IAppHostBuilder& builder) {
    return StorageServiceExtensions::AddStorageService(builder, &GameSaveDataSetup::Configure);
}

std::optional<std::string> GameSaveDataSetup::LastSaveError() {
    auto provider = std::dynamic_pointer_cast<storage::FileProvider<GameSaveData, app::NimboGameSaveData>>(
        app::NimboGameSaveData::DataProvider());
    if (!provider || provider->LastSaveError().empty()) return std::nullopt;
    return provider->LastSaveError();
}

std::optional<std::string> GameSaveDataSetup::StoredFilePath() {
    auto provider = std::dynamic_pointer_cast<storage::FileProvider<GameSaveData, app::NimboGameSaveData>>(
        app::NimboGameSaveData::DataProvider());
    if (!provider || !provider->Exists()) return std::nullopt;
    return provider->GetAbsolutePath();
}

}  // namespace wf::storage
