// The JSON member list of FreePaidOfferSettingsData, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/FreePaidOfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FreePaidOfferSettingsData, WF_FIELD(_isEnabled), WF_FIELD(_offerCooldownMinutes),
                       WF_FIELD(_timeLeftOfferKey), WF_FIELD(_offers))

WF_DEFINE_SPECIAL_MEMBERS(FreePaidOfferSettingsData);

}  // namespace wf::settings
