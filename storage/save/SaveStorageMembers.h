#pragma once
// The save's resource storages and currencies.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveStorageMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveStorageMembers)
};

}  // namespace wf::storage
