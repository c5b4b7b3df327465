/*
 * Plays whole room fights frame by frame with enemies, a door, the wave counter and the fog, and
 * checks the spread of offsets by itself. A fight test pools the enemies it needs, builds a room,
 * gives it waves or a boss and has a hero walk in. After that it kills enemies and runs frames, so
 * that their return to the pool moves the fight on. Pooling comes first because a request is then
 * met at once and the checks can follow closely.
 */
#include "caves/CaveRoomTrigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "caves/AIEnemyPose.h"
#include "caves/CaveGenerator.h"
#include "caves/DungeonDoor.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/ui/text/Text.h"
#include "missions/quests/TaskCardsHandler.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettingsData.h"

namespace wf::caves {
namespace {

using creatures::AddressableEnemyFactory;
using creatures::AIEnemy;
using creatures::testing::AIEnemyTest;
using creatures::testing::EnemyRecord;
using C = settings::AIEnemyClass;

// Soldier and Tank both give an Orc, so one pool of Orcs can fill a mixed wave.
constexpr const char* kEnemySet = R"({"_name": "Rooms", "_enemyClasses": [
    {"Class": "Soldier", "Type": "Orc"}, {"Class": "Tank", "Type": "Orc"},
    {"Class": "Boss", "Type": "Dragon"}, {"Class": "Swarm", "Type": "Bat"}]})";

// A room under a generator with one corridor door, its poses one metre apart on a line, the hero, and
// enemies waiting in the enemy factory's pool.
class CaveRoomFightTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        ser::FromJsonText(kEnemySet, enemySet);
        factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
        generator = GameObject::Create("Generator")->AddComponent<CaveGenerator>();
        fog = GameObject::Create("Fog", &generator->GetTransform());
        generator->SetFogOfWar(&fog->GetTransform());
        door = GameObject::Create("Door")->AddComponent<DungeonDoor>();
        door->Setup(nullptr, nullptr, false, true);
        generator->SetDoors({door});
        GameObject* counterObject = GameObject::Create("Counter");
        text = counterObject->AddComponent<Text>();
        counter = counterObject->AddComponent<session::ArenaWaveCounter>();
        counter->SetCounterText(text);
        hero = GameObject::Create("Hero")->AddComponent<session::PlayerCharacter>();
    }

    // Being a child of the generator is enough for the room to find it. The enemy set, counter and
    // settings are handed in, so the room does not look to a location or play session for them.
    // Pose i stands at (i, 0, 4) from the room.
    CaveRoomTrigger* Room(int poses) {
        GameObject* go = GameObject::Create("Room", &generator->GetTransform());
        auto* room = go->AddComponent<CaveRoomTrigger>();
        for (int i = 0; i < poses; ++i) {
            GameObject* pose = GameObject::Create("Pose", &go->GetTransform());
            pose->GetTransform().SetLocalPosition({float(i), 0, 4});
            pose->AddComponent<AIEnemyPose>();
        }
        room->SetEnemySet(&enemySet);
        room->SetWaveCounter(counter);
        room->SetSettings(&settings);
        return room;
    }

    // Enemies of the type made and handed back to the pool, so that requests get them at once.
    std::vector<AIEnemy*> Pool(settings::AIEnemyType type, const char* enemyClass, int count) {
        nlohmann::json record = EnemyRecord();
        record["_class"] = enemyClass;
        std::vector<AIEnemy*> made;
        // Made at (50, 0, 50), far from the poses, so an enemy found at a pose was put there by
        // the room.
        for (int i = 0; i < count; ++i)
            made.push_back(MakeEnemy({50, 0, 50}, record, false, [type](AIEnemy& e) { e.SetType(type); }));
        Frames(2);
        for (AIEnemy* enemy : made) factory->Return(*enemy);
        return made;
    }

    // Damage only starts the way back: callers run frames afterwards until the enemies reach the
    // pool. Enemies that are not alive are passed over, so a test can hand in its whole pool.
    static void Kill(const std::vector<AIEnemy*>& enemies) {
        for (AIEnemy* enemy : enemies)
            if (enemy->IsAlive()) enemy->Health()->TakeDamage(nullptr, 100000);
    }

    // The room keeps plain pointers to the enemy set and the settings, so both live in the fixture
    // and outlast the call that builds the room.
    settings::ArenaEmemySet enemySet;
    settings::GameSettingsData settings;
    AddressableEnemyFactory* factory = nullptr;
    CaveGenerator* generator = nullptr;
    GameObject* fog = nullptr;
    DungeonDoor* door = nullptr;
    Text* text = nullptr;
    session::ArenaWaveCounter* counter = nullptr;
    session::PlayerCharacter* hero = nullptr;
};

