// The JSON member list of OfferSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/OfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(OfferSettings, WF_FIELD(_offerDropChances), WF_FIELD(_offersAfterMission),
                       WF_FIELD(_offerTime), WF_FIELD(_boostTime), WF_FIELD(_boostCooldownTime),
                       WF_FIELD(_chestCooldownTime), WF_FIELD(_chestMoneyAmount),
                       WF_FIELD(_chestMoneyXFactor), WF_FIELD(_chestResourceSets),
                       WF_FIELD(_chestMoneyXPeriod), WF_FIELD(_resourceDownScale),
                       WF_FIELD(_disableStaticOffers), WF_FIELD(_saveActiveOfferTime),
                       WF_FIELD(_saveBoostActivityTime), WF_FIELD(_saveBoostCooldownTime))

WF_DEFINE_SPECIAL_MEMBERS(OfferSettings);

}  // namespace wf::settings
