#pragma once
// The analytics step records kept in the save: counts of what the player did since the record was last
// sent (currency earned and spent, purchases, adverts, caves, kills, pet and backpack changes, sessions).
// The analytics helper fills the context fields when it sends a record and then replaces it with an empty
// one, so the counts survive restarts. Public fields, stored under their own names.

#include <map>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

struct BaseIslandStepData {
    std::map<settings::ResourceType, int> incommingCurrency;
    std::map<settings::ResourceType, int> outcommingCurrency;
    std::vector<std::string> iapProductIds;
    int rewardedVideoCount = 0;
    int interstitialCount = 0;
    int completedCaveCount = 0;
    int enemyKillCountCount = 0;
    int petCount = 0;
    int backPackCount = 0;
    int sessionCount = 0;
    std::string currentLocation;

    bool operator==(const BaseIslandStepData&) const = default;

    WF_SERIALIZABLE(BaseIslandStepData, WF_FIELD(incommingCurrency), WF_FIELD(outcommingCurrency),
                    WF_FIELD(iapProductIds), WF_FIELD(rewardedVideoCount), WF_FIELD(interstitialCount),
                    WF_FIELD(completedCaveCount), WF_FIELD(enemyKillCountCount), WF_FIELD(petCount),
                    WF_FIELD(backPackCount), WF_FIELD(sessionCount), WF_FIELD(currentLocation))
};

// The record of the current island step ("island_step", sent when a mission completes).
struct IslandStepData : BaseIslandStepData {
    std::string currentMissionLevel;
    std::string currentMission;
    int step = 0;

    bool operator==(const IslandStepData&) const = default;

    WF_SERIALIZABLE_DERIVED(IslandStepData, BaseIslandStepData, WF_FIELD(currentMissionLevel),
                            WF_FIELD(currentMission), WF_FIELD(step))
};

// The island info record ("island_info") and the quest step record ("island_quest_step").
struct IslandQuestStepData : BaseIslandStepData {
    std::string currentQuestSequence;
    std::string currentQuest;

    bool operator==(const IslandQuestStepData&) const = default;

    WF_SERIALIZABLE_DERIVED(IslandQuestStepData, BaseIslandStepData, WF_FIELD(currentQuestSequence),
                            WF_FIELD(currentQuest))
};

}  // namespace wf::storage
