// The JSON member list of BattlePassSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/PassSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(BattlePassSettings, WF_FIELD(_isEnabled), WF_FIELD(_battlePasses),
                       WF_FIELD(_defaultCell), WF_FIELD(_missionToUnlock), WF_FIELD(_dayUnlockPrices))

WF_DEFINE_SPECIAL_MEMBERS(BattlePassSettings);

}  // namespace wf::settings
