// The JSON member list of FreePaidOfferSettingsData, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/FreePaidOfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FreePaidOfferSettingsData, WF_MEMBER("_isEnabled", _isEnabled),
                       WF_MEMBER("_offerCooldownMinutes", _offerCooldownMinutes),
                       WF_MEMBER("_timeLeftOfferKey", _timeLeftOfferKey), WF_MEMBER("_offers", _offers))

WF_DEFINE_SPECIAL_MEMBERS(FreePaidOfferSettingsData);

}  // namespace wf::settings
