// The JSON member list of FarmPassSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/PassSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FarmPassSettings, WF_MEMBER("_isEnabled", _isEnabled),
                       WF_MEMBER("_farmPasses", _farmPasses), WF_MEMBER("_defaultCell", _defaultCell),
                       WF_MEMBER("_bannedMissions", _bannedMissions),
                       WF_MEMBER("_missionToUnlock", _missionToUnlock),
                       WF_MEMBER("_upgradePriceMultiplier", _upgradePriceMultiplier))

WF_DEFINE_SPECIAL_MEMBERS(FarmPassSettings);

}  // namespace wf::settings
