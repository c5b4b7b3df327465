/*
 * Installs the enemy layer's hooks and fills the component registry with the enemy types, their
 * triggers, attacks, follow behaviours and drop controllers. The two hooks, one that starts a
 * respawn and one that names an attacker, are set anew on every call, while the registrations run
 * only as long as AIEnemy is not yet in the registry. A respawn request travels from the hook to a
 * coroutine owned by the current location, which ends by asking AIEnemy::Create for the
 * replacement.
 */
#include "creatures/enemies/RegisterEnemyComponents.h"

#include <string>

#include "creatures/combat/PlayerCharacterAttack.h"
#include "creatures/core/RegisterHealthComponents.h"
#include "creatures/enemies/AIAttackSelectors.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "creatures/enemies/AIFollows.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/scene/SceneDocument.h"
#include "scene/effects/CustomVfx.h"
#include "session/location/Location.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIEnemy);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIEnemyTrigger);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIHealthTrigger);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIEnemyDeath);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIEnemyDrop);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIEnemySpawnPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIDefaultAttack);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIComboAttack);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIDefaultAttackSelector);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIMindFlayerAttackSelector);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIDefaultFollow);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::AIDogsharkFollow);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceEnemyDropController);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BossEnemyDropController);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::PlayerCharacterAttack);
WF_EXTERN_COMPONENT_REGISTRATION(wf::creatures::PlayerAttackTrigger);

namespace wf::creatures {

namespace {

// The location's respawn: after the time the respawn effect shows at the pose, a second later a new enemy
// of the type stands there.
Routine RespawnRoutine(AIEnemyType type, float seconds, Vector3 position, Quaternion rotation) {
    // Type and pose are taken by value, so they live in the coroutine's frame and stay valid
    // through both waits, whatever becomes of the killed enemy.
    co_await WaitForSeconds{seconds};
    scene::CustomVfx::Create(scene::CustomVfxType::FxEnemyRespawn, position);
    co_await WaitForSeconds{1.0f};
    // The false leaves the new enemy's drop enabled, and the empty callback means nothing more is
    // done to it once Create has initialized it.
    AIEnemy::Create(type, position, rotation, false, {});
}

// The key is the class's own kTypeName, the same constant the guard in RegisterEnemyComponents
// looks up, so T must provide one.
template <class T>
void Register() {
    ComponentRegistry::Register<T>(std::string(T::kTypeName));
}

}  // namespace

void RegisterEnemyComponents() {
    AIEnemy::SetRespawnStarter([](AIEnemyType type, float seconds, Vector3 position, Quaternion rotation) {
        // The location is looked up when a respawn is requested, not when the hook is installed,
        // so the hook holds no pointer to a level that may be gone by then.
        session::Location* location = session::Location::Instance();
        // Without an active location the request is dropped, not queued: that enemy does not come
        // back.
        if (location && location->gameObject()->ActiveInHierarchy())
            location->StartRoutine(RespawnRoutine(type, seconds, position, rotation));
    });
    // An enemy's health without an attacker id is named after the enemy's type.
    session::DamageSource::SetAttackerNamer([](const session::DamageSource& source) {
        // Only an AIEnemy gets a name here; a source without that component, such as a plain
        // EnemyBuilding, yields an empty string.
        const auto* enemy = source.GetComponent<AIEnemy>();
        return enemy ? ser::NameOrNumber(enemy->Type()) : std::string();
    });
    // Stands before the guard, so it runs on every call, unlike the registrations below.
    session::RegisterHealthComponents();
    // AIEnemy stands for the whole list: once it is found, none of the lines below runs.
    if (ComponentRegistry::Find(AIEnemy::kTypeName)) return;
    Register<AIEnemy>();
    Register<AIEnemyTrigger>();
    Register<AIHealthTrigger>();
    Register<AIEnemyDeath>();
    Register<AIEnemyDrop>();
    Register<AIEnemySpawnPoint>();
    Register<AIDefaultAttack>();
    Register<AIComboAttack>();
    Register<AIDefaultAttackSelector>();
    Register<AIMindFlayerAttackSelector>();
    Register<AIDefaultFollow>();
    Register<AIDogsharkFollow>();
    Register<AddressableEnemyFactory>();
    Register<AddressableEnemyDeathFactory>();
    Register<economy::ResourceEnemyDropController>();
    Register<economy::BossEnemyDropController>();
    Register<PlayerCharacterAttack>();
    Register<PlayerAttackTrigger>();
}

}  // namespace wf::creatures
