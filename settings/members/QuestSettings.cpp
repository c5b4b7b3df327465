// The JSON member list of QuestSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/QuestSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(QuestSettings, WF_FIELD(_questsEnabled), WF_FIELD(_ignoreQuestsInfo),
                       WF_FIELD(_questStartAfterMission), WF_FIELD(_keeperQuestStartAfterMission),
                       WF_FIELD(_keeperQuestStartAfterQuestSequence), WF_FIELD(_quests),
                       WF_FIELD(_questSequences), WF_FIELD(_questNpcs), WF_FIELD(_npcs),
                       WF_FIELD(_locationsWithQuestTaskCardPriority), WF_FIELD(_maxAwailableQuests),
                       WF_FIELD(_enableQuestValidation), WF_FIELD(_questHintInAllLocations),
                       WF_FIELD(_allowGeneratedQuestRestart))

WF_DEFINE_SPECIAL_MEMBERS(QuestSettings);

}  // namespace wf::settings
