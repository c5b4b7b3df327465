#pragma once
// The store, VIP and daily offer sections of GameSettings:
// - "_iapSettings" (IAPSettings): the real-money store, its products, offers tied to missions, limited
//   bundles, the no-ads rules, the global money sale and the store-id overrides;
// - "_vipSettings" (VipSettings): the VIP subscription;
// - "_levelDailyMissionSet" (LevelDailySet): the store's daily resource offers per level and mission.
// Every lookup is a linear scan of a short designer list in list order; a miss answers none, false, 0 or
// the section default without logging. The remote configuration may replace any list (also with an
// empty one) and set any number, so no lookup indexes a list it has not checked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Reader.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// ---- enumerations ----

// The store product id of a bundle type: one fixed id for each of the types 1 to 25; the empty text for
// any other value (the first starter pack has no product and can never be bought).
std::string_view IapProductIdByBundleType(IAPStoreBundleType type);

// The colour scheme of a bundle card and of the offers derived from it.
enum class IAPStoreColorType : std::int32_t {
    BundleGreen = 0,
    BundleMagenta = 1,
    BundleYellow = 2,
    BundleBlue = 3,
    BundleMaroon = 4,
    BundlePurple = 5,
    BundleJade = 6,
    BundleMing = 7,
    BundleLightPurple = 8,
    BundleDarkBlue = 9,
};
WF_ENUM_NAMES(IAPStoreColorType, BundleGreen, BundleMagenta, BundleYellow, BundleBlue, BundleMaroon,
              BundlePurple, BundleJade, BundleMing, BundleLightPurple, BundleDarkBlue)

// The colour of a resource offer product.
enum class ResourceSpecialOfferColor : std::int32_t {
    Blue = 0,
    Green = 1,
    Violet = 2,
    Orange = 3,
    Maroon = 4,
    Purple = 5,
    Jade = 6,
    Ming = 7,
    LightPurple = 8,
    DarkBlue = 9,
};
WF_ENUM_NAMES(ResourceSpecialOfferColor, Blue, Green, Violet, Orange, Maroon, Purple, Jade, Ming, LightPurple,
              DarkBlue)

// What a store reward line grants.
enum class RewardType : std::int32_t {
    None = -1,
    Resource = 0,
    Coins = 1,
    Tiket = 2,
    Item = 3,
    Pet = 4,
    Bag = 5,
    Gold = 6,
    Scroll = 7,
    Outfit = 8,
    Chest = 9,
    BuildingSkin = 10,
};
WF_ENUM_NAMES(RewardType, None, Resource, Coins, Tiket, Item, Pet, Bag, Gold, Scroll, Outfit, Chest,
              BuildingSkin)

// How pets relate to an active VIP subscription.
enum class CharacterPetVipBehavior : std::int32_t {
    AlwaysFree = 0,
    FreeIfActive = 1,
    FreeIfInactive = 2,
    NotFree = 3,
};
WF_ENUM_NAMES(CharacterPetVipBehavior, AlwaysFree, FreeIfActive, FreeIfInactive, NotFree)

// ---- the store's product records ----

// The game event running now, as the store's records ask for it: the game-events controller's
// IsEventActive and ActiveEventId. Null (no controller) behaves as no event.
struct ActiveGameEvent {
    bool IsEventActive = false;
    std::string ActiveEventId;
};

// One reward line of a store product; keys are the field names.
struct StoreScreenRewardSettings {
    settings::RewardType RewardType = settings::RewardType::Resource;
    settings::ResourceType ResourceType = settings::ResourceType::Money;
    std::string Id;
    int Amount = 0;

    bool operator==(const StoreScreenRewardSettings&) const = default;

    WF_SERIALIZABLE(StoreScreenRewardSettings, WF_FIELD(RewardType), WF_FIELD(ResourceType), WF_FIELD(Id),
                    WF_FIELD(Amount))
};

// A bank product's variant during one game event.
class IAPStoreEventBonus {
public:
    enum class BonusType : std::int32_t { Double = 0, BonusAmount = 1 };
    WF_ENUM_NAMES_IN_CLASS(BonusType, Double, BonusAmount)

    const std::string& EventId() const { return _eventId; }
    const std::string& DiscountProductId() const { return _discountProductId; }
    const StoreScreenRewardSettings& OverrideReward() const { return _overrideReward; }
    BonusType Type() const { return _bonusType; }
    int BonusAmount() const { return _bonusAmount; }
    bool HideProduct() const { return _hideProduct; }

private:
    std::string _eventId;
    std::string _discountProductId;
    StoreScreenRewardSettings _overrideReward;
    BonusType _bonusType = BonusType::Double;
    int _bonusAmount = 0;
    bool _hideProduct = false;

