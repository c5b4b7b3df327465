// A fighting room holds the hero: its walls end the navigation mesh and its corridor's door, shut while the
// room fights, carves the mesh, so neither walking nor the dodge roll takes the hero out until the room's
// last wave is back in its pool and the door opens again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "caves/AIEnemyPose.h"
#include "caves/CaveGenerator.h"
#include "caves/CaveRoomTrigger.h"
#include "caves/DungeonDoor.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"

namespace wf::caves {
namespace {

using creatures::AddressableEnemyFactory;
using creatures::AIEnemy;
using creatures::testing::AIEnemyTest;
using creatures::testing::EnemyRecord;

class PassedIntro : public session::IIntroProgress {
public:
    bool IntroWasPassed() const override { return true; }
    void SetIntroWasPassed() override {}
};

// A room 10 by 10 (x 0..10, z -5..5) walled all round but for a 4-unit gap in its west wall, where a
// corridor 4 long (x -4..0) with side walls leads west to open ground; the corridor's door stands at x = -2.
// The room's trigger covers x 1..9; its one enemy pose is at (8, 0, 0). The hero starts at (-8, 0, 0) in a
// battle zone, under a camera rig without a turn, so the stick's x is world x and its y world z.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 40, "y": 1, "z": 40}}}]},
  {"name": "WallNorth", "position": [5, 1, 5.5],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 12, "y": 2, "z": 1}}}]},
  {"name": "WallSouth", "position": [5, 1, -5.5],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 12, "y": 2, "z": 1}}}]},
  {"name": "WallEast", "position": [10.5, 1, 0],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 1, "y": 2, "z": 12}}}]},
  {"name": "WallWestNorth", "position": [-0.5, 1, 4],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 1, "y": 2, "z": 4}}}]},
  {"name": "WallWestSouth", "position": [-0.5, 1, -4],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 1, "y": 2, "z": 4}}}]},
  {"name": "CorridorNorth", "position": [-2, 1, 2.5],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 4, "y": 2, "z": 1}}}]},
  {"name": "CorridorSouth", "position": [-2, 1, -2.5],
   "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 4, "y": 2, "z": 1}}}]},
  {"name": "Door", "position": [-2, 0, 0],
   "components": [{"type": "NavMeshObstacle", "id": "obstacle",
                   "fields": {"m_Size": {"x": 1, "y": 2, "z": 6}, "m_Carve": true}},
                  {"type": "DungeonDoor", "fields": {"_obstacle": {"$ref": "obstacle"}, "_opened": true}}]},
  {"name": "RoomTrigger", "position": [5, 0, 0],
   "components": [{"type": "BoxCollider",
                   "fields": {"m_IsTrigger": true, "m_Size": {"x": 8, "y": 2, "z": 8}, "m_Center": {"x": 0, "y": 1, "z": 0}}},
                  {"type": "CaveRoomTrigger"}],
   "children": [{"name": "Pose", "position": [3, 0, 0], "components": [{"type": "AIEnemyPose"}]}]},
  {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "id": "surface"}]},
  {"name": "GameplayCamera",
   "components": [{"type": "GameplayCamera", "fields": {"_camera": {"$ref": "view"}}}],
   "children": [{"name": "Camera", "rotation": [45, 0, 0], "components": [{"type": "Camera", "id": "view"}]}]},
  {"name": "Location",
   "components": [{"type": "Location", "fields": {"_navMeshSurfaces": [{"$ref": "surface"}],
                                                 "_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                 "_battleZone": true}}],
   "children": [
     {"name": "PlayerSpawnPoint", "position": [-8, 0, 0],
      "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn", "fields": {"_fixedPosition": true}}]},
     {"name": "PlayerCharacterFactory",
      "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
      "children": [{"name": "Hero", "active": false, "components": [
        {"type": "NavMeshAgent", "id": "agent", "fields": {"m_Acceleration": 40}},
        {"type": "CapsuleCollider", "fields": {"m_Center": {"x": 0, "y": 1, "z": 0}}},
        {"type": "Rigidbody", "fields": {"m_IsKinematic": true}},
        {"type": "PlayerCharacter", "id": "hero", "fields": {"_agent": {"$ref": "agent"}}}]}]}]}
]})";

constexpr const char* kWallsEnemySet =
    R"({"_name": "Room", "_enemyClasses": [{"Class": "Soldier", "Type": "Orc"}]})";

class ArenaRoomWallsTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        session::GameplayCamera::SetFirstStart(false);
        session::PlayerCharacter::SetIntroProgress(std::make_shared<PassedIntro>());
        // The enemy tests' open ground would let the hero walk anywhere; the room's own mesh is the one.
        if (NavMeshSurface* open = FindObjectOfType<NavMeshSurface>())
            Object::DestroyImmediate(open->gameObject());
        ser::FromJsonText(kWallsEnemySet, enemySet);
        factory = GameObject::Create("Enemies")->AddComponent<AddressableEnemyFactory>();
        nlohmann::json record = EnemyRecord();
        record["_class"] = "Soldier";
        enemy = MakeEnemy({30, 0, 30}, record);
        Frames(2);
        factory->Return(*enemy);

        Scene* level = SceneManager::CreateScene("Arena");
        SceneManager::SetActiveScene(level);
        ASSERT_NE(session::GameSession::Create(), nullptr);
        joystick = session::Joystick::Instance();
        ASSERT_NE(joystick, nullptr);
        SceneDocument::BuildScene(SceneDocument::Parse(kLevel, "arena room"), *level, "arena room");
        generator = GameObject::Create("Generator")->AddComponent<CaveGenerator>();
        door = FindObjectOfType<DungeonDoor>();
        generator->SetDoors({door});
        room = FindObjectOfType<CaveRoomTrigger>();
        room->SetGenerator(generator);
        room->SetEnemySet(&enemySet);
        room->SetEnemies({{settings::AIEnemyClass::Soldier}});
        Frames(3);
        hero = session::Location::Instance()->GetPlayerCharacter();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        session::PlayerCharacter::SetIntroProgress(nullptr);
        AIEnemyTest::TearDown();
    }

    // The stick held for the seconds, then let go; the hero stands a moment after.
    void Walk(Vector2 direction, float seconds) {
        joystick->DirectionUpdated.Invoke(direction);
        Frames(static_cast<int>(seconds * 60));
        joystick->DirectionUpdated.Invoke({});
        Frames(2);
    }
    // A quick flick: the roll and the pause after it.
    void Roll(Vector2 direction) {
        joystick->PointerSwipe.Invoke(direction, 0.1f);
        Frames(2);
        EXPECT_TRUE(hero->RollAction()) << "the flick rolls the hero";
        Frames(90);
        EXPECT_FALSE(hero->RollAction());
    }
    Vector3 At() const { return hero->GetTransform().Position(); }

    settings::ArenaEmemySet enemySet;
    AddressableEnemyFactory* factory = nullptr;
    AIEnemy* enemy = nullptr;
    session::Joystick* joystick = nullptr;
    CaveGenerator* generator = nullptr;
    DungeonDoor* door = nullptr;
    CaveRoomTrigger* room = nullptr;
    session::PlayerCharacter* hero = nullptr;
};

TEST_F(ArenaRoomWallsTest, TheShutDoorAndTheWallsHoldTheHeroAndItsRollUntilTheLastWaveIsBack) {
    // Through the open door into the room: its fight starts and shuts the door behind the hero.
    Walk({1, 0}, 2.4f);
    ASSERT_TRUE(room->Triggered()) << At().ToString();
    EXPECT_FALSE(generator->IsDoorsOpened());
    EXPECT_FALSE(door->IsOpened());
    ASSERT_TRUE(enemy->IsAlive());
    Walk({1, 0}, 0.6f);
    ASSERT_GT(At().x, 3.0f) << At().ToString();

    struct Case {
        const char* name;
        Vector2 direction;
        bool roll;
    };
    // Back west through the gap to the shut door, north and south into the walls, east into the far wall,
    // each walked and rolled; between cases the hero comes back to the middle of the west gap.
    const Case cases[] = {
        {"walking west to the door", {-1, 0}, false},
        {"rolling west at the door", {-1, 0}, true},
        {"walking north", {0, 1}, false},
        {"rolling north", {0, 1}, true},
        {"walking south", {0, -1}, false},
        {"rolling south", {0, -1}, true},
        {"walking east", {1, 0}, false},
        {"rolling east", {1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start beside the wall the case goes for, so that a roll's five units would carry it out.
        const Vector3 start = c.direction.x < 0   ? Vector3{-0.5f, 0, 0}
                              : c.direction.x > 0 ? Vector3{7, 0, 0}
                              : c.direction.y > 0 ? Vector3{5, 0, 3}
                                                  : Vector3{5, 0, -3};
        ASSERT_TRUE(hero->Agent()->Warp(start));
        if (c.roll)
            Roll(c.direction);
        else
            Walk(c.direction, 2.0f);
        const Vector3 at = At();
        EXPECT_GT(at.x, -1.5f) << "west of the shut door: " << at.ToString();
        EXPECT_LT(at.x, 10.0f) << "through the east wall: " << at.ToString();
        EXPECT_LT(at.z, 5.0f) << "through the north wall: " << at.ToString();
        EXPECT_GT(at.z, -5.0f) << "through the south wall: " << at.ToString();
    }
    EXPECT_FALSE(generator->IsDoorsOpened()) << "the room still fights";

    // The last wave back in its pool: the door opens, and both walking and a roll take the hero out.
    enemy->Health()->TakeDamage(nullptr, 100000);
    Frames(200);
    EXPECT_TRUE(generator->IsDoorsOpened());
    EXPECT_TRUE(door->IsOpened());
    ASSERT_TRUE(hero->Agent()->Warp({-0.5f, 0, 0}));
    Roll({-1, 0});
    EXPECT_LT(At().x, -3.0f) << "rolled through the open door: " << At().ToString();
    Walk({-1, 0}, 1.0f);
    EXPECT_LT(At().x, -6.0f) << "out of the corridor: " << At().ToString();
}

}  // namespace
}  // namespace wf::caves
