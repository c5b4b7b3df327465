#include "creatures/enemies/EnemyWiring.h"

#include <memory>
#include <string>

#include "creatures/core/DamageSource.h"
#include "creatures/enemies/AIEnemy.h"
#include "economy/spawn/IEnemySpawner.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Routine.h"
#include "scene/effects/CustomVfx.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {

namespace {

// The hero's body radius when it walks without a navigation agent (the agent's default).
constexpr float kHeroBodyRadius = 0.5f;

// An enemy that comes back on the spot where the level's hero stands steps aside, so that both fight.
void StepAsideFromTheHero(AIEnemy& enemy) {
    const session::Location* location = session::Location::Instance();
    const session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero || !hero->gameObject()->ActiveInHierarchy()) return;
    const NavMeshAgent* agent = hero->Agent();
    enemy.StepAsideFrom(hero->GetTransform().Position(), agent ? agent->radius() : kHeroBodyRadius);
}

// The location's respawn: after the time the respawn effect shows at the pose, a second later a new enemy
// of the type stands there.
Routine RespawnRoutine(AIEnemyType type, float seconds, Vector3 position, Quaternion rotation) {
    co_await WaitForSeconds{seconds};
    scene::CustomVfx::Create(scene::CustomVfxType::FxEnemyRespawn, position);
    co_await WaitForSeconds{1.0f};
    AIEnemy::Create(type, position, rotation, false, StepAsideFromTheHero);
}

// The surface enemy sets' enemies come from the enemy factory, drop enabled, like any placed enemy.
class FactoryEnemySpawner final : public economy::IEnemySpawner {
public:
    void SpawnEnemy(AIEnemyType type, Vector3 position, Quaternion rotation) override {
        AIEnemy::Create(type, position, rotation, false, StepAsideFromTheHero);
    }
};

}  // namespace

void WireEnemyHooks() {
    economy::SurfaceEnemySet::SetEnemySpawner(std::make_shared<FactoryEnemySpawner>());
    AIEnemy::SetRespawnStarter([](AIEnemyType type, float seconds, Vector3 position, Quaternion rotation) {
        session::Location* location = session::Location::Instance();
        if (location && location->gameObject()->ActiveInHierarchy())
            location->StartRoutine(RespawnRoutine(type, seconds, position, rotation));
    });
    // An enemy's health without an attacker id is named after the enemy's type.
    session::DamageSource::SetAttackerNamer([](const session::DamageSource& source) {
        const auto* enemy = source.GetComponent<AIEnemy>();
        return enemy ? ser::NameOrNumber(enemy->Type()) : std::string();
    });
}

}  // namespace wf::creatures
