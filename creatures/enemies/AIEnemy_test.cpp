#include "creatures/enemies/AIEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/BaseProjectile.h"
#include "creatures/combat/Projectile.h"
#include "creatures/combat/RegisterCombatComponents.h"
#include "creatures/enemies/AIAttackSelectors.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "creatures/enemies/AIFollows.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "creatures/enemies/RegisterEnemyComponents.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/RegisterPickupComponents.h"
#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/ids/EntityId.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/WorldRecords.h"

namespace wf::creatures {
namespace {

using session::CharacterHealth;

// The layer of the enemies' sight and reach volumes, which sight rays pass through.
constexpr int kIgnoreRaycastLayer = 2;

// A melee enemy record; attack fields may be replaced per test.
nlohmann::json EnemyRecord(float startTime = 0.25f, float jammingTime = 0.5f, float period = 2.0f) {
    return {{"_type", "Orc"},
            {"_class", "Soldier"},
            {"_health", 50},
            {"_speed", 3},
            {"_acceleration", 40},
            {"_runSpeed", 4},
            {"_triggerRadius", 8},
            {"_attacks",
             {{{"_type", "Attack"},
               {"_chance", 100},
               {"_damage", 7},
               {"_period", period},
               {"_startTime", startTime},
               {"_jammingTime", jammingTime},
               {"_radius", 2},
               {"_projectileDescriptor", {{"_type", "MeleeAttack"}}}},
              {{"_type", "Shot"},
               {"_chance", 0},
               {"_damage", 3},
               {"_period", 1},
               {"_startTime", 0.5},
               {"_radius", 6},
               {"_projectileDescriptor", {{"_type", "Arrow"}}}}}}};
}

class AIEnemyTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        Random::InitState(77);
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
        GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        RegisteredSaveTest::TearDown();
    }

    const settings::EnemyDescriptor* Record(const nlohmann::json& json) {
        auto descriptor = std::make_unique<settings::EnemyDescriptor>();
        ser::FromJson(json, *descriptor);
        descriptor->ReadDesignerFields(ser::JsonReader(json));
        _records.push_back(std::move(descriptor));
        return _records.back().get();
    }

    static AIHealthTrigger* MakeTrigger(const char* name, GameObject& owner, CharacterHealth& side) {
        GameObject* go = GameObject::Create(name, owner.transform());
        go->SetLayer(kIgnoreRaycastLayer);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetIsTrigger(true);
        auto* trigger = go->AddComponent<AIHealthTrigger>();
        trigger->SetParts(&side, capsule);
        return trigger;
    }

    // A melee enemy at position facing +z, with its record, sight and reach volumes, a default attack, a
    // follow and the given selector kind (default: weighted).
    AIEnemy* MakeEnemy(Vector3 position, const nlohmann::json& record = EnemyRecord(),
                       bool twoRange = false) {
        GameObject* go = GameObject::Create("Orc");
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
        enemy->SetParts(MakeTrigger("Sight", *go, *health), MakeTrigger("Reach", *go, *health), selector,
                        go->AddComponent<AIDefaultFollow>(), {melee, shot});
        go->SetActive(true);
        return enemy;
    }

