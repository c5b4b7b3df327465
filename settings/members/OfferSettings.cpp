// The JSON member list of OfferSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/OfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    OfferSettings, WF_MEMBER("_offerDropChances", _offerDropChances),
    WF_MEMBER("_offersAfterMission", _offersAfterMission), WF_MEMBER("_offerTime", _offerTime),
    WF_MEMBER("_boostTime", _boostTime), WF_MEMBER("_boostCooldownTime", _boostCooldownTime),
    WF_MEMBER("_chestCooldownTime", _chestCooldownTime), WF_MEMBER("_chestMoneyAmount", _chestMoneyAmount),
    WF_MEMBER("_chestMoneyXFactor", _chestMoneyXFactor), WF_MEMBER("_chestResourceSets", _chestResourceSets),
    WF_MEMBER("_chestMoneyXPeriod", _chestMoneyXPeriod), WF_MEMBER("_resourceDownScale", _resourceDownScale),
    WF_MEMBER("_disableStaticOffers", _disableStaticOffers),
    WF_MEMBER("_saveActiveOfferTime", _saveActiveOfferTime),
    WF_MEMBER("_saveBoostActivityTime", _saveBoostActivityTime),
    WF_MEMBER("_saveBoostCooldownTime", _saveBoostCooldownTime))

WF_DEFINE_SPECIAL_MEMBERS(OfferSettings);

}  // namespace wf::settings