TEST_F(CaveRoomFightTest, ARoomShutsTheDoorsFillsItsPosesAndOpensThemWhenItsEnemiesAreBack) {
    const std::vector<AIEnemy*> enemies = Pool(settings::AIEnemyType::Orc, "Soldier", 4);
    CaveRoomTrigger* room = Room(4);
    room->SetEnemies({{C::Soldier, C::Tank, C::Soldier, C::Soldier, C::Tank, C::Tank}});
    // The routine runs up to its first wait inside this call, so the checks below need no frame in
    // between.
    room->OnBeginInteraction(*hero);
    EXPECT_EQ(room->LiveEnemyCount(), 4) << "one enemy per pose; the last two classes are not spawned";
    EXPECT_FALSE(generator->IsDoorsOpened());
    EXPECT_FALSE(door->IsOpened());
    EXPECT_FALSE(counter->Active()) << "a one-wave room keeps the counter hidden";
    for (AIEnemy* enemy : enemies) {
        EXPECT_TRUE(enemy->IsAlive());
        EXPECT_NEAR(std::abs(enemy->GetTransform().EulerAngles().y - 180), 0, 0.01f)
            << "room enemies face 180";
    }
    Frames(5);
    EXPECT_FALSE(generator->IsDoorsOpened());

    Kill({enemies[0], enemies[1], enemies[2]});
    // Gives the killed enemies time to go back to the pool; it is that return, not the death, that
    // lowers the count.
    Frames(200);
    EXPECT_FALSE(generator->IsDoorsOpened()) << "one enemy is still out";
    Kill({enemies[3]});
    Frames(200);
    EXPECT_EQ(room->LiveEnemyCount(), 0);
    EXPECT_TRUE(generator->IsDoorsOpened());
    EXPECT_TRUE(door->IsOpened());

    room->OnBeginInteraction(*hero);
    Frames(2);
    EXPECT_EQ(room->LiveEnemyCount(), 0) << "walking in again starts nothing";
    EXPECT_TRUE(generator->IsDoorsOpened());
}

