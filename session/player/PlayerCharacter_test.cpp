/*
 * Plays a hero through a small generated level and checks how it spawns, walks, rolls, follows
 * scripted moves and starts the session. LevelOptions fill the scene text, the fixture's Load
 * builds it next to a play session, and Spawn steps frames until the location has produced the
 * hero. The tests then mostly raise joystick events by hand, advance a fixed number of frames and
 * compare positions, flags and counters. Settings, intro progress and the save are process-wide,
 * so the fixture renews them around a case, and a test that changes them does so before Spawn.
 */
#include "session/player/PlayerCharacter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/core/BootstrapLogger.h"
#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Format.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/GameInputActions.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"
#include "session/player/IAnimalCarrier.h"
#include "session/player/PlayerAttackTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::session {
// What the hero's animal catcher answers, as a scene document names it.
class TestAnimalCarrier final : public Component, public IAnimalCarrier {
public:
    // Flipped directly by the tests. The level document gives the component no fields, so a loaded
    // carrier starts out empty-handed.
    bool holding = false;
    bool IsHoldingAnimal() const override { return holding; }
    WF_SERIALIZABLE(TestAnimalCarrier, WF_FIELD(holding))
};

namespace {

// Keeps the intro flag in memory. The test and the hero share one instance, so a test can clear
// the flag before spawning and later see whether the hero set it.
class FakeIntro : public IIntroProgress {
public:
    explicit FakeIntro(bool passed) : passed(passed) {}
    bool IntroWasPassed() const override { return passed; }
    void SetIntroWasPassed() override { passed = true; }
    bool passed;
};

// Tests fill this by position, so the member order matters: {{-10, 0, -10}, false, true} means a
// spawn point at (-10, 0, -10), not fixed, in a battle zone. A new member belongs at the end, or
// those lists change meaning.
struct LevelOptions {
    Vector3 spawn{0, 0, 0};
    // Written to the spawn point's _fixedPosition. When true, the hero starts at the spawn point
    // even if the save holds another position.
    bool fixedSpawn = false;
    bool battleZone = false;
    // The hero carries a child that answers whether it holds caught animals.
    bool carrier = false;
};

// A 40 × 40 ground with its top at y = 0, a 4 × 2 box centred at (0, 1, 5), the gameplay camera on a rig
// that carries no turn (its camera looks down at 45°) and the level controller with its spawn point and
// the hero factory, whose hero template walks at 5 with the default descriptor.
std::string LevelDocument(const LevelOptions& o) {
    // The text is a format string, so literal JSON braces are doubled and single ones mark the
    // arguments {0} to {5}. The catcher passed as {5} is inserted as it stands and therefore keeps
    // single braces. The invariant culture writes a decimal point, which JSON needs, and the flags
    // go in as the words true and false. The template's m_Speed of 1 differs on purpose from the
    // descriptor's 5, so a test can tell which one the spawned agent uses.
    return Format(CultureInfo::Invariant(), R"({{"objects": [
  {{"name": "Ground", "position": [0, -0.5, 0],
    "components": [{{"type": "BoxCollider", "fields": {{"m_Size": {{"x": 40, "y": 1, "z": 40}}}}}}]}},
  {{"name": "Box", "position": [0, 1, 5],
    "components": [{{"type": "BoxCollider", "fields": {{"m_Size": {{"x": 4, "y": 2, "z": 2}}}}}}]}},
  {{"name": "NavMesh", "components": [{{"type": "NavMeshSurface", "id": "surface"}}]}},
  {{"name": "GameplayCamera",
    "components": [{{"type": "GameplayCamera", "fields": {{"_camera": {{"$ref": "view"}}}}}}],
    "children": [{{"name": "Camera", "rotation": [45, 0, 0], "components": [{{"type": "Camera", "id": "view"}}]}}]}},
  {{"name": "Location",
    "components": [{{"type": "Location", "fields": {{"_navMeshSurfaces": [{{"$ref": "surface"}}],
                                                  "_playerCharacterSpawnPoint": {{"$ref": "spawn"}},
                                                  "_battleZone": {4}}}}}],
    "children": [
      {{"name": "PlayerSpawnPoint", "position": [{0}, {1}, {2}],
        "components": [{{"type": "PlayerCharacterSpawnPoint", "id": "spawn", "fields": {{"_fixedPosition": {3}}}}}]}},
      {{"name": "Idle", "active": true,
        "components": [{{"type": "NavMeshAgent", "id": "idle-off", "enabled": false}}],
        "children": [{{"name": "Walker", "components": [{{"type": "NavMeshAgent", "id": "idle-on"}}]}}]}},
      {{"name": "PlayerCharacterFactory",
        "components": [{{"type": "PlayerCharacterFactory", "fields": {{"template": {{"$ref": "hero"}}}}}}],
        "children": [{{"name": "Hero", "active": false, "components": [
          {{"type": "NavMeshAgent", "id": "agent", "fields": {{"m_Speed": 1, "m_Acceleration": 40}}}},
          {{"type": "Animator", "id": "animator"}},
          {{"type": "CharacterAnimator", "id": "character-animator",
            "fields": {{"_animator": {{"$ref": "animator"}}, "_disableDirectionUpdate": true}}}},
          {{"type": "PlayerCharacter", "id": "hero",
            "fields": {{"_agent": {{"$ref": "agent"}}, "_animator": {{"$ref": "character-animator"}}}}}}],
          "children": [{5}]}}]}}]}}
]}})",
                  o.spawn.x, o.spawn.y, o.spawn.z, o.fixedSpawn ? "true" : "false",
                  o.battleZone ? "true" : "false",
                  o.carrier ? R"({"name": "Catcher", "components": [{"type": "TestAnimalCarrier"}]})" : "");
}

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 0.05f) {
    // The tolerance applies to the ground plane alone; height has its own fixed allowance of 0.2.
    // With a tolerance of 1e-4, (0, 0.1, 0) still counts as near (0, 0, 0), while (0.001, 0, 0)
    // does not.
    if (Vector2::Distance({a.x, a.z}, {b.x, b.z}) <= tolerance && std::abs(a.y - b.y) <= 0.2f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " is not " << b.ToString();
}

// Tests that walk through a table call TearDown and SetUp themselves for every row, so the two
// must stay an exact pair that can run many times within one test.
class PlayerCharacterTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameplayCamera::SetFirstStart(false);
        _data = std::make_unique<wf::testing::TempDir>();
        _save.Install(_data->Path());
        // Drops settings that an earlier case may have changed, such as AllowWalking or an applied
        // remote config. The next Instance() call then has to supply a new object, which the
        // assertion below confirms.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The intro counts as passed by default, so the hero can move as soon as it has spawned. A
        // test of the first play sets this to false before Spawn.
        intro = std::make_shared<FakeIntro>(true);
        PlayerCharacter::SetIntroProgress(intro);
    }
    void TearDown() override {
        // The hook is static and would otherwise keep this case's fake in use after the case has
        // ended.
        PlayerCharacter::SetIntroProgress(nullptr);
        app::BootstrapLogger::ResetForTests();
        settings::GameSettings::DestroyInstance();
        // The save is uninstalled before its folder goes away, the reverse of the order in SetUp.
        _save.Uninstall();
        _data.reset();
        GameplayCamera::SetFirstStart(false);
        EngineTest::TearDown();
    }

    // Changes the shared settings object, so the value lasts until the settings are destroyed in
    // TearDown or SetUp. Tests set it before Spawn.
    static void AllowWalking(bool allow) {
        settings::GameSettings::Instance()->Dev_GetPlayerCharacterDescriptor().AllowWalking = allow;
    }
    std::shared_ptr<storage::GameSaveData> Save() const { return _save.Save(); }

    // The play session (with its HUD joystick) first, as the game manager makes it, then the level.
    Location* Load(const LevelOptions& options = {}) {
        // The scene's name is also the key under which the save keeps the hero's position; the
        // start position test looks up "Level".
        Scene* level = SceneManager::CreateScene("Level");
        SceneManager::SetActiveScene(level);
        session = GameSession::Create();
        EXPECT_NE(session, nullptr);
        joystick = Joystick::Instance();
        EXPECT_NE(joystick, nullptr);
        SceneDocument::BuildScene(SceneDocument::Parse(LevelDocument(options), "test level"), *level,
                                  "test level");
        return Location::Instance();
    }
    // Loads and runs the start routine until the hero stands on the mesh.
    PlayerCharacter* Spawn(const LevelOptions& options = {}) {
        Location* location = Load(options);
        EXPECT_NE(location, nullptr);
        // The location builds the mesh in the first frame and spawns the hero in the second, so
        // three frames leave one to spare.
        Frames(3);
        // Without a location the pointer is cleared, so it cannot go on pointing at the hero of an
        // earlier table row.
        hero = location ? location->GetPlayerCharacter() : nullptr;
        EXPECT_NE(hero, nullptr);
        return hero;
    }
    // Raises the joystick's event directly, without any touch input. The direction stays in force
    // until the next call, so a test sends {0, 0} to let the hero stand.
    void Stick(Vector2 direction) { joystick->DirectionUpdated.Invoke(direction); }
    Vector3 At() const { return hero->GetTransform().Position(); }
    // Seconds of game time in frames of the default length.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    std::shared_ptr<FakeIntro> intro;
    // These three pointers are borrowed and the fixture deletes none of them. They are set by Load
    // and Spawn and must not be used after TearDown.
    GameSession* session = nullptr;
    Joystick* joystick = nullptr;
    PlayerCharacter* hero = nullptr;

