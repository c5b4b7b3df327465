// The JSON member list of ZoneSetting, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ZoneSetting, WF_FIELD(_holeRespawnTime), WF_FIELD(_resourceSpawnPointRespawnTime),
                       WF_FIELD(_bigTreeRespawnTime), WF_FIELD(_surfaceEnemyRespawnTime),
                       WF_FIELD(_animalRespawnTime), WF_FIELD(_firstInventoryItemToSpawn),
                       WF_FIELD(_holeSpawnChances), WF_FIELD(_fossilHoleSpawnChance),
                       WF_FIELD(_startResourceHoleDropChances), WF_FIELD(_firstFossils),
                       WF_FIELD(_enemyResourceSpawnChances), WF_FIELD(_enemyResourceEmitterSpawnChances),
                       WF_FIELD(_shellSpawnChances), WF_FIELD(_holeSpawnAmounts),
                       WF_FIELD(_allHoleSpawnAmounts), WF_FIELD(_enemyDropSpawnAmounts),
                       WF_FIELD(_bossDropSpawnAmounts), WF_FIELD(_bossChestDropSpawnAmounts),
                       WF_FIELD(_resourceChestSpawnPresets), WF_FIELD(_resourceChestsAlwaysActive),
                       WF_FIELD(_enemyResourceEmittersAlwaysActive), WF_FIELD(_equipmentDropChance))

WF_DEFINE_SPECIAL_MEMBERS(ZoneSetting);

}  // namespace wf::settings
