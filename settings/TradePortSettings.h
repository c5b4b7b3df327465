#pragma once
// The trade port (section "_tradePortSettings" of GameSettings): the ships that can be bought, the
// capacity and reward level tables they share, how an order is composed from groups of resources, the
// reward items of delivered orders, the delivery times and the price of skipping a delivery. The save
// composes orders and rewards from these values.
//
// The groups, reward amounts and items, the first reward, the order fallback and the skip price are
// designer data only, like the ship icons: the remote configuration reaches the ships, the tables and
// the counts and times. Images are asset keys.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Reader.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/ResourceSet.h"

namespace wf::settings {

class TradePortShipDescriptor {
public:
    const std::string& Id() const { return _id; }
    const ResourceSet& Price() const { return _price; }

private:
    std::string _id;
    ResourceSet _price;

    WF_SERIALIZABLE(TradePortShipDescriptor, WF_FIELD(_id), WF_FIELD(_price))
};

// A ship's icon (designer data only).
class TradePortShipContentDescriptor {
public:
    const std::string& Id() const { return _id; }
    const std::string& ShipIcon() const { return _shipIcon; }

private:
    std::string _id;
    std::string _shipIcon;

    WF_SERIALIZABLE(TradePortShipContentDescriptor, WF_FIELD(_id), WF_FIELD(_shipIcon))
};

// The level tables every ship shares; entry 0 is level index 0.
class TradePortShipUpgradeSettings {
public:
    const std::vector<SpecialMineUpgradeSettings>& CapacityLevels() const { return _capacityLevels; }
    const std::vector<SpecialMineUpgradeSettings>& RewardLevels() const { return _rewardLevels; }
    // The value at the level index clamped into the table; 0 (logged) for an empty table.
    float GetCapacityValue(int levelIndex) const;
    float GetRewardValue(int levelIndex) const;

private:
    std::vector<SpecialMineUpgradeSettings> _capacityLevels;
    std::vector<SpecialMineUpgradeSettings> _rewardLevels;
    EmptyTableReport _emptyCapacity;
    EmptyTableReport _emptyReward;

    WF_SERIALIZABLE(TradePortShipUpgradeSettings, WF_FIELD(_capacityLevels), WF_FIELD(_rewardLevels))
};

// Resources an order draws from, and the group's share of a ship's capacity.
class TradePortVolumeResourceGroup {
public:
    float Volume() const { return _volume; }
    const std::vector<ResourceType>& ResourceTypes() const { return _resourceTypes; }
    // Any resource of the group is in the set.
    bool HasOneOf(const std::set<ResourceType>& types) const;
    // The group's resources that are in the set, in group order.
    std::vector<ResourceType> GetAllResourcesOf(const std::set<ResourceType>& types) const;

private:
    float _volume = 1.0f;
    std::vector<ResourceType> _resourceTypes;

    WF_SERIALIZABLE(TradePortVolumeResourceGroup, WF_FIELD(_volume), WF_FIELD(_resourceTypes))
};

// A reward resource of delivered orders and its weight.
class TradePortRewardItem {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    float ResourceWeight() const { return _resourceWeight; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    float _resourceWeight = 1.0f;

    WF_SERIALIZABLE(TradePortRewardItem, WF_FIELD(_resourceType), WF_FIELD(_resourceWeight))
};

// The currency and rate of skipping time.
class TimeSkipPrice {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    float ResourcePerMinute() const { return _resourcePerMinute; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    float _resourcePerMinute = 0.0f;

    WF_SERIALIZABLE(TimeSkipPrice, WF_FIELD(_resourceType), WF_FIELD(_resourcePerMinute))
};

// A port order (held by no section).
class TradePortOrderDescriptor {
public:
    const std::string& Id() const { return _id; }
    const std::string& Owner() const { return _owner; }
    ResourceType OrderResource() const { return _orderResource; }
    int Reward() const { return _reward; }
    bool IsValid() const { return !_id.empty(); }

private:
    std::string _id;
    std::string _owner;
    ResourceType _orderResource = ResourceType::Money;
    int _reward = 0;

