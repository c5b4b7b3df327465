/*
 * Answers questions about the island's workers, wells and grow beds from the current missions set.
 * The set is looked up again in each call that needs it and nothing is kept between calls, so
 * without an island the list is empty, the count is 0 and watering reports false.
 * WireIslandWorkers installs one shared instance for the offline output.
 */
#include "creatures/ai/IslandWorkers.h"

#include <memory>

#include "creatures/ai/AIResourceCollector.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "missions/IslandMissionsSet.h"

namespace wf::creatures {

using settings::AIResourceCollectorType;
using settings::ResourceType;

settings::ResourceType IslandWorkers::GatheredResource(AIResourceCollectorType type) const {
    // Gem workers run their gem mine, which produces by itself; water workers are credited apart.
    return AIResourceCollector::GetResourceTypeForCollector(type);
}

bool IslandWorkers::HasIsland() const {
    return missions::IslandMissionsSet::Instance() != nullptr;
}

std::vector<std::string> IslandWorkers::WaterWorkerStorages() const {
    std::vector<std::string> storages;
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return storages;
    for (const Ref<AIResourceCollector>& worker : set->ResourceCollectors()) {
        if (!worker || worker->Type() != AIResourceCollectorType::WaterCollector) continue;
        if (economy::ResourceStorage* bag = worker->CollectorResourceStorage()) storages.push_back(bag->Id());
    }
    return storages;
}

int IslandWorkers::WaterWellCount() const {
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return 0;
    int wells = 0;
    for (const Ref<economy::ResourceMine>& mine : set->Mines())
        if (mine && mine->GetResourceType() == ResourceType::Water) ++wells;
    return wells;
}

// Fills at most one bed for each call: the first grow emitter in the receivers' order that is not
// full. False means that no bed is left to water, so a caller can repeat the call until then.
bool IslandWorkers::WaterNextGrowBed() {
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return false;
    for (const Ref<economy::LimitedResourceReceiverBase>& receiver : set->Receivers()) {
        auto* bed = dynamic_cast<economy::LimitedResourceReceiver*>(receiver.Get());
        // The cast gives null both for an empty reference and for a receiver of another kind.
        if (!bed || !bed->IsGrowEmitter() || bed->IsFull()) continue;
        bed->ForcePurchase();
        return true;
    }
    return false;
}

void WireIslandWorkers() {
    session::IslandWorkersOutput::SetIslandWorkers(std::make_shared<IslandWorkers>());
}

}  // namespace wf::creatures
