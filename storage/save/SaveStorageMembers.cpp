#include "storage/save/SaveStorageMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveStorageMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveStorageMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
