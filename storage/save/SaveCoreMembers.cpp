#include "storage/save/SaveCoreMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveCoreMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveCoreMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
