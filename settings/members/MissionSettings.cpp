// The JSON member list of MissionSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/MissionSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(MissionSettings, WF_FIELD(_missions), WF_FIELD(_missionTargetOverrides),
                       WF_FIELD(_tutorialCameraDelayTime), WF_FIELD(_tutorialCameraFocusTime),
                       WF_FIELD(_disabledTutorials), WF_FIELD(_overrideXpForCellsEnable),
                       WF_FIELD(_overridedXpForCell), WF_FIELD(_isAllMissionsAutoCompliteEnabled),
                       WF_FIELD(_missionPropertyOverrides), WF_FIELD(_hideMissionRewardView),
                       WF_FIELD(_missionNPCTalks), WF_FIELD(_missionAutoCompliteDelay),
                       WF_FIELD(_resourceMissionKeys), WF_FIELD(_maxTaskCardTutorialLevel))

WF_DEFINE_SPECIAL_MEMBERS(MissionSettings);

}  // namespace wf::settings