    // A fighter of the other side standing at position: a body of height 2 on a kinematic rigid body.
    CharacterHealth* MakeFighter(Vector3 position, float health = 100) {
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

    static AIDefaultAttack* MeleeOf(AIEnemy& enemy) {
        return static_cast<AIDefaultAttack*>(enemy.Attacks()[0]);
    }

    std::vector<std::unique_ptr<settings::EnemyDescriptor>> _records;

private:
    std::filesystem::path _previousRoot;
};

// Runs one routine on a helper object and tells how long it took.
class RoutineClock : public Component {
public:
    float Run(Routine routine) {
        const float start = float(Time::TimeSinceStart());
        ended = -1;
        StartRoutine(Wrap(std::move(routine)));
        for (int i = 0; i < 2000 && ended < 0; ++i) Engine::Tick(Engine::kDefaultFrameTime);
        return ended - start;
    }
    float ended = -1;

private:
    Routine Wrap(Routine routine) {
        co_await std::move(routine);
        ended = float(Time::TimeSinceStart());
    }
};

TEST_F(AIEnemyTest, TheWindUpSetsTheAnimationSpeedAndACycleLastsThePeriodOrWindUpAndStuckTime) {
    struct Case {
        float startTime, jammingTime, period;
        float speed, fullTime, cycle;
    };
    // The animation hits at 0.5 s and lasts 1 s at speed 1.
    const Case cases[] = {
        {0.5f, 0.5f, 2.0f, 1.0f, 1.0f, 2.0f},
        {0.25f, 0.5f, 2.0f, 2.0f, 0.5f, 2.0f},
        {0.25f, 0.5f, 0.5f, 2.0f, 0.5f, 0.75f},  // a period shorter than wind-up and stuck time: no rest
    };
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTime);
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(c.startTime, c.jammingTime, c.period));
        AIDefaultAttack* attack = MeleeOf(*enemy);
        EXPECT_FLOAT_EQ(attack->AttackSpeedFactor(), c.speed);
        EXPECT_FLOAT_EQ(attack->FullAttackTime(), c.fullTime);

        CharacterHealth* target = MakeFighter({0, 0, 1});
        Frames(2);
        attack->SetCurrentTarget(target);
        enemy->SetEnabled(false);  // only the cycle runs
        EXPECT_NEAR(clock->Run(attack->AttackRoutine(c.period)), c.cycle, 0.04f);
        Object::Destroy(enemy->gameObject());
        Object::Destroy(target->gameObject());
        Frames(1);
    }
}

TEST_F(AIEnemyTest, AMeleeHitDamagesEveryoneInReachWithinTheConeAndMissesBeyondIt) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    auto at = [](float degrees) {
        const float r = 1.5f, a = degrees * std::numbers::pi_v<float> / 180;
        return Vector3(r * std::sin(a), 0, r * std::cos(a));
    };
    CharacterHealth* ahead = MakeFighter(at(0));
    CharacterHealth* edge = MakeFighter(at(45));
    CharacterHealth* beyond = MakeFighter(at(46));
    CharacterHealth* behind = MakeFighter(at(180));
    Frames(3);
    enemy->SetEnabled(false);  // only the cycle runs
    enemy->GetTransform().SetRotation(Quaternion::identity);
    enemy->AttackSelector()->Clear();
    enemy->AttackSelector()->Select();  // reach = the melee radius
    Frames(3);
    ASSERT_EQ(enemy->AttackTrigger()->Targets.size(), 4u);

    // The target straight ahead keeps the aim where it is.
    AIDefaultAttack* attack = MeleeOf(*enemy);
    attack->SetCurrentTarget(ahead);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    clock->Run(attack->AttackRoutine(0));
    // The record's 7 plus the level table's growth at level 0.
    const float damage = attack->GetDamage();
    EXPECT_GE(damage, 7);
    EXPECT_FLOAT_EQ(ahead->Value(), 100 - damage);
    EXPECT_FLOAT_EQ(edge->Value(), 100 - damage);
    EXPECT_FLOAT_EQ(beyond->Value(), 100);
    EXPECT_FLOAT_EQ(behind->Value(), 100);
}

