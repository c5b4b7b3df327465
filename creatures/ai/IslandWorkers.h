#pragma once
// The island's workers, wells and grow beds as the offline output of the level controller reads them:
// the resource a worker type gathers (the workers' type table: gem workers run their gem mine and water
// workers are credited apart, so both gather nothing here), the island's water mines from its missions
// set, and its grow beds that are not full yet.

#include "session/location/IslandWorkersOutput.h"

namespace wf::creatures {

class IslandWorkers final : public session::IIslandWorkers {
public:
    settings::ResourceType GatheredResource(settings::AIResourceCollectorType type) const override;
    bool HasIsland() const override;
    std::vector<std::string> WaterWorkerStorages() const override;
    int WaterWellCount() const override;
    bool WaterNextGrowBed() override;
};

// Installs the island workers for the level controller's offline output.
void WireIslandWorkers();

}  // namespace wf::creatures
