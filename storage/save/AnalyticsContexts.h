#pragma once
// What the save's analytics contexts read besides the save itself: the hero's current values from the
// play session's gameplay data, and the last dungeon selection of a raid. The contexts themselves are
// built by GameSaveData (GameSaveDataAnalytics.cpp); the free functions below hand them to code that
// sends them without including the save's class.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wf::settings {
enum class EnemyLevelMode : std::int32_t;
}  // namespace wf::settings

namespace wf::storage {

class EquipmentItem;
class GameSaveData;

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

// The save's contexts, as the members of the same names of GameSaveData build them.
nlohmann::ordered_json GetGameContextData(GameSaveData& save);
std::string GetGameContext(GameSaveData& save);
std::string GetDungeonContext(GameSaveData& save, const std::string& dungeonName, int totalMonsters,
                              int monstersKilled, int completionTime);
std::string GetDungeonFailedContext(GameSaveData& save, const std::string& dungeonName, int totalMonsters,
                                    int monstersKilled, int completionTime, int wave);
std::string GetRaidDungeonContext(GameSaveData& save, const std::string& dungeonName,
                                  settings::EnemyLevelMode enemyLevelMode,
                                  const DungeonSelectionAnalyticsData& selectionData, int healthPotionsUsed,
                                  int reviveCount, int monstersKilled, int completionTime,
                                  const std::string& boss);
std::string GetItemUpgradeContext(GameSaveData& save, const EquipmentItem& upgradedItem);

}  // namespace wf::storage
