// The JSON member list of SettlementSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/FarmSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(SettlementSettings, WF_FIELD(_settlementSameWorkersMaxCount),
                       WF_FIELD(_defaultPrincessInventorySet), WF_FIELD(_princessInventorySet),
                       WF_FIELD(_princessInventorySelectType))

WF_DEFINE_SPECIAL_MEMBERS(SettlementSettings);

}  // namespace wf::settings
