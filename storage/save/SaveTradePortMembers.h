#pragma once
// The save's trade port and workers: the ships with their orders and rewards, the port's production
// level, the dedicated buildings' upgrade levels, the workers of each level with their houses and names,
// the water workers' running times, and the tutorial flags of these features. The water-worker times
// run on the device's UTC clock. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/TradePortRecords.h"

namespace wf::storage {

class GameSaveData;

class SaveTradePortMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveTradePortMembers();
    ~SaveTradePortMembers();

    // ---- trade port ----
    UpgradeLevelContainer& PortProduction() { return _portProduction; }
    bool TradePortInfoWasShown() const { return _tradePortInfoWasShown; }
    void SetTradePortInfoWasShown(bool value) { _tradePortInfoWasShown = value; }
    // Turns true with the first order reward and never back.
    bool FirstPortRewardReceived() const { return _firstPortRewardReceived; }
    // Made and stored on first lookup.
    TradePortShipContainer& GetTradePortShipContainer(const std::string& id);
    const std::map<std::string, TradePortShipContainer>& ShipContainers() const { return _shipContainers; }
    // The capacity and reward values of the ship's capacity level, truncated.
    std::int32_t GetOrderCapacity(const std::string& id);
    std::int32_t GetOrderRewardSize(const std::string& id);
    // The candidates of one order slot: the known types of the nearest volume group at or below
    // groupIndex that has any, with that group's volume; else the designers' fallback type with volume 1.
    static void GetNearestPortOrderGroupResources(const std::set<settings::ResourceType>& knownTypes,
                                                  int groupIndex, float& volume,
                                                  std::vector<settings::ResourceType>& validForOrder);
    // A new order for the ship, from the types the player has ever collected; not stored.
    std::vector<settings::ResourceSet> GetNextPortOrder(const std::string& ship);
    // The reward of a delivered order: the first one all of the first-reward type, later ones single
    // units drawn by weight; not stored.
    std::map<settings::ResourceType, std::int32_t> GetPortReward(const std::string& id);
    // The player took the reward of a delivered order.
    void CompleteTradePortOrder() { TradePortOrderCompleted(); }

    // ---- dedicated buildings ----
    // Older per-factory levels, read only by the migrations.
    std::map<std::string, UpgradeLevelContainer>& DedicatedFactoryLevelContainers() {
        return _dedicatedFactoryLevelContainers;
    }
    // The building's level of the upgrade type; its records are made and stored when missing.
    UpgradeLevelContainer& GetDedicatedUpgradeLevelContainer(const std::string& id,
                                                             settings::UpgradeType upgradeType);

    // ---- tutorials and names ----
    bool IsDedicatedUpgradeTutorialShowed() const { return _isDedicatedUpgradeTutorialShowed; }
    void CompleteDedicatedUpgradeTutorial() { _isDedicatedUpgradeTutorialShowed = true; }
    bool IsWorkerSetupTutorialShowed() const { return _isWorkerSetupTutorialShowed; }
    void CompleteWorkerSetupTutorial() { _isWorkerSetupTutorialShowed = true; }
    bool IsWorkerUpgradeTutorialShowed() const { return _isWorkerUpgradeTutorialShowed; }
    void CompleteWorkerUpgradeTutorial() { _isWorkerUpgradeTutorialShowed = true; }
    // The stored name; the first time, the localized text of "<house id in lower case>_worker_name_key"
    // in upper case, stored. Without a ready localization nothing is stored and the key is answered.
    std::string GetWorkerName(const std::string& houseId);
    void SetWorkerName(const std::string& houseId, const std::string& name) {
        _resourceCollectorNames[houseId] = name;
    }

    // ---- settlement workers ----
    // Older single-level records, moved into the level "Level" by the migrations.
    std::map<std::string, ResourceCollectorContainer>& ResourceCollectorToHouseLinks() {
        return _resourceCollectorToHouseLinks;
    }
    std::map<settings::AIResourceCollectorType, std::int32_t>& SettlementWorkers() {
        return _settlementWorkers;
    }
    // Made and stored on first lookup.
    SettlementWorkerContainer& GetSettlementWorkerContainer(const std::string& level);

    // ---- water workers (seconds) ----
    // From now to the worker's end time: negative once passed, and very large negative without one.
    float GetWorkerActivityTimeInternal(const std::string& id) const;
    // The working time left, not below 0.
    float GetWorkerActivityTime(const std::string& id) const;
    // The working time the last addition set; 0 without one.
    float GetLastAddedWorkerActivityTime(const std::string& id) const;
    // The working time left (possibly negative) plus secondsLeft, not below 0.
    float GetWorkerOfflineTime(const std::string& id, float secondsLeft) const;
    // Extends the working time from its end (or from now once it passed); raises WaterWorkerTimeAdded.
    void AddWaterWorkerActivityTime(const std::string& id, float seconds);

    Event<> TradePortOrderCompleted;
    Event<const std::string&> WaterWorkerTimeAdded;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::map<std::string, TradePortShipContainer> _shipContainers;
    UpgradeLevelContainer _portProduction;
    bool _tradePortInfoWasShown = false;
    bool _firstPortRewardReceived = false;
    std::map<std::string, UpgradeLevelContainer> _dedicatedFactoryLevelContainers;
    std::map<std::string, std::map<settings::UpgradeType, UpgradeLevelContainer>>
        _dedicatedUpgradeLevelContainers;
    bool _isDedicatedUpgradeTutorialShowed = false;
    std::map<std::string, std::string> _resourceCollectorNames;
    bool _isWorkerSetupTutorialShowed = false;
    bool _isWorkerUpgradeTutorialShowed = false;
    std::map<std::string, ResourceCollectorContainer> _resourceCollectorToHouseLinks;
    std::map<settings::AIResourceCollectorType, std::int32_t> _settlementWorkers;
    std::map<std::string, SettlementWorkerContainer> _levelSettlementWorkers;
    std::map<std::string, DateTime> _activeWaterWorkers;
    std::map<std::string, float> _waterWorkerLastAddedTime;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveTradePortMembers)
};

}  // namespace wf::storage
