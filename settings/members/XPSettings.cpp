// The JSON member list of XPSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/XPSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(XPSettings, WF_MEMBER("_levelProgressDescriptor", _levelProgressDescriptor),
                       WF_MEMBER("_homeProgressDescriptor", _homeProgressDescriptor),
                       WF_MEMBER("_homeProgressXPFactor", _homeProgressXPFactor),
                       WF_MEMBER("_xpForUpgrade", _xpForUpgrade),
                       WF_MEMBER("_homeXpConverters", _homeXpConverters),
                       WF_MEMBER("_smallCellXP", _smallCellXP), WF_MEMBER("_bigCellXP", _bigCellXP),
                       WF_MEMBER("_monumentXP", _monumentXP), WF_MEMBER("_missionXP", _missionXP),
                       WF_MEMBER("_homeProductXP", _homeProductXP), WF_MEMBER("_dungeonXP", _dungeonXP),
                       WF_MEMBER("_levelMigrations", _levelMigrations))

WF_DEFINE_SPECIAL_MEMBERS(XPSettings);

}  // namespace wf::settings
