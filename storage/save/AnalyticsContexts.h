#pragma once
// What the save's analytics contexts read besides the save itself: the hero's current values from the
// play session's gameplay data, and the last dungeon selection of a raid. The contexts themselves are
// built by GameSaveData (GameSaveDataAnalytics.cpp).

#include <functional>
#include <optional>
#include <string>

namespace wf::storage {

// The current values of the gameplay data's containers, as the session holds them.
struct GameplayAnalyticsValues {
    float PlayerBag = 0;
    float Health = 0;
    float AttackPower = 0;
    float HealthRestore = 0;
    float AttackCriticalChance = 0;
};

// How the player came to the raid dungeon: skipped dungeons and what skipping cost, whether it was a
// random pick, and the hub's mission, quest and quest sequence active then.
struct DungeonSelectionAnalyticsData {
    int Skip = 0;
    float SkipTime = 0;
    float SkipPrice = 0;
    int IsRandom = 0;
    std::string ActiveHubMission;
    std::string ActiveHubQuest;
    std::string ActiveHubQuestSequence;
};

// GameSaveData::SetGameplayValuesQuery, for the play session, which needs nothing else of the save.
void SetGameplayValuesQuery(std::function<std::optional<GameplayAnalyticsValues>()> query);

}  // namespace wf::storage
