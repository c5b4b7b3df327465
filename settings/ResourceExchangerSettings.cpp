/*
 * Looks up exchange rates for play and derives them at design time from shop prices.
 * SetupResourceExchangeRates rebuilds the list from the resources that GetResourcesForExchange
 * selects, while UpdateResourceExchangeRates recomputes the entries already there; both get their
 * numbers from GetResourcesCourse. The lookups only read the stored list, so a changed shop price
 * has no effect on them until one of these two has run.
 */
#include "settings/ResourceExchangerSettings.h"

#include <algorithm>
#include <cmath>

#include "app/lark/Enum.h"
#include "settings/ResourceViewSettings.h"
#include "settings/ShopSettings.h"

namespace wf::settings {

namespace {

// floor(value), at least 1; 1 when not finite.
int CountAtLeastOne(double value) {
    // Infinity and NaN come from zero prices or counts and cannot be converted to int.
    if (!std::isfinite(value)) return 1;
    const double floored = std::floor(value);
    // Tested before the cast, since converting a double beyond the int range is undefined.
    if (floored >= 2147483647.0) return 2147483647;
    return std::max(static_cast<int>(std::max(floored, 0.0)), 1);
}

}  // namespace

bool ResourceExchangerSettings::IsResourceExchangeAvailable(
    const MissionCompleted& isMissionCompleted) const {
    // Calling an empty std::function would throw, so a missing callback counts as not completed.
    return isMissionCompleted && isMissionCompleted(_resourceExchangerMissionRequired) &&
           _resourceExchangerEnabled;
}

const ResourceExchangerSettings::ExchangeRate* ResourceExchangerSettings::GetResourceExchangeRate(
    ResourceType resource) const {
    for (const ExchangeRate& rate : exchangeRates)
        if (rate.Resource() == resource) return &rate;
    return nullptr;
}

std::vector<ResourceExchangerSettings::ExchangeRate> ResourceExchangerSettings::GetKnownResourceExchangeRates(
    const std::vector<ResourceType>& knownResources) const {
    std::vector<ExchangeRate> known;
    for (const ExchangeRate& rate : exchangeRates)
        if (std::find(knownResources.begin(), knownResources.end(), rate.Resource()) != knownResources.end())
            known.push_back(rate);
    return known;
}

// ---- design time ----

std::vector<ResourceType> ResourceExchangerSettings::GetResourcesForExchange(
    const ResourceViewSettings& view, const ExcludedKind& isExcluded) const {
    std::vector<ResourceType> selected;
    for (ResourceType type : lark::Enum::GetValues<ResourceType>()) {
        if (type == ResourceType::None || (isExcluded && isExcluded(type)) || lark::Enum::IsObsolete(type))
            continue;
        // The icon is asked before the duplicate and universal skips, so that a missing icon of those is
        // logged as well.
        if (!view.GetResourceIcon(type)) continue;  // which logs the missing icon
        // Two enumerators can share one value; without this test the resource would get two rates.
        if (std::find(selected.begin(), selected.end(), type) != selected.end()) continue;
        if (type == _universalResource) continue;
        selected.push_back(type);
    }
    return selected;
}

void ResourceExchangerSettings::GetResourcesCourse(ResourceType resourceType, const ShopSettings& shop,
                                                   int& universalResourceCount,
                                                   int& receivedResourceCount) const {
    const ResourceExchangeRate* rate = shop.GetResourceExchangeRate(resourceType);
    if (!rate) {
        universalResourceCount = 1;
        receivedResourceCount = 1;
        return;
    }
    // Example with a universal price of 18: 90 money for 10 units is 9 per unit, so 1 universal
    // buys floor(18 / 9) = 2. At 50 per unit, floor(50 / 18) = 2 universal buy 1. The ratios are
    // reciprocal, so at most one count exceeds 1.
    const float perUnit = static_cast<float>(rate->Price()) / static_cast<float>(rate->Count());
    const float price = static_cast<float>(_universalResourcePrice);
    receivedResourceCount = CountAtLeastOne(price / perUnit);
    universalResourceCount = CountAtLeastOne(perUnit / price);
}

void ResourceExchangerSettings::SetupResourceExchangeRates(const ResourceViewSettings& view,
                                                           const ShopSettings& shop,
                                                           const ExcludedKind& isExcluded) {
    exchangeRates.clear();
    for (ResourceType type : GetResourcesForExchange(view, isExcluded)) {
        RateCounts counts;
        // The paid universal count goes to x and the received count to y, the order SendCount and
        // ReceiveCount rely on.
        GetResourcesCourse(type, shop, counts.x, counts.y);
        ExchangeRate& rate = exchangeRates.emplace_back();
        rate.Initialize(type, counts);
    }
}

void ResourceExchangerSettings::UpdateResourceExchangeRates(const ShopSettings& shop) {
    for (ExchangeRate& rate : exchangeRates) {
        RateCounts counts;
        // A resource the shop no longer prices is reset to 1 for 1 rather than keeping its old
        // rate.
        GetResourcesCourse(rate.Resource(), shop, counts.x, counts.y);
        rate.Initialize(rate.Resource(), counts);
    }
}

}  // namespace wf::settings