private:
    testing::TestSave _save;
    // A new folder for every SetUp, so that a case never reads an earlier case's save file.
    std::unique_ptr<wf::testing::TempDir> _data;
};

// With walking off, a half tilt still gives the full speed of 5 and an animator value of 1. With
// walking on, the tilt scales both: 5 × 0.5 = 2.5 and 0.5.
TEST_F(PlayerCharacterTest, SpeedFollowsTheTiltOnlyWhenWalkingIsAllowed) {
    struct Case {
        bool allowWalking;
        float tilt;
        float speed;
        float animatorSpeed;
    };
    const Case cases[] = {
        {false, 0.5f, 5.0f, 1.0f},
        {false, 1.0f, 5.0f, 1.0f},
        {true, 0.5f, 2.5f, 0.5f},
        {true, 1.0f, 5.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format(CultureInfo::Invariant(), "AllowWalking {0}, tilt {1}", c.allowWalking, c.tilt));
        // The test framework has already run SetUp once, so a row first tears that down. It ends
        // with the fixture set up again, which leaves the framework's own final TearDown its
        // match.
        TearDown();
        SetUp();
        AllowWalking(c.allowWalking);
        ASSERT_NE(Spawn({{-10, 0, -10}}), nullptr);
        // The descriptor's speed replaces the template's.
        EXPECT_FLOAT_EQ(hero->Agent()->speed(), 5.0f);
        Stick({c.tilt, 0});
        // Half a second passes before the measured one, so starting and turning do not count
        // towards the distance.
        Seconds(0.5f);
        const Vector3 from = At();
        Seconds(1);
        const Vector3 moved = At() - from;
        EXPECT_NEAR(moved.x, c.speed, 0.12f);
        EXPECT_NEAR(moved.z, 0, 0.01f);
        EXPECT_NEAR(hero->SpeedFactor(), c.animatorSpeed, 1e-5f);
        EXPECT_NEAR(hero->CharacterAnimator()->GetAnimator()->GetFloat(scene::CharacterAnimator::Direct),
                    c.animatorSpeed, 1e-5f);
        // Turned along the move; released, it stands and the speed parameter reads 0.
        EXPECT_NEAR(Vector3::Angle(hero->GetTransform().Forward(), Vector3::right), 0, 0.5f);
        Stick({0, 0});
        // Six frames let the hero come to rest before its position is taken; the next thirty must
        // not move it.
        Seconds(0.1f);
        const Vector3 stopped = At();
        Seconds(0.5f);
        EXPECT_TRUE(Near(At(), stopped, 1e-4f));
        EXPECT_EQ(hero->CharacterAnimator()->GetAnimator()->GetFloat(scene::CharacterAnimator::Direct), 0.0f);
    }
}

