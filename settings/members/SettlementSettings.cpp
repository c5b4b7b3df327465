// The JSON member list of SettlementSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/FarmSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(SettlementSettings,
                       WF_MEMBER("_settlementSameWorkersMaxCount", _settlementSameWorkersMaxCount),
                       WF_MEMBER("_defaultPrincessInventorySet", _defaultPrincessInventorySet),
                       WF_MEMBER("_princessInventorySet", _princessInventorySet),
                       WF_MEMBER("_princessInventorySelectType", _princessInventorySelectType))

WF_DEFINE_SPECIAL_MEMBERS(SettlementSettings);

}  // namespace wf::settings