    WF_SERIALIZABLE(IAPStoreEventBonus, WF_FIELD(_eventId), WF_FIELD(_discountProductId),
                    WF_FIELD(_overrideReward), WF_FIELD(_bonusType), WF_FIELD(_bonusAmount),
                    WF_FIELD(_hideProduct))
};

// A bank product or an offer of a single reward.
class IAPStoreCoinSettings {
public:
    // The designer product id and reward, before event variants and reward steps.
    const std::string& BaseProductId() const { return _productId; }
    const StoreScreenRewardSettings& BaseReward() const { return _reward; }
    const std::vector<int>& AmountSteps() const { return _amountSteps; }
    const std::vector<IAPStoreEventBonus>& EventsSettings() const { return _eventsSettings; }

    // The first event variant of that event id; null when none.
    const IAPStoreEventBonus* GetEventSettings(std::string_view eventId) const;
    // Whether the running event has a variant of this product. eventBonus is the variant of the active
    // event id even when the event itself is not active (then the answer is false); null without one.
    bool IsEventOverrideRequired(const ActiveGameEvent* event, const IAPStoreEventBonus*& eventBonus) const;
    // The event's discount id when its variant applies and names one (not blank); else _productId.
    const std::string& GetProductId(const ActiveGameEvent* event) const;
    // The event's override reward when its variant applies and the override is complete (a reward and a
    // resource type, an amount not 0); else _reward.
    StoreScreenRewardSettings GetReward(const ActiveGameEvent* event) const;
    // GetReward with the amount of the step (1 is the first of _amountSteps; steps past the last keep the
    // last); step 0 or below, or no steps, keep the reward's own amount.
    StoreScreenRewardSettings GetRewardForStep(int step, const ActiveGameEvent* event) const;

private:
    std::string _productId;
    StoreScreenRewardSettings _reward;
    std::vector<int> _amountSteps;
    std::vector<IAPStoreEventBonus> _eventsSettings;

    // Older designer data holds the event list under "_eventsBonus".
    WF_SERIALIZABLE(IAPStoreCoinSettings, WF_FIELD(_productId), WF_FIELD(_reward), WF_FIELD(_amountSteps),
                    WF_FIELD(_eventsSettings, ser::Alias("_eventsBonus")))
};

// A paid resource offer.
class IAPResourceOfferSettings {
public:
    const std::string& ProductId() const { return _productId; }
    const std::vector<StoreScreenRewardSettings>& Rewards() const { return _rewards; }
    float CooldownSec() const { return static_cast<float>(_cooldown); }
    bool ShowOnEnable() const { return _showOnEnable; }
    float ShowOnEnableDelay() const { return _showOnEnableDelay; }
    int SaleValue() const { return _saleValue; }
    // "35%" for a sale value of 35; none below 1.
    std::optional<std::string> GetSaleFormattedValue() const;

private:
    std::string _productId;
    std::vector<StoreScreenRewardSettings> _rewards;
    int _cooldown = 0;
    bool _showOnEnable = false;
    float _showOnEnableDelay = 2.0f;
    int _saleValue = 0;

    WF_SERIALIZABLE(IAPResourceOfferSettings, WF_FIELD(_productId), WF_FIELD(_rewards), WF_FIELD(_cooldown),
                    WF_FIELD(_showOnEnable), WF_FIELD(_showOnEnableDelay), WF_FIELD(_saleValue))
};

// One store bundle (pack).
class IAPStoreBundleSettings {
public:
    const std::string& CaptionKey() const { return _captionKey; }
    const std::string& CaptionUpKey() const { return _captionUpKey; }
    const std::string& CaptionDownKey() const { return _captionDownKey; }
    const std::string& HudNameKey() const { return _hudNameKey; }
    bool UseColorCaption() const { return _useColorCaption; }
    bool UseIconOutline() const { return _useIconOutline; }
    bool UseColorLight() const { return _useColorLight; }
    bool UseVariantColorLight() const { return _useVariantColorLight; }
    IAPStoreBundleType BundleType() const { return _bundleType; }
    IAPStoreColorType ColorType() const { return _colorType; }
    const std::vector<StoreScreenRewardSettings>& Rewards() const { return _rewards; }
    bool ShowOnEnable() const { return _showOnEnable; }
    float ShowOnEnableDelay() const { return _showOnEnableDelay; }
    int SaleValue() const { return _saleValue; }

private:
    std::string _captionKey;
    std::string _captionUpKey;
    std::string _captionDownKey;
    std::string _hudNameKey;
    bool _useColorCaption = false;
    bool _useIconOutline = true;
    bool _useColorLight = false;
    bool _useVariantColorLight = false;
    IAPStoreBundleType _bundleType = IAPStoreBundleType::None;
    IAPStoreColorType _colorType = IAPStoreColorType::BundleGreen;
    std::vector<StoreScreenRewardSettings> _rewards;
    bool _showOnEnable = false;
    float _showOnEnableDelay = 2.0f;
    int _saleValue = 0;

