#pragma once
// Shared by the tests of the save's analytics contexts: a designer settings asset with two upgrade
// kinds, a mine type, a dedicated mill, gem mines, two ships and the dungeon selection, the upgrade
// descriptors bound to the test's save, and the play session's gameplay values set by hand. Compiled
// once (GameSaveDataAnalyticsTestSupport.cc) rather than in each context test. The contexts are built by
// the save class itself; the fixture builds them for the tests, which reach the rest of the save group by
// group, so that none of them includes the save class.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "storage/save/AnalyticsContexts.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::settings {
enum class EnemyLevelMode : std::int32_t;
}
namespace wf::storage {
class EquipmentItem;
}

namespace wf::storage::testing {

// The keys of a context, in their order.
std::vector<std::string> Keys(const nlohmann::ordered_json& context);

class GameSaveDataAnalyticsTest : public DesignerSaveTest {
protected:
    GameSaveDataAnalyticsTest();
    ~GameSaveDataAnalyticsTest() override;
    std::string SettingsJson() const override;
    void SetUp() override;
    void TearDown() override;
    // The gameplay values the contexts read from now on; nullopt as while there is no play session.
    static void SetGameplay(std::optional<GameplayAnalyticsValues> values);

    // The test save's analytics contexts, built by the save class in the support source.
    nlohmann::ordered_json GameContextData() const;
    std::string GameContext() const;
    std::string DungeonContext(const std::string& dungeonName, int totalMonsters, int monstersKilled,
                               int completionTime) const;
    std::string DungeonFailedContext(const std::string& dungeonName, int totalMonsters, int monstersKilled,
                                     int completionTime, int wave) const;
    std::string RaidDungeonContext(const std::string& dungeonName, settings::EnemyLevelMode enemyLevelMode,
                                   const DungeonSelectionAnalyticsData& selectionData, int healthPotionsUsed,
                                   int reviveCount, int monstersKilled, int completionTime,
                                   const std::string& boss) const;
    std::string ItemUpgradeContext(const EquipmentItem& upgradedItem) const;
};

}  // namespace wf::storage::testing
