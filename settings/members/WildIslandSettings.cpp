// The JSON member list of WildIslandSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/LevelSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(WildIslandSettings, WF_FIELD(_defaultIslandTripPrice),
                       WF_FIELD(_islandTripPriceOverrides), WF_FIELD(_islandMapContainers),
                       WF_FIELD(_distantResources))

WF_DEFINE_SPECIAL_MEMBERS(WildIslandSettings);

}  // namespace wf::settings
