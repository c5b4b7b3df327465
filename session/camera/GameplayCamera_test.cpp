/*
 * Builds small scenes in code, lets frames pass and compares the camera's positions, distances,
 * flags and callbacks with worked-out values. The frame counts take about 60 frames to a second
 * and add a few to spare where a move must have ended. The fixture clears the process-wide
 * first-start flag around each test, so the zoomed-out opening appears just where a test asks for
 * it. Focus and target-change tests also need a session, because those routines wait until
 * RunLevel has set it running.
 */
#include "session/camera/GameplayCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/StartupCover.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "session/camera/CameraTarget.h"
#include "session/input/Joystick.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"

namespace wf::session {
namespace {

// A splash that stays until the test destroys it.
class StillSplash : public app::StartupCover {};

::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    // Positions come out of float rotations and blends, so they are compared by distance, to a
    // thousandth of a unit, not for equality.
    if ((a - b).Magnitude() < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " is not " << b.ToString();
}

// Fixture whose camera has a linear transition curve and a fixed view, so that an expected
// position is simply the point minus Forward() times the distance.
class GameplayCameraTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static and outlives a test; cleared here, it lets cameras open at their own
        // distance of 10 whatever ran before.
        GameplayCamera::SetFirstStart(false);
    }
    void TearDown() override {
        // Only tests that called MakeSession have a save to remove, and it goes before the engine
        // is torn down.
        if (_saveInstalled) _save.Uninstall();
        GameplayCamera::SetFirstStart(false);
        EngineTest::TearDown();
    }

    // Looking down at 45 degrees, as the play field is seen; the shake anchor is a child.
    GameplayCamera* MakeCamera(float fieldOfView = 60) {
        GameObject* go = GameObject::Create("GameplayCamera");
        // Kept inactive while it is put together, so that Awake runs at the SetActive(true) below,
        // when the camera component, its field of view and the anchors are in place.
        go->SetActive(false);
        go->GetTransform().SetRotation(Quaternion::Euler(45, 0, 0));
        go->AddComponent<Camera>()->SetFieldOfView(fieldOfView);
        auto* camera = go->AddComponent<GameplayCamera>();
        // With a linear curve half the time is half the way, which lets tests reason about values
        // in the middle of a move.
        camera->SetTransitionCurve(AnimationCurve::Linear(0, 0, 1, 1));
        shakeAnchor = &GameObject::Create("Shake", &go->GetTransform())->GetTransform();
        camera->SetAnchors(nullptr, shakeAnchor);
        // The table holds the Default type alone: three swings in 0.3 s at full strength. Any
        // other type can serve as a missing one.
        camera->SetShakes({GameplayCamera::Shake(GameplayCamera::ShakeType::Default, 1, 0.3f, 3,
                                                 AnimationCurve::Constant(0, 1, 1))});
        go->SetActive(true);
        return camera;
    }
    CameraTarget* MakeTarget(Vector3 position, float distance) {
        GameObject* go = GameObject::Create("Target");
        go->GetTransform().SetPosition(position);
        auto* target = go->AddComponent<CameraTarget>();
        target->SetDistance(distance);
        return target;
    }
    // A play session of the level (not running until RunLevel).
    GameSession* MakeSession() {
        _save.Install(_data.Path());
        // Tells TearDown that there is a save to uninstall.
        _saveInstalled = true;
        SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
        GameSession* session = GameSession::Create();
        EXPECT_NE(session, nullptr);
        return session;
    }
    // The camera's view direction, about (0, -0.707, 0.707). A camera 10 away from the origin
    // therefore stands near (0, 7.07, -7.07).
    static Vector3 Forward() { return Quaternion::Euler(45, 0, 0) * Vector3::forward; }

    Transform* shakeAnchor = nullptr;

private:
    // Members are destroyed in reverse order, so the directory would go before the save that was
    // given its path; TearDown uninstalls the save ahead of both.
    testing::TestSave _save;
    bool _saveInstalled = false;
    wf::testing::TempDir _data;
};

