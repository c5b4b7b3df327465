// The special enemies: the tower's barrel tilt, the length of cast-and-chase cycles, the mage's volleys,
// the dummy's health, the enemy registry and the building's kill drop.
#include "creatures/enemies/SpecialEnemies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/Projectile.h"
#include "creatures/core/Enemy.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "session/hud/GameHudManager.h"
#include "settings/GameSettings.h"

namespace wf::creatures {
namespace {

using session::CharacterHealth;
using testing::AIEnemyTest;
using testing::EnemyRecord;
using testing::RoutineClock;

// A zone that only counts its switches.
class DamageZoneForTests : public BaseDamageZone {
public:
    float Damage() const override { return 0; }
    void SetDamage(float) override {}
    void Activate(bool value) override {
        // Switching off is not counted, so activations gives the number of casts, and active tells
        // whether the last one was ended.
        if (value) ++activations;
        active = value;
    }
    int activations = 0;
    bool active = false;
};

// The expected tilt is the angle between the level and the line to the target, taken without its
// sign. For a target at (0, 3, 4) that is atan(3/4), about 36.9 degrees, which the limit cuts to
// 30; for (0, 1, 4) it is atan(1/4), about 14.04, which stays as it is. The mirrored targets below
// the tower must give the same positive values.
TEST_F(AIEnemyTest, ATowerTiltsItsBarrelByTheUnsignedElevationUpToItsLimitAndTurnsAwayFromItsTarget) {
    struct Case {
        const char* name;
        Vector3 target;
        float tilt;
    };
    const Case cases[] = {{"level", {0, 0, 4}, 0},
                          {"above", {0, 3, 4}, 30},
                          {"below", {0, -3, 4}, 30},
                          {"slightly above", {0, 1, 4}, 14.036243f},
                          {"slightly below", {0, -1, 4}, 14.036243f}};
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Tower");
        GameObject* barrel = GameObject::Create("Barrel", &go->GetTransform());
        auto* tower = go->AddComponent<AITowerAttack>();
        // The first transform is the one that turns towards or away from the target, the second
        // the one that tilts. Here they are parent and child, so the two movements can be checked
        // apart.
        tower->SetTransforms(&go->GetTransform(), &barrel->GetTransform());
        CharacterHealth* target = MakeFighter(c.target);
        EXPECT_NEAR(tower->BarrelTilt(Vector3::zero, c.target), c.tilt, 1e-3f);
        tower->SetCurrentTarget(target);
        clock->Run(tower->WaitForStartAttack(0.3f));
        // The barrel's local rotation leaves out the turn of the tower above it. Measuring the
        // angle between the two rotations, and not comparing their components, keeps the check
        // independent of the sign a quaternion happens to have.
        EXPECT_NEAR(Quaternion::Angle(barrel->GetTransform().LocalRotation(),
                                      Quaternion::AngleAxis(-c.tilt, Vector3::right)),
                    0, 0.1f);
        // All targets stand at z = 4 in front of a tower at the origin, so a forward of about -1
        // on z means a half turn away from them.
        EXPECT_LT(go->GetTransform().Forward().z, -0.99f)
            << "the tower's forward points away from the target";
        Object::Destroy(go);
        Object::Destroy(target->gameObject());
        Frames(1);
    }
}

// Checks both the length of a whole cycle and the number of times the zone was switched on. The
// motion type must change neither of them, and without a target the cycle must still end by itself
// and leave the zone alone.
TEST_F(AIEnemyTest, ACastAndChaseCycleCastsItsCountEachForAWholePeriodAndSkipsWithoutATarget) {
    struct Case {
        MotionType motion;
        bool target;
        float expected;
    };
    // A 0.25 s wind-up, a 2 s cast and 0.2 s after it, three times, and one frame after each.
    const float cycle = 3 * (0.25f + 2 + 0.2f) + 3.0f / 60;
    const Case cases[] = {{MotionType::Stand, true, cycle},
                          {MotionType::Follow, true, cycle},
                          {MotionType::Aim, true, cycle},
                          {MotionType::Stand, false, 3.0f / 60}};
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    for (const Case& c : cases) {
        SCOPED_TRACE(ser::NameOrNumber(c.motion));
        CastAndChaseAttack* cast = nullptr;
        GameObject* zoneObject = GameObject::Create("Zone");
        zoneObject->AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* zone = zoneObject->AddComponent<DamageZoneForTests>();
        // The callback adds the attack while the enemy is being built, so cast is set by the time
        // MakeEnemy returns and can be used below.
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(0.25f, 0, 2), false, [&](AIEnemy& owner) {
            cast = owner.gameObject()->AddComponent<CastAndChaseAttack>();
            cast->SetCast(zone, c.motion, 3);
        });
        CharacterHealth* target = MakeFighter({0, 0, 3});
        Frames(2);
        enemy->SetEnabled(false);  // only the cycle runs
        if (c.target) cast->SetCurrentTarget(target);
        // The tolerance is a little over three frames of 1/60 s. It forgives frame rounding, but a
        // cast or a pause of 0.2 s that went missing would still fail.
        EXPECT_NEAR(clock->Run(cast->AttackRoutine(2)), c.expected, 0.06f);
        EXPECT_EQ(zone->activations, c.target ? 3 : 0);
        // A zone left on after the last cast would go on being active between attacks, so the
        // cycle has to end with it switched off.
        EXPECT_FALSE(zone->active);
        Object::Destroy(enemy->gameObject());
        Object::Destroy(target->gameObject());
        Object::Destroy(zoneObject);
        Frames(1);
    }
}