// While its catcher holds animals the hero walks slower by the farm settings' reduction, when they allow it.
TEST_F(PlayerCharacterTest, HoldingCaughtAnimalsSlowsTheHeroWhenTheSettingsAllowIt) {
    // The reduction is a percentage of the normal speed: 5 × (1 − 0.30) = 3.5. With the modifier
    // disallowed the speed stays 5, even though the percentage is still set.
    struct Case {
        bool allow;
        float holdingSpeed;
    };
    for (const Case c : {Case{true, 3.5f}, Case{false, 5.0f}}) {
        SCOPED_TRACE(c.allow);
        TearDown();
        SetUp();
        // Lays the two farm values over the new settings object. This follows SetUp, which
        // replaces that object, and precedes Spawn.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(
                R"({"_farmSettings": {"_holdingAnimalSpeedReductionPercent": 30, "_allowHoldingAnimalsModifySpeed": )") +
                (c.allow ? "true" : "false") + "}}");
        LevelOptions options;
        options.carrier = true;
        ASSERT_NE(Spawn(options), nullptr);
        auto* carrier = hero->GetGameObject().GetComponentInChildren<TestAnimalCarrier>();
        ASSERT_NE(carrier, nullptr);
        EXPECT_FLOAT_EQ(hero->Agent()->speed(), 5.0f);
        carrier->holding = true;
        // The test carrier is a bare flag that notifies nobody, so the test asks for a new
        // calculation after each change.
        hero->UpdateMovementSpeed();
        EXPECT_FLOAT_EQ(hero->Agent()->speed(), c.holdingSpeed);
        carrier->holding = false;
        hero->UpdateMovementSpeed();
        // Back at exactly 5, which shows that the reduction is taken from the base speed and not
        // from the current one; otherwise repeated updates would add up.
        EXPECT_FLOAT_EQ(hero->Agent()->speed(), 5.0f);
    }
}