// One pooled Orc serves all three waves, so its return must be counted exactly once each time. A
// doubled countdown would leave the count at -1, the next wave would raise it to 0, and that wave
// would pass as beaten while its enemy still stood.
TEST_F(CaveRoomFightTest, TheCounterShowsEachWaveOfSeveralAsItStarts) {
    const std::vector<AIEnemy*> enemies = Pool(settings::AIEnemyType::Orc, "Soldier", 1);
    CaveRoomTrigger* room = Room(2);
    room->SetEnemies({{C::Soldier}, {C::Soldier}, {C::Soldier}});
    room->OnBeginInteraction(*hero);
    for (const char* shown : {"1 / 3", "2 / 3", "3 / 3"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(counter->Active());
        EXPECT_EQ(text->GetText(), shown);
        EXPECT_FALSE(generator->IsDoorsOpened());
        Kill(enemies);
        Frames(200);
    }
    EXPECT_FALSE(counter->Active());
    // Hiding the counter does not reset it: the last wave's number stays.
    EXPECT_EQ(counter->Wave(), 3);
    EXPECT_TRUE(generator->IsDoorsOpened());
}

// Nothing here sets a companion count, so the ring of four comes from the settings' default.
TEST_F(CaveRoomFightTest, TheBossRoomHidesTheFogRingsTheBossAndMarksItKilledOnceItIsBack) {
    const std::vector<AIEnemy*> boss = Pool(settings::AIEnemyType::Dragon, "Boss", 1);
    const std::vector<AIEnemy*> companions = Pool(settings::AIEnemyType::Bat, "Swarm", 4);
    GameObject* cards = GameObject::Create("TaskCards");
    cards->AddComponent<missions::TaskCardsHandler>();
    CaveRoomTrigger* room = Room(2);
    room->SetBoss(std::vector<C>{C::Swarm});
    room->OnBeginInteraction(*hero);
    // The routines wait for the boss and then for each companion in turn; ten frames leave room
    // for that.
    Frames(10);
    ASSERT_EQ(room->Boss(), boss[0]);
    EXPECT_FALSE(cards->ActiveSelf()) << "the task cards hide during the boss fight";
    EXPECT_FALSE(fog->ActiveSelf());
    EXPECT_FALSE(generator->IsDoorsOpened());
    // The boss takes the room's first pose, (0, 0, 4); the second pose stays empty.
    const Vector3 at = boss[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.z, 4, 1e-3f);
    EXPECT_NEAR(boss[0]->GetTransform().EulerAngles().y, 180, 0.01f);
    EXPECT_EQ(room->LiveEnemyCount(), 4) << "the boss is not counted; a ring of four companions is";
    // Around the boss at x 0, z 4 the ring's places are (3, 4), (0, 7), (-3, 4) and (0, 1).
    // Matching companion k to place k relies on the pool handing enemies out in the order they
    // were returned.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Vector3 p = companions[std::size_t(k)]->GetTransform().Position();
        EXPECT_NEAR(p.x, 3 * std::cos(k * 3.14159265f / 2), 1e-3f);
        EXPECT_NEAR(p.z, 4 + 3 * std::sin(k * 3.14159265f / 2), 1e-3f);
    }
    Kill(companions);
    Frames(200);
    EXPECT_EQ(room->LiveEnemyCount(), 4) << "a new ring once the last is back, while the boss lives";
    EXPECT_FALSE(generator->IsBossKilled());

    // The test does not kill the second ring, so the opening doors show that the room waits for
    // its boss and not for the companions.
    Kill(boss);
    Frames(200);
    EXPECT_TRUE(generator->IsDoorsOpened());
    EXPECT_TRUE(generator->IsBossKilled());
    EXPECT_TRUE(cards->ActiveSelf()) << "and come back after it";
}

// The remote configuration may write a companion count of 0: without the guard the ring holds nobody, its
// step angle divides by 0 and the routine starts ring after ring within one frame.
TEST_F(CaveRoomFightTest, ACompanionCountBelowOneStillGivesRingsOfOne) {
    // Written into the same settings object that the room is given a pointer to, so the companion
    // routine reads the 0.
    app::RemoteConfigUtils::ApplyRemoteConfig(settings,
                                              R"({"_arenaSettings": {"_arenaBossCompanionCount": 0}})");
    Pool(settings::AIEnemyType::Dragon, "Boss", 1);
    const std::vector<AIEnemy*> companions = Pool(settings::AIEnemyType::Bat, "Swarm", 2);
    CaveRoomTrigger* room = Room(1);
    room->SetBoss(std::vector<C>{C::Swarm});
    room->OnBeginInteraction(*hero);
    Frames(10);
    EXPECT_EQ(room->LiveEnemyCount(), 1);
    // Does not assume which of the two pooled companions was taken: the one alive is the one in
    // the ring.
    const Vector3 p = companions[0]->IsAlive() ? companions[0]->GetTransform().Position()
                                               : companions[1]->GetTransform().Position();
    // A ring of one has its companion at angle 0, which is 3 along x from the boss at z 4.
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.z, 4, 1e-3f);
}

