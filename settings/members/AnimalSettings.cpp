// The JSON member list of AnimalSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/EnemySettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(AnimalSettings, WF_FIELD(_animals), WF_FIELD(_huntSensivity),
                       WF_FIELD(_wildAnimalRespawnTimeout))

WF_DEFINE_SPECIAL_MEMBERS(AnimalSettings);

}  // namespace wf::settings
