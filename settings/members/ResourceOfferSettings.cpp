// The JSON member list of ResourceOfferSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/OfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceOfferSettings, WF_FIELD(_resourceOfferEnabled),
                       WF_FIELD(_resourceOfferCongifs), WF_FIELD(_resourcePackOfferEnabled),
                       WF_FIELD(_resourcePackOfferCooldown), WF_FIELD(_resourcePackOfferDisalbleTypes),
                       WF_FIELD(_resourcePackOfferDisabled), WF_FIELD(_showResourceCollectTip),
                       WF_FIELD(_resourcePackOfferCongifs), WF_FIELD(_resourceOfferWithSpecialUnlock))

WF_DEFINE_SPECIAL_MEMBERS(ResourceOfferSettings);

}  // namespace wf::settings
