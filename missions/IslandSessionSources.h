#pragma once
// What the play session reads of the island being played, from its missions set: what the island still
// needs, for the store's daily products (asked at each mission start; it follows the set it was made for
// and answers nothing once that set is gone), and the resources its content uses, for the level's
// resource counters.

#include <string>

#include "engine/scene/Object.h"
#include "session/dailyproducts/IIslandRequirements.h"
#include "session/hud/LevelResourceCountersHandler.h"

namespace wf::missions {

class IslandMissionsSet;

class IslandStoreRequirements final : public session::IIslandRequirements {
public:
    explicit IslandStoreRequirements(IslandMissionsSet& set);

    std::string LevelName() const override;
    ResourceAmounts MissionResourceRequirements() const override;
    ResourceAmounts ProductResourceRequirements(const ProductFilter& filter) const override;
    ResourceAmounts GemRequirements() const override;

private:
    Ref<IslandMissionsSet> _set;
};

// The resource types of every price set of the island's building sites and products, of its mines, of the
// inputs and output of its processing factories and of its harvest points.
session::LevelResourceCountersHandler::IslandContent CounterContent(IslandMissionsSet& set);

}  // namespace wf::missions
