// The JSON member list of ResourceExchangerSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceExchangerSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceExchangerSettings, WF_FIELD(_resourceExchangerEnabled),
                       WF_FIELD(_resourceExchangerMissionRequired), WF_FIELD(_universalResource),
                       WF_FIELD(_universalResourceStartCount), WF_FIELD(_selectedResourceByDefault),
                       WF_FIELD(exchangeRates), WF_FIELD(_universalResourcePrice))

WF_DEFINE_SPECIAL_MEMBERS(ResourceExchangerSettings);

}  // namespace wf::settings
