// The JSON member list of ResourceExchangerSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceExchangerSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceExchangerSettings,
                       WF_MEMBER("_resourceExchangerEnabled", _resourceExchangerEnabled),
                       WF_MEMBER("_resourceExchangerMissionRequired", _resourceExchangerMissionRequired),
                       WF_MEMBER("_universalResource", _universalResource),
                       WF_MEMBER("_universalResourceStartCount", _universalResourceStartCount),
                       WF_MEMBER("_selectedResourceByDefault", _selectedResourceByDefault),
                       WF_MEMBER("exchangeRates", exchangeRates),
                       WF_MEMBER("_universalResourcePrice", _universalResourcePrice))

WF_DEFINE_SPECIAL_MEMBERS(ResourceExchangerSettings);

}  // namespace wf::settings
