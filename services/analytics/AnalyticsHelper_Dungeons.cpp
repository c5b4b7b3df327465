// The events of the dungeons, raids and bosses; the dungeon events carry the whole save's dungeon
// contexts.

#include <string>

#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperInternal.h"
#include "services/analytics/AnalyticsKitForms.h"
#include "storage/save/AnalyticsContexts.h"

namespace wf::services {

// The dungeon contexts are the save's; without a save they are sent as empty text.

namespace {

using namespace analytics_detail;

// Builds the text shared by the started, leave, revive, completed and pickup events, so those five
// describe a dungeon run in the same form. The save is looked up on each call, never kept, so the
// context reflects the save that is current when the event is sent.
std::string DungeonContext(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                           int secondsInside) {
    const auto save = Save();
    return save ? storage::GetDungeonContext(*save, dungeonName, totalEnemies, enemiesKilled, secondsInside)
                : std::string();
}

}  // namespace

// At the start nothing is killed and no time has passed, so both counts go in as 0; a dungeon of
// 12 enemies is reported as 12, 0, 0.
void AnalyticsHelper::DungeonStarted(const std::string& dungeonName, int totalEnemies) {
    SendIITT("dungeon_started", 0, 0, dungeonName, DungeonContext(dungeonName, totalEnemies, 0, 0));
}

void AnalyticsHelper::DungeonLeaved(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside) {
    SendIITT("dungeon_leave", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

// A failure also reports the wave reached, which DungeonContext has no place for. It therefore
// asks the save for a context of its own and has to repeat the fallback for a missing save. A
// change to that fallback belongs in both places.
void AnalyticsHelper::DungeonFailed(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside, int waveNumber) {
    const auto save = Save();
    SendIITT("dungeon_failed", 0, 0, dungeonName,
             save ? storage::GetDungeonFailedContext(*save, dungeonName, totalEnemies, enemiesKilled,
                                                     secondsInside, waveNumber)
                  : std::string());
}

void AnalyticsHelper::DungeonRevive(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                    int secondsInside) {
    SendIITT("dungeon_revive", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

void AnalyticsHelper::DungeonCompleted(const std::string& dungeonName, int totalEnemies, int enemiesKilled,
                                       int secondsInside) {
    SendIITT("dungeon_completed", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

// The event is named "dungeon_pickup", unlike the method, so search for that name when matching
// reports to this call.
void AnalyticsHelper::DungeonItemsRestored(const std::string& dungeonName, int totalEnemies,
                                           int enemiesKilled, int secondsInside) {
    SendIITT("dungeon_pickup", 0, 0, dungeonName,
             DungeonContext(dungeonName, totalEnemies, enemiesKilled, secondsInside));
}

// The one event of this group without any parameter; the raid and boss events below it carry a
// context.
void AnalyticsHelper::RaidIslandOpen() {
    SendN("raid_island_open");
}

// The raid and boss events take a context the caller has already built and pass it on as it is.
// They do not read the save here, so an empty or outdated context is sent unchanged.
void AnalyticsHelper::RaidStarted(const std::string& context) {
    SendT("raid_started", context);
}

void AnalyticsHelper::RaidLeave(const std::string& context) {
    SendT("raid_leave", context);
}

void AnalyticsHelper::RaidFailed(const std::string& context) {
    SendT("raid_failed", context);
}

void AnalyticsHelper::RaidRevive(const std::string& context) {
    SendT("raid_revive", context);
}

void AnalyticsHelper::RaidCompleted(const std::string& context) {
    SendT("raid_completed", context);
}

void AnalyticsHelper::BossCompleted(const std::string& context) {
    SendT("boss_completed", context);
}

void AnalyticsHelper::BossFailed(const std::string& context) {
    SendT("boss_failed", context);
}

}  // namespace wf::services
