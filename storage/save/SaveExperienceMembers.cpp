#include "storage/save/SaveExperienceMembers.h"

#include "storage/save/GameSaveData.h"

namespace wf::storage {

GameSaveData& SaveExperienceMembers::Self() { return static_cast<GameSaveData&>(*this); }
const GameSaveData& SaveExperienceMembers::Self() const { return static_cast<const GameSaveData&>(*this); }

}  // namespace wf::storage