    WF_SERIALIZABLE(IAPStoreBundleSettings, WF_FIELD(_captionKey), WF_FIELD(_captionUpKey),
                    WF_FIELD(_captionDownKey), WF_FIELD(_hudNameKey), WF_FIELD(_useColorCaption),
                    WF_FIELD(_useIconOutline), WF_FIELD(_useColorLight), WF_FIELD(_useVariantColorLight),
                    WF_FIELD(_bundleType), WF_FIELD(_colorType), WF_FIELD(_rewards), WF_FIELD(_showOnEnable),
                    WF_FIELD(_showOnEnableDelay), WF_FIELD(_saleValue))
};

// The store's catalogue of products.
class IAPStoreSettings {
public:
    const std::vector<IAPStoreBundleSettings>& Bundles() const { return _bundles; }
    const std::vector<IAPStoreBundleSettings>& BundlesRaid() const { return _bundlesRaid; }
    const std::vector<IAPStoreBundleSettings>& BundlesOutfit() const { return _bundlesOutfit; }
    const std::vector<IAPStoreCoinSettings>& Coins() const { return _coins; }
    const std::vector<IAPStoreCoinSettings>& Tickets() const { return _tickets; }
    const std::vector<IAPStoreCoinSettings>& Golds() const { return _golds; }
    const std::vector<IAPStoreCoinSettings>& Scrolls() const { return _scrolls; }
    const std::vector<IAPStoreCoinSettings>& OfferGolds() const { return _offerGolds; }
    const std::vector<IAPResourceOfferSettings>& OfferResources() const { return _offerResources; }
    const IAPResourceOfferSettings& MineMiniGameOffer() const { return _mineMiniGameOffer; }
    const std::vector<StoreScreenRewardSettings>& NoAdsRewards() const { return _noAdsRewards; }
    const std::vector<std::string>& RewardStepMissions() const { return _rewardStepMissions; }
    const std::vector<IAPStoreCoinSettings>& SO() const { return _so; }

    // The first resource offer of the product id; null for a blank id or one the list does not hold.
    const IAPResourceOfferSettings* GetOfferResourcesSettings(std::string_view id) const;
    // The first bundle of the type in the ordinary, then the raid, then the outfit bundles; null for None.
    const IAPStoreBundleSettings* GetBundleSettings(IAPStoreBundleType bundleType) const;
    // The bundle type (1 to 25) whose product id is the id; None for a blank id or one no bundle has.
    static IAPStoreBundleType IAPStoreBundleTypeByID(std::string_view productID);
    const IAPStoreBundleSettings* GetBundleSettingsByID(std::string_view productID) const;
    // The first gems offer whose product id now (an active event's discount id counts) is goldId.
    const IAPStoreCoinSettings* GetOfferGemsSettings(std::string_view goldId,
                                                     const ActiveGameEvent* event) const;

private:
    std::vector<IAPStoreBundleSettings> _bundles;
    std::vector<IAPStoreBundleSettings> _bundlesRaid;
    std::vector<IAPStoreBundleSettings> _bundlesOutfit;
    std::vector<IAPStoreCoinSettings> _coins;
    std::vector<IAPStoreCoinSettings> _tickets;
    std::vector<IAPStoreCoinSettings> _golds;
    std::vector<IAPStoreCoinSettings> _scrolls;
    std::vector<IAPStoreCoinSettings> _offerGolds;
    std::vector<IAPResourceOfferSettings> _offerResources;
    IAPResourceOfferSettings _mineMiniGameOffer;
    std::vector<StoreScreenRewardSettings> _noAdsRewards;
    std::vector<std::string> _rewardStepMissions;
    std::vector<IAPStoreCoinSettings> _so;

