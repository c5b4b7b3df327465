/*
 * Splits one kill into separate drops at the enemy's position. The first branch settles the
 * resources: the arena rule, the settings' boss amounts or the ordinary pick. The equipment roll
 * and the event's resources then follow for each class, in arenas too. The controllers are looked
 * up at each call, and a missing one only leaves out its own part.
 */
#include "creatures/enemies/AIEnemyDrop.h"

#include "economy/drops/EnemyDropControllers.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

const std::vector<settings::ResourceSet>& AIEnemyDrop::ArenaBossDropSpawnAmounts() {
    static const std::vector<settings::ResourceSet> amounts{
        settings::ResourceSet(settings::ResourceType::Token, 1)};
    return amounts;
}

void AIEnemyDrop::Drop(settings::AIEnemyClass enemyClass) {
    const Vector3 position = GetTransform().Position();
    const bool boss = enemyClass == settings::AIEnemyClass::Boss;
    const session::Location* location = session::Location::Instance();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    economy::BossEnemyDropController* bossDrops = economy::BossEnemyDropController::Instance();
    economy::ResourceEnemyDropController* drops = economy::ResourceEnemyDropController::Instance();

    if (location && location->IsArena()) {
        const session::GameSession* session = session::GameSession::Instance();
        const bool specialRaid =
            session && session->SessionParameters().EnemyLevelMode == settings::EnemyLevelMode::SpecialRaid;
        // An arena enemy ends in this branch whatever the result, so an arena soldier, or a boss
        // outside a special raid, never reaches the ordinary pick below.
        if (boss && specialRaid && bossDrops)
            bossDrops->DropContents(position, ArenaBossDropSpawnAmounts(), BossPlacement);
    } else if (boss) {
        if (bossDrops && gameSettings)
            bossDrops->DropContents(position, gameSettings->BossDropSpawnAmounts(), BossPlacement);
    } else if (drops) {
        drops->DropContents(position, EnemyPlacement);
    }
    // Equipment and event resources both go through the ordinary controller, even for a boss.
    if (!drops) return;
    // The comparison is strict: a roll of 0 against a chance of 0 gives nothing.
    if (gameSettings && Random::Value() < gameSettings->EquipmentDropChance())
        drops->DropEquipment(position, EnemyPlacement);
    drops->DropEventContents(position, enemyClass, EnemyPlacement);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIEnemyDrop, "AIEnemyDrop");