TEST_F(PlayerCharacterTest, TheStickTurnsWithTheCameraRigAndTheCameraFollowsTwoUnitsAboveTheFeet) {
    ASSERT_NE(Spawn({{-10, 0, -10}}), nullptr);
    GameplayCamera* camera = GameplayCamera::Instance();
    ASSERT_NE(camera, nullptr);
    // The cast gives both sides the same interface type, so the comparison is between pointers to
    // the same base part of the hero.
    EXPECT_EQ(camera->Target(), static_cast<ICameraTarget*>(hero));
    EXPECT_TRUE(Near(hero->Position(), At() + Vector3(0, 2, 0), 1e-5f));
    EXPECT_FLOAT_EQ(hero->Distance(), 24.0f);

    // A rig turned 90° about the vertical axis: stick up walks along world +x.
    camera->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Stick({0, 1});
    // Here the measured second begins with the move itself. At 5 units a second a frame covers
    // about 0.083, so the tolerance of 0.12 forgives a start roughly one frame late.
    const Vector3 from = At();
    Seconds(1);
    EXPECT_NEAR((At() - from).x, 5.0f, 0.12f);
    EXPECT_NEAR((At() - from).z, 0.0f, 0.01f);
    // The camera and the hero share the physics step in no fixed order: once the hero stands, the
    // camera's next step puts its view on the focus point.
    Stick({0, 0});
    Frames(3);
    EXPECT_TRUE(Near(camera->GetTransform().Position() + camera->ViewDirection() * camera->Distance(),
                     hero->Position(), 1e-3f));
}

// The first Moved event has to start the session, and later ones must leave it alone even after it
// was stopped.
TEST_F(PlayerCharacterTest, TheFirstStickMovementRunsTheLevelOnce) {
    ASSERT_NE(Spawn(), nullptr);
    int runs = 0;
    auto counted = session->OnRunning.Connect([&] { ++runs; });
    EXPECT_FALSE(session->IsRunning());
    joystick->Moved.Invoke();
    EXPECT_TRUE(session->IsRunning());
    EXPECT_EQ(runs, 1);
    // A second call would run the stopped session again.
    session->StopLevel();
    joystick->Moved.Invoke();
    joystick->Moved.Invoke();
    // If a later movement started the level again, the counter would read 2 and IsRunning would be
    // true, so both are checked.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(session->IsRunning());
}

