/*
 * Builds the scene that the hero's attack tests run in. SetUp gives each test a fresh storage
 * service and a save in a temporary folder, and TearDown takes them apart again. MakeHero and
 * MakeEnemy assemble their objects while inactive and wake them once the parts are linked. Every
 * enemy reports its hits into the shared hits list, which HitTimes then filters by name.
 */
#include "creatures/combat/HeroAttackTestSupport.h"

#include "app/save/NimboGameSaveData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "scene/animation/CharacterAnimator.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/service/StorageService.h"

namespace wf::creatures::testing {

void HeroAttackTest::SetUp() {
    CombatTest::SetUp();
    // Both singletons are reset before the provider is registered, so nothing an earlier test left
    // behind is picked up.
    storage::StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    _saveDir.emplace();
    Application::SetPersistentDataPath(_saveDir->Path());
    storage::testing::RegisterSaveFileProvider("gamesave.json", storage::RuntimeMode::Disabled,
                                               storage::RuntimeMode::Player);
    save = storage::RegisteredSave();
    ASSERT_NE(save, nullptr);
}

void HeroAttackTest::TearDown() {
    // The fixture drops its own share of the save before the services are reset. The folder goes
    // last, so it outlives everything that might still use it.
    save.reset();
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    CombatTest::TearDown();
    _saveDir.reset();
}

HeroAttackTest::Hero HeroAttackTest::MakeHero(std::string_view swordFields) {
    Hero hero;
    hero.object = GameObject::Create("Hero");
    // Inactive until all parts are linked: components that look for each other on waking find a
    // complete hero.
    hero.object->SetActive(false);
    hero.object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    hero.health = hero.object->AddComponent<session::CharacterHealth>();
    hero.health->SetId("Player");
    hero.health->SetShowDamageCounter(false);
    hero.animator = hero.object->AddComponent<Animator>();
    auto* character = hero.object->AddComponent<scene::CharacterAnimator>();
    character->ReplaceAnimator(hero.animator);

    hero.attack = hero.object->AddComponent<PlayerCharacterAttack>();
    hero.attack->SetEnemyMask("Enemy");

    GameObject* range = GameObject::Create("AttackRange", &hero.object->GetTransform());
    hero.capsule = range->AddComponent<CapsuleCollider>();
    hero.capsule->SetIsTrigger(true);
    hero.capsule->SetRadius(1.5f);
    hero.capsule->SetHeight(3.0f);
    hero.range = range->AddComponent<PlayerAttackTrigger>();
    hero.range->SetTarget(hero.attack);
    hero.range->SetTrigger(hero.capsule);
    GameObject* circle = GameObject::Create("RangeCircle", &range->GetTransform());
    circle->SetActive(false);
    hero.bound = circle->AddComponent<TriggerBound>();
    hero.range->SetTriggerBound(hero.bound);

    GameObject* swordObject = GameObject::Create("Sword", &hero.object->GetTransform());
    hero.sword = swordObject->AddComponent<session::CharacterTool>();
    hero.sword->Setup(settings::CharacterAction::UseSword, {}, 0.3f);
    // Applied after Setup, so the text wins where both set the same field.
    ser::FromJsonText(swordFields, *hero.sword);
    hero.sword->SetCharacterAttack(hero.attack);
    hero.tools = hero.object->AddComponent<session::CharacterToolController>();
    hero.tools->Setup({hero.sword}, character, hero.range);

    hero.attack->SetParts(hero.health, character, hero.tools);
    hero.object->SetActive(true);
    hero.health->SetParameters(100);
    return hero;
}

session::CharacterHealth* HeroAttackTest::MakeEnemy(const std::string& name, Vector3 at,
                                                    std::string_view fields, float health) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->GetTransform().SetPosition(at);
    auto* body = go->AddComponent<CapsuleCollider>();
    body->SetRadius(0.4f);
    body->SetHeight(1.6f);
    // With a height of 1.6 the centre at 0.8 puts the capsule's foot at the object's position and
    // its top at 1.6.
    body->SetCenter(Vector3(0, 0.8f, 0));
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* fighter = go->AddComponent<session::CharacterHealth>();
    // The side is set before the JSON text is applied, so a text such as {"_id": "Player"} can
    // turn the fighter into a friend.
    fighter->SetId("Enemy");
    fighter->SetShowDamageCounter(false);
    ser::FromJsonText(fields, *fighter);
    go->SetActive(true);
    fighter->SetParameters(health);
    // The name is captured by copy because the caller's string may be gone when a hit comes. The
    // fixture is captured by pointer, so it must outlive the fighter's hits.
    fighter->Attacked.Subscribe([this, name](session::DamageSource*) {
        hits.push_back({name, float(Time::TimeSinceStart())});
    });
    return fighter;
}

// Times come back in the order of the hits. Fighters sharing a name are merged, and one never hit
// gives an empty list.
std::vector<float> HeroAttackTest::HitTimes(const std::string& name) const {
    std::vector<float> times;
    for (const Hit& hit : hits)
        if (hit.name == name) times.push_back(hit.time);
    return times;
}

}  // namespace wf::creatures::testing
