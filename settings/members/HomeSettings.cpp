// The JSON member list of HomeSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/HomeSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    HomeSettings, WF_FIELD(_useHome), WF_FIELD(_lockedRoomFloor), WF_FIELD(_lockedRoomWalls),
    WF_FIELD(_defaultRoomFloor), WF_FIELD(_defaultRoomWalls), WF_FIELD(_defaultRoomSize),
    WF_FIELD(_increasedRoomSize), WF_FIELD(_homePartEconomyDescriptors), WF_FIELD(_roomDescriptors),
    WF_FIELD(_homeShopPlaces), WF_FIELD(_homeShopPresentationTime), WF_FIELD(_homeDesignCameraDistance),
    WF_FIELD(_prepurchasedHomeParts), WF_FIELD(_firstHomePartsForShop), WF_FIELD(_homeUpgradePrices),
    WF_FIELD(_homePartLevelDropDescriptors), WF_FIELD(_maxPriceForHomePartsForDropInHomeAndShop),
    WF_FIELD(_firstTutorialHomeProductPurchaseId), WF_FIELD(_firstPurchaseTutorialHomeProductPurchaseId),
    WF_FIELD(_upgradeHomeTutorialCount))

WF_DEFINE_SPECIAL_MEMBERS(HomeSettings);

}  // namespace wf::settings
