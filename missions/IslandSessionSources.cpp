/*
 * Passes questions of the play session on to an island's missions set. IslandStoreRequirements
 * keeps a Ref to the set, looks it up anew at each question and forwards to the set's own
 * calculation, or returns an empty value when the set is gone. CounterContent instead walks the
 * set's lists once and returns a snapshot.
 */
#include "missions/IslandSessionSources.h"

#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "missions/IslandMissionsSet.h"

namespace wf::missions {

IslandStoreRequirements::IslandStoreRequirements(IslandMissionsSet& set) : _set(&set) {}

std::string IslandStoreRequirements::LevelName() const {
    const IslandMissionsSet* set = _set.Get();
    return set ? set->LevelName() : std::string();
}

IslandStoreRequirements::ResourceAmounts IslandStoreRequirements::MissionResourceRequirements() const {
    const IslandMissionsSet* set = _set.Get();
    return set ? set->CalculateMissionResourceRequirements() : ResourceAmounts();
}

IslandStoreRequirements::ResourceAmounts IslandStoreRequirements::ProductResourceRequirements(
    const ProductFilter& filter) const {
    const IslandMissionsSet* set = _set.Get();
    return set ? set->CalculateProductResourceRequirements(filter) : ResourceAmounts();
}

IslandStoreRequirements::ResourceAmounts IslandStoreRequirements::GemRequirements() const {
    const IslandMissionsSet* set = _set.Get();
    return set ? set->CalculateGemRequirements() : ResourceAmounts();
}

// Types are appended as they are found and not made unique: two sites that both ask for wood put
// it in the list twice. Later changes to the set do not reach the returned content.
session::LevelResourceCountersHandler::IslandContent CounterContent(IslandMissionsSet& set) {
    session::LevelResourceCountersHandler::IslandContent content;
    content.hasMissionsSet = true;
    // The lists may hold empty references, so each entry is checked before use, here and in the
    // loops below.
    for (const Ref<economy::LimitedResourceReceiverBase>& receiver : set.Receivers())
        if (economy::LimitedResourceReceiverBase* site = receiver.Get())
            for (const settings::ResourceSet& price : site->ResourceSets())
                content.resources.push_back(price.Type());
    for (const Ref<economy::ResourceMine>& mine : set.Mines())
        if (mine) content.resources.push_back(mine->GetResourceType());
    for (const Ref<economy::BaseProcessingFactory>& factory : set.Factories()) {
        if (!factory) continue;
        // A factory contributes its inputs first and then its one output.
        for (settings::ResourceType type : factory->SourceResourceTypes()) content.resources.push_back(type);
        content.resources.push_back(factory->TargetResourceType());
    }
    for (const Ref<economy::ResourceEmitter>& emitter : set.ResourceEmitters())
        if (emitter) content.resources.push_back(emitter->ResourceType());
    return content;
}

}  // namespace wf::missions
