#pragma once
// The save's records of the trade port's ships and of the settlement's workers: a ship's order, waiting
// reward and upgrade levels on top of its delivery timer, and per level the worker counts by collector
// kind and the collector linked to each worker house. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/ResourcePairs.h"

namespace wf::storage {

// A list of resource sets as the save writes them, each type by its name ({"_type": "Wood", "_count": 4});
// reading takes names and numbers.
struct ResourceSetListConverter {
    static void Write(ser::Writer& writer, const std::vector<settings::ResourceSet>& sets);
    static void Read(const ser::Reader& reader, std::vector<settings::ResourceSet>& sets);
};

// One trade-port ship. The inherited timer times its delivery.
class TradePortShipContainer : public ResourceMineContainer {
public:
    // The order the ship asks for; empty when none.
    const std::vector<settings::ResourceSet>& CurrentOrderSet() const { return _currentOrderSet; }
    void SetCurrentOrderSet(std::vector<settings::ResourceSet> value) { _currentOrderSet = std::move(value); }
    // The reward waiting for the player; empty when none.
    const std::map<settings::ResourceType, std::int32_t>& CurrentReward() const { return _currentreward; }
    void SetCurrentReward(std::map<settings::ResourceType, std::int32_t> value) {
        _currentreward = std::move(value);
    }
    // Sizes both orders and rewards.
    UpgradeLevelContainer& Capacity() { return _capacity; }
    const UpgradeLevelContainer& Capacity() const { return _capacity; }
    UpgradeLevelContainer& Delivery() { return _delivery; }
    const UpgradeLevelContainer& Delivery() const { return _delivery; }
    bool HasOrder() const { return !_currentOrderSet.empty(); }
    bool HasReward() const { return !_currentreward.empty(); }

private:
    std::vector<settings::ResourceSet> _currentOrderSet;
    std::map<settings::ResourceType, std::int32_t> _currentreward;
    UpgradeLevelContainer _capacity;
    UpgradeLevelContainer _delivery;

    WF_SERIALIZABLE_DERIVED(TradePortShipContainer, ResourceMineContainer,
                            WF_FIELD(_currentOrderSet, ser::Converter<ResourceSetListConverter>()),
                            WF_FIELD(_currentreward), WF_FIELD(_capacity), WF_FIELD(_delivery))
};

// The collector working for a worker house.
struct ResourceCollectorContainer {
    std::string id;
    settings::AIResourceCollectorType type = settings::AIResourceCollectorType::WoodCollector;

    bool operator==(const ResourceCollectorContainer&) const = default;

    WF_SERIALIZABLE(ResourceCollectorContainer, WF_FIELD(id), WF_FIELD(type))
};

// The workers of one level.
class SettlementWorkerContainer {
public:
    using Workers = std::map<settings::AIResourceCollectorType, std::int32_t>;
    using HouseLinks = std::map<std::string, ResourceCollectorContainer>;

    SettlementWorkerContainer() = default;
    // A copy takes the counts and links only; subscriptions stay with the object they were made on.
    SettlementWorkerContainer(const SettlementWorkerContainer& other)
        : _workers(other._workers), _houseLinks(other._houseLinks) {}
    SettlementWorkerContainer& operator=(const SettlementWorkerContainer& other) {
        _workers = other._workers;
        _houseLinks = other._houseLinks;
        return *this;
    }

    // Every worker of the level.
    std::int32_t SettlementWorkersCount() const;
    std::int32_t GetSettlementWorkersCount(settings::AIResourceCollectorType type) const;
    // One more of the type; then SettlementWorkersCountChanged with the new total.
    void AddSettlementWorker(settings::AIResourceCollectorType type);
    // One fewer of the replaced kind when it has any entry (it may go below 0), one more of the other;
    // then SettlementWorkersCountChanged with the new total.
    void ReplaceSettlementWorker(settings::AIResourceCollectorType replacedCollector,
                                 settings::AIResourceCollectorType collector);
    const HouseLinks& GetEmployedResourceCollectors() const { return _houseLinks; }
    // The house's collector, or a record without an id and of kind 0 when it has none.
    ResourceCollectorContainer GetResourceCollectorContainer(const std::string& houseId) const;
    void LinkResourceCollectorToHouse(const ResourceCollectorContainer& container,
                                      const std::string& houseId) {
        _houseLinks[houseId] = container;
    }
    // Replace the whole map, without an event (the migrations move older records in).
    void SetWorkers(const Workers& workers) { _workers = workers; }
    void SetHouseLinks(const HouseLinks& links) { _houseLinks = links; }
    const Workers& GetWorkers() const { return _workers; }

    Event<std::int32_t> SettlementWorkersCountChanged;

private:
    Workers _workers;
    HouseLinks _houseLinks;

    WF_SERIALIZABLE(SettlementWorkerContainer, WF_FIELD(_workers), WF_FIELD(_houseLinks))
};

}  // namespace wf::storage