TEST_F(AIEnemyTest, TheTwoRangeSelectorChoosesMeleeUpToTheMeleeRadiusAndRangedBeyondOrWithoutTarget) {
    struct Case {
        const char* name;
        std::optional<float> distance;
        const char* attack;
    };
    const Case cases[] = {{"at the radius", 2.0f, "Attack"},
                          {"inside", 1.0f, "Attack"},
                          {"beyond", 2.01f, "Shot"},
                          {"no target", std::nullopt, "Shot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), true);
        // Measured from where the agent stands on the mesh.
        const Vector3 origin = enemy->GetTransform().Position();
        CharacterHealth* target = c.distance ? MakeFighter(origin + Vector3(*c.distance, 0, 0)) : nullptr;
        Frames(3);
        enemy->SetEnabled(false);
        AIBaseAttackSelector* selector = enemy->AttackSelector();
        selector->Clear();
        selector->Select();
        ASSERT_NE(selector->Attack(), nullptr);
        EXPECT_EQ(selector->Attack()->Type(), c.attack);
        EXPECT_FLOAT_EQ(enemy->AttackTrigger()->Radius(), std::string(c.attack) == "Attack" ? 2.0f : 6.0f);
        // A chosen attack stays until it is cleared.
        selector->Select();
        EXPECT_EQ(selector->Attack()->Type(), c.attack);
        Object::Destroy(enemy->gameObject());
        if (target) Object::Destroy(target->gameObject());
        Frames(1);
    }
}

TEST_F(AIEnemyTest, AnEnemyWithoutIdleStateStaysWhereItLostItsTarget) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    enemy->HasIdleState = false;
    Frames(2);
    enemy->GetTransform().SetPosition({5, 0, 5});
    enemy->Warp({5, 0, 5});
    Frames(120);
    const Vector3 position = enemy->GetTransform().Position();
    EXPECT_LT(Vector3::Distance({position.x, 0, position.z}, {5, 0, 5}), 0.05f);
    EXPECT_FALSE(enemy->Triggered);
}

TEST_F(AIEnemyTest, AFollowEndsWhenTheTargetComesIntoReachAndTheAttackStartsTheFrameAfter) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    CharacterHealth* hero = MakeFighter({0, 0, 6});
    Frames(2);
    ASSERT_TRUE(enemy->HasVisibleTargets());
    // The enemy walks up to the hero; the reach (2) holds the hero before the follow's own end (1).
    int firstInReach = -1, firstHit = -1;
    for (int frame = 0; frame < 400 && firstHit < 0; ++frame) {
        Frames(1);
        if (firstInReach < 0 && enemy->CanAttackTarget()) firstInReach = frame;
        if (hero->Value() < 100) firstHit = frame;
    }
    ASSERT_GE(firstInReach, 0);
    ASSERT_GE(firstHit, 0);
    EXPECT_TRUE(enemy->Triggered);
    // Guard fails on the frame the target is listed, one more frame passes, then the wind-up (0.25 s, 15
    // frames) ends in the hit.
    EXPECT_NEAR(firstHit - firstInReach, 1 + 1 + 15, 2);
    EXPECT_GT(Vector3::Distance(enemy->GetTransform().Position(), hero->GetTransform().Position()), 1.0f);
}

TEST_F(AIEnemyTest, APushOffMovesFourUnitsASecondForAQuarterSecondAwayFromTheHitter) {
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_enemySettings": {"_attackedEnemyPushOff": true}})");
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    enemy->HasIdleState = false;
    Frames(2);
    CharacterHealth* hitter = MakeFighter({0, 0, -20});
    const Vector3 before = enemy->GetTransform().Position();
    enemy->Health()->TakeDamage(hitter, 1);
    EXPECT_TRUE(enemy->Triggered);
    // The push lasts 15 frames; afterwards the enemy walks toward where the hit came from.
    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        farthest = std::max(farthest, enemy->GetTransform().Position().z - before.z);
        EXPECT_NEAR(enemy->GetTransform().Position().x, before.x, 1e-3f);
    }
    EXPECT_NEAR(farthest, AIEnemy::kPushOffSpeed * AIEnemy::kPushOffTime, 0.07f);
    EXPECT_TRUE(enemy->HasBehaviourRoutine()) << "the behaviour runs again after the push";
}

TEST_F(AIEnemyTest, ARunAwayLastsTheShareOfTheSightRadiusOverTheRunSpeed) {
    nlohmann::json record = EnemyRecord();
    record["_attacks"][0]["_runAwayAfterAttack"] = true;
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
    enemy->HasIdleState = false;
    CharacterHealth* hero = MakeFighter({0, 0, 1.5f});
    Frames(2);
    // Waits through the first cycle (the hit at 0.25 s, the stuck time, the period's rest) into the run.
    const Vector3 start = enemy->GetTransform().Position();
    float runStart = -1, runEnd = -1;
    Vector3 last = start;
    for (int frame = 0; frame < 600 && runEnd < 0; ++frame) {
        Frames(1);
        const Vector3 now = enemy->GetTransform().Position();
        const bool moving = Vector3::Distance(now, last) > 1e-4f;
        if (moving && runStart < 0 && hero->Value() < 100) runStart = float(Time::TimeSinceStart());
        if (!moving && runStart >= 0) runEnd = float(Time::TimeSinceStart());
        last = now;
        if (runStart >= 0 && runEnd < 0 && !enemy->Health()) break;
    }
    ASSERT_GE(runStart, 0);
    ASSERT_GE(runEnd, 0);
    // 8 x 0.85 / 4 = 1.7 s at 4 units/s, straight away in one horizontal direction.
    EXPECT_NEAR(runEnd - runStart, 8 * AIEnemy::kRunAwayShare / 4, 0.05f);
}

