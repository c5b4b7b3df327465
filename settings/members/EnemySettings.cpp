// The JSON member list of EnemySettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/EnemySettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(EnemySettings, WF_FIELD(_enemies), WF_FIELD(_enemyClassKillXP),
                       WF_FIELD(_caveCooldown), WF_FIELD(_isCaveSkipTimerEnable),
                       WF_FIELD(_distantIslandCooldown), WF_FIELD(_isShipSkipTimerEnable),
                       WF_FIELD(_respawnEnemyTime), WF_FIELD(_krakenBossHealth),
                       WF_FIELD(_krakenBossTentacleHealth), WF_FIELD(_krakenBossTentacleDamage),
                       WF_FIELD(_grenades), WF_FIELD(_attackedEnemyPushOff), WF_FIELD(_enemyVoidZones),
                       WF_FIELD(_storeEnemyStateWithoutDeath), WF_FIELD(_traps), WF_FIELD(_levelBoostSet),
                       WF_FIELD(_specialRaidEnemyLevelSet), WF_FIELD(_specialRaidEnemyLevelOverflow),
                       WF_FIELD(_localEnemySet), WF_FIELD(_localEnemyTypes))

WF_DEFINE_SPECIAL_MEMBERS(EnemySettings);

}  // namespace wf::settings
