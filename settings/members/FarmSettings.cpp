// The JSON member list of FarmSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/FarmSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FarmSettings, WF_FIELD(_farmDescriptors), WF_FIELD(_allowHoldingAnimalsModifySpeed),
                       WF_FIELD(_holdingAnimalSpeedReductionPercent), WF_FIELD(_sheepGrowingTime),
                       WF_FIELD(_animalCatchCooldownTime))

WF_DEFINE_SPECIAL_MEMBERS(FarmSettings);

}  // namespace wf::settings