TEST_F(PlayerCharacterTest, OnTheVeryFirstPlayTheHeroRisesUpAndCannotMoveForTwoSecondsOfRealTime) {
    // Set before Spawn, because the hero already reports that it needs to rise once it has
    // spawned.
    intro->passed = false;
    ASSERT_NE(Spawn(), nullptr);
    EXPECT_TRUE(hero->NeedRiseUp());
    int runs = 0;
    auto counted = session->OnRunning.Connect([&] { ++runs; });
    // Game time runs at half speed: the lock still lasts 2 s of real time.
    Time::SetTimeScale(0.5f);
    const Vector3 start = At();
    Stick({1, 0});
    joystick->Moved.Invoke();
    // At half speed a physics step comes every 2.4 frames.
    Frames(3);
    EXPECT_FALSE(hero->NeedRiseUp());
    EXPECT_TRUE(intro->passed);
    EXPECT_FALSE(hero->Agent()->IsEnabled());
    // With the three frames above, 1.95 s of real time have passed but only about 0.98 s of game
    // time. The 0.2 s further down brings real time to 2.15 s, past the lock. A lock counted in
    // game time would last 4 s here and fail the check that the agent is back on.
    Seconds(1.9f);
    joystick->Moved.Invoke();
    EXPECT_TRUE(Near(At(), start, 1e-4f));
    // Movement during the lock must not start the session either.
    EXPECT_EQ(runs, 0);
    Seconds(0.2f);
    EXPECT_TRUE(hero->Agent()->IsEnabled());
    Seconds(0.5f);
    // The stick has been held since before the lock and needs no new event. Half a real second is
    // 0.25 s of game time, enough for about 1.25 units at speed 5.
    EXPECT_GT(At().x, start.x + 0.5f);
    // The first movement after the lock starts the session, once.
    joystick->Moved.Invoke();
    joystick->Moved.Invoke();
    EXPECT_EQ(runs, 1);
    Time::SetTimeScale(1);
}

TEST_F(PlayerCharacterTest, TheHeroStaysOnTheMeshAndWalksAroundTheBoxNotThroughIt) {
    ASSERT_NE(Spawn(), nullptr);
    // The box's half extents widened by 0.3, seen from above: x between -2.3 and 2.3, z between
    // 3.7 and 6.3.
    const auto insideBox = [&] {
        const Vector3 p = At();
        return std::abs(p.x) < 2.0f + 0.3f && std::abs(p.z - 5) < 1.0f + 0.3f;
    };
    const auto onMesh = [&] {
        NavMeshHit hit;
        return hero->Agent()->isOnNavMesh() && NavMesh::SamplePosition(At(), hit, 0.2f, NavMesh::AllAreas);
    };
    // Both flags stick once set and are updated after every frame, so a brief cut through the box
    // or step off the mesh is caught even when the hero ends up in the right place.
    bool enteredBox = false, leftMesh = false;
    // Does not release the stick at the end; the next leg simply replaces its direction.
    const auto walk = [&](Vector2 stick, float seconds) {
        Stick(stick);
        for (int i = 0; i < std::lround(seconds * 60); ++i) {
            Frames(1);
            enteredBox = enteredBox || insideBox();
            leftMesh = leftMesh || !onMesh();
        }
    };
    // Straight at the box: stopped in front of it.
    walk({0, 1}, 2);
    // Unhindered, two seconds at speed 5 would reach z = 10. The near face of the box lies at z =
    // 4.
    EXPECT_LT(At().z, 4.0f);
    EXPECT_GT(At().z, 3.0f);
    // Around its right end to the far side, then back to the middle.
    walk({1, 0}, 0.6f);
    // The legs at speed 5 are 3 units to the right, which clears the box's edge at x = 2, 6 units
    // forward from about z = 3.5 to 9.5, and 3 units back to x = 0.
    walk({0, 1}, 1.2f);
    walk({-1, 0}, 0.6f);
    EXPECT_TRUE(Near(At(), {0, 0, 9.5f}, 0.4f));
    // Off the far edge of the ground: held at its border.
    walk({0, 1}, 4);
    // Four seconds would carry the hero some 20 units on from z = 9.5, but the ground ends at z =
    // 20.
    EXPECT_LT(At().z, 20.0f);
    EXPECT_GT(At().z, 18.5f);
    EXPECT_FALSE(enteredBox);
    EXPECT_FALSE(leftMesh);
}

