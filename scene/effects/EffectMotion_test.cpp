// The moving effect helpers: the rotator, the spiral follower and the transform copy.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "scene/effects/Rotator3D.h"
#include "scene/effects/SpiralFollower.h"
#include "scene/effects/TransformCopy.h"

namespace wf::scene {
namespace {

using EffectMotionTest = testing::EngineTest;

// Reads the local yaw in degrees, which equals the world yaw here because the objects in these
// tests have no parent.
float YawOf(const Transform& t) {
    return t.LocalEulerAngles().y;
}

TEST_F(EffectMotionTest, TheRotatorSpinsOnUnscaledTimeAndPutsTheDefaultBack) {
    GameObject* go = GameObject::Create("Coin");
    auto* rotator = go->AddComponent<Rotator3D>();
    rotator->SetAngularSpeed(90);
    // With game time stopped, a rotator that used scaled time would not turn at all.
    Time::SetTimeScale(0);
    rotator->StartRotation();
    rotator->StartRotation();  // a second start adds no second spin
    Frames(30, 1.0f / 60);     // 0.5 s of real time while the game is paused
    // 90 degrees a second for 0.5 s gives 45, and one frame is worth 1.5. The range of 44.9 to
    // 48.1 allows up to two extra frames, but not the 90 degrees that two spins would reach.
    EXPECT_NEAR(YawOf(go->GetTransform()), 45 + 1.5f, 1.6f);
    rotator->StopRotation(false);
    const float stoppedAt = YawOf(go->GetTransform());
    Frames(10);
    EXPECT_FLOAT_EQ(YawOf(go->GetTransform()), stoppedAt);
    // Turning on from the stopped angle makes sure the yaw is well away from 0 before the reset is
    // checked.
    rotator->StartRotation();
    Frames(10);
    rotator->StopRotation(true);
    EXPECT_NEAR(YawOf(go->GetTransform()), 0, 1e-3f) << "reset restores the rotation remembered at creation";
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(EffectMotionTest, TheSpiralHeightStopsAtItsEndsAndTurns) {
    GameObject* target = GameObject::Create("Lamp");
    GameObject* go = GameObject::Create("Firefly");
    auto* follower = go->AddComponent<SpiralFollower>();
    follower->SetTarget(&target->GetTransform());
    Frames(1);  // start: random phases
    follower->SetHeightSpeed(100);
    // Set after the first frame, since the start would replace these phases with random ones.
    follower->SetPhases(0, 0, 0.5f, 1);
    // At a height speed of 100, a frame of 1/60 s moves about 1.67, more than the whole span from
    // 0 to 1. Each frame therefore overshoots an end, must stop on it and must reverse the
    // direction.
    Frames(1);
    EXPECT_FLOAT_EQ(follower->CurrentHeight(), 1.0f) << "an overshoot stops exactly at the top";
    EXPECT_EQ(follower->Direction(), -1);
    Frames(1);
    EXPECT_FLOAT_EQ(follower->CurrentHeight(), 0.0f);
    EXPECT_EQ(follower->Direction(), 1);
}

TEST_F(EffectMotionTest, TheSpiralFollowerEasesTowardItsGoalFacingBackAlongItsWay) {
    GameObject* target = GameObject::Create("Lamp");
    target->GetTransform().SetPosition(Vector3(10, 0, 0));
    GameObject* go = GameObject::Create("Firefly");
    auto* follower = go->AddComponent<SpiralFollower>();
    follower->SetTarget(&target->GetTransform());
    follower->SetFollowingEase(0.5f);
    // With no circling and a flat height range the goal stands still, so one eased step can be
    // checked against a fixed point.
    follower->SetCirclingSpeed(0);
    follower->SetHeight(Vector2(0, 0));
    Frames(1);
    follower->SetPhases(0, 0, 0, 1);  // goal: 1 m beyond the target on z
    // The first frame may already have moved the follower, so the starting point is read here and
    // not assumed to be the origin.
    const Vector3 before = go->GetTransform().Position();
    Frames(1);
    const Vector3 goal(10, 0, 1);
    // An ease of 0.5 should cover about half of the way to the goal in this one frame.
    EXPECT_NEAR((go->GetTransform().Position() - Vector3::Lerp(before, goal, 0.5f)).Magnitude(), 0, 0.05f);
    // The forward axis points from the goal back to the start; a dot product above 0.99 allows
    // about 8 degrees of error.
    EXPECT_GT(Vector3::Dot(go->GetTransform().Forward(), (before - goal).Normalized()), 0.99f);
}

TEST_F(EffectMotionTest, TransformCopyCopiesOnlyWhatItIsAskedAfterTheFrame) {
    GameObject* target = GameObject::Create("Boat");
    target->GetTransform().SetPosition(Vector3(1, 2, 3));
    target->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    GameObject* go = GameObject::Create("Shadow");
    auto* copy = go->AddComponent<TransformCopy>();
    copy->UpdateTarget(&target->GetTransform());
    // Position and scale are on and rotation is off: the target's 90 degree turn below must not
    // show in the copy's yaw.
    copy->SetCopies(true, false, true);
    target->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(YawOf(go->GetTransform()), 0, 1e-3f);
}

}  // namespace
}  // namespace wf::scene