    WF_SERIALIZABLE(IAPStoreSettings, WF_FIELD(_bundles), WF_FIELD(_bundlesRaid), WF_FIELD(_bundlesOutfit),
                    WF_FIELD(_coins), WF_FIELD(_tickets), WF_FIELD(_golds), WF_FIELD(_scrolls),
                    WF_FIELD(_offerGolds), WF_FIELD(_offerResources), WF_FIELD(_mineMiniGameOffer),
                    WF_FIELD(_noAdsRewards), WF_FIELD(_rewardStepMissions), WF_FIELD(_so))
};

// ---- records of the store section ----

// A time (seconds) per bundle type.
class IAPStoreBundleTime {
public:
    IAPStoreBundleType Type() const { return _type; }
    float Time() const { return _time; }

private:
    IAPStoreBundleType _type = IAPStoreBundleType::None;
    float _time = 0.0f;

    WF_SERIALIZABLE(IAPStoreBundleTime, WF_FIELD(_type), WF_FIELD(_time))
};

// One showing of a limited bundle: when it starts after the previous one, and how long it runs.
class IAPStoreLimitedBundleTime {
public:
    float Delay() const { return _delay; }
    float Duration() const { return _duration; }

    bool operator==(const IAPStoreLimitedBundleTime&) const = default;

private:
    float _delay = 0.0f;
    float _duration = 0.0f;

    WF_SERIALIZABLE(IAPStoreLimitedBundleTime, WF_FIELD(_delay), WF_FIELD(_duration))
};

// A bundle offered for a limited time, a given number of showings (the last repeated when infinite).
class IAPStoreLimitedBundleConfig {
public:
    IAPStoreBundleType Type() const { return _type; }
    bool IsInfiniteBundle() const { return _isInfiniteBundle; }
    const std::vector<IAPStoreLimitedBundleTime>& BundleTimes() const { return _bundleTimes; }

    // The time of the showing after bundleShowsTime earlier ones; past the list, the last time when the
    // bundle is infinite, else none (the bundle is over). A negative count counts as none shown yet.
    const IAPStoreLimitedBundleTime* GetBundleTime(int bundleShowsTime) const;

private:
    IAPStoreBundleType _type = IAPStoreBundleType::None;
    bool _isInfiniteBundle = false;
    std::vector<IAPStoreLimitedBundleTime> _bundleTimes;

    WF_SERIALIZABLE(IAPStoreLimitedBundleConfig, WF_FIELD(_type), WF_FIELD(_isInfiniteBundle),
                    WF_FIELD(_bundleTimes))
};

// The mission window in which a pack or an offer is hidden.
class IAPStoreBundleMissionLimits {
public:
    const std::string& StartHideMission() const { return _startHideMission; }
    const std::string& EndHideMission() const { return _endHideMission; }

private:
    std::string _startHideMission;
    std::string _endHideMission;

    WF_SERIALIZABLE(IAPStoreBundleMissionLimits, WF_FIELD(_startHideMission), WF_FIELD(_endHideMission))
};

class IAPStoreBundleLockConfig {
public:
    IAPStoreBundleType Type() const { return _type; }
    const std::vector<IAPStoreBundleMissionLimits>& Limits() const { return _limits; }

private:
    IAPStoreBundleType _type = IAPStoreBundleType::None;
    std::vector<IAPStoreBundleMissionLimits> _limits;

    WF_SERIALIZABLE(IAPStoreBundleLockConfig, WF_FIELD(_type), WF_FIELD(_limits))
};

class IAPStoreOfferLockConfig {
public:
    const std::string& OfferId() const { return _offerId; }
    const std::vector<IAPStoreBundleMissionLimits>& Limits() const { return _limits; }

private:
    std::string _offerId;
    std::vector<IAPStoreBundleMissionLimits> _limits;

    WF_SERIALIZABLE(IAPStoreOfferLockConfig, WF_FIELD(_offerId), WF_FIELD(_limits))
};

class ResourceSpecialOfferVisualConfig {
public:
    const std::string& ProductId() const { return _productId; }
    ResourceSpecialOfferColor Color() const { return _color; }

private:
    std::string _productId;
    ResourceSpecialOfferColor _color = ResourceSpecialOfferColor::Blue;

    WF_SERIALIZABLE(ResourceSpecialOfferVisualConfig, WF_FIELD(_productId), WF_FIELD(_color))
};

// A bundle offered when a mission is reached.
class BundleOfferConfig {
public:
    const std::string& MissionID() const { return _missionID; }
    IAPStoreBundleType BundleType() const { return _bundleType; }

private:
    std::string _missionID;
    IAPStoreBundleType _bundleType = IAPStoreBundleType::None;