// Uses Load and steps single frames, since Spawn would run past the moment when the mesh exists
// and the hero does not.
TEST_F(PlayerCharacterTest, TheLocationRebuildsTheMeshBeforeItSpawnsTheHero) {
    app::BootstrapLoggerSettings settings;
    settings.SetDevReportingMode(app::BootstrapReportingMode::Summary);
    auto logger = std::make_shared<app::BootstrapLogger>(settings, true);
    // Installed before the level loads, so the location's mesh build markers end up in this
    // logger's summary and their order can be checked.
    app::BootstrapLogger::SetCurrent(logger);
    logger->Start();

    Location* location = Load();
    ASSERT_NE(location, nullptr);
    // On creation: the camera at the spawn point and the level's clear colour.
    GameplayCamera* camera = GameplayCamera::Instance();
    EXPECT_TRUE(Near(camera->GetTransform().Position() + camera->ViewDirection() * camera->Distance(),
                     Vector3::zero, 1e-3f));
    const Color clear = camera->GetCamera()->BackgroundColor();
    EXPECT_FLOAT_EQ(clear.r, 0.2274f);
    EXPECT_FLOAT_EQ(clear.g, 0.247f);
    EXPECT_FLOAT_EQ(clear.b, 0.3764f);
    EXPECT_FLOAT_EQ(clear.a, 1.0f);
    EXPECT_EQ(logger->SummaryText().find(Location::kBuildNavMeshBegin), std::string::npos);

    int loaded = 0;
    auto onLoaded = location->WasLoaded.Connect([&] {
        ++loaded;
        // Checked inside the handler: whoever listens to WasLoaded may rely on the hero having
        // been spawned by then.
        EXPECT_TRUE(Location::WasPlayerSpawned());
    });
    Frames(1);
    // The first frame built the mesh; the hero comes a frame later.
    const std::string& record = logger->SummaryText();
    const auto begin = record.find(Location::kBuildNavMeshBegin);
    const auto end = record.find(Location::kBuildNavMeshEnd);
    ASSERT_NE(begin, std::string::npos) << record;
    ASSERT_NE(end, std::string::npos) << record;
    EXPECT_LT(begin, end);
    auto* surface = FindObjectOfType<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->HasData());
    EXPECT_TRUE(surface->OverrideTileSize());
    EXPECT_EQ(surface->TileSize(), 32);
    EXPECT_FALSE(Location::WasPlayerSpawned());
    EXPECT_EQ(loaded, 0);
    Frames(1);
    EXPECT_TRUE(Location::WasPlayerSpawned());
    EXPECT_EQ(loaded, 1);
    // The agents under the location have the flags they had before the build.
    for (NavMeshAgent* agent : location->GetGameObject().GetComponentsInChildren<NavMeshAgent>(true)) {
        // The document declares the agent on Idle disabled and the one on Walker enabled. Having
        // one of each shows that the build neither leaves agents off nor switches them all on. The
        // search includes inactive objects, and agents under other names are passed over.
        const std::string name = agent->GetGameObject().Name();
        if (name == "Idle") {
            EXPECT_FALSE(agent->IsEnabled());
        } else if (name == "Walker") {
            EXPECT_TRUE(agent->IsEnabled());
        }
    }
    EXPECT_EQ(SceneManager::GetActiveScene(), location->GetGameObject().GetScene());
    Frames(1);
    EXPECT_EQ(loaded, 1);
}

