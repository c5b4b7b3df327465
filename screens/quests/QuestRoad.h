#pragma once
// The road of the quest screen: a giver's quest sequence drawn as stages. An autocomplete quest is one
// stage (doing it); any other quest two (doing it, then returning to the giver). The marker stands on the
// current stage, the filled bar runs up to it, and each quest that gives something shows its reward on its
// last stage. The cancel button is offered only for generated ("g_") and keeper ("k_") sequences.

#include <map>
#include <string>
#include <vector>

#include "settings/QuestSettings.h"

namespace wf::screens {

struct QuestRoad {
    // The quests of the sequence, in the order of the settings' quest list.
    std::vector<settings::QuestMissionDescriptor> quests;
    // The current quest of the save belongs to this giver.
    bool currentQuestOfOwner = false;
    std::string currentQuest;
    bool hasQuestReward = false;

    int StageCount() const;
    // 0 when the current quest is not this giver's; past the road's end when it is not on the road.
    int StageIndex() const;
    // Stage index to reward, on the last stage of each quest that gives something.
    std::map<int, settings::QuestReward> Rewards() const;
    // The marker shows while the index is on the road.
    bool MarkerShown() const { return StageIndex() < StageCount(); }
    // The filled bar's x scale: index / (count - 1) within 0..1; a full bar below two stages.
    float BarScale() const;
    // The layout's spacing between the points for a road of that width and point width.
    float Spacing(float roadWidth, float pointWidth) const;

    static bool CancelAvailable(const std::string& sequenceId);
};

}  // namespace wf::screens
