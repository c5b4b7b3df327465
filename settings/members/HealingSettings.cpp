// The JSON member list of HealingSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(HealingSettings, WF_MEMBER("_heahthResourceSpawnChance", _heahthResourceSpawnChance),
                       WF_MEMBER("_heahthResourceHealValue", _heahthResourceHealValue),
                       WF_MEMBER("_healingFountainTimer", _healingFountainTimer),
                       WF_MEMBER("_healingFountainForVideo", _healingFountainForVideo),
                       WF_MEMBER("_firstHealingFountainForFree", _firstHealingFountainForFree))

WF_DEFINE_SPECIAL_MEMBERS(HealingSettings);

}  // namespace wf::settings