// Counts the shots through the scene's activation event and not through the mage, so that new and
// reused projectiles are seen alike. Three volleys of six make 18, and the count must not move
// once the target is gone.
TEST_F(AIEnemyTest, TheEvilMageFiresThreeStarVolleysOfSixShotsWithoutTheRecordsDebuff) {
    MakeArrowFactory();

    nlohmann::json record = EnemyRecord();
    // The debuff is written into the record on purpose: without one there, the null checks on the
    // projectiles would pass whatever the mage did.
    record["_attacks"][1]["_debuf"] = {{"_damageType", "Fire"}, {"_time", 3}, {"_damagePerSecond", 5}};
    EvilMageBossAttack* mage = nullptr;
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record, false, [&](AIEnemy& owner) {
        mage = owner.gameObject()->AddComponent<EvilMageBossAttack>();
        mage->SetType("Shot");
    });
    CharacterHealth* target = MakeFighter({0, 0, 30});
    Frames(2);
    // With the enemy switched off it starts no attacks of its own, so the shots counted come from
    // the routine run by hand.
    enemy->SetEnabled(false);
    mage->SetCurrentTarget(target);
    // Every shot takes a projectile from the pool or makes one, and puts it into play.
    int fired = 0;
    // A reused projectile is listed once for each activation. The references also show when a
    // projectile has been destroyed, which the assertion below tests before it reads the debuff.
    std::vector<Ref<BaseProjectile>> used;
    auto shots = SceneManager::ObjectActivated().Connect([&](GameObject& object) {
        if (auto* projectile = object.GetComponent<BaseProjectile>()) {
            ++fired;
            used.emplace_back(projectile);
        }
    });
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    // The volleys take 3 s and the rest fills up the period of 4 s passed in, so the routine lasts
    // as long as its period.
    EXPECT_NEAR(clock->Run(mage->AttackRoutine(4)), 3 + 1, 0.1f)
        << "three volleys a second apart, then the rest";
    EXPECT_EQ(fired, 18);
    // Pooled shots keep what their last launch gave them, and every launch was the mage's.
    for (const auto& projectile : used) {
        ASSERT_TRUE(projectile);
        EXPECT_EQ(projectile->Debuf(), nullptr);
    }

    // The same mage goes on without a target. The period must pass all the same, and the count
    // stays at 18.
    mage->SetCurrentTarget(nullptr);
    EXPECT_NEAR(clock->Run(mage->AttackRoutine(2)), 2, 0.05f) << "no target: only the period passes";
    EXPECT_EQ(fired, 18);
}

// The value 2147483648 is a power of two, so a float holds it exactly and the comparisons need no
// tolerance of their own.
TEST_F(AIEnemyTest, ADummyHasTwoToTheThirtyFirstHealthAgainAtEveryEnable) {
    GameObject* go = GameObject::Create("Dummy");
    // The object stays inactive until the id and the health are set, because the dummy does its
    // work on enable and needs both by then.
    go->SetActive(false);
    auto* health = go->AddComponent<CharacterHealth>();
    health->SetId("Enemy");
    go->AddComponent<DummyEnemy>()->SetHealth(health);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(health->InitialValue(), 2147483648.0f);
    // A million is less than a thousandth of the health, so the dummy survives. It is still far
    // more than the few rounding steps EXPECT_FLOAT_EQ forgives, so the last check can pass only
    // if enabling again really restored the value.
    health->TakeDamage(nullptr, 1e6f);
    EXPECT_TRUE(health->Alive());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(health->Value(), 2147483648.0f);
}

