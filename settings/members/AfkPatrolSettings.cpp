// The JSON member list of AfkPatrolSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/AfkPatrolSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(AfkPatrolSettings, WF_FIELD(_patrolRaiderIsEnabled), WF_FIELD(_patrolMissionRequired),
                       WF_FIELD(_patrolMinTimeInMinutes), WF_FIELD(_patrolMaxTimeInMinutes),
                       WF_FIELD(_patrolInstantRewardTimeInMinutes),
                       WF_FIELD(_patrolInstantRewardCooldownTimeInHrs),
                       WF_FIELD(_patrolFirstRewardTimeInMinutes), WF_FIELD(_patrolAdLimit),
                       WF_FIELD(_patrolSkippetLimit), WF_FIELD(_patrolResourceRewardDescriptors),
                       WF_FIELD(_patrolRareRewardGroups), WF_FIELD(_patrolFirstQuickEarningRewards))

WF_DEFINE_SPECIAL_MEMBERS(AfkPatrolSettings);

}  // namespace wf::settings
