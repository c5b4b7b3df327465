#pragma once
// The save's core group: identity, purchase tracking, cloud-save flags and metadata, island online times, trusted time.

#include "engine/serialization/Describe.h"

namespace wf::storage {

class GameSaveData;

class SaveCoreMembers {
protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    WF_SERIALIZABLE(SaveCoreMembers)
};

}  // namespace wf::storage
