#pragma once
// The save's migration steps of data versions 13 to 16: per-building upgrade levels moved from the
// level-wide records onto each building's own records, old animal counts turned into farm records, the
// game-update screen flagged for players from before version 16, an ended event's hats paid out, and
// storages and mine timers whose ids once held a decimal mark moved to their current ids. Each step runs
// unconditionally; the migration driver decides, by the version the data was read with, which of them
// run. Main thread, inside the load.

#include <string>

#include "settings/FarmSettings.h"

namespace wf::storage {

class GameSaveData;

// Saves of version 13 and older: the factories' capacity levels, the water wells' and workers' houses'
// levels become levels of the buildings' dedicated records; the old animal counts become farm records.
void MigrateDedicatedUpgradesAndFarms(GameSaveData& save);
// Saves from before version 16 show the game-update information screen once.
void MigrateGameUpdateScreenFlag(GameSaveData& save);
// Every migrating save: left-over event hats become money, then storages and mine timers under their
// old decimal-mark ids move to the ids without the marks.
void MigrateEventHatsAndStorageKeys(GameSaveData& save);
// The farm that took over the old counts of that animal; empty for an animal without one.
std::string GetAnimalFarmId(settings::AIAnimalType type);

}  // namespace wf::storage