TEST_F(AIEnemyTest, ASecondIceDebuffChangesNothingAndTheThawRestartsTheBehaviour) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    Frames(2);
    enemy->Freze(true);
    EXPECT_TRUE(enemy->IsFrozen());
    EXPECT_FALSE(enemy->HasBehaviourRoutine());
    enemy->Freze(true);
    EXPECT_TRUE(enemy->IsFrozen());
    EXPECT_FALSE(enemy->HasBehaviourRoutine());
    enemy->Freze(false);
    EXPECT_FALSE(enemy->IsFrozen());
    EXPECT_TRUE(enemy->HasBehaviourRoutine());
}

TEST_F(AIEnemyTest, ABossKillCountsTheBossAndTheKillAndTheHerosHitsChargeTheAbility) {
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_playerCharacterSettings": {"_autoChargeAbitity": false}})");
    nlohmann::json record = EnemyRecord();
    record["_class"] = "Boss";
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
    int killed = 0;
    auto connection = enemy->Killed.Connect([&](AIEnemy&) { ++killed; });
    CharacterHealth* hero = MakeFighter({0, 0, -20});
    Frames(2);
    EXPECT_TRUE(enemy->IsBoss());
    EXPECT_TRUE(enemy->IsAlive());
    const float charge = SaveOf<storage::SaveInventoryMembers>().AbilityCharge();
    enemy->Health()->TakeDamage(hero, 10);
    EXPECT_GT(SaveOf<storage::SaveInventoryMembers>().AbilityCharge(), charge)
        << "a hit by the hero charges the ability";
    ASSERT_TRUE(enemy->HasThreats());
    EXPECT_EQ(*enemy->ThreatPoint(), hero->GetTransform().Position());

    const int bosses = SaveOf<storage::SaveMissionMembers>().KilledBossCount();
    const settings::AIEnemyType types[] = {settings::AIEnemyType::Orc};
    const int kills = SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types);
    enemy->Health()->TakeDamage(hero, 1000);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().KilledBossCount(), bosses + 1);
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types), kills + 1);
}

TEST_F(AIEnemyTest, AHitByAnyoneButTheHeroOrWithAutomaticChargeGivesNoAbilityCharge) {
    struct Case {
        const char* hitter;
        bool autoCharge;
    };
    for (const Case c : {Case{"Pet", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.hitter);
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_playerCharacterSettings": {"_autoChargeAbitity": )") +
                (c.autoCharge ? "true" : "false") + "}}");
        AIEnemy* enemy = MakeEnemy({0, 0, 0});
        CharacterHealth* other = MakeFighter({0, 0, -20});
        other->SetId(c.hitter);
        other->SetAttackerId(c.hitter);
        Frames(2);
        const float charge = SaveOf<storage::SaveInventoryMembers>().AbilityCharge();
        enemy->Health()->TakeDamage(other, 1);
        EXPECT_FLOAT_EQ(SaveOf<storage::SaveInventoryMembers>().AbilityCharge(), charge);
    }
}

