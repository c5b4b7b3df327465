// The offers group's member list, compiled here only: every other file reads and writes these members
// through it. It is a source of its own because the records it lists take most of the group's compile
// time, which a change to the group's logic (SaveOfferMembers.cpp) then does not pay.
#include "engine/serialization/DescribeOutOfLine.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::storage {

WF_MEMBERS_OUT_OF_LINE(
    SaveOfferMembers, WF_MEMBER("_lastResourcePackOfferTimes", _lastResourcePackOfferTimes),
    WF_MEMBER("_resourceOffer", _resourceOffer), WF_MEMBER("_resourcePackOffer", _resourcePackOffer),
    WF_MEMBER("_lastResourceOfferTimes", _lastResourceOfferTimes),
    WF_MEMBER("_resourceOfferBlockers", _resourceOfferBlockers),
    WF_MEMBER("_lastFountainResourceOfferTimes", _lastFountainResourceOfferTimes),
    WF_MEMBER("_specialOffersWereShown", _specialOffersWereShown),
    WF_MEMBER("_timeOffersWereShown", _timeOffersWereShown),
    WF_MEMBER("_lastIAPResourceOfferTimes", _lastIAPResourceOfferTimes),
    WF_MEMBER("_iapResourceOfferShown", _iapResourceOfferShown),
    WF_MEMBER("_iapResourceOfferProductShown", _iapResourceOfferProductShown),
    WF_MEMBER("_timeLimitedOffers", _timeLimitedOffers),
    WF_MEMBER("_timeLimitedExpiredOffers", _timeLimitedExpiredOffers),
    WF_MEMBER("_shownRemoteOffers", _shownRemoteOffers),
    WF_MEMBER("_offersEquipmentOverrides", _offersEquipmentOverrides),
    WF_MEMBER("_freePaidOfferSessionData", _freePaidOfferSessionData),
    WF_MEMBER("_nextFreePaidOfferStartTime", _nextFreePaidOfferStartTime),
    WF_MEMBER("_uncompletedFreePaidPurchases", _uncompletedFreePaidPurchases),
    WF_MEMBER("_backpackActiveOfferTimeContainer", _backpackActiveOfferTimeContainer),
    WF_MEMBER("_backpackOfferTimeContainer", _backpackOfferTimeContainer),
    WF_MEMBER("_backpackCooldownOfferTimeContainer", _backpackCooldownOfferTimeContainer),
    WF_MEMBER("_characterActivePetOfferTimeContainer", _characterActivePetOfferTimeContainer),
    WF_MEMBER("_characterPetOfferTimeContainer", _characterPetOfferTimeContainer),
    WF_MEMBER("_characterPetCooldownOfferTimeContainer", _characterPetCooldownOfferTimeContainer),
    WF_MEMBER("_playerActiveBoostOfferTimeContainer", _playerActiveBoostOfferTimeContainer),
    WF_MEMBER("_playerBoostOfferTimeContainer", _playerBoostOfferTimeContainer),
    WF_MEMBER("_playerBoostCooldownOfferTimeContainer", _playerBoostCooldownOfferTimeContainer))

}  // namespace wf::storage
