#pragma once
// The save's mission records and tutorial progress.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveMissionMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveMissionMembers)
};

}  // namespace wf::storage
