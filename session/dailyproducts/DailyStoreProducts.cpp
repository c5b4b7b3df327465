/*
 * Turns the needs of a mission and its island into a priced list of daily offers.
 * UpdateStoreScreenDailyProducts checks that an update is due, gathers settings, needs and the
 * player's storage, and passes them to Select, whose result goes to the save. Select drops what
 * cannot be sold, merges the needs, makes the gem offers first and then prices the mission needs
 * in one of two ways. Select reads only its arguments and changes no save data, so it can be run
 * on hand-made values. Amounts pass through TruncateToInt or 64-bit arithmetic before they become
 * an int.
 */
#include "session/dailyproducts/DailyStoreProducts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {

namespace {

using ResourceType = settings::ResourceType;
using Offer = DailyStoreProducts::Offer;

bool Contains(const std::vector<ResourceType>& list, ResourceType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Keeps only the types the predicate accepts.
void KeepOnly(DailyStoreProducts::ResourceAmounts& amounts, const std::function<bool(ResourceType)>& keep) {
    std::erase_if(amounts, [&](const auto& entry) { return !keep(entry.first); });
}

// Raises the amounts of `into` from `from`, in `from`'s order, while `into` holds fewer than `limit` types.
void MergeUpTo(DailyStoreProducts::ResourceAmounts& into, const DailyStoreProducts::ResourceAmounts& from,
               int limit) {
    // The limit is tested before each entry, so once `into` is full even a type it already holds
    // is raised no further: with a limit of 1 and Wood 20 held, an incoming Wood 40 leaves 20.
    for (const auto& [type, amount] : from) {
        if (static_cast<int>(into.size()) >= limit) return;
        // A new type starts at 0 here and takes the incoming amount; a known one keeps the larger
        // of the two, not their sum.
        int& current = into[type];
        current = std::max(current, amount);
    }
}

// A rate the pricing can divide by; a bad one is reported once per selection.
bool UsableRate(const settings::ResourceExchangeRate& rate) {
    // Both numbers serve as divisors: the count when a price is worked out, the price when an
    // amount is.
    if (rate.Count() > 0 && rate.Price() > 0) return true;
    Debug::LogError("DailyStoreProducts: the exchange rate of " + ser::NameOrNumber(rate.Type()) +
                    " (count " + std::to_string(rate.Count()) + ", price " + std::to_string(rate.Price()) +
                    ") cannot price an offer; the resource gets no daily offer.");
    return false;
}

// The store factor and the gem price every rate-priced offer divides by or multiplies with.
bool UsablePricing(const DailyStoreProducts::Pricing& pricing) {
    // Infinity would pass the test for a positive factor, so isfinite is needed as well.
    if (std::isfinite(pricing.iapStoreFactor) && pricing.iapStoreFactor > 0 && pricing.gemPrice > 0)
        return true;
    Debug::LogError("DailyStoreProducts: the store factor " + std::to_string(pricing.iapStoreFactor) +
                    " and gem price " + std::to_string(pricing.gemPrice) +
                    " cannot price an offer; only gem offers are made.");
    return false;
}

}  // namespace

int DailyStoreProducts::TruncateToInt(float value) {
    // Converting a float outside the int range is undefined in C++, so the limits are tested
    // before the cast. NaN compares false with both limits and must be caught first.
    if (std::isnan(value)) return 0;
    // INT_MAX becomes 2147483648 as a float, so >= also stops the first value that no longer fits.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

DailyStoreProducts::Pricing DailyStoreProducts::Pricing::FromSettings(
    const settings::GameSettings& settings) {
    Pricing pricing;
    pricing.shopOrder = settings.ShopResourceOrder();
    pricing.maxOfferCount = settings.MaxOfferCount();
    pricing.countMultiplier = settings.MissionDailyResourceCountMultiplier();
    pricing.gemShopPriceResource = settings.GemShopPriceResource();
    // Holds a reference to the settings, so a Pricing must not outlive the GameSettings it was
    // made from.
    pricing.gemShopPrice = [&settings](ResourceType type) { return settings.GetGemShopPrice(type); };
    // A type without a rate gets no entry, which is how Select later knows that the store cannot
    // sell it by rate.
    for (ResourceType type : settings.GetStoreResourceExchangeRateTypes())
        if (std::optional<settings::ResourceExchangeRate> rate = settings.GetStoreResourceExchangeRate(type))
            pricing.exchangeRates.emplace(type, *rate);
    pricing.iapStoreFactor = settings.IapStoreFactor();
    pricing.gemPrice = settings.GemPrice();
    pricing.priceOrder = settings.DailyOfferPriceOrder();
    return pricing;
}

DailyStoreProducts::Needs DailyStoreProducts::Needs::From(const IIslandRequirements& island) {
    Needs needs;
    needs.mission = island.MissionResourceRequirements();
    // The ids are split by a case-sensitive substring: one containing "Cell" counts as a cell
    // need, one containing "Monument" but not "Cell" counts nowhere, and the others are product
    // needs.
    needs.product = island.ProductResourceRequirements([](const std::string& id) {
        return id.find("Cell") == std::string::npos && id.find("Monument") == std::string::npos;
    });
    needs.cell = island.ProductResourceRequirements(
        [](const std::string& id) { return id.find("Cell") != std::string::npos; });
    needs.gem = island.GemRequirements();
    return needs;
}

std::vector<ResourceType> DailyStoreProducts::PriorityOrder(const std::vector<ResourceType>& shopOrder,
                                                            const std::vector<ResourceType>& setPriority) {
    std::vector<ResourceType> priority = shopOrder;
    // Walks the set backwards because each type is inserted at the front. With shop Wood, IronOre,
    // Stone and set Stone, Wood, Wood goes to the front first, then Stone, giving Stone, Wood,
    // IronOre.
    for (auto it = setPriority.rbegin(); it != setPriority.rend(); ++it) {
        auto found = std::find(priority.begin(), priority.end(), *it);
        if (found == priority.end()) continue;
        priority.erase(found);
        priority.insert(priority.begin(), *it);
    }
    return priority;
}

int DailyStoreProducts::GetGraged(int value) {
    if (value <= 0) return 0;
    // 64 bits, because for values from 1000000000 up, power * 10 no longer fits an int.
    std::int64_t power = 1;
    while (power * 10 <= value) power *= 10;
    // Exact multiples must leave here, or the step up below would turn 100 into 200. For 57 the
    // power is 10 and (5 + 1) * 10 gives 60.
    if (value % power == 0) return value;
    const std::int64_t rounded = (value / power + 1) * power;
    return rounded > INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

std::vector<settings::ResourceSet> DailyStoreProducts::GetSortedResourceRequirements(
    const ResourceAmounts& requirements, const std::vector<ResourceType>& priority, const HeldAmount& held) {
    std::vector<settings::ResourceSet> sorted;
    for (ResourceType type : priority) {
        auto found = requirements.find(type);
        if (found == requirements.end()) continue;
        // Worked out in 64 bits and capped below, so the subtraction cannot overflow. A type the
        // player holds enough of falls to 0 or less and is dropped.
        std::int64_t left = found->second;
        if (held) left -= held(type);
        if (left >= 1) sorted.emplace_back(type, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
    }
    return sorted;
}

std::vector<Offer> DailyStoreProducts::Select(const Pricing& pricing, const MissionSet& set, Needs needs,
                                              ResourceType priceResource,
                                              const std::set<ResourceType>& bagTypes,
                                              const HeldAmount& held) {
    const std::vector<ResourceType> priority = PriorityOrder(pricing.shopOrder, set.priority);
    // Caps the merged types and the mission offers. Gem offers are not cut by it, though they
    // count towards it when the mission loops decide to stop.
    const int offerCount = std::min(set.offerCount, pricing.maxOfferCount);

    // The resources the store can sell by rate, in priority order; a rate it cannot divide by is no rate.
    std::vector<ResourceType> resourceOrder;
    for (ResourceType type : priority) {
        auto rate = pricing.exchangeRates.find(type);
        if (rate != pricing.exchangeRates.end() && UsableRate(rate->second)) resourceOrder.push_back(type);
    }
    std::vector<ResourceType> collected;
    for (ResourceType type : resourceOrder)
        if (bagTypes.contains(type)) collected.push_back(type);

    // Filtering comes before merging, so that a type which cannot be sold by rate does not take
    // one of the limited places.
    const auto sellable = [&](ResourceType type) { return Contains(resourceOrder, type); };
    KeepOnly(needs.mission, sellable);
    KeepOnly(needs.product, sellable);
    // Cell unlocks count only for resources the player has collected before.
    KeepOnly(needs.cell, [&](ResourceType type) { return Contains(collected, type); });
    // Places the mission leaves free go to building sites first and to cells last. A site that
    // needs 40 Wood also raises a mission need of 20 to 40.
    MergeUpTo(needs.mission, needs.product, offerCount);
    MergeUpTo(needs.mission, needs.cell, offerCount);

    std::vector<Offer> offers;
    // Gem needs skip the exchange-rate filter; they only have to appear in the shop order and
    // exceed what the player holds.
    for (const settings::ResourceSet& gem : GetSortedResourceRequirements(needs.gem, priority, held)) {
        const int amount = TruncateToInt(pricing.countMultiplier * static_cast<float>(gem.Count()));
        const int unitPrice = pricing.gemShopPrice ? pricing.gemShopPrice(gem.Type()) : 0;
        const std::int64_t price = static_cast<std::int64_t>(amount) * unitPrice;
        offers.push_back(Offer::Create(gem.Type(), amount, pricing.gemShopPriceResource,
                                       static_cast<int>(std::clamp<std::int64_t>(price, INT_MIN, INT_MAX)),
                                       0));
    }

    std::vector<settings::ResourceSet> missionList =
        GetSortedResourceRequirements(needs.mission, priority, held);
    // The pricing is checked only when a mission need is left, so bad values are not reported for
    // a selection that would not use them. The gem offers made so far are still returned.
    if (missionList.empty() || !UsablePricing(pricing)) return offers;
    const float factor = pricing.iapStoreFactor;
    // at() cannot throw and the count and price are above 0, because the needs were filtered down
    // to types that passed UsableRate.
    const auto rateOf = [&](ResourceType type) -> const settings::ResourceExchangeRate& {
        return pricing.exchangeRates.at(type);
    };

    if (pricing.priceOrder.empty() || static_cast<int>(offers.size()) >= kPriceOrderMaxOffers) {
        // Exchange-rate pricing: at least one mission offer, even when the gem offers filled the count.
        for (const settings::ResourceSet& need : missionList) {
            const settings::ResourceExchangeRate& rate = rateOf(need.Type());
            const int scaled = TruncateToInt(pricing.countMultiplier * static_cast<float>(need.Count()));
            // The minimum is the amount whose price reaches gemPrice * minOfferPrice. For a rate
            // of 10 for 4, a gem price of 10 and a minimum of 3, that is 10 * 3 * 10 / 4 = 75,
            // which is then rounded up to 80.
            const std::int64_t minimumWorth =
                static_cast<std::int64_t>(pricing.gemPrice) * set.minOfferPrice * rate.Count();
            const int minimum =
                TruncateToInt(static_cast<float>(minimumWorth) / (factor * static_cast<float>(rate.Price())));
            const int amount = GetGraged(std::max(scaled, minimum));
            // Priced from the rounded amount, not from the need: 80 at 10 for 4 costs 32.
            int price = TruncateToInt(factor * static_cast<float>(rate.Price()) * static_cast<float>(amount) /
                                      static_cast<float>(rate.Count()));
            // Integer division drops the rest, so 32 at a gem price of 10 becomes 3 Gold.
            if (priceResource == ResourceType::Gold) price /= pricing.gemPrice;
            offers.push_back(Offer::Create(need.Type(), amount, priceResource, price, 0));
            if (static_cast<int>(offers.size()) >= offerCount) break;
        }
        return offers;
    }

    // Price-order pricing: the cheapest needs get the first prices.
    const std::size_t take = std::min(
        missionList.size(), static_cast<std::size_t>(kPriceOrderMaxOffers - static_cast<int>(offers.size())));
    // Cut before sorting, so priority decides which needs stay and their value only decides the
    // order among them. At least one stays, since the branch above returned when the offers had
    // reached kPriceOrderMaxOffers.
    missionList.resize(take);
    // Used for sorting only. Doubling before the integer division keeps half units apart: worths
    // of 1 and 1.5 compare as 2 and 3.
    const auto value = [&](const settings::ResourceSet& need) {
        const settings::ResourceExchangeRate& rate = rateOf(need.Type());
        return static_cast<std::int64_t>(need.Count()) * rate.Price() * 2 / rate.Count();
    };
    // std::sort is not stable, so needs of equal value may come out in either order.
    std::sort(
        missionList.begin(), missionList.end(),
        [&](const settings::ResourceSet& a, const settings::ResourceSet& b) { return value(a) < value(b); });
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        const settings::ResourceExchangeRate& rate = rateOf(missionList[i].Type());
        // The index counts mission offers only, so gem offers use up no price. When the list runs
        // out its last price repeats: with {5, 10} the third need costs 10.
        const int price = i < pricing.priceOrder.size() ? pricing.priceOrder[i] : pricing.priceOrder.back();
        // Here the price is fixed and the amount follows from it, whatever the size of the need.
        // Price 5 at a gem price of 10 and a rate of 10 for 6 buys 10 * 5 * 10 / 6 = 83.
        const std::int64_t worth = static_cast<std::int64_t>(pricing.gemPrice) * price * rate.Count();
        const int amount =
            TruncateToInt(static_cast<float>(worth) / (factor * static_cast<float>(rate.Price())));
        // The listed prices count in gems, so Money is converted by the gem price (5 becomes 50),
        // while other price resources take the number as it is.
        const std::int64_t priceAmount = priceResource == ResourceType::Money
                                             ? static_cast<std::int64_t>(price) * pricing.gemPrice
                                             : price;
        offers.push_back(
            Offer::Create(missionList[i].Type(), amount, priceResource,
                          static_cast<int>(std::clamp<std::int64_t>(priceAmount, INT_MIN, INT_MAX)), 0));
        if (static_cast<int>(offers.size()) >= offerCount) break;
    }
    return offers;
}

void DailyStoreProducts::UpdateStoreScreenDailyProducts(const std::string& missionId,
                                                        const IIslandRequirements* island,
                                                        storage::SaveStoreMembers& store,
                                                        storage::SaveStorageMembers& storages,
                                                        const settings::GameSettings& settings) {
    if (!store.IsStoreAvailable() || !settings.LevelDailyMissionSetEnabled() || !island) return;
    // Refreshed before the mission is looked at, so it happens even when the daily offers are not
    // due or the mission has no data set.
    if (store.CanUpdateRewardedDailyProduct()) store.UpdateRewardedDailyProduct();
    if (!store.CanUpdateDailyProducts(missionId)) return;
    const settings::MissionDailyDataSet* data =
        settings.GetMissionDailyDataSet(island->LevelName(), missionId);
    if (!data) return;
    MissionSet set;
    set.offerCount = data->OfferCount();
    set.minOfferPrice = settings.MissionDailyMinOfferPrice(*data);
    set.priority = data->ResourcePriority();
    const std::set<ResourceType> bagTypes = storages.GetUniqueResourceTypes(kPlayerStorage);
    // The callback reads the storage through a reference, which is fine because Select calls it
    // only while it runs and keeps nothing of it.
    std::vector<Offer> offers = Select(
        Pricing::FromSettings(settings), set, Needs::From(*island), store.GetDailyStoreResource(), bagTypes,
        [&storages](ResourceType type) { return storages.GetResource(kPlayerStorage, type); });
    store.UpdateDailyProducts(missionId, std::move(offers));
}

}  // namespace wf::session
