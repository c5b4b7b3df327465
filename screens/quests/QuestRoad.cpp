/*
 * Adds up per-quest stage sizes into indices counted from 0. The index, the rewards and the bar
 * all walk the list with the same sizes, so they agree on where each quest begins.
 */
#include "screens/quests/QuestRoad.h"

#include <algorithm>

namespace wf::screens {

namespace {
int StagesOf(const settings::QuestMissionDescriptor& quest) {
    return quest.Autocomplete() ? 1 : 2;
}
}  // namespace

int QuestRoad::StageCount() const {
    int count = 0;
    for (const settings::QuestMissionDescriptor& quest : quests) count += StagesOf(quest);
    return count;
}

int QuestRoad::StageIndex() const {
    if (!currentQuestOfOwner) return 0;
    int index = 0;
    for (const settings::QuestMissionDescriptor& quest : quests) {
        if (quest.Id() == currentQuest) return index + (hasQuestReward ? 1 : 0);
        index += StagesOf(quest);
    }
    // Without a match the sum equals StageCount(), which is what makes MarkerShown() false.
    return index;
}

std::map<int, settings::QuestReward> QuestRoad::Rewards() const {
    std::map<int, settings::QuestReward> rewards;
    int sum = 0;
    for (const settings::QuestMissionDescriptor& quest : quests) {
        // Here sum is the quest's first stage, so a two-stage quest's reward goes one further:
        // with sum 3 it lands on 4.
        if (quest.Reward().IsValid(false)) rewards[quest.Autocomplete() ? sum : sum + 1] = quest.Reward();
        sum += StagesOf(quest);
    }
    return rewards;
}

float QuestRoad::BarScale() const {
    const int count = StageCount();
    // Also keeps count - 1 from being a zero divisor.
    if (count < 2) return 1.0f;
    return std::clamp(static_cast<float>(StageIndex()) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

float QuestRoad::Spacing(float roadWidth, float pointWidth) const {
    const int count = StageCount();
    if (count < 2) return 0.0f;
    // For example, width 700 with three points of 100 leaves (700 - 300) / 2 = 200.
    return (roadWidth - pointWidth * static_cast<float>(count)) / static_cast<float>(count - 1);
}

bool QuestRoad::CancelAvailable(const std::string& sequenceId) {
    return sequenceId.starts_with(settings::QuestSequenceDescriptor::GeneratedPrefix) ||
           sequenceId.starts_with(settings::QuestSequenceDescriptor::KeeperPrefix);
}

}  // namespace wf::screens
