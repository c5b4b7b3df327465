// The JSON member list of FarmSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/FarmSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FarmSettings, WF_MEMBER("_farmDescriptors", _farmDescriptors),
                       WF_MEMBER("_allowHoldingAnimalsModifySpeed", _allowHoldingAnimalsModifySpeed),
                       WF_MEMBER("_holdingAnimalSpeedReductionPercent", _holdingAnimalSpeedReductionPercent),
                       WF_MEMBER("_sheepGrowingTime", _sheepGrowingTime),
                       WF_MEMBER("_animalCatchCooldownTime", _animalCatchCooldownTime))

WF_DEFINE_SPECIAL_MEMBERS(FarmSettings);

}  // namespace wf::settings
