/*
 * Drives a character animator and a real Animator on one object and reads the results back from
 * the Animator. The cases cover the naming of triggers, their reset, the arrival pose and the
 * smoothing of the forward speed. The smoothing cases move the transform by hand and then run
 * frames of a known length, so each expected speed can be worked out from the distance moved in
 * one frame.
 */
#include "scene/animation/CharacterAnimator.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::scene {
namespace {

// Builds one object whose animator declares a parameter of each type that the tests touch, then
// hands that animator to the character explicitly.
class CharacterAnimatorTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Hero");
        animator = go->AddComponent<Animator>();
        AnimatorController controller;
        using Type = AnimatorControllerParameterType;
        controller.parameters = {{"Direct", Type::Float},
                                 {"Tool", Type::Int},
                                 {"Carrying", Type::Bool},
                                 {"CharacterAction_UseKatana", Type::Trigger},
                                 {"CharacterAction_Walking", Type::Trigger},
                                 {"CharacterAction_Arrival", Type::Trigger}};
        animator->SetController(controller);
        character = go->AddComponent<CharacterAnimator>();
        character->ReplaceAnimator(animator);
    }
    // A tool use plays its feedback, which makes the designer feedbacks library: it must not outlive the
    // test.
    void TearDown() override {
        scene::FeedbacksLibrary::ResetForTests();
        EngineTest::TearDown();
    }
    float Direct() const { return animator->GetFloat(CharacterAnimator::Direct); }

    Animator* animator = nullptr;
    CharacterAnimator* character = nullptr;
};

TEST_F(CharacterAnimatorTest, AnActionIsTheTriggerNamedAfterIt) {
    struct Case {
        CharacterAction action;
        const char* trigger;
    } cases[] = {{CharacterAction::UseKatana, "CharacterAction_UseKatana"},
                 {CharacterAction::Walking, "CharacterAction_Walking"},
                 {CharacterAction::LevelUp2, "CharacterAction_LevelUp2"},
                 {CharacterAction(64), "CharacterAction_64"}};  // no name: its number
    // The last two triggers are not among the controller's parameters, and they must read as set
    // all the same.
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterActionTrigger(c.action), c.trigger);
        character->DoCharacterAction(c.action);
        EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash(c.trigger))) << c.trigger;
    }
    // Pins the number of the last named case, which makes 64 in the table the value just after it.
    EXPECT_EQ(int(CharacterAction::LevelUp2), 63);
}

TEST_F(CharacterAnimatorTest, ResettingTriggersLeavesTheOtherParameters) {
    character->SetFloat(CharacterAnimator::Direct, 0.5f);
    character->SetInteger(Animator::StringToHash("Tool"), 2);
    character->SetBool(Animator::StringToHash("Carrying"), true);
    character->DoCharacterAction(CharacterAction::UseKatana);
    character->DoCharacterAction(CharacterAction::Walking);
    character->ResetAllTriggers();
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("CharacterAction_UseKatana")));
    // Both queued triggers must go, not just the latest one.
    EXPECT_FALSE(animator->IsTriggerSet(CharacterAnimator::CharacterActionWalking));
    EXPECT_FLOAT_EQ(animator->GetFloat(CharacterAnimator::Direct), 0.5f);
    EXPECT_EQ(animator->GetInteger("Tool"), 2);
    EXPECT_TRUE(animator->GetBool("Carrying"));
}

TEST_F(CharacterAnimatorTest, ArrivalStopsWalkingAndPlaysThePose) {
    character->DoCharacterAction(CharacterAction::Walking);
    character->InitCharacterArrival();
    EXPECT_FALSE(animator->IsTriggerSet(CharacterAnimator::CharacterActionWalking));
    EXPECT_TRUE(animator->IsTriggerSet(CharacterAnimator::CharacterActionArrival));
    // No frame has run since the call, so the pose has to be current at once rather than through a
    // later transition.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Arrival_Pose"));
}

TEST_F(CharacterAnimatorTest, ForwardSpeedIsSmoothedInTheCharactersOwnFrame) {
    // Facing +x: moving along world x is forward.
    Transform& t = character->GetTransform();
    // A quarter turn about y carries the character's forward axis from world z to world x.
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);  // at the origin: no movement
    EXPECT_NEAR(Direct(), 0.0f, 1e-6f);

    const float dt = 1.0f / 60.0f;
    t.SetPosition(t.Position() + Vector3(dt * 0.9f, 0, 0));  // 0.9 units per second forward
    Frames(1);
    // The step is 20 x 1/60 = 1/3 of the gap, so from 0 towards 0.9 the value reaches 0.3.
    EXPECT_NEAR(Direct(), 0.9f / 3.0f, 1e-4f) << "a third of the gap at 60 frames per second";
    const float afterMove = Direct();
    Frames(1);  // standing still
    // The raw speed is now 0, and a third of the gap goes again: 0.3 becomes 0.2.
    EXPECT_NEAR(Direct(), afterMove * 2.0f / 3.0f, 1e-4f);

    // Each frame leaves two thirds of the gap, so after 30 frames the 0.8 between 0.2 and -0.6 has
    // shrunk to a few millionths.
    for (int i = 0; i < 30; ++i) {
        t.SetPosition(t.Position() - Vector3(dt * 0.6f, 0, 0));  // backwards
        Frames(1);
    }
    EXPECT_NEAR(Direct(), -0.6f, 1e-3f);
    EXPECT_NEAR(character->MoveSpeed(), 0.6f, 1e-3f);

    // Switched off before the value is set, since otherwise the next frame would smooth it towards
    // the measured speed.
    character->SetDisableDirectionUpdate(true);
    character->SetSpeed(0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(Direct(), 0.25f) << "the owner sets it";
}

TEST_F(CharacterAnimatorTest, ASlowFrameJumpsToTheRawSpeed) {
    Frames(1);
    Transform& t = character->GetTransform();
    // The character is not turned, so z is forward: 0.1 units in a 0.1 second frame is a raw speed
    // of 1.
    t.SetPosition({0, 0, 0.1f});
    Frames(1, 0.1f);  // 10 frames per second: 20 x 0.1 is past the whole gap
    // The factor 20 x 0.1 = 2 has to be capped at 1, as an uncapped step would overshoot to 2.
    EXPECT_NEAR(Direct(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace wf::scene