// The save is written as well as read. In the fixed case the stored (3, 0, -4) is ignored at the
// start and afterwards replaced by the spawn point (-6, 0, -6).
TEST_F(PlayerCharacterTest, TheHeroStartsAtTheStoredPositionUnlessTheSpawnPointIsFixed) {
    struct Case {
        const char* name;
        bool fixed;
        std::optional<Vector3> stored;
        Vector3 expected;
    };
    const Vector3 spawn{-6, 0, -6};
    const Case cases[] = {
        {"a stored position", false, Vector3(3, 0, -4), Vector3(3, 0, -4)},
        {"nothing stored", false, std::nullopt, spawn},
        {"a fixed spawn point", true, Vector3(3, 0, -4), spawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Stored after SetUp has installed the new save and before Spawn, where the start position
        // is chosen. Without a value the save is left untouched.
        if (c.stored) storage::testing::Locations(*Save()).SetCurrentPosition(*c.stored);
        ASSERT_NE(Spawn({spawn, c.fixed}), nullptr);
        EXPECT_TRUE(Near(At(), c.expected));
        EXPECT_TRUE(hero->Agent()->isOnNavMesh());
        // The start position is what the save keeps for the level afterwards.
        EXPECT_TRUE(
            Near(storage::testing::Locations(*Save()).LocationPositions().at("Level"), c.expected, 1e-5f));
    }
}

TEST_F(PlayerCharacterTest, TheAttackMayStrikeOnlyWhileTheHeroStandsAndDoesNotRoll) {
    ASSERT_NE(Spawn({{-10, 0, -10}, false, true}), nullptr);
    auto* attack = hero->gameObject()->AddComponent<testing::RecordingAttack>();
    // Starts as false so that the true found two frames later must have been written by the hero.
    attack->canAttack = false;
    Frames(2);
    EXPECT_TRUE(attack->canAttack);
    Stick({1, 0});
    Frames(2);
    EXPECT_FALSE(attack->canAttack);
    Stick({0, 0});
    Frames(2);
    EXPECT_TRUE(attack->canAttack);
}

// Times are counted from the swipe: the roll takes 0.5 s, and the pause after it is still on at
// about 0.93 s and over by about 1.13 s. The attack is stopped once, when the roll begins, and
// started once, when the pause ends.
TEST_F(PlayerCharacterTest, AQuickSwipeInABattleZoneRollsTheHeroThenItPausesAndTriesToAttack) {
    ASSERT_NE(Spawn({{-10, 0, -10}, false, true}), nullptr);
    auto* attack = hero->gameObject()->AddComponent<testing::RecordingAttack>();
    const Vector3 start = At();
    joystick->PointerSwipe.Invoke({0, 1}, 0.2f);
    joystick->PointerSwipe.Invoke({0, 1}, 0.2f);  // in the same frame: still one roll
    EXPECT_EQ(attack->stops, 1) << "the attack stops as the roll begins";
    Frames(2);
    EXPECT_TRUE(hero->IsRolling());
    Stick({1, 0});  // held through the roll: the roll alone moves the hero
    EXPECT_FALSE(attack->canAttack);
    EXPECT_NEAR(Vector3::Angle(hero->GetTransform().Forward(), Vector3::forward), 0, 0.5f);
    // A second swipe during the roll does nothing.
    joystick->PointerSwipe.Invoke({0, 1}, 0.2f);
    Seconds(0.5f);
    EXPECT_FALSE(hero->IsRolling());
    // RollAction covers the roll and the pause after it, while IsRolling covers the roll alone.
    EXPECT_TRUE(hero->RollAction());
    // rollSpeed 10 for rollTime 0.5 s.
    EXPECT_NEAR(At().z - start.z, 5.0f, 0.25f);
    EXPECT_NEAR(At().x, start.x, 1e-3f);
    const Vector3 rolled = At();
    Seconds(0.4f);
    EXPECT_TRUE(Near(At(), rolled, 1e-4f)) << "no walking during the pause after the roll";
    EXPECT_EQ(attack->starts, 0);
    Seconds(0.2f);
    EXPECT_FALSE(hero->RollAction());
    EXPECT_EQ(attack->starts, 1);
    EXPECT_EQ(attack->stops, 1);
    Seconds(0.5f);
    EXPECT_GT(At().x, rolled.x + 1.0f) << "walking again";
}

// The roll goes the way the stick was flicked, turned by the camera rig as steering is, whatever way the
// hero faced before: here it has walked east first.
TEST_F(PlayerCharacterTest, ARollGoesTheWayTheStickWasFlickedNotTheWayTheHeroFaced) {
    struct Case {
        const char* name;
        Vector2 flick;
        float rigYaw;
        Vector3 expected;  // the unit world direction of the roll
    };
    // Half the square root of 2, so that the diagonal direction has length 1. A 5 unit roll to the
    // south-west then moves about 3.54 along each axis.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"north", {0, 1}, 0, {0, 0, 1}},
        {"back west", {-1, 0}, 0, {-1, 0, 0}},
        {"south-west, half tilted", {-0.4f, -0.4f}, 0, {-h, 0, -h}},
        {"up the stick under a rig turned to face east", {0, 1}, 90, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NE(Spawn({{-5, 0, -10}, false, true}), nullptr);
        // Walking east first gives the hero a facing that differs from the roll in the north and
        // west rows, so a roll along the old facing would be noticed.
        Stick({1, 0});
        Seconds(0.5f);
        Stick({0, 0});
        Frames(2);
        ASSERT_NEAR(Vector3::Angle(hero->GetTransform().Forward(), Vector3::right), 0, 0.5f);
        GameplayCamera::Instance()->GetTransform().SetRotation(Quaternion::Euler(0, c.rigYaw, 0));
        const Vector3 start = At();
        joystick->PointerSwipe.Invoke(c.flick, 0.1f);
        Frames(2);
        ASSERT_TRUE(hero->IsRolling());
        Seconds(0.25f);
        EXPECT_NEAR(Vector3::Angle(hero->GetTransform().Forward(), c.expected), 0, 0.5f)
            << "the hero turns the way it rolls";
        // About 0.63 s after the flick the roll has ended but the pause has not, so the distance
        // measured below is the roll's alone.
        Seconds(0.35f);
        ASSERT_FALSE(hero->IsRolling());
        // rollSpeed 10 for rollTime 0.5 s, whatever the flick's length.
        const Vector3 rolled = At() - start;
        EXPECT_NEAR(rolled.x, 5 * c.expected.x, 0.25f) << rolled.ToString();
        EXPECT_NEAR(rolled.z, 5 * c.expected.z, 0.25f) << rolled.ToString();
    }
}

TEST_F(PlayerCharacterTest, SlowShortOrPeacefulSwipesAndSwipesInTheWaterMakeNoRoll) {
    struct Case {
        const char* name;
        Vector2 swipe;
        float seconds;
        bool battleZone;
        bool swimming;
        bool agentOff = false;  // the hero rising up: its agent is off, and nothing may move it
    };
    // A swipe of {0, 1} in 0.2 s rolls a standing hero in a battle zone. Each row departs from
    // that in a single condition, so a failing row names the check that let the roll through.
    const Case cases[] = {
        {"too slow", {0, 1}, 0.6f, true, false},
        {"too short", {0, 0.4f}, 0.2f, true, false},
        {"outside a battle zone", {0, 1}, 0.2f, false, false},
        {"swimming", {0, 1}, 0.2f, true, true},
        {"while the agent is off", {0, 1}, 0.2f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NE(Spawn({{-10, 0, -10}, false, c.battleZone}), nullptr);
        auto* attack = hero->gameObject()->AddComponent<testing::RecordingAttack>();
        hero->SetFisherState(c.swimming);
        if (c.agentOff) hero->Agent()->SetEnabled(false);
        const Vector3 start = At();
        // Begins after the spawn, so it records what the swipe causes. This matters most with the
        // agent off, where trying to move the hero could log an error.
        LogCapture log;
        joystick->PointerSwipe.Invoke(c.swipe, c.seconds);
        // A roll at speed 10 would be under way by now, about 3 units from the start.
        Seconds(0.3f);
        EXPECT_FALSE(hero->RollAction());
        EXPECT_EQ(attack->stops, 0);
        EXPECT_TRUE(Near(At(), start, 1e-4f));
        EXPECT_TRUE(log.Messages(LogType::Error).empty());
    }
}

TEST_F(PlayerCharacterTest, TheGamepadsSubmitRollsAlongTheTiltedStick) {
    // The manager and its input actions are created before the hero spawns, so they already exist
    // when it starts up.
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameInputActions& actions = manager->CreateInputActions();
    ASSERT_NE(Spawn({{-10, 0, -10}, false, true}), nullptr);
    InputSystem::Trigger(actions.UIView().Submit());
    Frames(2);
    EXPECT_FALSE(hero->RollAction()) << "an upright stick gives no direction";
    // Sets the gamepad's own stick instead of raising the HUD joystick's event. Submit carries no
    // direction, so the roll takes its direction from this tilt.
    InputSystem::SetVector2("<Gamepad>/leftStick", {1, 0});
    InputSystem::Trigger(actions.UIView().Submit());
    Frames(2);
    EXPECT_TRUE(hero->IsRolling());
    // Puts the stick upright again so that the tilt does not stay set after the test.
    InputSystem::SetVector2("<Gamepad>/leftStick", {0, 0});
}

// Three units at speed 5 take about 0.6 s, so after 1.5 s the walk is long over.
TEST_F(PlayerCharacterTest, AScriptedWalkIgnoresTheStickAndCoversTheDistance) {
    ASSERT_NE(Spawn({{-10, 0, -10}}), nullptr);
    const Vector3 start = At();
    hero->Go(Vector3::right, 3);
    Stick({0, 1});  // ignored while the walk lasts
    Seconds(1.5f);
    EXPECT_NEAR(At().x - start.x, 3.0f, 0.15f);
    EXPECT_NEAR(At().z, start.z, 1e-3f);
    // The direction sent during the walk is dropped, not kept for later: the hero stands at the
    // end although the stick was never released. It takes the new event below to steer again.
    EXPECT_EQ(hero->SpeedFactor(), 0.0f);
    Stick({0, 1});
    Seconds(0.5f);
    EXPECT_GT(At().z, start.z + 1.0f) << "the stick steers again";
}

}  // namespace
}  // namespace wf::session

// Registers the type under the name that the catcher's entry in the level document uses. The two
// strings must match for the scene to create the component.
WF_COMPONENT(wf::session::TestAnimalCarrier, "TestAnimalCarrier");