    WF_SERIALIZABLE(BundleOfferConfig, WF_FIELD(_missionID), WF_FIELD(_bundleType))
};

// A product offered when a mission is reached.
class IapOfferConfig {
public:
    const std::string& MissionID() const { return _missionID; }
    const std::string& IapProductId() const { return _iapProductId; }
    float OfferTimeMinutes() const { return _offerTimeMinutes; }
    bool ShowOffer() const { return _showOffer; }
    bool ShowForceOffer() const { return _showForceOffer; }
    // Product ids whose purchase keeps this offer from showing.
    const std::vector<std::string>& BlockingPurchases() const { return _blockingPurchases; }

private:
    std::string _missionID;
    std::string _iapProductId;
    float _offerTimeMinutes = 0.0f;
    bool _showOffer = true;
    bool _showForceOffer = false;
    std::vector<std::string> _blockingPurchases;

    WF_SERIALIZABLE(IapOfferConfig, WF_FIELD(_missionID), WF_FIELD(_iapProductId),
                    WF_FIELD(_offerTimeMinutes), WF_FIELD(_showOffer), WF_FIELD(_showForceOffer),
                    WF_FIELD(_blockingPurchases))
};

// The icon of a resource in the store (designer data only; an icon is its asset key in this build).
class StoreIAPResourceVisualConfig {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::string& Icon() const { return _icon; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    std::string _icon;

    WF_SERIALIZABLE(StoreIAPResourceVisualConfig, WF_FIELD(_resourceType), WF_FIELD(_icon))
};

// A store-id suffix to use in place of another when products are declared to the platform stores.
class IAPStoreIdOverride {
public:
    const std::string& BaseIdSuffix() const { return _baseIdSuffix; }
    const std::string& OverrideIdSuffix() const { return _overrideIdSuffix; }

private:
    std::string _baseIdSuffix;
    std::string _overrideIdSuffix;

    WF_SERIALIZABLE(IAPStoreIdOverride, WF_FIELD(_baseIdSuffix), WF_FIELD(_overrideIdSuffix))
};

// ---- the VIP subscription ("_vipSettings") ----

class VipSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(VipSettings);

    bool IsVipAvailable() const { return _isVipAvailable; }
    bool ShowVipAfterExpire() const { return _showVipAfterExpire; }
    // Tickets granted each day while VIP.
    int VipDailyTickets() const { return _vipDailyTickets; }
    // Backpack capacity added while a subscription is active.
    int AdditionalBackpackSize() const { return _additionalBackpackSize; }
    settings::CharacterPetVipBehavior CharacterPetVipBehavior() const { return _characterPetVipBehavior; }
    // The pet equipped by itself while a subscription is active (None equips none).
    CharacterPetType CharacterPetVipAutoEquip() const { return _characterPetVipAutoEquip; }
    // Use the VIP backpack space stored in the save when VIP was bought instead of the current value.
    bool SaveVIPBackpackSpaceHisory() const { return _saveVIPBackpackSpaceHisory; }

    // The first mission after which the VIP offer shows; none for an empty list.
    std::optional<std::string> FirstMissionForShowVipOffer() const;
    bool IsMissionForShowVipOffer(std::string_view id) const;

private:
    bool _isVipAvailable = true;
    bool _showVipAfterExpire = true;
    int _vipDailyTickets = 30;
    int _additionalBackpackSize = 1000;
    std::vector<std::string> _missionsForShowVipOffer;
    settings::CharacterPetVipBehavior _characterPetVipBehavior = settings::CharacterPetVipBehavior::NotFree;
    CharacterPetType _characterPetVipAutoEquip = CharacterPetType::Pig;
    bool _saveVIPBackpackSpaceHisory = true;

    WF_SERIALIZABLE_OUT_OF_LINE(VipSettings)
};

// ---- the real-money store ("_iapSettings") ----

class IAPSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(IAPSettings);

    // Money prices are never cut below this share of their value.
    static constexpr int MaxGlobalMoneyPriceSale = 95;

    int GlobalMoneyPriceSale() const { return _globalMoneyPriceSale; }
    bool IapStoreAvailable() const { return _iapStoreAvailable; }
    bool IapStoreShowAllPacks() const { return _iapStoreShowAllPacks; }
    bool IapStorePackOneUseEnable() const { return _iapStorePackOneUseEnable; }
    const std::vector<IAPStoreBundleType>& IapStorePackOneUseForced() const {
        return _iapStorePackOneUseForced;
    }
    const std::vector<IAPStoreBundleLockConfig>& IapStorePackLockConfigsInScreen() const {
        return _iapStorePackLockConfigsInScreen;
    }
    // Product ids whose purchase removes adverts.
    const std::vector<std::string>& RemoveAdsProductIds() const { return _removeAdsProductIds; }
    bool BagExtensionEveryPurchaseEnable() const { return _bagExtensionEveryPurchaseEnable; }
    // Bag capacity added per purchase of a bag-extending product; 0 or less adds nothing.
    int BagExtendCapacityValue() const { return _bagExtendCapacityValue; }
    const settings::IAPStoreSettings& IAPStoreSettings() const { return _iAPStoreSettings; }
    const std::string& IAPStoreGemsId() const { return _iAPStoreGoldId; }
    int IAPStoreGoldOfferSale() const { return _iAPStoreGoldOfferSale; }
    bool IsNoAdsAvailable() const { return _isNoAdsAvailable; }
    bool StoreNoAdsAvailable() const { return _storeNoAdsAvailable; }
    bool IsNoAdsAvailableWithActiveVip() const { return _isNoAdsAvailableWithActiveVip; }
    bool UseNoAds2() const { return _useNoAds2; }
    bool IsNoAdsBlockStoreTickets() const { return _isNoAdsBlockStoreTickets; }
    bool IsNoAdsForceAfterRateApp() const { return _isNoAdsForceAfterRateApp; }
    float IsNoAdsForceAfterRateAppDelay() const { return _isNoAdsForceAfterRateAppDelay; }
    int NoAdsForceAfterInterstitialNumber() const { return _noAdsForceAfterInterstitialNumber; }
    const std::vector<BundleOfferConfig>& BundleOfferConfigs() const { return _bundleOfferConfigs; }
    const std::vector<IAPStoreOfferLockConfig>& IapOfferLockConfigsInScreen() const {
        return _iapOfferLockConfigsInScreen;
    }
    const std::string& DefaultOffer() const { return _defaultOffer; }
    // Minutes the gold offer runs, and from one gold offer's start to the next.
    int GemsOfferTime() const { return _goldOfferTime; }
    int GemsOfferPeriod() const { return _goldOfferPeriod; }
    bool GemsHudOfferEnabled() const { return _gemsHudOfferEnabled; }
    bool FountainOfferEnabled() const { return _fountainOfferEnabled; }
    float FountainOfferCooldown() const { return _fountainOfferCooldown; }
    const std::vector<ResourceType>& ShopResourceOrder() const { return _shopResourceOrder; }
    int ShopMoneyCountForRewardedVideo() const { return _shopMoneyCountForRewardedVideo; }
    int ShopMoneyRewardedVideoCount() const { return _shopMoneyRewardedVideoCount; }
    const std::string& AllDailySlotsAfterMission() const { return _allDailySlotsAfterMission; }
    const std::string& GemsStoreBundleAfterMissionStart() const { return _gemsStoreBundleAfterMissionStart; }
    const std::string& GemsStoreBundleAfterMissionStart2() const {
        return _gemsStoreBundleAfterMissionStart2;
    }
    const std::string& GemsStoreBundleAfterMissionStart3() const {
        return _gemsStoreBundleAfterMissionStart3;
    }
    const std::string& GemsStoreBundleToMissionStart() const { return _gemsStoreBundleToMissionStart; }
    const std::string& GemsStoreBundleToMissionStart2() const { return _gemsStoreBundleToMissionStart2; }
    const std::string& GemsStoreBundleToMissionStart3() const { return _gemsStoreBundleToMissionStart3; }
    const std::string& RaidStoreBundleAfterMissionStart() const { return _raidStoreBundleAfterMissionStart; }
    bool AutoShowTicketsStore() const { return _autoShowTicketsStore; }
    float AutoShowTicketsStoreDelay() const { return _autoShowTicketsStoreDelay; }
    bool ShowStarterPackInStoreImmediately() const { return _showStarterPackInStoreImmediately; }
    int BundleOfferScreentType() const { return _bundleOfferScreentType; }
    int SmallOfferScreentType() const { return _smallOfferScreentType; }
    int FullscreenOfferStyle() const { return _fullscreenOfferStyle; }
    float TraderYOffset() const { return _traderYOffset; }

    // ---- lookups ----
    // The share of a money price still paid: (100 - sale) / 100 with the sale clamped to 0 .. 95.
    float GlobalSaleFactor() const;
    bool IsProductRemoveAds(std::string_view productID) const;
    bool IsProductExtendsBagCapacity(std::string_view productID) const;
    // The first store visual config of the resource type, or null.
    const StoreIAPResourceVisualConfig* GetStoreResourceVisualConfig(ResourceType resourceType) const;
    // The first config whose mission id equals missionID, or null.
    const BundleOfferConfig* GetBundleOfferConfigForMission(std::string_view missionID) const;
    const IapOfferConfig* GetIapOfferConfigForMission(std::string_view missionID) const;
    // The resource offer cooldown of the bundle type; 0 when it has none.
    float GetIAPResourceOfferCooldown(IAPStoreBundleType type) const;
    // The next showing of the limited bundle of that type after bundleShowsTime showings; null when the
    // type has no config or its showings are over.
    const IAPStoreLimitedBundleTime* GetIAPStoreLimitedBundleTime(IAPStoreBundleType type,
                                                                  int bundleShowsTime) const;
    // The suffix to use in place of baseIdSuffix; none when it has no override.
    std::optional<std::string> GetStoreIdOverrideSuffix(std::string_view baseIdSuffix) const;
    bool IsStorePackDisabledInScreen(IAPStoreBundleType bundleType) const;
    bool IsOfferDisabledInScreen(std::string_view offerID) const;
    // True and the colour of the first config of the product; false and Blue when it has none.
    bool TryGetResourceSpecialOfferColor(std::string_view productId, ResourceSpecialOfferColor& color) const;

    // The designer-only members (the store's resource icons), from the section's object of the asset.
    void ReadDesignerFields(const ser::Reader& section);

