// The offers group's member list, compiled here only: every other file reads and writes these members
// through it. It is a source of its own because the records it lists take most of the group's compile
// time, which a change to the group's logic (SaveOfferMembers.cpp) then does not pay.
#include "engine/serialization/DescribeOutOfLine.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::storage {

WF_MEMBERS_OUT_OF_LINE(
    SaveOfferMembers, WF_FIELD(_lastResourcePackOfferTimes), WF_FIELD(_resourceOffer),
    WF_FIELD(_resourcePackOffer), WF_FIELD(_lastResourceOfferTimes), WF_FIELD(_resourceOfferBlockers),
    WF_FIELD(_lastFountainResourceOfferTimes), WF_FIELD(_specialOffersWereShown),
    WF_FIELD(_timeOffersWereShown), WF_FIELD(_lastIAPResourceOfferTimes), WF_FIELD(_iapResourceOfferShown),
    WF_FIELD(_iapResourceOfferProductShown), WF_FIELD(_timeLimitedOffers),
    WF_FIELD(_timeLimitedExpiredOffers), WF_FIELD(_shownRemoteOffers), WF_FIELD(_offersEquipmentOverrides),
    WF_FIELD(_freePaidOfferSessionData), WF_FIELD(_nextFreePaidOfferStartTime),
    WF_FIELD(_uncompletedFreePaidPurchases), WF_FIELD(_backpackActiveOfferTimeContainer),
    WF_FIELD(_backpackOfferTimeContainer), WF_FIELD(_backpackCooldownOfferTimeContainer),
    WF_FIELD(_characterActivePetOfferTimeContainer), WF_FIELD(_characterPetOfferTimeContainer),
    WF_FIELD(_characterPetCooldownOfferTimeContainer), WF_FIELD(_playerActiveBoostOfferTimeContainer),
    WF_FIELD(_playerBoostOfferTimeContainer), WF_FIELD(_playerBoostCooldownOfferTimeContainer))

}  // namespace wf::storage