// Agents do not push each other apart, and two bodies in one place do not see each other: an enemy that
// came out where the hero stands would stay inside him, and neither would fight. It steps back until they
// touch (back from its facing, 180: north), or round the mesh's edge when that way is shut.
TEST_F(CaveRoomFightTest, AnEnemyThatComesOutOnTheHeroStepsAsideAndBothFight) {
    struct Case {
        const char* name;
        float roomZ;     // the room's one pose stands at (0, 0, roomZ + 4), and the hero on it
        bool northward;  // whether the enemy steps north, straight back from its facing
    };
    // A roomZ of 25.5 puts the pose at z 29.5. The step made in the open, 1.05 north, would end at
    // 30.55, so there the enemy has to go another way.
    const Case cases[] = {{"in the open", 0, true}, {"at the mesh's north edge", 25.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene. The SetUp that the test framework ran is undone first, and
        // the framework's closing TearDown then matches the last SetUp made here.
        TearDown();
        SetUp();
        // An enemy with a body, which the hero's sight rays can hit.
        nlohmann::json record = EnemyRecord();
        record["_class"] = "Soldier";
        AIEnemy* enemy = MakeEnemy({50, 0, 50}, record, false, [](AIEnemy& e) {
            e.SetType(settings::AIEnemyType::Orc);
            e.gameObject()->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        });
        Frames(2);
        factory->Return(*enemy);
        CaveRoomTrigger* room = Room(1);
        room->GetTransform().SetPosition({0, 0, c.roomZ});
        // Taken from the room's own spawn point, so the hero stands exactly where the enemy will
        // come out.
        const Vector3 spot = room->GetSpawnPoints().front()->Position();
        session::CharacterHealth* side = MakeFighter(spot);
        // The character joins the fighter's own object, so the body the enemy steps away from is
        // also the one whose health is checked at the end.
        auto* fighter = side->gameObject()->AddComponent<session::PlayerCharacter>();
        room->SetEnemies({{C::Soldier}});
        room->OnBeginInteraction(*fighter);
        ASSERT_TRUE(enemy->IsAlive());
        Vector3 apart = enemy->GetTransform().Position() - side->GetTransform().Position();
        // Height is dropped because the bodies are kept apart on the ground plane only.
        apart.y = 0;
        EXPECT_GE(apart.Magnitude(), 1.0f) << "the two bodies of radius 0.5 only touch: " << apart.ToString();
        EXPECT_LT(apart.Magnitude(), 1.2f) << "a step, not a walk: " << apart.ToString();
        // An enemy turned by 180 looks down the z axis, so straight back is up it; 1.05 is the two
        // radii plus a small gap. At the edge the direction is left open and the distance alone is
        // checked.
        if (c.northward) {
            EXPECT_NEAR(apart.z, 1.05f, 0.02f) << apart.ToString();
        }
        EXPECT_TRUE(scene::Helpers::IsVisible(side->GetTransform(), enemy->Health())) << "the hero sees it";
        EXPECT_TRUE(scene::Helpers::IsVisible(enemy->GetTransform(), side)) << "it sees the hero";
        // Seeing each other is not yet a fight: health lost within these frames shows that the
        // enemy attacks.
        Frames(240);
        EXPECT_LT(side->Value(), 100.0f) << "the enemy fights the hero";
    }
}

// Distribute reads nothing but the distribution radius, 10 by default, so a room without a scene
// object will do.
TEST(CaveRoomSpread, OffsetsFillTheDiscOutToItsRadius) {
    CaveRoomTrigger room;
    EXPECT_TRUE(room.Distribute(0).empty());
    const std::vector<Vector3> offsets = room.Distribute(20);
    ASSERT_EQ(offsets.size(), 20u);
    // b = round(2 sqrt 20) = 9: the last nine sit on the rim, the first near the centre.
    for (std::size_t i = 11; i < 20; ++i) EXPECT_NEAR(offsets[i].Magnitude(), 10, 1e-3f) << i;
    // This comes to 1.83. The 15 is the count of 20 less 5, the half of b + 1.
    EXPECT_NEAR(offsets[0].Magnitude(), 10 * std::sqrt(0.5f) / std::sqrt(15.0f), 1e-3f);
}

}  // namespace
}  // namespace wf::caves
