// The JSON member list of IAPSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/StoreSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

// Each entry names a member of IAPSettings by its bare identifier, so the spelling has to match
// the declaration in StoreSettings.h letter for letter, including irregular ones such as
// _iAPStoreSettings beside _iapStoreAvailable, or _bundleOfferScreentType. A member added to the
// class but not entered here stays outside what the functions defined by this list cover, so the
// class and the list have to change together. Numbered variants such as
// _gemsStoreBundleToMissionStart, ...Start2 and ...Start3 are separate members, and each needs its
// own entry. VipSettings comes from the same header but keeps its list in its own source file, so
// its fields don't belong here.
WF_MEMBERS_OUT_OF_LINE(
    IAPSettings, WF_FIELD(_globalMoneyPriceSale), WF_FIELD(_iapStoreAvailable),
    WF_FIELD(_iapStoreShowAllPacks), WF_FIELD(_iapStorePackOneUseEnable), WF_FIELD(_iapStorePackOneUseForced),
    WF_FIELD(_iapStorePackDisabledInScreen), WF_FIELD(_iapStorePackLockConfigsInScreen),
    WF_FIELD(_removeAdsProductIds), WF_FIELD(_bagExtendCapacityProductIds),
    WF_FIELD(_bagExtensionEveryPurchaseEnable), WF_FIELD(_bagExtendCapacityValue),
    WF_FIELD(_iAPStoreSettings), WF_FIELD(_iAPStoreGoldId), WF_FIELD(_iAPStoreGoldOfferSale),
    WF_FIELD(_isNoAdsAvailable), WF_FIELD(_storeNoAdsAvailable), WF_FIELD(_isNoAdsAvailableWithActiveVip),
    WF_FIELD(_useNoAds2), WF_FIELD(_isNoAdsBlockStoreTickets), WF_FIELD(_isNoAdsForceAfterRateApp),
    WF_FIELD(_isNoAdsForceAfterRateAppDelay), WF_FIELD(_noAdsForceAfterInterstitialNumber),
    WF_FIELD(_bundleOfferConfigs), WF_FIELD(_iapOfferConfigs), WF_FIELD(_iapOfferDisabledInScreen),
    WF_FIELD(_iapOfferLockConfigsInScreen), WF_FIELD(_defaultOffer), WF_FIELD(_goldOfferTime),
    WF_FIELD(_goldOfferPeriod), WF_FIELD(_gemsHudOfferEnabled), WF_FIELD(_fountainOfferEnabled),
    WF_FIELD(_fountainOfferCooldown), WF_FIELD(_iapResourceOfferCooldown),
    WF_FIELD(_iapStoreLimitedBundleConfigs), WF_FIELD(_shopResourceOrder),
    WF_FIELD(_resourceSpecialOfferVisualConfigs), WF_FIELD(_shopMoneyCountForRewardedVideo),
    WF_FIELD(_shopMoneyRewardedVideoCount), WF_FIELD(_allDailySlotsAfterMission),
    WF_FIELD(_gemsStoreBundleAfterMissionStart), WF_FIELD(_gemsStoreBundleAfterMissionStart2),
    WF_FIELD(_gemsStoreBundleAfterMissionStart3), WF_FIELD(_gemsStoreBundleToMissionStart),
    WF_FIELD(_gemsStoreBundleToMissionStart2), WF_FIELD(_gemsStoreBundleToMissionStart3),
    WF_FIELD(_raidStoreBundleAfterMissionStart), WF_FIELD(_iapStoreIdOverrides),
    WF_FIELD(_autoShowTicketsStore), WF_FIELD(_autoShowTicketsStoreDelay),
    WF_FIELD(_showStarterPackInStoreImmediately), WF_FIELD(_bundleOfferScreentType),
    WF_FIELD(_smallOfferScreentType), WF_FIELD(_fullscreenOfferStyle), WF_FIELD(_traderYOffset))

}  // namespace wf::settings
