#pragma once
// The save's locations, islands and flags.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveLocationMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveLocationMembers)
};

}  // namespace wf::storage
