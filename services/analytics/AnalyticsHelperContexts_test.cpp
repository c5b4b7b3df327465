/*
 * Checks which values of the save reach the analytics events and what still goes out once the save
 * is gone. The save is filled through its member groups, the helper's static calls record events,
 * and Events() reads them back by name. The expected contexts come from the storage functions
 * applied to the same save after sending, so the save must not change in between.
 */
#include "services/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/save/NimboGameSaveData.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/MissionTypes.h"
#include "settings/ShopTypes.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::services {
namespace {

using nlohmann::json;
using platform::CorvKit;
using testing::AnalyticsHelperTest;

// ---- the save's contexts ----

TEST_F(AnalyticsHelperTest, AKillCountedInTheSaveIsReportedWithTheLevelNumber) {
    // The index counts from zero while the event carries the level number: index 2 is reported as
    // 3. The kill is counted through the save, which makes the analytics call itself.
    SaveOf<storage::SaveCoreMembers>().SetLevelIndex(2);
    SaveOf<storage::SaveMissionMembers>().AddEnemyKilled(settings::AIEnemyType::Bat,
                                                         settings::AIEnemyClass::Soldier);
    EXPECT_EQ(Events("kill"), (std::vector<json>{{{"eventParam1", 3}, {"eventParam2", "Bat"}}}));
}

TEST_F(AnalyticsHelperTest, ContextEventsCarryTheSavesContexts) {
    SaveOf<storage::SaveCoreMembers>().SetLevelIndex(4);
    SaveOf<storage::SaveWorldMembers>().IncreaseDungeonCompletionRate("cave_1");
    AnalyticsHelper::OpenChest("chest_a");
    AnalyticsHelper::TrackPlayerKill("Bat");
    AnalyticsHelper::DungeonStarted("cave_1", 12);
    AnalyticsHelper::DungeonCompleted("cave_1", 12, 9, 40);
    AnalyticsHelper::DungeonFailed("cave_1", 12, 5, 30, 2);
    AnalyticsHelper::EquipmentUpgraded(storage::EquipmentItem("sword_1", settings::ItemRarity::Rare, 2));
    AnalyticsHelper::TrackMissionStartState(3, "track_3", false);

    const std::string gameContext = storage::GetGameContext(*_save);
    // Guards the comparisons below, since two empty contexts would be equal too. Index 4 has to
    // appear as level 5.
    ASSERT_NE(gameContext.find(R"("level":5)"), std::string::npos) << gameContext;
    // A dungeon that has just started has no kills and no time, so its context is built with 0 and
    // 0.
    const struct {
        const char* event;
        std::string context;
    } cases[] = {
        {"chest_pickup", gameContext},
        {"death", gameContext},
        {"dungeon_started", storage::GetDungeonContext(*_save, "cave_1", 12, 0, 0)},
        {"dungeon_completed", storage::GetDungeonContext(*_save, "cave_1", 12, 9, 40)},
        {"dungeon_failed", storage::GetDungeonFailedContext(*_save, "cave_1", 12, 5, 30, 2)},
        {"item_upgraded", storage::GetItemUpgradeContext(
                              *_save, storage::EquipmentItem("sword_1", settings::ItemRarity::Rare, 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const auto events = Events(c.event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["eventParam4"], c.context);
    }
    // Written out as text to pin which argument is which: 12 monsters, 5 kills, 30 for the time,
    // wave 2.
    EXPECT_EQ(Events("dungeon_failed")[0]["eventParam4"],
              R"({"kills":5,"time":30,"Wave":2,"monsters_available":12})");
    EXPECT_EQ(Events("item_upgraded")[0]["eventParam3"], "sword_1");

    // The mission start state is the game context with its kind added last.
    nlohmann::ordered_json start = nlohmann::ordered_json::parse(gameContext);
    // ordered_json keeps the parsed key order, so the new key lands last and dump() can be
    // compared as text; plain json would sort the keys.
    start["type"] = "level";
    EXPECT_EQ(Events("mission_start_state")[0]["eventParam4"], start.dump());
}

TEST_F(AnalyticsHelperTest, WithoutASaveIdsAreEmptyAndRecordsAreNotSent) {
    app::NimboGameSaveData::ResetForTests();
    ASSERT_EQ(storage::RegisteredSave(), nullptr);
    AnalyticsHelper::TrackEnemyKill("Bat");
    AnalyticsHelper::TrackExchangerScreenOpened();
    AnalyticsHelper::TrackIslandEvent("mission_complete");
    AnalyticsHelper::TrackIslandInfoEvent();
    // Plain events go out with level 0 or an empty id, while the island records, which are kept in
    // the save, are not sent.
    EXPECT_EQ(Events("kill"), (std::vector<json>{{{"eventParam1", 0}, {"eventParam2", "Bat"}}}));
    EXPECT_EQ(Events("exchanger_screen_open"), (std::vector<json>{{{"eventParam", ""}}}));
    EXPECT_TRUE(Events("island_step").empty());
    EXPECT_TRUE(Events("island_info").empty());
    AnalyticsHelper::OpenChest("chest_a");
    AnalyticsHelper::DungeonStarted("cave_1", 12);
    EXPECT_EQ(Events("chest_pickup")[0]["eventParam4"], "");
    EXPECT_EQ(Events("dungeon_started")[0]["eventParam4"], "");
}

}  // namespace
}  // namespace wf::services