// Follows two enemies through enabling, disabling and destruction. An enemy that comes back joins
// at the end of the list and does not get its old place again.
TEST_F(AIEnemyTest, TheEnemyRegistryListsTheEnabledEnemiesInOrderAndTellsEveryChange) {
    // Enemies already listed are left out of the comparisons by skipping this many entries at the
    // front.
    const std::size_t before = session::Enemy::ActiveEnemies().size();
    int changes = 0;
    auto connection = session::Enemy::EnemyCountChanged().Connect([&] { ++changes; });
    auto* first = GameObject::Create("First")->AddComponent<session::Enemy>();
    auto* second = GameObject::Create("Second")->AddComponent<session::Enemy>();
    auto listed = [before] {
        const auto& all = session::Enemy::ActiveEnemies();
        return std::vector<session::Enemy*>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    EXPECT_EQ(listed(), (std::vector{first, second}));
    first->SetEnabled(false);
    EXPECT_EQ(listed(), std::vector{second});
    // The object is active already, so this call must not add the enemy or raise a change;
    // enabling the component on the next line does.
    first->gameObject()->SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(listed(), (std::vector{second, first}));
    second->gameObject()->SetActive(false);
    EXPECT_EQ(listed(), std::vector{first});
    // The five changes are the two creations, the first enemy's disabling and enabling, and the
    // deactivation of the second enemy's object.
    EXPECT_EQ(changes, 5);
    Object::DestroyImmediate(first->gameObject());
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(session::Enemy::ActiveEnemies().size(), before);
}

// Runs the whole path from a killing hit to the loot: health, building, drop controller and the
// placement reported with the drop.
TEST_F(AIEnemyTest, AKilledBuildingRaisesKilledAndDropsItsLootUnderItsOwnPlacement) {
    // Chances of 1 for wood and 0 for health take the luck out of the drop, so exactly one
    // placement can be expected.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_zoneSetting": {"_enemyResourceSpawnChances": [{"_type": "Wood", "_chance": 1}]},
            "_healingSettings": {"_heahthResourceSpawnChance": 0}})");
    GameObject* woodObject = GameObject::Create("Wood");
    // The wood is a template for the factory and stays inactive, so it does not act as a pickup
    // lying in the scene.
    woodObject->SetActive(false);
    auto* wood = woodObject->AddComponent<economy::Resource>();
    wood->SetType(settings::ResourceType::Wood);
    wood->SetResourceBehaviour(woodObject->AddComponent<economy::DropDownResourceBehaviour>());
    GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>()->SetTemplates({wood});
    auto* drops = GameObject::Create("Drops")->AddComponent<economy::ResourceEnemyDropController>();
    std::vector<std::string> placements;
    drops->ContentsDropped.Subscribe(
        [&](settings::ResourceType, int, const std::string& placement) { placements.push_back(placement); });

    GameObject* go = GameObject::Create("Tower");
    // The type and the health must be set before the building wakes, since its descriptor and
    // starting health are expected to be there right after activation.
    go->SetActive(false);
    auto* health = go->AddComponent<CharacterHealth>();
    health->SetId("Enemy");
    auto* building = go->AddComponent<EnemyBuilding>();
    building->SetType(settings::AIEnemyType::Goblin);
    building->SetHealth(health);
    int killed = 0;
    auto connection = building->Killed.Connect([&](EnemyBuilding&) { ++killed; });
    go->SetActive(true);
    ASSERT_NE(building->Descriptor(), nullptr);
    // Without health above zero the hit below would prove nothing about a kill.
    EXPECT_GT(health->Value(), 0);
    health->TakeDamage(nullptr, 1e6f);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(placements, std::vector<std::string>{"enemy_building_kill_drop"});
}

// Uses the alpha of the HUD's group as the sign of a fight: 0 while it lasts, 1 otherwise.
// Entering, leaving and entering again shows that the trigger can be used repeatedly until its
// enemy dies.
TEST_F(AIEnemyTest, ABattleTriggerHidesTheHudWhileTheHeroIsNearItsEnemyUntilTheEnemyIsKilled) {
    GameObject* hudObject = GameObject::Create("Hud");
    hudObject->SetActive(false);
    auto* group = GameObject::Create("GameGroup", &hudObject->GetTransform())->AddComponent<CanvasGroup>();
    hudObject->AddComponent<session::GameHudManager>()->SetupGameHud(nullptr, group, nullptr, nullptr);
    hudObject->SetActive(true);

    // The boss stands 30 units from the zone at the origin, so what counts is the hero's place in
    // the zone, whose radius is 3, and not the distance to the boss.
    AIEnemy* boss = MakeEnemy({0, 0, 30});
    GameObject* zone = GameObject::Create("BossArena");
    zone->SetActive(false);
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(3);
    auto* battle = zone->AddComponent<EnemyBattleTrigger>();
    battle->SetEnemy(boss);
    zone->SetActive(true);

    GameObject* heroObject = GameObject::Create("Hero");
    heroObject->GetTransform().SetPosition({20, 0, 0});
    heroObject->AddComponent<SphereCollider>();
    heroObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    heroObject->AddComponent<session::PlayerCharacter>();
    // The hero is put straight at the new place, and the two frames give the trigger time to
    // notice that it was entered or left.
    auto walk = [&](Vector3 to) {
        heroObject->GetTransform().SetPosition(to);
        Frames(2);
    };
    Frames(2);
    ASSERT_FLOAT_EQ(group->Alpha(), 1);
    walk({0, 0, 0});
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "the fight hides the HUD";
    walk({20, 0, 0});
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    walk({0, 0, 0});
    EXPECT_FLOAT_EQ(group->Alpha(), 0);

    // The hero is still inside the zone here. The HUD must come back from the kill itself, with no
    // step and no frame in between.
    boss->Health()->TakeDamage(nullptr, 1e6f);
    EXPECT_TRUE(battle->Killed());
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "the kill ends the fight";
    walk({20, 0, 0});
    walk({0, 0, 0});
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "after the kill the HUD stays";
}

}  // namespace
}  // namespace wf::creatures
