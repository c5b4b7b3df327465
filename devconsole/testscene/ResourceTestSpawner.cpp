/*
 * Spawns test pick-ups at this object's position and keeps a list of references to them. The timed
 * spawns and the transfer test are coroutines that go through Restart, which keeps a single one
 * alive; coins are made in one call outside it. The spawns feed the list through Append, and
 * FitToGrid, Spawned and DestroyResources work from that list. Transfer flights are not put on it.
 * References in the list can go dead when a pick-up is destroyed elsewhere, so readers check them
 * first.
 */
#include "devconsole/testscene/ResourceTestSpawner.h"

#include <algorithm>

#include "app/lark/EngineClassesExtensions.h"
#include "app/lark/Enum.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/pickups/ToolResource.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "equipment/EquipmentResource.h"

namespace wf::devconsole {

namespace {

using settings::ResourceType;
using settings::UpgradeType;

constexpr scene::ResourceBehaviourType kFlags =
    scene::ResourceBehaviourType::DontDestroy | scene::ResourceBehaviourType::DontCollect;

// The resource types the resource factory has a template of; none (an error logged) without a factory.
std::vector<ResourceType> FactoryTypes() {
    economy::ResourceFactory* factory = economy::ResourceFactory::Instance();
    if (!factory) {
        Debug::LogError("ResourceTestSpawner: there is no resource factory on the loaded scenes.");
        return {};
    }
    return factory->Types();
}

// Every resource type in declaration order, a value with two names once.
std::vector<ResourceType> AllTypes() {
    std::vector<ResourceType> values = lark::Enum::GetValues<ResourceType>();
    // unique drops only equal neighbours, which is enough as long as GetValues lists two names of
    // one value next to each other.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

bool Contains(const std::vector<ResourceType>& types, ResourceType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Built on the first call and kept, so the returned reference stays valid. The order here is the
// order of spawning.
const std::vector<ResourceType>& ResourceTestSpawner::Fish() {
    static const std::vector<ResourceType> fish = {
        ResourceType::BlueCrab, ResourceType::Crab,    ResourceType::FireFish,
        ResourceType::Herring,  ResourceType::Octopus, ResourceType::Salmon,
        ResourceType::Shrims,   ResourceType::Squid,   ResourceType::Tuna};
    return fish;
}

const std::vector<std::string>& ResourceTestSpawner::EquipmentIds() {
    static const std::vector<std::string> ids = {"golden_helmet_new", "steel_shield_02_new", "bow_03",
                                                 "katana_06"};
    return ids;
}

const std::vector<UpgradeType>& ResourceTestSpawner::Tools() {
    static const std::vector<UpgradeType> tools = {
        UpgradeType::Axe,        UpgradeType::FishingRod,   UpgradeType::HuntTool,   UpgradeType::NewAxe,
        UpgradeType::NewPickaxe, UpgradeType::Pickaxe,      UpgradeType::SeedTool,   UpgradeType::Shovel,
        UpgradeType::Sickle,     UpgradeType::SwimmingTool, UpgradeType::TridentTool};
    return tools;
}

// Dead references are left out of the result but stay in the list until DestroyResources clears
// it.
std::vector<Component*> ResourceTestSpawner::Spawned() const {
    std::vector<Component*> out;
    for (const Ref<Component>& pickup : _resources)
        if (pickup) out.push_back(pickup.Get());
    return out;
}

void ResourceTestSpawner::Restart(Routine routine) {
    // The old routine is stopped before its handle is overwritten; afterwards nothing here could
    // reach it, and both would add to the list in turns.
    StopRoutine(_routine);
    _routine = StartRoutine(std::move(routine));
}

void ResourceTestSpawner::Append(Component* pickup) {
    // Creation can yield null, for example for a type without a template. Dropping it here lets
    // callers pass the result straight in.
    if (pickup) _resources.emplace_back(pickup);
}

bool ResourceTestSpawner::HoldsResource(ResourceType type) const {
    for (const Ref<Component>& pickup : _resources)
        if (auto* resource = dynamic_cast<economy::Resource*>(pickup.Get());
            resource && resource->Type() == type)
            return true;
    return false;
}

void ResourceTestSpawner::SpawnAll() {
    Restart(SpawnAllRoutine());
}

void ResourceTestSpawner::SpawnFish() {
    Restart(SpawnFishRoutine());
}

void ResourceTestSpawner::SpawnSomeEquipment() {
    Restart(SpawnSomeEquipmentRoutine());
}

void ResourceTestSpawner::SpawnTools() {
    Restart(SpawnToolsRoutine());
}

void ResourceTestSpawner::TransferTest() {
    // Checked before Restart, so that a call without a target leaves a running routine alone.
    if (!_transferTarget) return;
    Restart(TransferTestRoutine());
}

void ResourceTestSpawner::SpawnCoins() {
    // Not a routine: coins can be added while one is running, without stopping it.
    for (economy::Resource* coin : economy::Resource::CreateSet(
             ResourceType::Money, GetTransform().Position(), 20, kFlags, std::string(kPlacement)))
        Append(coin);
}

Routine ResourceTestSpawner::SpawnAllRoutine() {
    const std::vector<ResourceType> known = FactoryTypes();
    for (ResourceType type : AllTypes()) {
        // The list is checked again at each type and not once at the start. If SpawnCoins runs
        // during a pause, Money is already held when its turn comes and is skipped. Skipped types
        // cost no delay.
        if (!Contains(known, type) || HoldsResource(type)) continue;
        Append(economy::Resource::CreateDrop(type, GetTransform().Position(), 1, kFlags,
                                             std::string(kPlacement)));
        // The wait also follows the last drop, so IsRunning stays true for one more delay after
        // it.
        co_await WaitForSeconds{_delay};
    }
}

Routine ResourceTestSpawner::SpawnFishRoutine() {
    for (ResourceType type : Fish()) {
        // Unlike SpawnAll, this looks neither at the factory's types nor at the list: a second run
        // adds a second set, and a fish that could not be made still takes its delay.
        Append(economy::Resource::CreateDrop(type, GetTransform().Position(), 1, kFlags,
                                             std::string(kPlacement)));
        co_await WaitForSeconds{_delay};
    }
}

Routine ResourceTestSpawner::SpawnSomeEquipmentRoutine() {
    for (const std::string& id : EquipmentIds()) {
        Append(equipment::EquipmentResource::Create(id, GetTransform().Position(), std::string(kPlacement),
                                                    kFlags));
        co_await WaitForSeconds{_delay};
    }
}

Routine ResourceTestSpawner::SpawnToolsRoutine() {
    for (UpgradeType type : Tools()) {
        // Takes no flags or placement, so the tool's own creation decides both.
        Append(economy::ToolResource::Create(type, GetTransform().Position()));
        co_await WaitForSeconds{_delay};
    }
}

Routine ResourceTestSpawner::TransferTestRoutine() {
    // GetRequiredComponent adds a collector where there is none. Both are held as Ref because the
    // routine waits between flights and either may be destroyed meanwhile.
    Ref<economy::ResourceCollector> sender(
        lark::EngineClassesExtensions::GetRequiredComponent<economy::ResourceCollector>(GetGameObject()));
    Ref<economy::ResourceCollector> receiver(
        lark::EngineClassesExtensions::GetRequiredComponent<economy::ResourceCollector>(
            _transferTarget->GetGameObject()));
    const std::vector<ResourceType> known = FactoryTypes();
    for (ResourceType type : AllTypes()) {
        if (!Contains(known, type)) continue;
        // Checked for each flight; if a collector is gone, the loop keeps its pace but launches
        // nothing.
        if (sender && receiver) economy::Resource::CreateTransfer(type, *sender, *receiver, nullptr);
        co_await WaitForSeconds{_delay};
    }
    // Removes the collectors whether they were added above or had been on the objects before.
    if (sender) Object::Destroy(sender.Get());
    if (receiver) Object::Destroy(receiver.Get());
}

void ResourceTestSpawner::FitToGrid() {
    if (!_grid || _resources.empty()) return;
    Transform& grid = _grid->GetTransform();
    Vector3Int cell(0, 0, 0);
    for (const Ref<Component>& pickup : _resources) {
        // A dead reference takes no cell, so the row closes up without a gap.
        if (!pickup) continue;
        Transform& transform = pickup->GetTransform();
        // The parent comes first because the local position set next is measured from it.
        transform.SetParent(&grid);
        transform.SetLocalPosition(_grid->CellToLocal(cell));
        // With a grid length of 3 the cells run (0,0), (1,0), (2,0), (0,1). A length of 1 or less
        // fails this test every time and gives a single column.
        if (cell.x + 1 < _gridLength) {
            ++cell.x;
        } else {
            cell.x = 0;
            ++cell.y;
        }
    }
}

void ResourceTestSpawner::DestroyResources() {
    for (const Ref<Component>& pickup : _resources)
        if (pickup) Object::Destroy(pickup->gameObject());
    _resources.clear();
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ResourceTestSpawner, "ResourceTestSpawner");
