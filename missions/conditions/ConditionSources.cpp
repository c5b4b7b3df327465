/*
 * Gives the island registry's sources, or without a registry an empty static set whose reference
 * stays valid.
 */
#include "missions/conditions/ConditionSources.h"

#include "missions/IslandMissionsSet.h"

namespace wf::missions {

const ConditionSources& CurrentConditionSources() {
    static const ConditionSources none;
    const IslandMissionsSet* set = IslandMissionsSet::Instance();
    return set ? set->Sources() : none;
}

}  // namespace wf::missions
