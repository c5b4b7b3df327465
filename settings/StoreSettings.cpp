/*
 * Answers the questions other code asks of the store, VIP and daily offer sections: which record
 * belongs to an id, type or mission, and which price, reward or showing applies. Nearly all
 * lookups go through two small helpers that scan a list from the front, so with duplicates the
 * first entry wins. Product ids and bundle types are tied together by one fixed table that is used
 * in both directions. Running events are passed in by the caller and can replace a product's id
 * and reward. Returned pointers refer to the settings' own lists and stop being valid when those
 * lists are changed or read again.
 */
#include "settings/StoreSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "engine/serialization/Serialization.h"

namespace wf::settings {

namespace {

// The value may have another type than the elements, so a string_view is compared with stored
// strings without building a string.
template <class T, class V>
bool Contains(const std::vector<T>& list, const V& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives the address of the element inside the list, not a copy, so the list must outlive the use
// of the result.
template <class T, class Pred>
const T* FindFirst(const std::vector<T>& list, Pred&& pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

// Empty text counts as blank too. The character is taken as unsigned because std::isspace is
// undefined for negative values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- product ids ----

std::string_view IapProductIdByBundleType(IAPStoreBundleType type) {
    // The position is the type's number minus 1: type 1 is "factorypack" and type 25
    // "fashionpackpunk". Reordering the entries would sell a bundle under another one's id.
    static constexpr std::string_view ids[] = {
        "factorypack",     "winterpack",        "desertpack",        "swamppack",       "stonepack",
        "sakurapack",      "starterpacknew",    "middleearthpack",   "stoneislandpack", "foodpack",
        "treespack",       "farmerpack",        "minerpack",         "breederpack",     "gemspack",
        "breederpacksale", "minerpacksale",     "gemspack2",         "gemspack3",       "raidstarterpack",
        "glifspack",       "damagecrafterpack", "healthcrafterpack", "fashionpackpink", "fashionpackpunk",
    };
    // The same 25 is the upper bound in the check below and in IAPStoreBundleTypeByID; a new type
    // has to change all of them together with the table.
    static_assert(std::size(ids) == 25);
    const auto value = static_cast<std::int32_t>(type);
    // Turns away None and any number outside the table before it is used as an index.
    if (value < 1 || value > 25) return {};
    return ids[value - 1];
}

// ---- the store's product records ----

const IAPStoreEventBonus* IAPStoreCoinSettings::GetEventSettings(std::string_view eventId) const {
    return FindFirst(_eventsSettings,
                     [&](const IAPStoreEventBonus& bonus) { return bonus.EventId() == eventId; });
}

bool IAPStoreCoinSettings::IsEventOverrideRequired(const ActiveGameEvent* event,
                                                   const IAPStoreEventBonus*& eventBonus) const {
    // Cleared first, so the caller never keeps an older variant when there is no event.
    eventBonus = nullptr;
    if (!event) return false;
    // Looked up before the active check, because the caller gets the variant even for an event
    // that is not active.
    eventBonus = GetEventSettings(event->ActiveEventId);
    // The id must not be empty: a variant whose event id was left unset would otherwise match an
    // event without an id.
    return event->IsEventActive && !event->ActiveEventId.empty() && eventBonus;
}

const std::string& IAPStoreCoinSettings::GetProductId(const ActiveGameEvent* event) const {
    const IAPStoreEventBonus* bonus = nullptr;
    // The order matters: bonus is certain to be set only once the first check has answered true.
    if (IsEventOverrideRequired(event, bonus) && !IsBlank(bonus->DiscountProductId()))
        return bonus->DiscountProductId();
    return _productId;
}

StoreScreenRewardSettings IAPStoreCoinSettings::GetReward(const ActiveGameEvent* event) const {
    const IAPStoreEventBonus* bonus = nullptr;
    if (IsEventOverrideRequired(event, bonus)) {
        const StoreScreenRewardSettings& reward = bonus->OverrideReward();
        // The override counts as a whole or not at all; if one of the three parts is missing,
        // nothing of it is mixed into the base reward.
        if (reward.RewardType != RewardType::None && reward.ResourceType != ResourceType::None &&
            reward.Amount != 0)
            return reward;
    }
    return _reward;
}

StoreScreenRewardSettings IAPStoreCoinSettings::GetRewardForStep(int step,
                                                                 const ActiveGameEvent* event) const {
    StoreScreenRewardSettings reward = GetReward(event);
    // Worked out in 64 bits so that the lowest int minus 1 does not overflow. With the steps 10,
    // 20, 30, step 2 gives index 1 and the amount 20, step 9 is held at index 2 and gives 30, and
    // step 0 gives -1. An empty list also gives -1.
    const long long index = std::min<long long>(static_cast<long long>(step) - 1,
                                                static_cast<long long>(_amountSteps.size()) - 1);
    if (index < 0) return reward;
    // Only the amount changes, in the local copy; the type and id stay those of the base or event
    // reward.
    reward.Amount = _amountSteps[static_cast<std::size_t>(index)];
    return reward;
}

std::optional<std::string> IAPResourceOfferSettings::GetSaleFormattedValue() const {
    if (_saleValue < 1) return std::nullopt;
    return std::to_string(_saleValue) + "%";
}

// ---- the store's catalogue ----

const IAPResourceOfferSettings* IAPStoreSettings::GetOfferResourcesSettings(std::string_view id) const {
    // Offers start with an empty product id, so a blank search could otherwise find one that was
    // never filled in.
    if (IsBlank(id)) return nullptr;
    return FindFirst(_offerResources,
                     [&](const IAPResourceOfferSettings& offer) { return offer.ProductId() == id; });
}

const IAPStoreBundleSettings* IAPStoreSettings::GetBundleSettings(IAPStoreBundleType bundleType) const {
    // None is also the default type of a bundle record, so searching for it could return a bundle
    // without a type.
    if (bundleType == IAPStoreBundleType::None) return nullptr;
    // The order of the lists decides which bundle wins when a type stands in more than one of
    // them.
    for (const auto* list : {&_bundles, &_bundlesRaid, &_bundlesOutfit})
        if (const IAPStoreBundleSettings* found = FindFirst(*list, [&](const IAPStoreBundleSettings& bundle) {
                return bundle.BundleType() == bundleType;
            }))
            return found;
    return nullptr;
}

IAPStoreBundleType IAPStoreSettings::IAPStoreBundleTypeByID(std::string_view productID) {
    if (IsBlank(productID)) return IAPStoreBundleType::None;
    // Walks the table through the forward lookup, so both directions always agree; an id outside
    // it ends as None.
    for (std::int32_t value = 1; value <= 25; ++value) {
        const auto type = static_cast<IAPStoreBundleType>(value);
        if (IapProductIdByBundleType(type) == productID) return type;
    }
    return IAPStoreBundleType::None;
}

const IAPStoreBundleSettings* IAPStoreSettings::GetBundleSettingsByID(std::string_view productID) const {
    // A blank or unknown id becomes None on the way, for which GetBundleSettings answers null.
    return GetBundleSettings(IAPStoreBundleTypeByID(productID));
}

const IAPStoreCoinSettings* IAPStoreSettings::GetOfferGemsSettings(std::string_view goldId,
                                                                   const ActiveGameEvent* event) const {
    if (_offerGolds.empty() || IsBlank(goldId)) return nullptr;
    // Compares with the id in force now: while an event's discount id applies, the base id no
    // longer finds the offer.
    return FindFirst(_offerGolds,
                     [&](const IAPStoreCoinSettings& offer) { return offer.GetProductId(event) == goldId; });
}

// ---- limited bundles ----

const IAPStoreLimitedBundleTime* IAPStoreLimitedBundleConfig::GetBundleTime(int bundleShowsTime) const {
    // A config whose times the remote configuration emptied has nothing to show, infinite or not.
    if (_bundleTimes.empty()) return nullptr;
    // The count of earlier showings serves as the index of the next one. With two times, counts 0
    // and 1 give the first and second; count 2 gives the second again for an infinite bundle and
    // null otherwise.
    std::size_t shown = bundleShowsTime > 0 ? static_cast<std::size_t>(bundleShowsTime) : 0;
    if (shown < _bundleTimes.size()) return &_bundleTimes[shown];
    return _isInfiniteBundle ? &_bundleTimes.back() : nullptr;
}

// ---- VIP ----

std::optional<std::string> VipSettings::FirstMissionForShowVipOffer() const {
    if (_missionsForShowVipOffer.empty()) return std::nullopt;
    return _missionsForShowVipOffer.front();
}

bool VipSettings::IsMissionForShowVipOffer(std::string_view id) const {
    return Contains(_missionsForShowVipOffer, id);
}

// ---- store ----

float IAPSettings::GlobalSaleFactor() const {
    // The clamp keeps the factor between 0.05 and 1: a sale of 120 counts as 95, and -10 counts as
    // 0, so a price is neither wiped out nor raised.
    int sale = std::clamp(_globalMoneyPriceSale, 0, MaxGlobalMoneyPriceSale);
    return static_cast<float>(100 - sale) / 100.0f;
}

bool IAPSettings::IsProductRemoveAds(std::string_view productID) const {
    return Contains(_removeAdsProductIds, productID);
}

bool IAPSettings::IsProductExtendsBagCapacity(std::string_view productID) const {
    return Contains(_bagExtendCapacityProductIds, productID);
}

const StoreIAPResourceVisualConfig* IAPSettings::GetStoreResourceVisualConfig(
    ResourceType resourceType) const {
    // This list is filled by ReadDesignerFields; while it is empty, every type answers null.
    return FindFirst(_designer._iAPResourceVisualConfigs, [&](const StoreIAPResourceVisualConfig& config) {
        return config.ResourceType() == resourceType;
    });
}

const BundleOfferConfig* IAPSettings::GetBundleOfferConfigForMission(std::string_view missionID) const {
    return FindFirst(_bundleOfferConfigs,
                     [&](const BundleOfferConfig& config) { return config.MissionID() == missionID; });
}

const IapOfferConfig* IAPSettings::GetIapOfferConfigForMission(std::string_view missionID) const {
    // The match is by mission alone; whether the offer may be shown is left to the caller, who has
    // the record's flags.
    return FindFirst(_iapOfferConfigs,
                     [&](const IapOfferConfig& config) { return config.MissionID() == missionID; });
}

float IAPSettings::GetIAPResourceOfferCooldown(IAPStoreBundleType type) const {
    const IAPStoreBundleTime* entry = FindFirst(
        _iapResourceOfferCooldown, [&](const IAPStoreBundleTime& time) { return time.Type() == type; });
    // A type without an entry cannot be told from one whose cooldown is set to 0.
    return entry ? entry->Time() : 0.0f;
}

const IAPStoreLimitedBundleTime* IAPSettings::GetIAPStoreLimitedBundleTime(IAPStoreBundleType type,
                                                                           int bundleShowsTime) const {
    const IAPStoreLimitedBundleConfig* config =
        FindFirst(_iapStoreLimitedBundleConfigs,
                  [&](const IAPStoreLimitedBundleConfig& c) { return c.Type() == type; });
    // Null has two meanings here: the type has no config, or its config has no showing left.
    return config ? config->GetBundleTime(bundleShowsTime) : nullptr;
}

std::optional<std::string> IAPSettings::GetStoreIdOverrideSuffix(std::string_view baseIdSuffix) const {
    const IAPStoreIdOverride* entry = FindFirst(
        _iapStoreIdOverrides, [&](const IAPStoreIdOverride& o) { return o.BaseIdSuffix() == baseIdSuffix; });
    if (!entry) return std::nullopt;
    // An entry with an empty override gives an empty text, which differs from the none returned
    // when there is no entry.
    return entry->OverrideIdSuffix();
}

bool IAPSettings::IsStorePackDisabledInScreen(IAPStoreBundleType bundleType) const {
    return Contains(_iapStorePackDisabledInScreen, bundleType);
}

bool IAPSettings::IsOfferDisabledInScreen(std::string_view offerID) const {
    return Contains(_iapOfferDisabledInScreen, offerID);
}

bool IAPSettings::TryGetResourceSpecialOfferColor(std::string_view productId,
                                                  ResourceSpecialOfferColor& color) const {
    const ResourceSpecialOfferVisualConfig* config =
        FindFirst(_resourceSpecialOfferVisualConfigs,
                  [&](const ResourceSpecialOfferVisualConfig& c) { return c.ProductId() == productId; });
    // Written on both paths, so the caller has a usable colour even when the answer is false.
    color = config ? config->Color() : ResourceSpecialOfferColor::Blue;
    return config != nullptr;
}

void IAPSettings::ReadDesignerFields(const ser::Reader& section) {
    // Reads into the designer record alone and leaves the other members of the section as they
    // are.
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

// ---- daily offers ----

const MissionDailyDataSet* LevelDailySet::GetMissionDailyDataSet(std::string_view level,
                                                                 std::string_view mission) const {
    // Only the first entry of a level is searched; missions in a later entry for the same level
    // are not found.
    const LevelDailyMissionSet* levelSet =
        FindFirst(_list, [&](const LevelDailyMissionSet& set) { return set.Level() == level; });
    if (!levelSet) return nullptr;
    return FindFirst(levelSet->Sets(),
                     [&](const MissionDailyDataSet& set) { return set.Mission() == mission; });
}

// Apart from the member list, which is the heavier of the two to compile.
WF_DEFINE_SPECIAL_MEMBERS(IAPSettings);

}  // namespace wf::settings
