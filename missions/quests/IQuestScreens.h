#pragma once
// The side quests' screens as the quest givers and the task cards see them. The screens belong to the
// screens layer, above the missions; the composition root installs them (QuestMissionTrigger::SetScreens).
// Without them a giver's tap opens nothing and the card tutorial is skipped.

#include <functional>
#include <string>

namespace wf::settings {
class QuestMissionDescriptor;
}

namespace wf::missions {

class IQuestScreens {
public:
    virtual ~IQuestScreens() = default;
    // Opens the quest screen of the giver's quest; `done` runs once it closed, with whether the player
    // accepted the quest.
    virtual void ShowQuestScreen(const settings::QuestMissionDescriptor& quest, const std::string& owner,
                                 std::function<void(bool accepted)> done) = 0;
    virtual bool IsQuestScreenOpen() const = 0;
    // The one-time explanation of the two task cards.
    virtual void ShowQuestCardTutorial() = 0;
};

}  // namespace wf::missions