// At 1080x1920 a vertical 60 degrees gives a horizontal angle of 2 * atan(tan(30) * 0.5625), about
// 35.98. At 1080x2400 the aspect is 0.45, and keeping that angle needs 2 * atan(0.3248 / 0.45),
// about 71.64 degrees vertically. On the wider 1536x2048 the field of view stays and the
// orthographic size shrinks instead: 960 * 0.5625 / 0.75 = 720.
TEST_F(GameplayCameraTest, NarrowScreensKeepTheHorizontalAngle) {
    struct Case {
        int width, height;
        std::optional<float> raised;  // none: the field of view is left and no change raised
        float size;
    } cases[] = {
        {1080, 1920, 60.0f, 960},  // the reference: 60 degrees stay 60
        {1080, 2400, 71.64f, 960},
        {1536, 2048, std::nullopt, 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        GameObject* go = GameObject::Create("GameplayCamera");
        go->SetActive(false);
        auto* camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(60);
        auto* gameplay = go->AddComponent<GameplayCamera>();
        std::vector<float> fovs, sizes;
        // Both events are raised during Awake, so the listeners are connected while the object is
        // still inactive.
        auto f = gameplay->FovChanged.Connect([&](float v) { fovs.push_back(v); });
        auto s = gameplay->OrthographicSizeChanged.Connect([&](float v) { sizes.push_back(v); });
        go->SetActive(true);
        if (c.raised) {
            EXPECT_NEAR(camera->FieldOfView(), *c.raised, 0.01f);
            EXPECT_EQ(fovs.size(), 1u);
        } else {
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
            EXPECT_TRUE(fovs.empty());
        }
        // Compares the aspect with 9:16 in whole numbers. 1080 * 16 and 1920 * 9 are both 17280,
        // so the reference screen itself is included; 1536x2048 is not.
        if (c.width * 16 <= c.height * 9) {
            EXPECT_NEAR(GameplayCamera::CalculateHorizontalFov(camera->FieldOfView(), camera->Aspect()),
                        35.98f, 0.01f);
        }
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-3f);
        EXPECT_EQ(sizes.size(), 1u);
        // Removed at once, so that the next case does not start with two gameplay cameras.
        Object::DestroyImmediate(go);
    }
}

TEST_F(GameplayCameraTest, TheFirstStartOpensAtThirtyAndEasesOnceTheSplashIsGone) {
    GameObject* splash = GameObject::Create("Splash");
    splash->AddComponent<StillSplash>();
    // Has to come before MakeCamera, since the flag is read and cleared when the camera wakes.
    GameplayCamera::SetFirstStart(true);
    GameplayCamera* camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera->Distance(), 30.0f);
    camera->SetTarget(MakeTarget({0, 0, 0}, 24));  // the hero arrives while the splash shows
    // 1.5 s is three times the easing time, so an easing that ignored the splash would have
    // finished by now.
    Frames(90);
    EXPECT_FLOAT_EQ(camera->Distance(), 30.0f) << "held while the splash exists";
    EXPECT_TRUE(Near(camera->GetTransform().Position(), -Forward() * 30.0f));

    Object::Destroy(splash);
    Frames(16);  // about a quarter second: half way
    // Half way from 30 to 24 is 27; the limits of 25 and 29 leave room for the frames spent on
    // destroying the splash and noticing it.
    EXPECT_LT(camera->Distance(), 29.0f);
    EXPECT_GT(camera->Distance(), 25.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(camera->Distance(), 24.0f);

    // Waking the first camera cleared the flag, so this one keeps the default distance.
    GameplayCamera* later = MakeCamera();
    EXPECT_FLOAT_EQ(later->Distance(), 10.0f) << "only the first camera of the process opens zoomed out";
}

TEST_F(GameplayCameraTest, FollowsItsTargetEachPhysicsStepInsideTheBound) {
    GameObject* boundObject = GameObject::Create("Bound");
    auto* box = boundObject->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({10, 10, 10});
    GameplayCamera* camera = MakeCamera();
    // Added after the camera has woken, so the bound can only arrive through the Created event and
    // not through the search in Awake.
    auto* bound = boundObject->AddComponent<scene::CameraBound>();
    bound->SetBoxCollider(box);
    EXPECT_EQ(camera->GetCameraBound(), bound) << "the bound handed itself over";

    CameraTarget* target = MakeTarget({2, 0, 3}, 16);
    camera->SetTarget(target);
    // 40 frames are about 0.67 s, more than the 0.5 s easing from 10 to 16.
    Frames(40);
    EXPECT_FLOAT_EQ(camera->Distance(), 16.0f);
    EXPECT_TRUE(Near(camera->GetTransform().Position(), Vector3(2, 0, 3) - Forward() * 16.0f));

    target->GetTransform().SetPosition({20, 1, -2});
    // The bound factor starts at 1, so the clamp acts in full and needs no fade: x goes from 20 to
    // 5, the edge of a box 10 wide around the origin, while z = -2 is already inside.
    Frames(2);
    EXPECT_TRUE(Near(camera->GetTransform().Position(), Vector3(5, 1, -2) - Forward() * 16.0f))
        << "x clamped into the box, y never";
}

