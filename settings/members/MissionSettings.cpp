// The JSON member list of MissionSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/MissionSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(MissionSettings, WF_MEMBER("_missions", _missions),
                       WF_MEMBER("_missionTargetOverrides", _missionTargetOverrides),
                       WF_MEMBER("_tutorialCameraDelayTime", _tutorialCameraDelayTime),
                       WF_MEMBER("_tutorialCameraFocusTime", _tutorialCameraFocusTime),
                       WF_MEMBER("_disabledTutorials", _disabledTutorials),
                       WF_MEMBER("_overrideXpForCellsEnable", _overrideXpForCellsEnable),
                       WF_MEMBER("_overridedXpForCell", _overridedXpForCell),
                       WF_MEMBER("_isAllMissionsAutoCompliteEnabled", _isAllMissionsAutoCompliteEnabled),
                       WF_MEMBER("_missionPropertyOverrides", _missionPropertyOverrides),
                       WF_MEMBER("_hideMissionRewardView", _hideMissionRewardView),
                       WF_MEMBER("_missionNPCTalks", _missionNPCTalks),
                       WF_MEMBER("_missionAutoCompliteDelay", _missionAutoCompliteDelay),
                       WF_MEMBER("_resourceMissionKeys", _resourceMissionKeys),
                       WF_MEMBER("_maxTaskCardTutorialLevel", _maxTaskCardTutorialLevel))

WF_DEFINE_SPECIAL_MEMBERS(MissionSettings);

}  // namespace wf::settings
