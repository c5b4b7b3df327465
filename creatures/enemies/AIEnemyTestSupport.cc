/*
 * Builds the small world the enemy tests run in and drives it frame by frame. SetUp seeds the
 * random stream, swaps the resource root and builds a navigation mesh over flat ground; TearDown
 * puts the former root back. Enemies are wired while their object is inactive and activated last,
 * so their parts meet in a finished state. RoutineClock ticks the engine itself, which lets a test
 * get a routine's duration from one blocking call.
 */
#include "creatures/enemies/AIEnemyTestSupport.h"

#include <utility>

#include "creatures/combat/Projectile.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIAttackSelectors.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIFollows.h"
#include "creatures/enemies/AIHealthTrigger.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "settings/GameSettings.h"

namespace wf::creatures::testing {

using session::CharacterHealth;

AIEnemyTest::AIEnemyTest() = default;
AIEnemyTest::~AIEnemyTest() = default;

void AIEnemyTest::SetUp() {
    RegisteredSaveTest::SetUp();
    Random::InitState(77);
    _previousRoot = Resources::Root();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // Dropped here and again in TearDown, so settings that one test patches do not reach the next.
    settings::GameSettings::DestroyInstance();
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the tests put
    // their characters. It has to exist before the surface below builds its mesh.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();
}

void AIEnemyTest::TearDown() {
    settings::GameSettings::DestroyInstance();
    Resources::SetRoot(_previousRoot);
    RegisteredSaveTest::TearDown();
}

AIHealthTrigger* AIEnemyTest::MakeTrigger(const char* name, GameObject& owner, CharacterHealth& side) {
    GameObject* go = GameObject::Create(name, &owner.GetTransform());
    go->SetLayer(kIgnoreRaycastLayer);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    auto* trigger = go->AddComponent<AIHealthTrigger>();
    trigger->SetParts(&side, capsule);
    return trigger;
}

AIEnemy* AIEnemyTest::MakeEnemy(Vector3 position, const nlohmann::json& record, bool twoRange,
                                const std::function<void(AIEnemy&)>& prepare) {
    GameObject* go = GameObject::Create("Orc");
    // Stays inactive until the parts are set and prepare has run; activating earlier would wake
    // components that are only half wired.
    go->SetActive(false);
    go->GetTransform().SetPosition(position);
    auto* agent = go->AddComponent<NavMeshAgent>();
    auto* health = go->AddComponent<CharacterHealth>();
    health->SetId("Enemy");
    auto* enemy = go->AddComponent<AIEnemy>();
    enemy->SetType(AIEnemyType::Orc);
    enemy->SetHealth(health);
    enemy->SetComponents(agent, nullptr, nullptr);
    enemy->SetDescriptor(Record(record));
    enemy->SetSkipSpawnDeath(true);
    auto* melee = go->AddComponent<AIDefaultAttack>();
    auto* shot = go->AddComponent<AIDefaultAttack>();
    shot->SetType("Shot");
    AIBaseAttackSelector* selector = nullptr;
    if (twoRange) {
        auto* twoRangeSelector = go->AddComponent<AIMindFlayerAttackSelector>();
        twoRangeSelector->SetAttacks(melee, shot);
        selector = twoRangeSelector;
    } else {
        selector = go->AddComponent<AIDefaultAttackSelector>();
    }
    // Both volumes get the enemy's own health as their side, so a fighter with the Id "Enemy" is
    // left out and one with "Player" is listed. Melee must stay first in the attack list, because
    // MeleeOf takes entry 0.
    enemy->SetParts(MakeTrigger("Sight", *go, *health), MakeTrigger("Reach", *go, *health), selector,
                    go->AddComponent<AIDefaultFollow>(), {melee, shot});
    if (prepare) prepare(*enemy);
    go->SetActive(true);
    return enemy;
}

CharacterHealth* AIEnemyTest::MakeFighter(Vector3 position, float health) {
    GameObject* go = GameObject::Create("Hero");
    go->GetTransform().SetPosition(position);
    auto* body = go->AddComponent<CapsuleCollider>();
    body->SetCenter({0, 1, 0});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* fighter = go->AddComponent<CharacterHealth>();
    fighter->SetId("Player");
    fighter->SetAttackerId("Player");
    fighter->SetParameters(health);
    return fighter;
}

ProjectilesFactory* AIEnemyTest::MakeArrowFactory() {
    auto* factory = GameObject::Create("Projectiles")->AddComponent<ProjectilesFactory>();
    GameObject* arrow = GameObject::Create("Arrow", &factory->GetTransform());
    // An inactive template is not mistaken for a fired arrow by tests that count active
    // projectiles.
    arrow->SetActive(false);
    arrow->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* shot = arrow->AddComponent<Projectile>();
    shot->SetType(settings::BulletType::Arrow);
    factory->SetTemplates({Ref<BaseProjectile>(shot)});
    return factory;
}

AIDefaultAttack* AIEnemyTest::MeleeOf(AIEnemy& enemy) {
    return static_cast<AIDefaultAttack*>(enemy.Attacks()[0]);
}

// Gives up after 2000 frames. The result is then negative, since ended is still -1: a start at 3 s
// would return -4. A routine that ends at once needs no tick.
float RoutineClock::Run(Routine routine) {
    const float start = float(Time::TimeSinceStart());
    ended = -1;
    StartRoutine(Wrap(std::move(routine)));
    for (int i = 0; i < 2000 && ended < 0; ++i) Engine::Tick(Engine::kDefaultFrameTime);
    return ended - start;
}

// The time is stamped only after the inner routine has finished; ended leaving -1 is what stops
// the loop in Run.
Routine RoutineClock::Wrap(Routine routine) {
    co_await std::move(routine);
    ended = float(Time::TimeSinceStart());
}

void RecordingDrop::Drop(settings::AIEnemyClass enemyClass) {
    drops.push_back(enemyClass);
}

}  // namespace wf::creatures::testing
