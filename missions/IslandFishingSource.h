#pragma once
// The island's fishing places and static emitters as the mission conditions read them: the set's own
// lists, followed through a weak handle, so a source kept past its island finds nothing.

#include <memory>

#include "missions/conditions/ConditionSources.h"

namespace wf::missions {

class IslandMissionsSet;

std::shared_ptr<IFishingSource> MakeIslandFishingSource(IslandMissionsSet& set);

}  // namespace wf::missions
