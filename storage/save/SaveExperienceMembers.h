#pragma once
// The save's experience, levels and tutorial counters.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveExperienceMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveExperienceMembers)
};

}  // namespace wf::storage
