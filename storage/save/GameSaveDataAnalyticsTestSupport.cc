/*
 * Supplies the settings text and the fixture bodies behind the analytics context tests. A test
 * fills the save, may install gameplay values through SetGameplay, then calls a builder method,
 * which forwards to _save and returns the finished context. The gameplay query and the descriptor
 * binding are set through static calls and so outlive a single fixture object. SetUp therefore
 * binds after the base set-up, and TearDown clears both before the base tears down.
 */
#include "storage/save/GameSaveDataAnalyticsTestSupport.h"

#include <nlohmann/json.hpp>

#include "storage/save/EquipmentItem.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::storage::testing {
namespace {

// PlayerPower (a skill) starts at level 2, IronFactoryCapacity (a construction) at 0; CrystalMines is
// a mine type and Sickle the dedicated mill's type, so neither is an "ul_" key of its own. Ruby is
// listed twice among the special mines, Emerald once. Two ships: the sloop, then the brig.
constexpr const char* ContextSettingsJson = R"({
    "_xpSettings": {"_levelProgressDescriptor": [0, 100, 200]},
    "_upgradeSettings": {
      "_upgradeContentDescriptors": [{"_upgradeType": "PlayerPower"}, {"_upgradeType": "IronFactoryCapacity"},
                                     {"_upgradeType": "CrystalMines"}, {"_upgradeType": "Sickle"}],
      "_upgradeEconomyDescriptors": [
        {"_upgradeType": "PlayerPower", "_initialLevel": 2, "_maxLevel": 10},
        {"_upgradeType": "IronFactoryCapacity", "_initialLevel": 0, "_maxLevel": 10},
        {"_upgradeType": "CrystalMines", "_initialLevel": 3, "_maxLevel": 10},
        {"_upgradeType": "Sickle", "_initialLevel": 4, "_maxLevel": 10}]},
    "_resourceFactoryAndMineSettings": {
        "_specialMineFactories": [{"_resourceType": "Ruby", "_storageId": "RubyMine"},
                                  {"_resourceType": "Emerald", "_storageId": "EmeraldMine"},
                                  {"_resourceType": "Ruby", "_storageId": "RubyMine2"}],
        "_dedicatedFactories": [{"_productId": "mill", "_recieverId": "mill_1", "_upgradeType": "Sickle"}]},
    "_tradePortSettings": {"_shipSettings": [{"_id": "sloop", "_price": {"_type": "Money", "_count": 10}},
                                             {"_id": "brig", "_price": {"_type": "Money", "_count": 20}}]},
    "_arenaSettings": {"_isDungeonSelectionAvailable": true}
})";

}  // namespace

// An ordered_json iterates in insertion order, so comparing the result with a literal list checks
// the order of the keys as well as their presence. An empty object gives an empty list.
std::vector<std::string> Keys(const nlohmann::ordered_json& context) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : context.items()) keys.push_back(key);
    return keys;
}

GameSaveDataAnalyticsTest::GameSaveDataAnalyticsTest() = default;
GameSaveDataAnalyticsTest::~GameSaveDataAnalyticsTest() = default;

// Overrides the base fixture's hook, so these tests run on the settings above instead of the
// base's own text.
std::string GameSaveDataAnalyticsTest::SettingsJson() const {
    return ContextSettingsJson;
}

// The base runs first, so the binding receives _save as the base set-up leaves it.
void GameSaveDataAnalyticsTest::SetUp() {
    DesignerSaveTest::SetUp();
    SaveProductMembers::BindUpgradeDescriptors(_save);
}

// Runs in the reverse order of SetUp. Clearing the two static hooks first means that neither still
// refers to this test's values or save while the base tears down.
void GameSaveDataAnalyticsTest::TearDown() {
    GameSaveData::SetGameplayValuesQuery(nullptr);
    SaveProductMembers::BindUpgradeDescriptors(nullptr);
    DesignerSaveTest::TearDown();
}

// The lambda holds its own copy of the values, because it is called long after the argument is
// gone. It returns the same values on every query until the next call replaces it. Passing nullopt
// still installs a query, one that answers with no values.
void GameSaveDataAnalyticsTest::SetGameplay(std::optional<GameplayAnalyticsValues> values) {
    GameSaveData::SetGameplayValuesQuery([values] { return values; });
}

// Gives the context as a JSON object, for tests that look up single keys without parsing text.
nlohmann::ordered_json GameSaveDataAnalyticsTest::GameContextData() const {
    return _save->GetGameContextData();
}

std::string GameSaveDataAnalyticsTest::GameContext() const {
    return _save->GetGameContext();
}

std::string GameSaveDataAnalyticsTest::DungeonContext(const std::string& dungeonName, int totalMonsters,
                                                      int monstersKilled, int completionTime) const {
    return _save->GetDungeonContext(dungeonName, totalMonsters, monstersKilled, completionTime);
}

// Takes the same arguments as DungeonContext plus the wave, which the failed context reports under
// its own key.
std::string GameSaveDataAnalyticsTest::DungeonFailedContext(const std::string& dungeonName, int totalMonsters,
                                                            int monstersKilled, int completionTime,
                                                            int wave) const {
    return _save->GetDungeonFailedContext(dungeonName, totalMonsters, monstersKilled, completionTime, wave);
}

std::string GameSaveDataAnalyticsTest::RaidDungeonContext(const std::string& dungeonName,
                                                          settings::EnemyLevelMode enemyLevelMode,
                                                          const DungeonSelectionAnalyticsData& selectionData,
                                                          int healthPotionsUsed, int reviveCount,
                                                          int monstersKilled, int completionTime,
                                                          const std::string& boss) const {
    return _save->GetRaidDungeonContext(dungeonName, enemyLevelMode, selectionData, healthPotionsUsed,
                                        reviveCount, monstersKilled, completionTime, boss);
}

std::string GameSaveDataAnalyticsTest::ItemUpgradeContext(const EquipmentItem& upgradedItem) const {
    return _save->GetItemUpgradeContext(upgradedItem);
}

}  // namespace wf::storage::testing