// The pool hands a killed point's enemy to the next request; the point must not read it as its own.
TEST_F(AIEnemyTest, ASpawnPointForgetsItsEnemyOnceKilledAndPooledAndAKilledBossStaysDead) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    AIEnemy* pooled = MakeEnemy({0, 0, 0});
    Frames(2);
    factory->Return(*pooled);
    ASSERT_FALSE(pooled->gameObject()->ActiveSelf());

    storage::IslandCaveStateContainer cave;
    auto makePoint = [&](const std::string& id, Vector3 position) {
        GameObject* go = GameObject::Create(id);
        go->GetTransform().SetPosition(position);
        auto* entityId = go->AddComponent<scene::EntityId>();
        entityId->SetBaseId(id);
        auto* point = go->AddComponent<AIEnemySpawnPoint>();
        point->SetEntityId(entityId);
        point->SetIslandCaveStateContainer(&cave);
        return point;
    };
    AIEnemySpawnPoint* first = makePoint("point-a", {3, 0, 0});
    AIEnemySpawnPoint* second = makePoint("point-b", {-3, 0, 0});

    first->CreateEnemy();
    ASSERT_EQ(first->Enemy(), pooled);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(first->GetCurrentPosition(), pooled->GetTransform().Position());
    EXPECT_NEAR(pooled->GetTransform().Position().x, 3, 1e-4f);
    pooled->Health()->TakeDamage(nullptr, 1000);
    EXPECT_EQ(first->Enemy(), nullptr);
    EXPECT_FALSE(first->IsAlive());

    second->CreateEnemy();
    ASSERT_EQ(second->Enemy(), pooled) << "the pool gives the same object again";
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(first->Enemy(), nullptr);
    EXPECT_FALSE(first->IsAlive()) << "the reused enemy is not the first point's";

    // Leaving the cave stores the first point's dead enemy, so the next visit does not bring it back.
    first->StoreHealthCondition();
    float stored = -1;
    ASSERT_TRUE(cave.GetEntityHealthCondition("point-a", stored));
    EXPECT_FLOAT_EQ(stored, 0);
    first->RestoreHealthCondition();
    EXPECT_TRUE(first->Triggered());
    EXPECT_EQ(first->Enemy(), nullptr);
}

TEST_F(AIEnemyTest, ACaveEnemyComesBackWithItsStoredHealthAndWithoutOneAtFullHealth) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    storage::IslandCaveStateContainer cave;
    cave.SetEntityHealthCondition("wounded", 40);
    struct Case {
        const char* id;
        float health;
    };
    const float full = Record(EnemyRecord())->GetHealth(0);
    for (const Case c : {Case{"wounded", 40}, Case{"fresh", full}}) {
        SCOPED_TRACE(c.id);
        AIEnemy* pooled = MakeEnemy({0, 0, 0});
        Frames(2);
        factory->Return(*pooled);
        GameObject* go = GameObject::Create(c.id);
        auto* entityId = go->AddComponent<scene::EntityId>();
        entityId->SetBaseId(c.id);
        auto* point = go->AddComponent<AIEnemySpawnPoint>();
        point->SetEntityId(entityId);
        point->SetIslandCaveStateContainer(&cave);
        point->RestoreHealthCondition();
        ASSERT_EQ(point->Enemy(), pooled);
        EXPECT_FLOAT_EQ(pooled->Health()->Value(), c.health);
        EXPECT_FALSE(point->Triggered());
    }
}

// Records the loot calls instead of dropping.
class RecordingDrop : public AIEnemyDropBase {
public:
    std::vector<settings::AIEnemyClass> drops;
    void Drop(settings::AIEnemyClass enemyClass) override { drops.push_back(enemyClass); }
};

