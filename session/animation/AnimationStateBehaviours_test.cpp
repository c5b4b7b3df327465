/*
 * Runs the behaviours inside animators built from JSON templates, stepping time in fixed frames
 * and then looking at parameters, triggers and received events. The fixture registers the
 * behaviours before a template is parsed, because the templates refer to them by class name. Step
 * sizes are chosen so that the frame in which something must happen can be worked out by hand. One
 * further test covers how CharacterMotor moves and turns a body.
 */
#include "session/animation/AnimationStateBehaviours.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "session/world/CharacterMotor.h"

namespace wf::session {
namespace {

// An animator whose states carry the behaviours as designer data does: "Idle" picks a pose and sets a
// mode on entry, "Loop" leaves itself through its exit trigger after a second.
constexpr const char* kFisher = R"({ "name": "Fisher", "root": { "name": "Fisher", "components": [
  { "type": "Animator", "fields": { "m_Controller": {
    "parameters": [ { "name": "Pose", "type": "Int" }, { "name": "Mode", "type": "Int" },
                    { "name": "Done", "type": "Trigger" }, { "name": "Again", "type": "Trigger" } ],
    "layers": [ { "defaultState": "Idle",
      "states": [
        { "name": "Idle", "behaviours": [
            { "type": "AnimationSetIntegerRandom", "fields": { "_name": "Pose", "_limit": 3 } },
            { "type": "AnimationSetInteger", "fields": { "_name": "Mode", "_value": 7 } } ] },
        { "name": "Loop", "behaviours": [
            { "type": "AnimationTimeLoop", "fields": { "_time": 1, "_exitTrigger": "Done" } } ] } ],
      "transitions": [ { "from": "Idle", "to": "Loop", "conditions": [ { "mode": "If", "parameter": "Again" } ] },
                       { "from": "Loop", "to": "Idle", "conditions": [ { "mode": "If", "parameter": "Done" } ] } ] } ] } } } ] } })";

class AnimationStateBehavioursTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs before every test; from the second call on it returns at once.
        RegisterAnimationStateBehaviours();
    }
    Animator* Spawn() {
        return Instantiate(Template::Parse(kFisher, "Templates/Fisher"))->GetComponent<Animator>();
    }
};

TEST_F(AnimationStateBehavioursTest, EnteringAStateSetsItsIntegersAndTheRandomOneStaysBelowItsLimit) {
    // A fixed seed makes the hundred draws the same on every run.
    Random::InitState(7);
    Animator* animator = Spawn();
    std::set<int> poses;
    for (int i = 0; i < 100; ++i) {
        // Playing the state again enters it anew, which is what triggers another draw. The set
        // must end up with 0, 1 and 2, and never 3, the limit itself.
        animator->Play("Idle");
        poses.insert(animator->GetInteger("Pose"));
    }
    EXPECT_EQ(poses, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(animator->GetInteger("Mode"), 7);
}

TEST_F(AnimationStateBehavioursTest, ATimeLoopSetsItsTriggerOncePerEntryAfterItsTime) {
    Animator* animator = Spawn();
    const int done = Animator::StringToHash("Done");
    // 0.25 is exact in binary, so four steps sum to exactly 1. That makes it possible to tell
    // "past the time" from "at the time"; with steps of 0.1, rounding would decide.
    const float step = 0.25f;  // exact sums
    auto in = [&](const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); };
    animator->SetTrigger("Again");
    // This frame only takes the transition; the counting of the loop's second starts with the next
    // one.
    Frames(1, step);
    ASSERT_TRUE(in("Loop"));
    Frames(4, step);
    EXPECT_FALSE(animator->IsTriggerSet(done)) << "exactly its time is not past it";
    // The timer is now 1.25. The trigger is consumed by the transition only in the following
    // frame, so it can still be seen here and taken back below.
    Frames(1, step);
    EXPECT_TRUE(animator->IsTriggerSet(done)) << "the first update past a second";

    animator->ResetTrigger(done);  // kept in the state: the loop does not fire again
    Frames(8, step);
    EXPECT_FALSE(animator->IsTriggerSet(done));
    EXPECT_TRUE(in("Loop"));

    // The loop has already finished and will not set its trigger again, so the test sets it by
    // hand to leave the state.
    animator->SetTrigger("Done");
    Frames(1, step);
    ASSERT_TRUE(in("Idle"));
    animator->SetTrigger("Again");
    Frames(1, step);
    ASSERT_TRUE(in("Loop"));
    // Five steps are needed once more, 1.25 in all. This works only if entering the state cleared
    // both the timer and the finished flag.
    Frames(5, step);
    EXPECT_TRUE(animator->IsTriggerSet(done)) << "entered anew, it counts again";
    Frames(1, step);
    EXPECT_TRUE(in("Idle")) << "its trigger leaves the state";
    EXPECT_FALSE(animator->IsTriggerSet(done));
}

TEST_F(AnimationStateBehavioursTest, TheMotorMovesAndTurnsItsBodyButNotForAZeroDirection) {
    GameObject* go = GameObject::Create("Walker");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* motor = go->AddComponent<CharacterMotor>();
    motor->SetRigidbody(body);
    // Moves are offsets that add up: (1, 0, 2) and (0, 0, 1) end at (1, 0, 3).
    motor->Move({1, 0, 2});
    motor->Move({0, 0, 1});
    EXPECT_EQ(body->Position(), Vector3(1, 0, 3));
    motor->Rotate({1, 0, 0});
    const Quaternion turned = body->Rotation();
    // Turning towards +x must carry forward onto right; a small tolerance absorbs the rounding of
    // the rotation.
    EXPECT_NEAR((turned * Vector3::forward - Vector3::right).Magnitude(), 0.0f, 1e-4f);
    // A zero vector has no heading, so the earlier rotation must remain exactly as it was, without
    // tolerance.
    motor->Rotate(Vector3::zero);
    EXPECT_EQ(body->Rotation(), turned);
}

