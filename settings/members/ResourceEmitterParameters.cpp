// The JSON member list of ResourceEmitterParameters, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/ResourceEmitterParameters.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ResourceEmitterParameters, WF_FIELD(_commonResourceEmitterSettings),
                       WF_FIELD(_resourceEmitterSettings), WF_FIELD(_fishCountSettings),
                       WF_FIELD(_growOnEnableForPurchase), WF_FIELD(_firstGrowTime), WF_FIELD(_fishSettings),
                       WF_FIELD(_rewindTimeFix), WF_FIELD(_specialGrowingEmitterSettings))

WF_DEFINE_SPECIAL_MEMBERS(ResourceEmitterParameters);

}  // namespace wf::settings
