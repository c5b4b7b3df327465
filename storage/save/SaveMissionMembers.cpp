#include "storage/save/SaveMissionMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveMissionMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveMissionMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