TEST_F(AIEnemyTest, AKilledNonBossRespawnsOnlyInABattleZoneWithARespawnTimeAndIntroScenesGiveNoLoot) {
    struct Case {
        const char* name;
        bool boss, battleZone, intro;
        float respawnTime;
        bool respawns, drops;
    };
    const Case cases[] = {
        {"soldier in a battle zone", false, true, false, 5, true, true},
        {"no respawn time", false, true, false, 0, false, true},
        {"outside a battle zone", false, false, false, 5, false, true},
        {"a boss", true, true, false, 5, false, true},
        {"an intro scene", false, true, true, 5, false, false},
    };
    struct Respawn {
        AIEnemyType type;
        float seconds;
    };
    std::vector<Respawn> respawns;
    AIEnemy::SetRespawnStarter([&](AIEnemyType type, float seconds, Vector3, Quaternion) {
        respawns.push_back({type, seconds});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        respawns.clear();
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            "{\"_enemySettings\": {\"_respawnEnemyTime\": " + std::to_string(c.respawnTime) + "}}");
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        auto* location = level->AddComponent<session::Location>();
        ser::FromJsonText(std::string("{\"_battleZone\": ") + (c.battleZone ? "true" : "false") + "}",
                          *location);
        location->SetIntroScene(c.intro);
        level->SetActive(true);

        nlohmann::json record = EnemyRecord();
        if (c.boss) record["_class"] = "Boss";
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
        auto* drop = enemy->gameObject()->AddComponent<RecordingDrop>();
        enemy->SetDrop(drop);
        Frames(2);
        const settings::AIEnemyType types[] = {settings::AIEnemyType::Orc};
        const int kills = SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types);
        enemy->Health()->TakeDamage(nullptr, 1000);
        EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types), kills + 1)
            << "every kill counts";
        ASSERT_EQ(respawns.size(), c.respawns ? 1u : 0u);
        if (c.respawns) {
            EXPECT_FLOAT_EQ(respawns[0].seconds, c.respawnTime);
        }
        EXPECT_EQ(drop->drops.size(), c.drops ? 1u : 0u);
        Object::Destroy(level);
        Object::Destroy(enemy->gameObject());
        Frames(1);
    }
    AIEnemy::SetRespawnStarter(nullptr);
}

TEST_F(AIEnemyTest, ADisabledDropGivesNoLoot) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    AIEnemy* pooled = MakeEnemy({0, 0, 0});
    auto* drop = pooled->gameObject()->AddComponent<RecordingDrop>();
    pooled->SetDrop(drop);
    Frames(2);
    factory->Return(*pooled);
    AIEnemy* spawned = nullptr;
    AIEnemy::Create(AIEnemyType::Orc, {1, 0, 1}, Quaternion::identity, true,
                    [&](AIEnemy& e) { spawned = &e; });
    ASSERT_EQ(spawned, pooled);
    EXPECT_TRUE(spawned->DisableDrop());
    spawned->Health()->TakeDamage(nullptr, 1000);
    EXPECT_TRUE(drop->drops.empty());
}

