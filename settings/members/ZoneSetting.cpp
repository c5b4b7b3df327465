// The JSON member list of ZoneSetting, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/BackpackSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(ZoneSetting, WF_MEMBER("_holeRespawnTime", _holeRespawnTime),
                       WF_MEMBER("_resourceSpawnPointRespawnTime", _resourceSpawnPointRespawnTime),
                       WF_MEMBER("_bigTreeRespawnTime", _bigTreeRespawnTime),
                       WF_MEMBER("_surfaceEnemyRespawnTime", _surfaceEnemyRespawnTime),
                       WF_MEMBER("_animalRespawnTime", _animalRespawnTime),
                       WF_MEMBER("_firstInventoryItemToSpawn", _firstInventoryItemToSpawn),
                       WF_MEMBER("_holeSpawnChances", _holeSpawnChances),
                       WF_MEMBER("_fossilHoleSpawnChance", _fossilHoleSpawnChance),
                       WF_MEMBER("_startResourceHoleDropChances", _startResourceHoleDropChances),
                       WF_MEMBER("_firstFossils", _firstFossils),
                       WF_MEMBER("_enemyResourceSpawnChances", _enemyResourceSpawnChances),
                       WF_MEMBER("_enemyResourceEmitterSpawnChances", _enemyResourceEmitterSpawnChances),
                       WF_MEMBER("_shellSpawnChances", _shellSpawnChances),
                       WF_MEMBER("_holeSpawnAmounts", _holeSpawnAmounts),
                       WF_MEMBER("_allHoleSpawnAmounts", _allHoleSpawnAmounts),
                       WF_MEMBER("_enemyDropSpawnAmounts", _enemyDropSpawnAmounts),
                       WF_MEMBER("_bossDropSpawnAmounts", _bossDropSpawnAmounts),
                       WF_MEMBER("_bossChestDropSpawnAmounts", _bossChestDropSpawnAmounts),
                       WF_MEMBER("_resourceChestSpawnPresets", _resourceChestSpawnPresets),
                       WF_MEMBER("_resourceChestsAlwaysActive", _resourceChestsAlwaysActive),
                       WF_MEMBER("_enemyResourceEmittersAlwaysActive", _enemyResourceEmittersAlwaysActive),
                       WF_MEMBER("_equipmentDropChance", _equipmentDropChance))

WF_DEFINE_SPECIAL_MEMBERS(ZoneSetting);

}  // namespace wf::settings
