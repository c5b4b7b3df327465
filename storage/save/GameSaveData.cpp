#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData::GameSaveData() = default;

std::shared_ptr<GameSaveData> GameSaveData::Instance() {
    return std::dynamic_pointer_cast<GameSaveData>(app::NimboGameSaveData::Instance());
}

}  // namespace wf::storage
