// The JSON member list of ResourceEmitterParameters, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceEmitterParameters.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceEmitterParameters,
                       WF_MEMBER("_commonResourceEmitterSettings", _commonResourceEmitterSettings),
                       WF_MEMBER("_resourceEmitterSettings", _resourceEmitterSettings),
                       WF_MEMBER("_fishCountSettings", _fishCountSettings),
                       WF_MEMBER("_growOnEnableForPurchase", _growOnEnableForPurchase),
                       WF_MEMBER("_firstGrowTime", _firstGrowTime), WF_MEMBER("_fishSettings", _fishSettings),
                       WF_MEMBER("_rewindTimeFix", _rewindTimeFix),
                       WF_MEMBER("_specialGrowingEmitterSettings", _specialGrowingEmitterSettings))

WF_DEFINE_SPECIAL_MEMBERS(ResourceEmitterParameters);

}  // namespace wf::settings