TEST_F(GameplayCameraTest, ASecondFocusRunsItsCallbacksAtOnceAndReturnsTheFirstHandle) {
    GameSession* session = MakeSession();
    GameplayCamera* camera = MakeCamera();
    Transform* sight = &GameObject::Create("Sight")->GetTransform();
    std::vector<std::string> heard;
    // The session is never run here, so this focus stays in its first wait and neither of its
    // callbacks may be heard.
    RoutineHandle first = camera->FocusTarget(
        sight, 0, 1, [&] { heard.push_back("first focused"); }, [&] { heard.push_back("first finished"); });
    EXPECT_TRUE(camera->FocusActionActive()) << "waits for the session to run";
    RoutineHandle second = camera->FocusTarget(
        sight, 0, 1, [&] { heard.push_back("second focused"); }, [&] { heard.push_back("second finished"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"second focused", "second finished"}));
    EXPECT_EQ(second.State(), first.State());
    // Without this check two empty handles would also pass the comparison above.
    EXPECT_NE(first.State(), nullptr);
    ASSERT_NE(session, nullptr);
}

TEST_F(GameplayCameraTest, AFocusWaitsForTheSessionAndItsDelayFliesOverAndBack) {
    GameSession* session = MakeSession();
    ASSERT_NE(session, nullptr);
    GameplayCamera* camera = MakeCamera();
    camera->SetTarget(MakeTarget({0, 0, 0}, 10));
    Frames(40);
    // Where following holds the camera for a target at the origin and a distance of 10; the focus
    // has to end here again.
    const Vector3 home = -Forward() * 10.0f;
    EXPECT_TRUE(Near(camera->GetTransform().Position(), home));

    // The session's HUD carries the level's one joystick; the camera switches that one.
    Joystick* joystick = Joystick::Instance();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->IsEnabled());
    Transform* sight = &GameObject::Create("Sight")->GetTransform();
    sight->SetPosition({8, 0, 8});
    std::vector<std::string> heard;
    camera->FocusTarget(
        sight, 2, 0.5f,
        [&] {
            // Recorded before the throw, so the list shows that the callback ran and the focus
            // still went on.
            heard.push_back("focused");
            throw std::runtime_error("a caller's fault");
        },
        [&] { heard.push_back("finished"); });
    Frames(60);
    EXPECT_TRUE(Near(camera->GetTransform().Position(), home)) << "the session is not running yet";
    session->RunLevel();
    // One frame short of the 120 that make up the 2 s delay; the five that follow carry the
    // routine past it and into the flight.
    Frames(119);
    EXPECT_TRUE(Near(camera->GetTransform().Position(), home)) << "still in its 2 s delay";
    EXPECT_TRUE(camera->FollowTarget());
    Frames(5);
    EXPECT_FALSE(camera->FollowTarget()) << "following is off during the focus";
    EXPECT_FALSE(camera->KeepBounds());
    EXPECT_FALSE(joystick->IsEnabled()) << "the hero stands still while the camera looks away";
    // Long enough to arrive, yet too short to use up the 30 frames of focus time as well, so the
    // camera is still at the sight and finished has not been heard.
    Frames(70);  // the 1 s move
    EXPECT_TRUE(Near(camera->GetTransform().Position(), Vector3(8, 0, 8) - Forward() * 10.0f));
    EXPECT_EQ(heard, (std::vector<std::string>{"focused"}));
    Frames(30 + 70);  // the focus time, then the move back
    EXPECT_EQ(heard, (std::vector<std::string>{"focused", "finished"}))
        << "a throwing callback breaks nothing";
    EXPECT_FALSE(camera->FocusActionActive());
    EXPECT_TRUE(camera->FollowTarget());
    EXPECT_TRUE(camera->KeepBounds());
    EXPECT_TRUE(joystick->IsEnabled());
    EXPECT_TRUE(Near(camera->GetTransform().Position(), home));
}

