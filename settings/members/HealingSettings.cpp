// The JSON member list of HealingSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(HealingSettings, WF_FIELD(_heahthResourceSpawnChance),
                       WF_FIELD(_heahthResourceHealValue), WF_FIELD(_healingFountainTimer),
                       WF_FIELD(_healingFountainForVideo), WF_FIELD(_firstHealingFountainForFree))

WF_DEFINE_SPECIAL_MEMBERS(HealingSettings);

}  // namespace wf::settings
