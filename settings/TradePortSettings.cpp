/*
 * Answers lookups on the trade port section and computes its time-skip price and order reward.
 * Ship settings and limits are members of the section, while icons, prices and reward items sit in
 * a designer record filled by its own read. That read must come first, or the calculations work on
 * the record's initial values.
 */
#include "settings/TradePortSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/serialization/Serialization.h"
#include "settings/ShopTypes.h"

namespace wf::settings {

// ---- records ----

float TradePortShipUpgradeSettings::GetCapacityValue(int levelIndex) const {
    return GetValueAtClampedLevel(_capacityLevels, levelIndex, "_capacityLevels", _emptyCapacity).Value();
}

float TradePortShipUpgradeSettings::GetRewardValue(int levelIndex) const {
    return GetValueAtClampedLevel(_rewardLevels, levelIndex, "_rewardLevels", _emptyReward).Value();
}

bool TradePortVolumeResourceGroup::HasOneOf(const std::set<ResourceType>& types) const {
    return std::any_of(_resourceTypes.begin(), _resourceTypes.end(),
                       [&](ResourceType type) { return types.contains(type); });
}

// Keeps the group's own order and any repeats, not the order of the set.
std::vector<ResourceType> TradePortVolumeResourceGroup::GetAllResourcesOf(
    const std::set<ResourceType>& types) const {
    std::vector<ResourceType> result;
    for (ResourceType type : _resourceTypes)
        if (types.contains(type)) result.push_back(type);
    return result;
}

// ---- the section ----

const TradePortShipDescriptor* TradePortSettings::GetShipSettings(std::string_view id) const {
    for (const TradePortShipDescriptor& ship : _shipSettings)
        if (ship.Id() == id) return &ship;
    return nullptr;
}

const std::string* TradePortSettings::GetTradeShipIcon(std::string_view id) const {
    for (const TradePortShipContentDescriptor& content : _designer._shipContentSettings)
        if (content.Id() == id) return &content.ShipIcon();
    return nullptr;
}

ResourceSet TradePortSettings::GetTradeShipTimeSkipPrice(float seconds) const {
    const float perMinute = _designer._timeSkipPrice.ResourcePerMinute();
    const float exact = perMinute * seconds / 60.0f;
    // Truncated toward zero, then at least 1; NaN and huge values saturate before the cap.
    int amount = 1;
    // As a float this limit is 2 to the 31st, so whatever reaches the cast below fits an int.
    if (exact >= 2147483647.0f)
        amount = 2147483647;
    else if (exact >= 1.0f)
        amount = static_cast<int>(std::trunc(exact));
    // At 2 per minute, 80 seconds cost 2.67, truncated to 2.
    return ResourceSet(_designer._timeSkipPrice.ResourceType(), std::min(amount, _maxSkipDeliveryTimePrice));
}

int TradePortSettings::GetPortRewardAmount(ResourceType resourceType) const {
    for (const ResourceSet& amount : _designer._orderResourceAmounts)
        if (amount.Type() == resourceType) return amount.Count();
    // A type without an entry counts as one per unit.
    return 1;
}

// Values the order, then splits that value equally among randomly drawn reward items. With 10
// units worth 3 each and 5 unlisted ones the total is 35; for two items each gets 17 and the
// remainder is dropped.
std::map<ResourceType, int> TradePortSettings::GetPortReward(const std::vector<ResourceSet>& order) const {
    std::int64_t total = 0;
    for (const ResourceSet& entry : order)
        total += static_cast<std::int64_t>(GetPortRewardAmount(entry.Type())) * entry.Count();
    const int count =
        std::min(_tradePortRewardResourceCount, static_cast<int>(_designer._rewardItems.size()));
    std::map<ResourceType, int> reward;
    // Also keeps the division below from dividing by zero.
    if (count <= 0) return reward;
    const std::int64_t share = std::max<std::int64_t>(total / count, 1);
    const int each = static_cast<int>(std::min<std::int64_t>(share, 2147483647));
    std::vector<const TradePortRewardItem*> left;
    for (const TradePortRewardItem& item : _designer._rewardItems) left.push_back(&item);
    for (int i = 0; i < count; ++i) {
        std::vector<float> weights;
        for (const TradePortRewardItem* item : left) weights.push_back(item->ResourceWeight());
        const int index = RandomElementIndexByWeight(weights);
        if (index < 0) break;
        reward[left[static_cast<std::size_t>(index)]->ResourceType()] = each;
        // Removed once drawn, so no item is picked twice; weights are rebuilt each round to match
        // the remaining indexes.
        left.erase(left.begin() + index);
    }
    return reward;
}

void TradePortSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
