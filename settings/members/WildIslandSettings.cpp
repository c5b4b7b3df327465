// The JSON member list of WildIslandSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/LevelSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(WildIslandSettings, WF_MEMBER("_defaultIslandTripPrice", _defaultIslandTripPrice),
                       WF_MEMBER("_islandTripPriceOverrides", _islandTripPriceOverrides),
                       WF_MEMBER("_islandMapContainers", _islandMapContainers),
                       WF_MEMBER("_distantResources", _distantResources))

WF_DEFINE_SPECIAL_MEMBERS(WildIslandSettings);

}  // namespace wf::settings
