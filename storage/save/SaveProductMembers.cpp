#include "storage/save/SaveProductMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveProductMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveProductMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
