// The JSON member list of ResourceOfferSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/OfferSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceOfferSettings, WF_MEMBER("_resourceOfferEnabled", _resourceOfferEnabled),
                       WF_MEMBER("_resourceOfferCongifs", _resourceOfferCongifs),
                       WF_MEMBER("_resourcePackOfferEnabled", _resourcePackOfferEnabled),
                       WF_MEMBER("_resourcePackOfferCooldown", _resourcePackOfferCooldown),
                       WF_MEMBER("_resourcePackOfferDisalbleTypes", _resourcePackOfferDisalbleTypes),
                       WF_MEMBER("_resourcePackOfferDisabled", _resourcePackOfferDisabled),
                       WF_MEMBER("_showResourceCollectTip", _showResourceCollectTip),
                       WF_MEMBER("_resourcePackOfferCongifs", _resourcePackOfferCongifs),
                       WF_MEMBER("_resourceOfferWithSpecialUnlock", _resourceOfferWithSpecialUnlock))

WF_DEFINE_SPECIAL_MEMBERS(ResourceOfferSettings);

}  // namespace wf::settings