TEST_F(GameplayCameraTest, ShakesMoveOnlyTheShakeAnchorAndEndCentred) {
    LogCapture log;
    GameplayCamera* camera = MakeCamera();
    // Counts are compared with this starting value, so the test does not depend on what else the
    // camera runs.
    const int routines = camera->RunningRoutineCount();
    camera->DoShake(GameplayCamera::ShakeType::None, 5);
    EXPECT_EQ(camera->RunningRoutineCount(), routines);
    EXPECT_EQ(shakeAnchor->LocalPosition(), Vector3::zero);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "None does nothing, quietly";

    camera->DoShake(GameplayCamera::ShakeType::Boss);
    EXPECT_TRUE(log.Contains("no shake of type Boss"));

    camera->DoShake(GameplayCamera::ShakeType::Default, 2);
    // Three frames fall inside the first swing of 0.1 s, when the anchor has left the centre but
    // the shake is far from over.
    Frames(3);
    const float moved = shakeAnchor->LocalPosition().Magnitude();
    EXPECT_GT(moved, 0.0f);
    // The random direction has length 1, so power 2 times amplitude 1 times a curve value of 1
    // limits the offset to 2.
    EXPECT_LE(moved, 2.0f + 1e-4f) << "power x amplitude";
    Frames(24);  // 0.3 s and a frame per step
    EXPECT_EQ(shakeAnchor->LocalPosition(), Vector3::zero);
    EXPECT_EQ(camera->RunningRoutineCount(), routines);
}

TEST_F(GameplayCameraTest, AChangedTargetIsMovedToAndTheDistanceFollows) {
    GameSession* session = MakeSession();
    GameplayCamera* camera = MakeCamera();
    camera->SetTarget(MakeTarget({0, 0, 0}, 10));
    session->RunLevel();
    Frames(40);
    CameraTarget* boat = MakeTarget({0, 0, 20}, 20);
    camera->StartRoutine(camera->ChangeTargetRoutine(boat));
    // About half of the 1 s move: the old target has been cleared, the new one is not yet set, and
    // the distance is on its way from 10 to 20.
    Frames(30);
    EXPECT_FALSE(camera->HasTarget()) << "following stops during the move";
    EXPECT_GT(camera->Distance(), 10.0f);
    Frames(45);
    // The cast picks out the interface part of the marker, which is what Target() returns.
    EXPECT_EQ(camera->Target(), static_cast<ICameraTarget*>(boat));
    EXPECT_FLOAT_EQ(camera->Distance(), 20.0f);
    EXPECT_TRUE(Near(camera->GetTransform().Position(), Vector3(0, 0, 20) - Forward() * 20.0f));
}

TEST_F(GameplayCameraTest, TheSeaRollSwaysItsAnchorUntilStoppedAndAnotherStartIsIgnored) {
    GameplayCamera* camera = MakeCamera();
    Transform* anchor = &GameObject::Create("Anchor", &camera->GetTransform())->GetTransform();
    camera->SetAnchors(anchor, shakeAnchor);
    const int routines = camera->RunningRoutineCount();
    camera->StartSeaRollen(0.5f);
    // Ignored because a roll is already running; the height expected below uses 0.5, so an
    // amplitude of 3 taking over would show.
    camera->StartSeaRollen(3.0f);
    EXPECT_EQ(camera->RunningRoutineCount(), routines + 1);
    Frames(30);
    // Read after the frames have run, when the level time is still the one the last step used.
    const float expected = 0.5f * float(std::sin(Time::TimeSinceLevelLoad()));
    EXPECT_TRUE(Near(anchor->LocalPosition(), Vector3(0, expected, 0)));
    // Guards against a sine near zero, where an anchor that never moved would pass the check
    // above. After about half a second the height is 0.5 * sin(0.5), roughly 0.24.
    EXPECT_GT(anchor->LocalPosition().y, 0.1f);
    camera->StopSeaRollen();
    const Vector3 stoppedAt = anchor->LocalPosition();
    // Nothing pulls the anchor back to the centre after a stop, unlike a shake, whose last goal is
    // zero.
    Frames(10);
    EXPECT_EQ(anchor->LocalPosition(), stoppedAt) << "the anchor stays where it was";
    EXPECT_EQ(camera->RunningRoutineCount(), routines);
}

TEST_F(GameplayCameraTest, ABillboardFacesTheCamera) {
    GameplayCamera* camera = MakeCamera();
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<Billboard>();
    // One frame is enough, since the billboard sets its whole rotation in each Update without
    // easing.
    Frames(1);
    EXPECT_TRUE(Near(sign->GetTransform().Forward(), -camera->ViewDirection()));
}

}  // namespace
}  // namespace wf::session
