// The enemy pool, the spawn points and surface enemy sets that take enemies from it and the respawn of
// killed enemies.
#include "creatures/enemies/AIEnemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "creatures/enemies/EnemyWiring.h"
#include "economy/spawn/SpawnPoints.h"
#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "scene/ids/EntityId.h"
#include "scene/ids/StaticEntityId.h"
#include "scene/registries/Zone.h"
#include "session/location/Location.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"
#include "storage/save/IslandZoneUpdateContainer.h"
#include "storage/save/WorldRecords.h"

namespace wf::creatures {
namespace {

using testing::AIEnemyTest;
using testing::EnemyRecord;
using testing::RecordingDrop;

// The pool hands a killed point's enemy to the next request; the point must not read it as its own.
TEST_F(AIEnemyTest, ASpawnPointForgetsItsEnemyOnceKilledAndPooledAndAKilledBossStaysDead) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    // The only enemy in the pool, so each later request can be checked against this one pointer.
    AIEnemy* pooled = MakeEnemy({0, 0, 0});
    Frames(2);
    factory->Return(*pooled);
    ASSERT_FALSE(pooled->gameObject()->ActiveSelf());

    // Given to the points directly, so IslandCaveStateContainer() returns it without asking for a
    // save or a location. The points keep a plain pointer to it.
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
    // Checked without a frame in between: a pooled enemy reaches the point's callback inside
    // CreateEnemy.
    ASSERT_EQ(first->Enemy(), pooled);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(first->GetCurrentPosition(), pooled->GetTransform().Position());
    EXPECT_NEAR(pooled->GetTransform().Position().x, 3, 1e-4f);
    // Far more than the enemy's health, so it dies at once and its Killed event makes the point
    // forget it with a last health of 0.
    pooled->Health()->TakeDamage(nullptr, 1000);
    EXPECT_EQ(first->Enemy(), nullptr);
    EXPECT_FALSE(first->IsAlive());

    second->CreateEnemy();
    ASSERT_EQ(second->Enemy(), pooled) << "the pool gives the same object again";
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(first->Enemy(), nullptr);
    // The first point answers from its remembered 0, although the object it once held is alive
    // again.
    EXPECT_FALSE(first->IsAlive()) << "the reused enemy is not the first point's";

    // Leaving the cave stores the first point's dead enemy, so the next visit does not bring it back.
    first->StoreHealthCondition();
    // Starts at a value no health has, so the 0 expected below must come from the cave state.
    float stored = -1;
    ASSERT_TRUE(cave.GetEntityHealthCondition("point-a", stored));
    EXPECT_FLOAT_EQ(stored, 0);
    // A stored 0 takes the early way out: the point is marked triggered and asks for no enemy.
    first->RestoreHealthCondition();
    EXPECT_TRUE(first->Triggered());
    EXPECT_EQ(first->Enemy(), nullptr);
}

// Covers the two ways RestoreHealthCondition creates an enemy: with a stored value, set in the
// creation callback, and without a record, where the health is left alone.
TEST_F(AIEnemyTest, ACaveEnemyComesBackWithItsStoredHealthAndWithoutOneAtFullHealth) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    storage::IslandCaveStateContainer cave;
    cave.SetEntityHealthCondition("wounded", 40);
    struct Case {
        const char* id;
        float health;
    };
    // Read from the record instead of written as a number, so the expectation follows the record
    // when that changes.
    const float full = Record(EnemyRecord())->GetHealth(0);
    // Each pass pools an enemy of its own, as the previous one has left the pool with its point.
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
        // Only a stored health of 0 or less marks the point triggered; 40 does not.
        EXPECT_FALSE(point->Triggered());
    }
}

TEST_F(AIEnemyTest, ADisabledDropGivesNoLoot) {
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    AIEnemy* pooled = MakeEnemy({0, 0, 0});
    // Stands in for the real drop component and records the calls; OnKilled reaches it through
    // AIEnemyDropBase.
    auto* drop = pooled->gameObject()->AddComponent<RecordingDrop>();
    pooled->SetDrop(drop);
    Frames(2);
    factory->Return(*pooled);
    AIEnemy* spawned = nullptr;
    // The true is the switch that disables the drop; spawn points pass false here.
    AIEnemy::Create(AIEnemyType::Orc, {1, 0, 1}, Quaternion::identity, true,
                    [&](AIEnemy& e) { spawned = &e; });
    ASSERT_EQ(spawned, pooled);
    EXPECT_TRUE(spawned->DisableDrop());
    spawned->Health()->TakeDamage(nullptr, 1000);
    EXPECT_TRUE(drop->drops.empty());
}

