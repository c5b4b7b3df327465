#pragma once
// What a zone reads of the enemy set that guards it: the set's saved record, whose unlocked flag is set
// once the set's enemies are defeated. The play session's island enemy sets implement it.

#include "engine/scene/Component.h"
#include "storage/save/WorldRecords.h"

namespace wf::scene {

// The saved record of an island enemy set (the zone reads its unlocked flag).
using storage::IslandEnemySetContainer;

class IIslandEnemySet : public wf::Component {
public:
    // The set's saved record, fetched from the save by the set's entity id on first use and cached; null
    // when it cannot be had.
    virtual const IslandEnemySetContainer* EnemySetContainer() = 0;
};

}  // namespace wf::scene