    WF_SERIALIZABLE(TradePortOrderDescriptor, WF_FIELD(_id), WF_FIELD(_owner), WF_FIELD(_orderResource),
                    WF_FIELD(_reward))
};

class TradePortSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(TradePortSettings);

    const std::vector<TradePortShipDescriptor>& GetShipSettings() const { return _shipSettings; }
    const TradePortShipUpgradeSettings& GetShipUpgradeSettings() const { return _shipUpgradeSettings; }
    const std::vector<TradePortShipContentDescriptor>& ShipContentSettings() const {
        return _designer._shipContentSettings;
    }
    const std::vector<TradePortVolumeResourceGroup>& VolumeResourceGroups() const {
        return _designer._volumeResourceGroups;
    }
    const std::vector<ResourceSet>& OrderResourceAmounts() const { return _designer._orderResourceAmounts; }
    const std::vector<TradePortRewardItem>& RewardItems() const { return _designer._rewardItems; }
    ResourceType FirstRewardItem() const { return _designer._firstRewardItem; }
    ResourceType OrderResourceFallback() const { return _designer._orderResourceFallback; }
    const settings::TimeSkipPrice& TimeSkipPrice() const { return _designer._timeSkipPrice; }
    int TradePortOrderResourceCount() const { return _tradePortOrderResourceCount; }
    int TradePortRewardResourceCount() const { return _tradePortRewardResourceCount; }
    // Seconds of the cooldown before the next order after a reward; 0 or less sets it up at once.
    float PortOrderCooldownAfterReward() const { return _portOrderCooldownAfterReward; }
    // Minutes.
    float InitialDeliveryTime() const { return _initialDeliveryTime; }
    float IncreaseDeliveryTime() const { return _increaseDeliveryTime; }
    float MaxDeliveryTime() const { return _maxDeliveryTime; }
    int MaxSkipDeliveryTimePrice() const { return _maxSkipDeliveryTimePrice; }

    // ---- lookups ----
    const TradePortShipDescriptor* GetShipSettings(std::string_view id) const;
    const std::string* GetTradeShipIcon(std::string_view id) const;
    // The skip rate times the minutes, truncated and at least 1, capped at the maximum skip price.
    ResourceSet GetTradeShipTimeSkipPrice(float seconds) const;
    // The reward amount per unit of an ordered resource; 1 without a record.
    int GetPortRewardAmount(ResourceType resourceType) const;
    // The order's total reward split evenly (at least 1 each) over that many distinct reward items drawn
    // by weight; empty when no item can be drawn.
    std::map<ResourceType, int> GetPortReward(const std::vector<ResourceSet>& order) const;

    // The designer-only members, from the section's object of the settings asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<TradePortShipContentDescriptor> _shipContentSettings;
        std::vector<TradePortVolumeResourceGroup> _volumeResourceGroups;
        std::vector<ResourceSet> _orderResourceAmounts;
        std::vector<TradePortRewardItem> _rewardItems;
        ResourceType _firstRewardItem = ResourceType::Gear;
        ResourceType _orderResourceFallback = ResourceType::Milk;
        settings::TimeSkipPrice _timeSkipPrice;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_shipContentSettings), WF_FIELD(_volumeResourceGroups),
                        WF_FIELD(_orderResourceAmounts), WF_FIELD(_rewardItems), WF_FIELD(_firstRewardItem),
                        WF_FIELD(_orderResourceFallback), WF_FIELD(_timeSkipPrice))
    };

    std::vector<TradePortShipDescriptor> _shipSettings;
    TradePortShipUpgradeSettings _shipUpgradeSettings;
    DesignerFields _designer;
    int _tradePortOrderResourceCount = 2;
    int _tradePortRewardResourceCount = 2;
    float _portOrderCooldownAfterReward = 3.0f;
    float _initialDeliveryTime = 10.0f;
    float _increaseDeliveryTime = 1.0f;
    float _maxDeliveryTime = 240.0f;
    int _maxSkipDeliveryTimePrice = 500;

    WF_SERIALIZABLE_OUT_OF_LINE(TradePortSettings)
};

}  // namespace wf::settings
