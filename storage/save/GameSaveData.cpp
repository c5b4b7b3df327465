#include "storage/save/GameSaveData.h"

#include <exception>
#include <string>

#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/GameSaveDataProvider.h"

namespace wf::storage {

GameSaveData::GameSaveData() = default;
GameSaveData::~GameSaveData() = default;

std::shared_ptr<GameSaveData> GameSaveData::Instance() {
    return std::dynamic_pointer_cast<GameSaveData>(app::NimboGameSaveData::Instance());
}

std::shared_ptr<GameSaveData::FileProvider> GameSaveData::CreateDataProvider() {
    return std::make_shared<FileProvider>(FileName, RuntimeMode::Disabled, RuntimeMode::Player);
}

bool GameSaveData::SaveSafely() {
    const auto& provider = app::NimboGameSaveData::DataProvider();
    if (!provider) return false;
    try {
        provider->Save();
        return true;
    } catch (const std::exception& e) {
        if (platform::CorvKit::IsInitialized())
            platform::CorvKit::TrackEvent(
                "save_failed", {{"message", std::string(e.what())},
                                {"exception", Debug::DescribeException(std::current_exception())}});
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
