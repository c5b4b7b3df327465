// The JSON member list of EnemySettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/EnemySettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(
    EnemySettings, WF_MEMBER("_enemies", _enemies), WF_MEMBER("_enemyClassKillXP", _enemyClassKillXP),
    WF_MEMBER("_caveCooldown", _caveCooldown), WF_MEMBER("_isCaveSkipTimerEnable", _isCaveSkipTimerEnable),
    WF_MEMBER("_distantIslandCooldown", _distantIslandCooldown),
    WF_MEMBER("_isShipSkipTimerEnable", _isShipSkipTimerEnable),
    WF_MEMBER("_respawnEnemyTime", _respawnEnemyTime), WF_MEMBER("_krakenBossHealth", _krakenBossHealth),
    WF_MEMBER("_krakenBossTentacleHealth", _krakenBossTentacleHealth),
    WF_MEMBER("_krakenBossTentacleDamage", _krakenBossTentacleDamage), WF_MEMBER("_grenades", _grenades),
    WF_MEMBER("_attackedEnemyPushOff", _attackedEnemyPushOff), WF_MEMBER("_enemyVoidZones", _enemyVoidZones),
    WF_MEMBER("_storeEnemyStateWithoutDeath", _storeEnemyStateWithoutDeath), WF_MEMBER("_traps", _traps),
    WF_MEMBER("_levelBoostSet", _levelBoostSet),
    WF_MEMBER("_specialRaidEnemyLevelSet", _specialRaidEnemyLevelSet),
    WF_MEMBER("_specialRaidEnemyLevelOverflow", _specialRaidEnemyLevelOverflow),
    WF_MEMBER("_localEnemySet", _localEnemySet), WF_MEMBER("_localEnemyTypes", _localEnemyTypes))

WF_DEFINE_SPECIAL_MEMBERS(EnemySettings);

}  // namespace wf::settings
