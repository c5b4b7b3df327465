// The JSON member list of QuestSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/QuestSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(QuestSettings, WF_MEMBER("_questsEnabled", _questsEnabled),
                       WF_MEMBER("_ignoreQuestsInfo", _ignoreQuestsInfo),
                       WF_MEMBER("_questStartAfterMission", _questStartAfterMission),
                       WF_MEMBER("_keeperQuestStartAfterMission", _keeperQuestStartAfterMission),
                       WF_MEMBER("_keeperQuestStartAfterQuestSequence", _keeperQuestStartAfterQuestSequence),
                       WF_MEMBER("_quests", _quests), WF_MEMBER("_questSequences", _questSequences),
                       WF_MEMBER("_questNpcs", _questNpcs), WF_MEMBER("_npcs", _npcs),
                       WF_MEMBER("_locationsWithQuestTaskCardPriority", _locationsWithQuestTaskCardPriority),
                       WF_MEMBER("_maxAwailableQuests", _maxAwailableQuests),
                       WF_MEMBER("_enableQuestValidation", _enableQuestValidation),
                       WF_MEMBER("_questHintInAllLocations", _questHintInAllLocations),
                       WF_MEMBER("_allowGeneratedQuestRestart", _allowGeneratedQuestRestart))

WF_DEFINE_SPECIAL_MEMBERS(QuestSettings);

}  // namespace wf::settings
