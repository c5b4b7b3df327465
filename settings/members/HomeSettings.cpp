// The JSON member list of HomeSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/HomeSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    HomeSettings, WF_MEMBER("_useHome", _useHome), WF_MEMBER("_lockedRoomFloor", _lockedRoomFloor),
    WF_MEMBER("_lockedRoomWalls", _lockedRoomWalls), WF_MEMBER("_defaultRoomFloor", _defaultRoomFloor),
    WF_MEMBER("_defaultRoomWalls", _defaultRoomWalls), WF_MEMBER("_defaultRoomSize", _defaultRoomSize),
    WF_MEMBER("_increasedRoomSize", _increasedRoomSize),
    WF_MEMBER("_homePartEconomyDescriptors", _homePartEconomyDescriptors),
    WF_MEMBER("_roomDescriptors", _roomDescriptors), WF_MEMBER("_homeShopPlaces", _homeShopPlaces),
    WF_MEMBER("_homeShopPresentationTime", _homeShopPresentationTime),
    WF_MEMBER("_homeDesignCameraDistance", _homeDesignCameraDistance),
    WF_MEMBER("_prepurchasedHomeParts", _prepurchasedHomeParts),
    WF_MEMBER("_firstHomePartsForShop", _firstHomePartsForShop),
    WF_MEMBER("_homeUpgradePrices", _homeUpgradePrices),
    WF_MEMBER("_homePartLevelDropDescriptors", _homePartLevelDropDescriptors),
    WF_MEMBER("_maxPriceForHomePartsForDropInHomeAndShop", _maxPriceForHomePartsForDropInHomeAndShop),
    WF_MEMBER("_firstTutorialHomeProductPurchaseId", _firstTutorialHomeProductPurchaseId),
    WF_MEMBER("_firstPurchaseTutorialHomeProductPurchaseId", _firstPurchaseTutorialHomeProductPurchaseId),
    WF_MEMBER("_upgradeHomeTutorialCount", _upgradeHomeTutorialCount))

WF_DEFINE_SPECIAL_MEMBERS(HomeSettings);

}  // namespace wf::settings