private:
    struct DesignerFields {
        std::vector<StoreIAPResourceVisualConfig> _iAPResourceVisualConfigs;

        WF_SERIALIZABLE(DesignerFields, WF_FIELD(_iAPResourceVisualConfigs))
    };

    int _globalMoneyPriceSale = 0;
    bool _iapStoreAvailable = true;
    bool _iapStoreShowAllPacks = false;
    bool _iapStorePackOneUseEnable = true;
    std::vector<IAPStoreBundleType> _iapStorePackOneUseForced;
    std::vector<IAPStoreBundleType> _iapStorePackDisabledInScreen;
    std::vector<IAPStoreBundleLockConfig> _iapStorePackLockConfigsInScreen;
    std::vector<std::string> _removeAdsProductIds;
    std::vector<std::string> _bagExtendCapacityProductIds;
    bool _bagExtensionEveryPurchaseEnable = true;
    int _bagExtendCapacityValue = 0;
    DesignerFields _designer;
    settings::IAPStoreSettings _iAPStoreSettings;
    std::string _iAPStoreGoldId;
    int _iAPStoreGoldOfferSale = 60;
    bool _isNoAdsAvailable = true;
    bool _storeNoAdsAvailable = true;
    bool _isNoAdsAvailableWithActiveVip = false;
    bool _useNoAds2 = false;
    bool _isNoAdsBlockStoreTickets = false;
    bool _isNoAdsForceAfterRateApp = true;
    float _isNoAdsForceAfterRateAppDelay = 1.0f;
    int _noAdsForceAfterInterstitialNumber = 2;
    std::vector<BundleOfferConfig> _bundleOfferConfigs;
    std::vector<IapOfferConfig> _iapOfferConfigs;
    std::vector<std::string> _iapOfferDisabledInScreen;
    std::vector<IAPStoreOfferLockConfig> _iapOfferLockConfigsInScreen;
    std::string _defaultOffer = "winteroffer";
    int _goldOfferTime = 480;
    int _goldOfferPeriod = 720;
    bool _gemsHudOfferEnabled = true;
    bool _fountainOfferEnabled = true;
    float _fountainOfferCooldown = 600.0f;
    std::vector<IAPStoreBundleTime> _iapResourceOfferCooldown;
    std::vector<IAPStoreLimitedBundleConfig> _iapStoreLimitedBundleConfigs;
    std::vector<ResourceType> _shopResourceOrder;
    std::vector<ResourceSpecialOfferVisualConfig> _resourceSpecialOfferVisualConfigs;
    int _shopMoneyCountForRewardedVideo = 100;
    int _shopMoneyRewardedVideoCount = 2;
    std::string _allDailySlotsAfterMission = "CompleteCave_1";
    std::string _gemsStoreBundleAfterMissionStart = "Unlock_Level_Progress_1";
    std::string _gemsStoreBundleAfterMissionStart2 = "Unlock_Level_Progress_2";
    std::string _gemsStoreBundleAfterMissionStart3 = "Unlock_Level_Progress_3";
    std::string _gemsStoreBundleToMissionStart;
    std::string _gemsStoreBundleToMissionStart2;
    std::string _gemsStoreBundleToMissionStart3;
    std::string _raidStoreBundleAfterMissionStart = "Unlock_Level_Progress_3";
    std::vector<IAPStoreIdOverride> _iapStoreIdOverrides;
    bool _autoShowTicketsStore = true;
    float _autoShowTicketsStoreDelay = 1.0f;
    bool _showStarterPackInStoreImmediately = true;
    int _bundleOfferScreentType = 0;
    int _smallOfferScreentType = 0;
    int _fullscreenOfferStyle = 0;
    float _traderYOffset = 3.0f;

    WF_SERIALIZABLE_OUT_OF_LINE(IAPSettings)
};

