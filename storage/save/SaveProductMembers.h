#pragma once
// The save's product purchases, blueprints and upgrade levels.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveProductMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveProductMembers)
};

}  // namespace wf::storage
