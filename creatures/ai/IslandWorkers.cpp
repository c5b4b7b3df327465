#include "creatures/ai/IslandWorkers.h"

#include <memory>

#include "creatures/ai/AIResourceCollector.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/serialization/Enum.h"
#include "missions/IslandMissionsSet.h"

namespace wf::creatures {

using settings::AIResourceCollectorType;
using settings::ResourceType;

settings::ResourceType IslandWorkers::GetResourceTypeForCollector(AIResourceCollectorType type) {
    switch (type) {
        case AIResourceCollectorType::WoodCollector:
        case AIResourceCollectorType::DynamicWoodCollector:
            return ResourceType::Wood;
        case AIResourceCollectorType::StoneCollector:
        case AIResourceCollectorType::DynamicStoneCollector:
            return ResourceType::Stone;
        case AIResourceCollectorType::IronOreCollector:
        case AIResourceCollectorType::DynamicIronOreCollector:
            return ResourceType::IronOre;
        case AIResourceCollectorType::WaterCollector:
            return ResourceType::Water;
        default:
            break;
    }
    // The other gatherers are named after their resource: "CactusCollector" gathers "Cactus".
    std::string name = ser::NameOrNumber(type);
    constexpr std::string_view kSuffix = "Collector";
    if (!name.ends_with(kSuffix)) return ResourceType::None;
    name.resize(name.size() - kSuffix.size());
    if (auto found = ser::EnumNames<ResourceType>().Parse(name)) return *found;
    return ResourceType::None;
}

settings::ResourceType IslandWorkers::GatheredResource(AIResourceCollectorType type) const {
    switch (type) {
        // Gem workers run their gem mine, which produces by itself.
        case AIResourceCollectorType::EmeraldCollector:
        case AIResourceCollectorType::RubyCollector:
        case AIResourceCollectorType::AgateCollector:
        case AIResourceCollectorType::DiamondCollector:
        case AIResourceCollectorType::UnemployedCollector:
            return ResourceType::None;
        default:
            return GetResourceTypeForCollector(type);
    }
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

bool IslandWorkers::WaterNextGrowBed() {
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return false;
    for (const Ref<economy::LimitedResourceReceiverBase>& receiver : set->Receivers()) {
        auto* bed = dynamic_cast<economy::LimitedResourceReceiver*>(receiver.Get());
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
