// The JSON member list of XPSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/XPSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(XPSettings, WF_FIELD(_levelProgressDescriptor), WF_FIELD(_homeProgressDescriptor),
                       WF_FIELD(_homeProgressXPFactor), WF_FIELD(_xpForUpgrade), WF_FIELD(_homeXpConverters),
                       WF_FIELD(_smallCellXP), WF_FIELD(_bigCellXP), WF_FIELD(_monumentXP),
                       WF_FIELD(_missionXP), WF_FIELD(_homeProductXP), WF_FIELD(_dungeonXP),
                       WF_FIELD(_levelMigrations))

WF_DEFINE_SPECIAL_MEMBERS(XPSettings);

}  // namespace wf::settings