TEST_F(AIEnemyTest, InAnArenaOnlyASpecialRaidBossDropsResourcesAndThatIsOneToken) {
    struct Case {
        const char* name;
        bool arena;
        settings::EnemyLevelMode mode;
        settings::AIEnemyClass enemyClass;
        std::map<settings::ResourceType, int> boss;
        int ordinary;
    };
    const Case cases[] = {
        {"special-raid boss",
         true,
         settings::EnemyLevelMode::SpecialRaid,
         settings::AIEnemyClass::Boss,
         {{settings::ResourceType::Token, 1}},
         0},
        {"arena boss", true, settings::EnemyLevelMode::Default, settings::AIEnemyClass::Boss, {}, 0},
        {"arena soldier",
         true,
         settings::EnemyLevelMode::SpecialRaid,
         settings::AIEnemyClass::Soldier,
         {},
         0},
        {"island soldier", false, settings::EnemyLevelMode::Default, settings::AIEnemyClass::Soldier, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        auto* location = level->AddComponent<session::Location>();
        ser::FromJsonText(std::string("{\"_isArena\": ") + (c.arena ? "true" : "false") + "}", *location);
        auto* session = level->AddComponent<session::GameSession>();
        session::GameSession::Parameters parameters;
        parameters.EnemyLevelMode = c.mode;
        session->SetSessionParameters(parameters);
        auto* drops = level->AddComponent<economy::ResourceEnemyDropController>();
        auto* bossDrops = level->AddComponent<economy::BossEnemyDropController>();
        level->SetActive(true);
        std::map<settings::ResourceType, int> boss;
        int ordinary = 0;
        auto bossConnection = bossDrops->OnResourcesDropped.Connect(
            [&](const std::map<settings::ResourceType, int>& totals) { boss = totals; });
        auto dropConnection =
            drops->ContentsDropped.Connect([&](settings::ResourceType, int, const std::string& placement) {
                EXPECT_EQ(placement, AIEnemyDrop::EnemyPlacement);
                ++ordinary;
            });
        // The pick-ups of every type the settings' enemy loot and the raid boss name.
        economy::RegisterPickupComponents();
        auto* pickups = level->AddComponent<economy::ResourceFactory>();
        std::vector<Ref<economy::Resource>> templates;
        for (settings::ResourceType type :
             {settings::ResourceType::Money, settings::ResourceType::Meat, settings::ResourceType::Token}) {
            GameObject* pickup = GameObject::Create("Pickup", &level->GetTransform());
            pickup->SetActive(false);
            auto* resource = pickup->AddComponent<economy::Resource>();
            resource->SetType(type);
            templates.emplace_back(resource);
        }
        pickups->SetTemplates(templates);
        auto* drop = GameObject::Create("Drop")->AddComponent<AIEnemyDrop>();
        drop->Drop(c.enemyClass);
        Frames(30);
        EXPECT_EQ(boss, c.boss);
        EXPECT_EQ(ordinary, c.ordinary);
        Object::Destroy(level);
        Object::Destroy(drop->gameObject());
        Frames(1);
    }
}

TEST_F(AIEnemyTest, ABossDeathAnnouncesTheDefeatInCapitalsForASecondAndAnOrdinaryDeathDoesNot) {
    services::LocalizationService::ResetForTests();
    auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
    provider->SetLocalizedStrings("en-US", {{AIEnemy::kDefeatedKey, "Enemy defeated!"}});
    auto config = std::make_shared<services::LocalizationServiceConfig>();
    config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    services::LocalizationService::Instance().SetConfig(config, nullptr);
    services::LocalizationService::Instance().Run();
    struct Shown {
        std::string text;
        float seconds;
    };
    std::vector<Shown> shown;
    AIEnemy::SetAnnouncer([&](const std::string& text, float seconds) { shown.push_back({text, seconds}); });
    for (const char* enemyClass : {"Soldier", "Boss"}) {
        nlohmann::json record = EnemyRecord();
        record["_class"] = enemyClass;
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
        Frames(2);
        enemy->Health()->TakeDamage(nullptr, 1000);
    }
    AIEnemy::SetAnnouncer(nullptr);
    services::LocalizationService::ResetForTests();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "ENEMY DEFEATED!");
    EXPECT_FLOAT_EQ(shown[0].seconds, 1.0f);
}

TEST_F(AIEnemyTest, ARangedAttackFiresOneProjectileAtTheTargetsCentreHeightWithTheAttacksDamage) {
    RegisterCombatComponents();
    auto* factory = GameObject::Create("Projectiles")->AddComponent<ProjectilesFactory>();
    GameObject* arrow = GameObject::Create("Arrow", factory->transform());
    arrow->SetActive(false);
    arrow->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* shot = arrow->AddComponent<Projectile>();
    shot->SetType(settings::BulletType::Arrow);
    factory->SetTemplates({Ref<BaseProjectile>(shot)});

    AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), true);
    const Vector3 origin = enemy->GetTransform().Position();
    CharacterHealth* target = MakeFighter(origin + Vector3(0, 0, 4));
    Frames(3);
    enemy->SetEnabled(false);  // only the cycle runs
    enemy->AttackSelector()->Clear();
    enemy->AttackSelector()->Select();
    auto* ranged = static_cast<AIDefaultAttack*>(enemy->AttackSelector()->Attack());
    ASSERT_EQ(ranged->Type(), "Shot");
    ranged->SetCurrentTarget(target);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    clock->Run(ranged->AttackRoutine(0));

    std::vector<BaseProjectile*> flying;
    for (BaseProjectile* projectile : FindObjectsOfType<BaseProjectile>())
        if (projectile->gameObject()->ActiveInHierarchy()) flying.push_back(projectile);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_FLOAT_EQ(flying[0]->Damage(), ranged->GetDamage());
    EXPECT_EQ(flying[0]->TargetMask(), "Player");
    // Fired level at the body's centre (1 above the feet) and toward the target.
    EXPECT_NEAR(flying[0]->GetTransform().Position().y, target->GetTransform().Position().y + 1, 0.2f);
    EXPECT_GT(flying[0]->GetTransform().Forward().z, 0.99f);
    EXPECT_FLOAT_EQ(target->Value(), 100) << "no melee hit";
}