// An animation event placed half a second into "Ring", as a clip would place it.
constexpr const char* kBell = R"({ "name": "Bell", "root": { "name": "Bell", "components": [
  { "type": "Animator", "fields": { "m_Controller": {
    "parameters": [ { "name": "Again", "type": "Trigger" } ],
    "layers": [ { "defaultState": "Ring",
      "states": [ { "name": "Ring", "behaviours": [
          { "type": "AnimationEventAtTime", "fields": { "_time": 0.5, "_functionName": "Ring" } } ] } ],
      "transitions": [ { "from": "Ring", "to": "Ring", "conditions": [ { "mode": "If", "parameter": "Again" } ] } ] } ] } } } ] } })";

// Counts the events named "Ring", the function name used by both the bell and the walker
// templates, and returns false for any other name.
struct Ringer : Component, IAnimationEventReceiver {
    int rung = 0;
    bool OnAnimationEvent(std::string_view name) override {
        if (name != "Ring") return false;
        ++rung;
        return true;
    }
};

TEST_F(AnimationStateBehavioursTest, AnEventAtATimeCallsItsFunctionOncePerEntryOnceItsTimeHasRun) {
    GameObject* bell = Instantiate(Template::Parse(kBell, "Templates/Bell"));
    auto* ringer = bell->AddComponent<Ringer>();
    Animator* animator = bell->GetComponent<Animator>();
    const float step = 0.25f;
    // One frame brings the timer to 0.25, short of 0.5; the second reaches 0.5 exactly, which is
    // enough for this behaviour.
    Frames(1, step);
    EXPECT_EQ(ringer->rung, 0) << "not before its time";
    Frames(1, step);
    EXPECT_EQ(ringer->rung, 1) << "at its time";
    Frames(8, step);
    EXPECT_EQ(ringer->rung, 1) << "once per entry";
    animator->SetTrigger("Again");
    // The transition leads from "Ring" back to itself, so this frame restarts the timer without a
    // call.
    Frames(1, step);
    EXPECT_EQ(ringer->rung, 1) << "entering again starts its time again";
    // Three frames cover 0.75 seconds, past the half second again, and still allow only one more
    // call.
    Frames(3, step);
    EXPECT_EQ(ringer->rung, 2) << "and calls it again";
}

// A walk whose clip puts a footfall a quarter and three quarters into each second's loop, as the heroes'
// walks do; "Stop" leaves it for a still pose.
constexpr const char* kWalker = R"({ "name": "Walker", "root": { "name": "Walker", "components": [
  { "type": "Animator", "fields": { "m_Controller": {
    "parameters": [ { "name": "Stop", "type": "Trigger" } ],
    "layers": [ { "defaultState": "Walk",
      "states": [ { "name": "Walk", "behaviours": [
          { "type": "AnimationLoopEvent", "fields": { "_marks": [0.25, 0.75], "_functionName": "Ring" } } ] },
        { "name": "Still" } ],
      "transitions": [ { "from": "Walk", "to": "Still", "conditions": [ { "mode": "If", "parameter": "Stop" } ] } ] } ] } } } ] } })";

TEST_F(AnimationStateBehavioursTest, ALoopEventCallsItsFunctionAtEachMarkOfEveryLoopWhileItsStateRuns) {
    struct Case {
        float animatorSpeed;
        float step;
        int frames;
        int calls;
    };
    // Play advances by speed times step, with marks at 0.25 and 0.75 of each loop. Two frames of
    // 0.1 reach 0.2 and pass nothing; three reach 0.3 and pass one mark. At speed 4, one frame of
    // 0.3 reaches 1.2 and passes 0.25 and 0.75; the second goes on to 2.4 and adds 1.25, 1.75 and
    // 2.25, five in all.
    const Case cases[] = {
        {1, 0.1f, 2, 0},   // before the first mark
        {1, 0.1f, 3, 1},   // the first mark
        {1, 0.1f, 10, 2},  // one loop
        {1, 0.1f, 20, 4},  // every loop
        {2, 0.1f, 10, 4},  // the animator's speed plays the loops faster
        {4, 0.3f, 1, 2},   // a long frame passes two marks
        {4, 0.3f, 2, 5},   // and marks of more than one loop
    };
    for (const Case& c : cases) {
        GameObject* walker = Instantiate(Template::Parse(kWalker, "Templates/Walker"));
        auto* ringer = walker->AddComponent<Ringer>();
        // Set before the first frame, so the whole run plays at this speed.
        walker->GetComponent<Animator>()->SetSpeed(c.animatorSpeed);
        Frames(c.frames, c.step);
        EXPECT_EQ(ringer->rung, c.calls) << c.animatorSpeed << " x " << c.frames << " frames of " << c.step;
        // Removed at once, so that walkers of earlier cases do not keep running during later ones.
        Object::DestroyImmediate(walker);
    }
    GameObject* walker = Instantiate(Template::Parse(kWalker, "Templates/Walker"));
    auto* ringer = walker->AddComponent<Ringer>();
    Frames(3, 0.1f);
    ASSERT_EQ(ringer->rung, 1);
    walker->GetComponent<Animator>()->SetTrigger("Stop");
    // Had the walk gone on from 0.3 to 2.3, these frames would have brought four more calls, so an
    // unchanged count shows that leaving the state stops them.
    Frames(20, 0.1f);
    EXPECT_EQ(ringer->rung, 1) << "no footfall once the walk is left";
}

}  // namespace
}  // namespace wf::session
