/*
 * Gives the dungeon type index; an empty session mode compares unequal to SpecialRaid, so it
 * counts as ordinary.
 */
#include "settings/RunningLevel.h"

#include "settings/GameSettings.h"

namespace wf::settings {

int GetCurrentDungeonType(const IRunningLevel& level) {
    if (!level.HasLocation() || !level.IsArena()) return 0;
    return GameSettings::DungeonTypeIdx(true, level.SessionEnemyLevelMode() == EnemyLevelMode::SpecialRaid);
}

}  // namespace wf::settings
