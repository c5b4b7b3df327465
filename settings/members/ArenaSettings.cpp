// The JSON member list of ArenaSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/ArenaSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

// The identifier given to WF_FIELD is also the JSON key, leading underscore included, as the XP
// section's keys show: WF_FIELD(_price) reads "_price". Spellings such as _ememySets and
// _specialRaidWaweCount are therefore part of the data format. Renaming a field here and in the
// class still compiles, but configurations written with the old key no longer reach it, so the
// data has to change in the same step. A new field of the class needs its own entry in this list
// to be read from JSON.
WF_MEMBERS_OUT_OF_LINE(
    ArenaSettings, WF_FIELD(_defaultArenaReward), WF_FIELD(_baseGlyphArenaReward),
    WF_FIELD(_specialGlyphArenaReward), WF_FIELD(_enableBonusLoot), WF_FIELD(_bonusLootSetup),
    WF_FIELD(_spheresMergeData), WF_FIELD(_enemyClassArenaScore), WF_FIELD(_arenaScoreValue),
    WF_FIELD(_arenaEnemyRespawnTime), WF_FIELD(_arenaLevelList), WF_FIELD(_arenaSkipTimeSettings),
    WF_FIELD(_dungeonSelectionUnlockMission), WF_FIELD(_isDungeonSelectionAvailable),
    WF_FIELD(_arenaRoomSets), WF_FIELD(_arenaRoomDifficulty), WF_FIELD(_firstArenaRoomSets),
    WF_FIELD(_firstArenaRoomDifficulty), WF_FIELD(_ememySets), WF_FIELD(_enemyClasses),
    WF_FIELD(_chunkDifficulties), WF_FIELD(_arenaBossCompanionClasses), WF_FIELD(_specialRaidWaweCount),
    WF_FIELD(_arenaBossCompanionCount), WF_FIELD(_potionsForReward), WF_FIELD(_potionRewardCooldown),
    WF_FIELD(_potionsSmallPack), WF_FIELD(_potionsSmallPackPrice), WF_FIELD(_potionsBigPack),
    WF_FIELD(_potionsBigPackPrice), WF_FIELD(_sphereRebornData), WF_FIELD(_sphereDropData),
    WF_FIELD(_fakeSpheresFromShardsOdds), WF_FIELD(_multiSphereRebornCount), WF_FIELD(_rebornPrice),
    WF_FIELD(_rebornPriceX10), WF_FIELD(_orbsShardsForReward), WF_FIELD(_orbsShardsRewardCooldown),
    WF_FIELD(_orbsShardsSmallPack), WF_FIELD(_orbsShardsSmallPackPrice), WF_FIELD(_orbsShardsBigPack),
    WF_FIELD(_orbsShardsBigPackPrice), WF_FIELD(_abilityDemoList), WF_FIELD(_recommendedLevel),
    WF_FIELD(_heroRaidsArenaLevelIndexToUnlock), WF_FIELD(_defaultWeapon), WF_FIELD(_is7GlyphsEnabled))

}  // namespace wf::settings
