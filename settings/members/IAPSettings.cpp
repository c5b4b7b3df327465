// The JSON member list of IAPSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/StoreSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    IAPSettings, WF_MEMBER("_globalMoneyPriceSale", _globalMoneyPriceSale),
    WF_MEMBER("_iapStoreAvailable", _iapStoreAvailable),
    WF_MEMBER("_iapStoreShowAllPacks", _iapStoreShowAllPacks),
    WF_MEMBER("_iapStorePackOneUseEnable", _iapStorePackOneUseEnable),
    WF_MEMBER("_iapStorePackOneUseForced", _iapStorePackOneUseForced),
    WF_MEMBER("_iapStorePackDisabledInScreen", _iapStorePackDisabledInScreen),
    WF_MEMBER("_iapStorePackLockConfigsInScreen", _iapStorePackLockConfigsInScreen),
    WF_MEMBER("_removeAdsProductIds", _removeAdsProductIds),
    WF_MEMBER("_bagExtendCapacityProductIds", _bagExtendCapacityProductIds),
    WF_MEMBER("_bagExtensionEveryPurchaseEnable", _bagExtensionEveryPurchaseEnable),
    WF_MEMBER("_bagExtendCapacityValue", _bagExtendCapacityValue),
    WF_MEMBER("_iAPStoreSettings", _iAPStoreSettings), WF_MEMBER("_iAPStoreGoldId", _iAPStoreGoldId),
    WF_MEMBER("_iAPStoreGoldOfferSale", _iAPStoreGoldOfferSale),
    WF_MEMBER("_isNoAdsAvailable", _isNoAdsAvailable),
    WF_MEMBER("_storeNoAdsAvailable", _storeNoAdsAvailable),
    WF_MEMBER("_isNoAdsAvailableWithActiveVip", _isNoAdsAvailableWithActiveVip),
    WF_MEMBER("_useNoAds2", _useNoAds2), WF_MEMBER("_isNoAdsBlockStoreTickets", _isNoAdsBlockStoreTickets),
    WF_MEMBER("_isNoAdsForceAfterRateApp", _isNoAdsForceAfterRateApp),
    WF_MEMBER("_isNoAdsForceAfterRateAppDelay", _isNoAdsForceAfterRateAppDelay),
    WF_MEMBER("_noAdsForceAfterInterstitialNumber", _noAdsForceAfterInterstitialNumber),
    WF_MEMBER("_bundleOfferConfigs", _bundleOfferConfigs), WF_MEMBER("_iapOfferConfigs", _iapOfferConfigs),
    WF_MEMBER("_iapOfferDisabledInScreen", _iapOfferDisabledInScreen),
    WF_MEMBER("_iapOfferLockConfigsInScreen", _iapOfferLockConfigsInScreen),
    WF_MEMBER("_defaultOffer", _defaultOffer), WF_MEMBER("_goldOfferTime", _goldOfferTime),
    WF_MEMBER("_goldOfferPeriod", _goldOfferPeriod), WF_MEMBER("_gemsHudOfferEnabled", _gemsHudOfferEnabled),
    WF_MEMBER("_fountainOfferEnabled", _fountainOfferEnabled),
    WF_MEMBER("_fountainOfferCooldown", _fountainOfferCooldown),
    WF_MEMBER("_iapResourceOfferCooldown", _iapResourceOfferCooldown),
    WF_MEMBER("_iapStoreLimitedBundleConfigs", _iapStoreLimitedBundleConfigs),
    WF_MEMBER("_shopResourceOrder", _shopResourceOrder),
    WF_MEMBER("_resourceSpecialOfferVisualConfigs", _resourceSpecialOfferVisualConfigs),
    WF_MEMBER("_shopMoneyCountForRewardedVideo", _shopMoneyCountForRewardedVideo),
    WF_MEMBER("_shopMoneyRewardedVideoCount", _shopMoneyRewardedVideoCount),
    WF_MEMBER("_allDailySlotsAfterMission", _allDailySlotsAfterMission),
    WF_MEMBER("_gemsStoreBundleAfterMissionStart", _gemsStoreBundleAfterMissionStart),
    WF_MEMBER("_gemsStoreBundleAfterMissionStart2", _gemsStoreBundleAfterMissionStart2),
    WF_MEMBER("_gemsStoreBundleAfterMissionStart3", _gemsStoreBundleAfterMissionStart3),
    WF_MEMBER("_gemsStoreBundleToMissionStart", _gemsStoreBundleToMissionStart),
    WF_MEMBER("_gemsStoreBundleToMissionStart2", _gemsStoreBundleToMissionStart2),
    WF_MEMBER("_gemsStoreBundleToMissionStart3", _gemsStoreBundleToMissionStart3),
    WF_MEMBER("_raidStoreBundleAfterMissionStart", _raidStoreBundleAfterMissionStart),
    WF_MEMBER("_iapStoreIdOverrides", _iapStoreIdOverrides),
    WF_MEMBER("_autoShowTicketsStore", _autoShowTicketsStore),
    WF_MEMBER("_autoShowTicketsStoreDelay", _autoShowTicketsStoreDelay),
    WF_MEMBER("_showStarterPackInStoreImmediately", _showStarterPackInStoreImmediately),
    WF_MEMBER("_bundleOfferScreentType", _bundleOfferScreentType),
    WF_MEMBER("_smallOfferScreentType", _smallOfferScreentType),
    WF_MEMBER("_fullscreenOfferStyle", _fullscreenOfferStyle), WF_MEMBER("_traderYOffset", _traderYOffset))

}  // namespace wf::settings
