// The JSON member list of FarmPassSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/PassSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(FarmPassSettings, WF_FIELD(_isEnabled), WF_FIELD(_farmPasses), WF_FIELD(_defaultCell),
                       WF_FIELD(_bannedMissions), WF_FIELD(_missionToUnlock),
                       WF_FIELD(_upgradePriceMultiplier))

WF_DEFINE_SPECIAL_MEMBERS(FarmPassSettings);

}  // namespace wf::settings
