// The JSON member list of AfkPatrolSettings, compiled here alone: the designer load, the remote configuration
// and every other reader of the section call the functions it defines.
#include "settings/AfkPatrolSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(AfkPatrolSettings, WF_MEMBER("_patrolRaiderIsEnabled", _patrolRaiderIsEnabled),
                       WF_MEMBER("_patrolMissionRequired", _patrolMissionRequired),
                       WF_MEMBER("_patrolMinTimeInMinutes", _patrolMinTimeInMinutes),
                       WF_MEMBER("_patrolMaxTimeInMinutes", _patrolMaxTimeInMinutes),
                       WF_MEMBER("_patrolInstantRewardTimeInMinutes", _patrolInstantRewardTimeInMinutes),
                       WF_MEMBER("_patrolInstantRewardCooldownTimeInHrs",
                                 _patrolInstantRewardCooldownTimeInHrs),
                       WF_MEMBER("_patrolFirstRewardTimeInMinutes", _patrolFirstRewardTimeInMinutes),
                       WF_MEMBER("_patrolAdLimit", _patrolAdLimit),
                       WF_MEMBER("_patrolSkippetLimit", _patrolSkippetLimit),
                       WF_MEMBER("_patrolResourceRewardDescriptors", _patrolResourceRewardDescriptors),
                       WF_MEMBER("_patrolRareRewardGroups", _patrolRareRewardGroups),
                       WF_MEMBER("_patrolFirstQuickEarningRewards", _patrolFirstQuickEarningRewards))

WF_DEFINE_SPECIAL_MEMBERS(AfkPatrolSettings);

}  // namespace wf::settings