TEST_F(AIEnemyTest, AKilledEnemyComesBackAtItsDeathPoseAfterTheRespawnTimeAndOneSecond) {
    // OnKilled brings an enemy back only through the respawn starter, so the hooks are wired
    // before the kill.
    WireEnemyHooks();
    // The respawn time must be above 0, or OnKilled never calls the starter.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_enemySettings": {"_respawnEnemyTime": 2}})");
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);
    auto* location = level->AddComponent<session::Location>();
    // OnKilled respawns only in a battle zone that is no distant island, so the level needs this
    // flag.
    ser::FromJsonText(R"({"_battleZone": true})", *location);
    level->SetActive(true);
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    AIEnemy* enemy = MakeEnemy({4, 0, 4});
    int spawned = 0;
    Frames(2);
    // The dead enemy goes back to the pool, where the respawn finds it.
    auto connection = enemy->ReturnedToFactory.Connect(
        [&](auto& product) { factory->Return(static_cast<AIEnemy&>(product)); });
    // Taken before the kill, because the same object is pooled and placed again later.
    const Vector3 pose = enemy->GetTransform().Position();
    enemy->Health()->TakeDamage(nullptr, 1000);
    ASSERT_FALSE(enemy->gameObject()->ActiveSelf());
    // Counts active enemies in the whole scene instead of looking at the one pointer, so a second
    // enemy made by mistake would show too.
    auto countActive = [&] {
        spawned = 0;
        for (AIEnemy* e : FindObjectsOfType<AIEnemy>())
            if (e->gameObject()->ActiveInHierarchy()) ++spawned;
        return spawned;
    };
    // At 60 frames a second this is 174 frames, just short of the 180 that the 2 seconds and the
    // extra one take. The 18 frames below bring it to 192, just past them.
    Frames(int(2.9f * 60));
    EXPECT_EQ(countActive(), 0) << "nothing before the time and the effect's second";
    Frames(int(0.3f * 60));
    ASSERT_EQ(countActive(), 1);
    EXPECT_TRUE(enemy->IsAlive()) << "the pooled enemy is back";
    EXPECT_NEAR(Vector3::Distance(enemy->GetTransform().Position(), pose), 0, 0.1f);
    // The hooks are static and would otherwise stay set for the tests that follow.
    session::DamageSource::SetAttackerNamer(nullptr);
    AIEnemy::SetRespawnStarter(nullptr);
}

// Without the full enemy content package a level can make only the local enemies: a point of another
// type takes the local enemy of its class for good, and a local type stays.
TEST_F(AIEnemyTest, APointOfANonLocalEnemyTakesTheLocalEnemyOfItsClassWithoutTheEnemyPackage) {
    GameObject* level = GameObject::Create("Level");
    auto* location = level->AddComponent<session::Location>();
    Frames(1);
    // The swap in CreateEnemy depends on this answer, so the test stops here if the level has the
    // full set.
    ASSERT_FALSE(location->HasFullEnemySet()) << "no content service, no package";
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    // Goblin is the type that has to be replaced; Orc is already local and must pass through
    // unchanged.
    for (const AIEnemyType type : {AIEnemyType::Goblin, AIEnemyType::Orc}) {
        SCOPED_TRACE(ser::NameOrNumber(type));
        AIEnemy* pooled = MakeEnemy({0, 0, 0});
        Frames(2);
        factory->Return(*pooled);
        auto* point = GameObject::Create("Point")->AddComponent<AIEnemySpawnPoint>();
        point->SetType(type);
        point->CreateEnemy();
        // Reads the point's own type: the replacement is kept in the point, not just used for this
        // one request.
        EXPECT_EQ(point->Type(), AIEnemyType::Orc);
        EXPECT_EQ(point->Enemy(), pooled);
    }
}

// A surface enemy set of an island zone brings its group out of the enemy pool at its own pose, then
// clears its zone's choice in the saved surface-enemy record.
TEST_F(AIEnemyTest, ASurfaceEnemySetSpawnsPooledEnemiesAtItsPoseAndThenClearsItsZone) {
    WireEnemyHooks();
    auto* factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
    // Two enemies, as many as the set below asks for, so the pool can serve the whole group.
    std::vector<AIEnemy*> pooled{MakeEnemy({0, 0, 0}), MakeEnemy({1, 0, 0})};
    Frames(2);
    for (AIEnemy* enemy : pooled) factory->Return(*enemy);

    GameObject* zoneObject = GameObject::Create("Camp");
    auto* zoneId = zoneObject->AddComponent<scene::StaticEntityId>();
    zoneId->SetStaticId("camp");
    auto* zone = zoneObject->AddComponent<scene::Zone>();
    zone->SetEntityId(zoneId);
    GameObject* setObject = GameObject::Create("Raiders", &zoneObject->GetTransform());
    // Away from where both enemies were made, so their position at the end shows that the set
    // placed them.
    setObject->GetTransform().SetPosition({6, 0, -3});
    auto* setId = setObject->AddComponent<scene::StaticEntityId>();
    setId->SetStaticId("raiders");
    auto* set = setObject->AddComponent<economy::SurfaceEnemySet>();
    set->SetEntityId(setId);
    set->SetEnemies({AIEnemyType::Orc}, 2);
    // Switching the object off and on enables the set again now that its id and enemies are filled
    // in.
    setObject->SetActive(false);
    setObject->SetActive(true);

    storage::IslandZoneUpdateContainer* record =
        economy::ZoneRespawnRecords::Get(economy::ZoneRespawnFamily::SurfaceEnemy);
    ASSERT_NE(record, nullptr);
    // The zone's choice is recorded before the set is activated, so the empty value checked at the
    // end shows that the set cleared it.
    record->SetActiveElement(zone->Id(), set->Id());
    set->SetActive(true);
    // 36 frames, enough for the set to bring out its group and clear the zone.
    Frames(int(0.6f * 60));

    int out = 0;
    for (AIEnemy* enemy : pooled) {
        // An enemy still in the pool is inactive; it is left out here and caught by the count
        // below.
        if (!enemy->gameObject()->ActiveSelf()) continue;
        ++out;
        EXPECT_TRUE(enemy->IsAlive());
        EXPECT_NEAR(Vector3::Distance(enemy->GetTransform().Position(), {6, 0, -3}), 0, 0.1f);
    }
    EXPECT_EQ(out, 2) << "both pooled enemies are out";
    EXPECT_EQ(record->GetActiveElement(zone->Id()), "");
    // An empty choice could also mean that none was ever made; this asks for the clearing itself.
    EXPECT_TRUE(record->HasClearedElement(zone->Id()));
    // The spawner is static too and is reset with the other hooks.
    economy::SurfaceEnemySet::SetEnemySpawner(nullptr);
    session::DamageSource::SetAttackerNamer(nullptr);
    AIEnemy::SetRespawnStarter(nullptr);
}

}  // namespace
}  // namespace wf::creatures