TEST_F(AIEnemyTest, AnEnemysHealthWithoutAnAttackerIdIsNamedAfterItsType) {
    RegisterEnemyComponents();
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    EXPECT_EQ(enemy->Health()->AttackerId(), "Orc");
    CharacterHealth* stranger = MakeFighter({5, 0, 0});
    stranger->SetAttackerId("");
    EXPECT_EQ(stranger->AttackerId(), session::DamageSource::UnknownKiller);
    session::DamageSource::SetAttackerNamer(nullptr);
    AIEnemy::SetRespawnStarter(nullptr);
}

TEST_F(AIEnemyTest, AFollowKeepsItsDestinationForTargetMovesOfHalfAUnitOrLessAndEndsWithinAUnit) {
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    enemy->SetEnabled(false);  // only the follow runs
    auto* follow = enemy->gameObject()->GetComponent<AIDefaultFollow>();
    Vector3 target(0, 0, 20);
    auto* clock = GameObject::Create("Clock")->AddComponent<RoutineClock>();
    bool ended = false;
    clock->StartRoutine([](AIDefaultFollow& f, Vector3& t, bool& done) -> Routine {
        co_await f.FollowRoutine([&t] { return t; });
        done = true;
    }(*follow, target, ended));
    Frames(2);
    NavMeshAgent* agent = enemy->Agent();
    const int requests = agent->destinationRequests();
    target += Vector3(0.4f, 0, 0);
    Frames(3);
    EXPECT_EQ(agent->destinationRequests(), requests) << "a move of 0.4 keeps the destination";
    target += Vector3(0.7f, 0, 0);
    Frames(3);
    EXPECT_GT(agent->destinationRequests(), requests) << "a move of 0.7 sends the enemy anew";
    EXPECT_FALSE(ended);
    // The target comes to the enemy: within a unit the chase ends.
    target = enemy->GetTransform().Position() + Vector3(0.5f, 0, 0.5f);
    Frames(3);
    EXPECT_TRUE(ended);
}

TEST_F(AIEnemyTest, AKilledEnemyComesBackAtItsDeathPoseAfterTheRespawnTimeAndOneSecond) {
    RegisterEnemyComponents();
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_enemySettings": {"_respawnEnemyTime": 2}})");
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);
    auto* location = level->AddComponent<session::Location>();
    ser::FromJsonText(R"({"_battleZone": true})", *location);
    level->SetActive(true);
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    AIEnemy* enemy = MakeEnemy({4, 0, 4});
    int spawned = 0;
    Frames(2);
    // The dead enemy goes back to the pool, where the respawn finds it.
    auto connection = enemy->ReturnedToFactory.Connect(
        [&](auto& product) { factory->Return(static_cast<AIEnemy&>(product)); });
    const Vector3 pose = enemy->GetTransform().Position();
    enemy->Health()->TakeDamage(nullptr, 1000);
    ASSERT_FALSE(enemy->gameObject()->ActiveSelf());
    auto countActive = [&] {
        spawned = 0;
        for (AIEnemy* e : FindObjectsOfType<AIEnemy>())
            if (e->gameObject()->ActiveInHierarchy()) ++spawned;
        return spawned;
    };
    Frames(int(2.9f * 60));
    EXPECT_EQ(countActive(), 0) << "nothing before the time and the effect's second";
    Frames(int(0.3f * 60));
    ASSERT_EQ(countActive(), 1);
    EXPECT_TRUE(enemy->IsAlive()) << "the pooled enemy is back";
    EXPECT_NEAR(Vector3::Distance(enemy->GetTransform().Position(), pose), 0, 0.1f);
    session::DamageSource::SetAttackerNamer(nullptr);
    AIEnemy::SetRespawnStarter(nullptr);
}

}  // namespace
}  // namespace wf::creatures
