#include "storage/save/SaveLocationMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveLocationMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveLocationMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