// ---- the daily resource offers ("_levelDailyMissionSet") ----

// A section that is mainly one list, under the key "_list".
template <class T>
class GameSettingsList {
public:
    const std::vector<T>& List() const { return _list; }

protected:
    std::vector<T> _list;

    WF_SERIALIZABLE(GameSettingsList, WF_FIELD(_list))
};

// The daily offers of one mission.
class MissionDailyDataSet {
public:
    const std::string& Mission() const { return _mission; }
    int OfferCount() const { return _offerCount; }
    const std::vector<ResourceType>& ResourcePriority() const { return _resourcePriority; }
    // The set's own minimum offer price when above 0, else the section's (sectionMinOfferPrice).
    int MinOfferPrice(int sectionMinOfferPrice) const {
        return _minOfferPrice > 0 ? _minOfferPrice : sectionMinOfferPrice;
    }

private:
    std::string _mission;
    int _offerCount = 5;
    int _minOfferPrice = 0;
    std::vector<ResourceType> _resourcePriority;

    WF_SERIALIZABLE(MissionDailyDataSet, WF_FIELD(_mission), WF_FIELD(_offerCount), WF_FIELD(_minOfferPrice),
                    WF_FIELD(_resourcePriority))
};

// The daily offers of one level, per mission.
class LevelDailyMissionSet {
public:
    const std::string& Level() const { return _level; }
    const std::vector<MissionDailyDataSet>& Sets() const { return _sets; }

private:
    std::string _level;
    std::vector<MissionDailyDataSet> _sets;

    WF_SERIALIZABLE(LevelDailyMissionSet, WF_FIELD(_level), WF_FIELD(_sets))
};

using LevelDailyMissionSetList = GameSettingsList<LevelDailyMissionSet>;

class LevelDailySet : public LevelDailyMissionSetList {
public:
    static constexpr int DefaultMinOfferPrice = 15;

    bool Enabled() const { return _enabled; }
    bool ShowResourcePopup() const { return _showResourcePopup; }
    int MinOfferPrice() const { return _minOfferPrice; }
    float ResourceCountMultiplier() const { return _resourceCountMultiplier; }
    const std::vector<int>& PriceOrder() const { return _priceOrder; }
    int GemsPerVideo() const { return _gemsPerVideo; }
    int MaxOfferCount() const { return _maxOfferCount; }

    // The mission's set in the first entry of the level; null when the level or the mission has none.
    const MissionDailyDataSet* GetMissionDailyDataSet(std::string_view level, std::string_view mission) const;
    // The set's minimum offer price, falling back to this section's.
    int MinOfferPrice(const MissionDailyDataSet& set) const { return set.MinOfferPrice(_minOfferPrice); }

private:
    bool _enabled = true;
    bool _showResourcePopup = false;
    int _minOfferPrice = DefaultMinOfferPrice;
    float _resourceCountMultiplier = 1.0f;
    std::vector<int> _priceOrder;
    int _gemsPerVideo = 3;
    int _maxOfferCount = 2;

    WF_SERIALIZABLE_DERIVED(LevelDailySet, LevelDailyMissionSetList, WF_FIELD(_enabled),
                            WF_FIELD(_showResourcePopup), WF_FIELD(_minOfferPrice),
                            WF_FIELD(_resourceCountMultiplier), WF_FIELD(_priceOrder),
                            WF_FIELD(_gemsPerVideo), WF_FIELD(_maxOfferCount))
};

}  // namespace wf::settings
