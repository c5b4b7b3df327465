#include "storage/save/GameSaveData.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/GameSaveDataProvider.h"

namespace wf::storage {

GameSaveData::GameSaveData() = default;
GameSaveData::~GameSaveData() = default;

std::shared_ptr<GameSaveData> GameSaveData::Instance() {
    std::shared_ptr<app::NimboGameSaveData> base = app::NimboGameSaveData::Instance();
    if (!base) return nullptr;
    // The game reaches its save tens of thousands of times a minute, and the save changes only when a
    // provider is registered or a save is loaded: the type check is made once for each save object. The
    // object is known by its address and its owner together: while base holds the object, an owner equal
    // to the remembered one is the same allocation, never a new save that took the freed address. Held
    // weakly, so that the cache keeps no save alive; one per thread, as the cloud save may code on a pool
    // thread.
    struct Checked {
        std::weak_ptr<app::NimboGameSaveData> owner;
        const app::NimboGameSaveData* object = nullptr;
        GameSaveData* typed = nullptr;
    };
    thread_local Checked checked;
    if (base.get() != checked.object || checked.owner.owner_before(base) ||
        base.owner_before(checked.owner)) {
        checked.owner = base;
        checked.object = base.get();
        checked.typed = dynamic_cast<GameSaveData*>(base.get());
    }
    if (!checked.typed) return nullptr;
    return std::shared_ptr<GameSaveData>(std::move(base), checked.typed);
}

std::shared_ptr<GameSaveData::FileProvider> GameSaveData::CreateDataProvider() {
    return std::make_shared<FileProvider>(FileName, RuntimeMode::Disabled, RuntimeMode::Player);
}

namespace {

// The text with the persistent data folder left out of every path in it ("/home/x/.local/share/wrenfall/
// gamesave.json" becomes "gamesave.json").
std::string WithoutDataFolder(std::string text) {
    std::string folder = Application::PersistentDataPath().string();
    if (folder.empty()) return text;
    if (folder.back() != '/') folder += '/';
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
}

}  // namespace

bool GameSaveData::SaveSafely() {
    const auto& provider = app::NimboGameSaveData::DataProvider();
    if (!provider) return false;
    try {
        provider->Save();
        return true;
    } catch (const std::exception& e) {
        // The event names the files by their names alone: their full paths hold the player's home folder.
        if (platform::CorvKit::IsInitialized())
            platform::CorvKit::TrackEvent(
                "save_failed",
                {{"message", WithoutDataFolder(e.what())},
                 {"exception", WithoutDataFolder(Debug::DescribeException(std::current_exception()))}});
        Debug::LogException(e);
        return false;
    }
}

void GameSaveData::OnAfterLoad() {
    app::NimboGameSaveData::OnAfterLoad();
    DoMigrations();
}

}  // namespace wf::storage

template class wf::storage::FileProvider<wf::storage::GameSaveData, wf::app::NimboGameSaveData>;
template class wf::storage::JsonFileProvider<wf::storage::GameSaveData, wf::app::NimboGameSaveData>;
