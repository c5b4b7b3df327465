// The JSON member list of BattlePassSettings, compiled here alone: the designer load, the remote
// configuration and every other reader of the section call the functions it defines.
#include "settings/PassSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(BattlePassSettings, WF_MEMBER("_isEnabled", _isEnabled),
                       WF_MEMBER("_battlePasses", _battlePasses), WF_MEMBER("_defaultCell", _defaultCell),
                       WF_MEMBER("_missionToUnlock", _missionToUnlock),
                       WF_MEMBER("_dayUnlockPrices", _dayUnlockPrices))

WF_DEFINE_SPECIAL_MEMBERS(BattlePassSettings);

}  // namespace wf::settings
