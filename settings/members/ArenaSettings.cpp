// The JSON member list of ArenaSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/ArenaSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    ArenaSettings, WF_MEMBER("_defaultArenaReward", _defaultArenaReward),
    WF_MEMBER("_baseGlyphArenaReward", _baseGlyphArenaReward),
    WF_MEMBER("_specialGlyphArenaReward", _specialGlyphArenaReward),
    WF_MEMBER("_enableBonusLoot", _enableBonusLoot), WF_MEMBER("_bonusLootSetup", _bonusLootSetup),
    WF_MEMBER("_spheresMergeData", _spheresMergeData),
    WF_MEMBER("_enemyClassArenaScore", _enemyClassArenaScore),
    WF_MEMBER("_arenaScoreValue", _arenaScoreValue),
    WF_MEMBER("_arenaEnemyRespawnTime", _arenaEnemyRespawnTime),
    WF_MEMBER("_arenaLevelList", _arenaLevelList),
    WF_MEMBER("_arenaSkipTimeSettings", _arenaSkipTimeSettings),
    WF_MEMBER("_dungeonSelectionUnlockMission", _dungeonSelectionUnlockMission),
    WF_MEMBER("_isDungeonSelectionAvailable", _isDungeonSelectionAvailable),
    WF_MEMBER("_arenaRoomSets", _arenaRoomSets), WF_MEMBER("_arenaRoomDifficulty", _arenaRoomDifficulty),
    WF_MEMBER("_firstArenaRoomSets", _firstArenaRoomSets),
    WF_MEMBER("_firstArenaRoomDifficulty", _firstArenaRoomDifficulty), WF_MEMBER("_ememySets", _ememySets),
    WF_MEMBER("_enemyClasses", _enemyClasses), WF_MEMBER("_chunkDifficulties", _chunkDifficulties),
    WF_MEMBER("_arenaBossCompanionClasses", _arenaBossCompanionClasses),
    WF_MEMBER("_specialRaidWaweCount", _specialRaidWaweCount),
    WF_MEMBER("_arenaBossCompanionCount", _arenaBossCompanionCount),
    WF_MEMBER("_potionsForReward", _potionsForReward),
    WF_MEMBER("_potionRewardCooldown", _potionRewardCooldown),
    WF_MEMBER("_potionsSmallPack", _potionsSmallPack),
    WF_MEMBER("_potionsSmallPackPrice", _potionsSmallPackPrice),
    WF_MEMBER("_potionsBigPack", _potionsBigPack), WF_MEMBER("_potionsBigPackPrice", _potionsBigPackPrice),
    WF_MEMBER("_sphereRebornData", _sphereRebornData), WF_MEMBER("_sphereDropData", _sphereDropData),
    WF_MEMBER("_fakeSpheresFromShardsOdds", _fakeSpheresFromShardsOdds),
    WF_MEMBER("_multiSphereRebornCount", _multiSphereRebornCount), WF_MEMBER("_rebornPrice", _rebornPrice),
    WF_MEMBER("_rebornPriceX10", _rebornPriceX10), WF_MEMBER("_orbsShardsForReward", _orbsShardsForReward),
    WF_MEMBER("_orbsShardsRewardCooldown", _orbsShardsRewardCooldown),
    WF_MEMBER("_orbsShardsSmallPack", _orbsShardsSmallPack),
    WF_MEMBER("_orbsShardsSmallPackPrice", _orbsShardsSmallPackPrice),
    WF_MEMBER("_orbsShardsBigPack", _orbsShardsBigPack),
    WF_MEMBER("_orbsShardsBigPackPrice", _orbsShardsBigPackPrice),
    WF_MEMBER("_abilityDemoList", _abilityDemoList), WF_MEMBER("_recommendedLevel", _recommendedLevel),
    WF_MEMBER("_heroRaidsArenaLevelIndexToUnlock", _heroRaidsArenaLevelIndexToUnlock),
    WF_MEMBER("_defaultWeapon", _defaultWeapon), WF_MEMBER("_is7GlyphsEnabled", _is7GlyphsEnabled))

}  // namespace wf::settings
