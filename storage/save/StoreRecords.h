#pragma once
// The save's store records: a daily product of the store screen (bought for resources or for rewarded
// videos), the last purchase time of a resource offer, the store's sections and who started an action.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

// The sections of the store screen; the save keeps the products marked new per section.
enum class StoreSectionType : std::int32_t { None = 0, Bank = 1, Packs = 2, DailyWeekly = 3, Special = 4 };
WF_ENUM_NAMES(StoreSectionType, None, Bank, Packs, DailyWeekly, Special)

// Who started an action of the play session's queue: the player or the game itself.
enum class ActionInitiator : std::int32_t { Undefined = 0, User = 1, Game = 2 };
WF_ENUM_NAMES(ActionInitiator, Undefined, User, Game)

// One daily product of the store screen: an amount of a resource for a price in another resource, or for a
// number of rewarded videos still to watch.
class StoreScreenDailyProductDescriptor {
public:
    StoreScreenDailyProductDescriptor() = default;

    // A product with these values; it counts as purchased at once when it costs nothing (no videos to
    // watch and no price).
    static StoreScreenDailyProductDescriptor Create(settings::ResourceType resourceType,
                                                    std::int32_t resourceAmount,
                                                    settings::ResourceType priceResourceType,
                                                    std::int32_t priceResourceAmount,
                                                    std::int32_t rewardedVideoCount);
    // A placeholder that is already purchased: 100 Wood for 50 Money, no videos.
    static StoreScreenDailyProductDescriptor CreatePurchased();

    settings::ResourceType ResourceType() const { return _resourceType; }
    std::int32_t ResourceAmount() const { return _resourceAmount; }
    settings::ResourceType PriceResourceType() const { return _priceResourceType; }
    std::int32_t PriceResourceAmount() const { return _priceResourceAmount; }
    std::int32_t RewardedVideoCount() const { return _rewardedVideoCount; }
    void SetRewardedVideoCount(std::int32_t value) { _rewardedVideoCount = value; }
    bool Purchased() const { return _purchased; }
    void SetPurchased(bool value) { _purchased = value; }

    bool operator==(const StoreScreenDailyProductDescriptor&) const = default;

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;
    std::int32_t _resourceAmount = 0;
    settings::ResourceType _priceResourceType = settings::ResourceType::Money;
    std::int32_t _priceResourceAmount = 0;
    std::int32_t _rewardedVideoCount = 0;
    bool _purchased = false;

    // The video count is written a second time under its property's name; reading either sets it.
    WF_SERIALIZABLE(StoreScreenDailyProductDescriptor, WF_FIELD(_resourceType, ::wf::ser::EnumAsName()),
                    WF_FIELD(_resourceAmount), WF_FIELD(_priceResourceType, ::wf::ser::EnumAsName()),
                    WF_FIELD(_priceResourceAmount), WF_FIELD(_rewardedVideoCount), WF_FIELD(_purchased),
                    WF_PROPERTY("RewardedVideoCount", RewardedVideoCount, SetRewardedVideoCount))
};

// When a resource offer product was last bought; its cool-down runs from then.
class ResourceOfferPurchaseTime {
public:
    ResourceOfferPurchaseTime() = default;
    // Stamped with the device's UTC now.
    explicit ResourceOfferPurchaseTime(std::string offerName);
    ResourceOfferPurchaseTime(std::string offerName, DateTime lastPurchaseTime)
        : _offerName(std::move(offerName)), _lastPurchaseTime(lastPurchaseTime) {}

    const std::string& OfferName() const { return _offerName; }
    DateTime LastPurchaseTime() const { return _lastPurchaseTime; }
    bool IsEmpty() const { return _offerName.empty(); }

    bool operator==(const ResourceOfferPurchaseTime&) const = default;

private:
    std::string _offerName;
    DateTime _lastPurchaseTime;

    WF_SERIALIZABLE(ResourceOfferPurchaseTime, WF_MEMBER("OfferName", _offerName),
                    WF_MEMBER("LastPurchaseTime", _lastPurchaseTime))
};

}  // namespace wf::storage
