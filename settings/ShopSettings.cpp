/*
 * Answers rate, price and mission lookups by scanning the lists in order, so the first match wins
 * and later duplicates are ignored. The store lookup tries its own list before the shop list and
 * scales the price in a new rate, leaving the settings unchanged.
 */
#include "settings/ShopSettings.h"

#include <algorithm>

#include "app/lark/NumericExtensions.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::settings {

namespace {

const ResourceExchangeRate* FindRate(const std::vector<ResourceExchangeRate>& rates, ResourceType type) {
    auto it = std::find_if(rates.begin(), rates.end(),
                           [&](const ResourceExchangeRate& rate) { return rate.Type() == type; });
    // The pointer leads into the vector, so it must not be kept across a reload that changes the
    // list.
    return it == rates.end() ? nullptr : &*it;
}

}  // namespace

ResourceExchangeRate ResourceExchangeRate::Create(ResourceType type, int count, int price) {
    ResourceExchangeRate rate;
    rate._type = type;
    rate._count = count;
    rate._price = price;
    return rate;
}

const ResourceExchangeRate* ShopSettings::GetResourceExchangeRate(ResourceType type) const {
    return FindRate(_resourceExchanges, type);
}

std::optional<ResourceExchangeRate> ShopSettings::GetStoreResourceExchangeRate(ResourceType type) const {
    const ResourceExchangeRate* rate = FindRate(_storeResourceExchanges, type);
    // The multiplier below covers this fallback too: at 3, a shop rate of 10 Wood for 5 becomes 10
    // for 15.
    if (!rate) rate = GetResourceExchangeRate(type);
    if (!rate) return std::nullopt;
    if (_storeResourceExchangeMultiplier >= 2)
        return ResourceExchangeRate::Create(
            rate->Type(), rate->Count(), lark::SafeMultiply(rate->Price(), _storeResourceExchangeMultiplier));
    return *rate;
}

std::vector<ResourceType> ShopSettings::GetStoreResourceExchangeRateTypes() const {
    std::vector<ResourceType> types;
    auto add = [&](const std::vector<ResourceExchangeRate>& rates) {
        for (const ResourceExchangeRate& rate : rates)
            if (std::find(types.begin(), types.end(), rate.Type()) == types.end())
                types.push_back(rate.Type());
    };
    // The store list goes first because callers get the types in the order they are added.
    add(_storeResourceExchanges);
    add(_resourceExchanges);
    return types;
}

int ShopSettings::GetGemShopPrice(ResourceType type) const {
    auto it = std::find_if(_gemShopPrices.begin(), _gemShopPrices.end(),
                           [&](const ResourceSet& price) { return price.Type() == type; });
    if (it != _gemShopPrices.end()) return it->Count();
    Debug::LogError("The gem shop has no price for the resource " + ser::NameOrNumber(type) + ".");
    return 0;
}

std::vector<ResourceSet> ShopSettings::GetMissionResourceRequirements(std::string_view missionId) const {
    // A matching entry with no requirements also ends the search, hiding any later entry of that
    // mission.
    for (const MissionResourceRequirement& entry : _missionResourceRequirements)
        if (entry.MissionId() == missionId) return entry.Requirements();
    return {};
}

}  // namespace wf::settings
