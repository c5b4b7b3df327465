#pragma once
// What the island's workers produced while the island was not loaded, credited in one step when it comes
// back (the location runs it when enabled and when the application returns from the background). The
// time since the island was last online (the save's record, read on the trusted clock) lets every worker
// produce at its designer rate; the island's common storage is filled first, every worker getting the
// same share of its room when it cannot take everything, and the rest goes to each worker's own bag. Then,
// when water workers are enabled, the water workers take water from the wells, water the grow beds that
// need it and keep the rest. Each worker house credits its own production: two houses of one worker type
// each credit what their own worker made, never the sum of both.
//
// The workers, the wells and the grow beds live in higher layers; they reach this step through
// IIslandWorkers, which the missions layer installs. Without it nothing is gathered (a worker type gathers
// no resource) and the water part is skipped.

#include <memory>
#include <string>
#include <vector>

#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::session {

class IIslandWorkers {
public:
    virtual ~IIslandWorkers() = default;
    // The resource a worker type gathers; None for a type that gathers nothing.
    virtual settings::ResourceType GatheredResource(settings::AIResourceCollectorType type) const = 0;
    // Whether the island has its missions set (its workers, wells and receivers).
    virtual bool HasIsland() const = 0;
    // The own storage ids of the island's water workers, in order.
    virtual std::vector<std::string> WaterWorkerStorages() const = 0;
    // The island's mines of water.
    virtual int WaterWellCount() const = 0;
    // Completes the first grow bed of the island that is not full yet; false when none is left.
    virtual bool WaterNextGrowBed() = 0;
};

class IslandWorkersOutput {
public:
    static constexpr const char* kPlacement = "offline_mining";
    static constexpr const char* kGrowEmitterProduct = "GrowEmitter";

    // The missions layer's view of the island's workers; none until it is installed.
    static void SetIslandWorkers(std::shared_ptr<IIslandWorkers> workers);
    static IIslandWorkers* IslandWorkers();

    // Credits the time since the level was last online and records now as its last online time.
    static void DoResourceCollectorWork(const std::string& levelName, const std::string& commonStorageName,
                                        settings::UpgradeType commonStorageUpgradeType);
};

}  // namespace wf::session
