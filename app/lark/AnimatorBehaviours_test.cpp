/*
 * Tests the state behaviours, the animation event receivers and the camera-facing sprite through
 * the engine. Playing a state drives the behaviours, firing a named event drives the receivers,
 * and running a frame drives the follower. Results are read back from the animator, the particle
 * system or the transform.
 */
#include "app/lark/AnimatorBehaviours.h"

#include <gtest/gtest.h>

#include "app/core/Exceptions.h"
#include "app/lark/AnimationEventInvokers.h"
#include "app/lark/SphereGizmo.h"
#include "app/lark/SpriteCameraFollower.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

using AnimatorBehavioursTest = testing::EngineTest;

constexpr int Hash(std::string_view name) {
    return Animator::StringToHash(name);
}

TEST_F(AnimatorBehavioursTest, RandomizerSetsTheSelectorOfTheFirstConditionThatHolds) {
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    // Angry is still false, so the first condition is passed over; the second names no parameter
    // and wins, which keeps the third from being reached.
    animator->AddStateBehaviour("Idle",
                                std::make_shared<AnimatorRandomizer>(std::vector<SwitchCondition>{
                                    {"Angry", "AngryVariant", 4}, {"", "IdleVariant", 3}, {"", "Never", 5}}));
    for (int round = 0; round < 20; ++round) {
        // -1 lies outside the draw of 0 to 2, so a round in which the selector was not written
        // would fail the lower bound.
        animator->SetInteger("IdleVariant", -1);
        animator->Play("Idle");
        const int variant = animator->GetInteger("IdleVariant");
        EXPECT_GE(variant, 0);
        EXPECT_LT(variant, 3);
    }
    EXPECT_EQ(animator->GetInteger("AngryVariant"), 0) << "its bool is false";
    EXPECT_EQ(animator->GetInteger("Never"), 0) << "only the first condition that holds";

    // With its bool true the first condition now wins, and IdleVariant must keep its -1 because
    // the search stops there.
    animator->SetBool("Angry", true);
    animator->SetInteger("AngryVariant", -1);
    animator->SetInteger("IdleVariant", -1);
    animator->Play("Idle");
    EXPECT_GE(animator->GetInteger("AngryVariant"), 0);
    EXPECT_EQ(animator->GetInteger("IdleVariant"), -1);

    SwitchCondition always("", "S", 2);
    EXPECT_EQ(always.ConditionParameter(), std::nullopt);
    EXPECT_EQ(always.SelectorParameter(), Hash("S"));
}

TEST_F(AnimatorBehavioursTest, ResetterSetsItsParameterBack) {
    using Type = AnimatorParameterResetter::ParameterType;
    auto* animator = GameObject::Create("A")->AddComponent<Animator>();
    animator->SetBool("Attack", true);
    animator->SetInteger("Combo", 3);
    animator->SetFloat("Blend", 0.7f);
    // Three behaviours share one state, so a single Play has to run them all; each parameter
    // starts away from its default to make the reset visible.
    animator->AddStateBehaviour("Rest", std::make_shared<AnimatorParameterResetter>(Type::Bool, "Attack"));
    animator->AddStateBehaviour("Rest", std::make_shared<AnimatorParameterResetter>(Type::Int, "Combo"));
    animator->AddStateBehaviour("Rest", std::make_shared<AnimatorParameterResetter>(Type::Float, "Blend"));
    animator->Play("Rest");
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_EQ(animator->GetInteger("Combo"), 0);
    EXPECT_EQ(animator->GetFloat("Blend"), 0.0f);

    // 7 is a legal value for the enum's underlying int but matches none of its cases, so entering
    // the state reaches the throwing default branch.
    animator->AddStateBehaviour("Broken", std::make_shared<AnimatorParameterResetter>(Type(7), "Blend"));
    EXPECT_THROW(animator->Play("Broken"), app::ArgumentOutOfRangeException);
}

TEST_F(AnimatorBehavioursTest, AnimationEventsReachTheInvokers) {
    GameObject* go = GameObject::Create("Chest");
    auto* animator = go->AddComponent<Animator>();
    auto* invoker = go->AddComponent<AnimationEventInvoker>();
    auto* particles = go->AddComponent<AnimationEventParticleSystemInvoker>();
    auto* system = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
    // Stopped first, so that playing at the end can only come from the event.
    system->Stop();
    int invoked = 0;
    invoker->AnimationEventInvoked.Subscribe([&] { ++invoked; });

    EXPECT_TRUE(animator->FireEvent("InvokeEvent"));
    EXPECT_EQ(invoked, 1);
    // The receiver returns true on the name alone, before any system has been assigned.
    EXPECT_TRUE(animator->FireEvent("InvokeParticleSystem")) << "without a system nothing plays";
    particles->SetParticleSystem(system);
    animator->FireEvent("InvokeParticleSystem");
    EXPECT_TRUE(system->IsPlaying());
    // Still 1: the particle events did not raise the other receiver's event, as it accepts only
    // its own name.
    EXPECT_EQ(invoked, 1);
}

TEST_F(AnimatorBehavioursTest, SpriteFollowerFacesTheMainCameraAndGizmosLeave) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The sprite stays at the origin, so the direction to the camera is (0, 0, 1) here and (1, 0,
    // 0) after the later move.
    cameraObject->GetTransform().SetPosition({0, 0, 10});
    GameObject* sprite = GameObject::Create("Sprite");
    auto* follower = sprite->AddComponent<SpriteCameraFollower>();
    auto* gizmo = sprite->AddComponent<SphereGizmo>();
    // A Ref can be tested once the component is gone, where the raw pointer would dangle.
    Ref<SphereGizmo> gizmoRef = gizmo;
    Frames(1);
    EXPECT_EQ(follower->Camera(), camera);
    const Vector3 forward = sprite->GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1, 1e-5f);
    EXPECT_NEAR(sprite->GetTransform().Up().y, -1, 1e-5f) << "world down is the up hint";
    EXPECT_FALSE(gizmoRef) << "a gizmo is for editing only";

    // A second position shows that the sprite is turned again on later frames, not just when it
    // starts.
    cameraObject->GetTransform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(sprite->GetTransform().Forward().x, 1, 1e-5f);
}

}  // namespace
}  // namespace wf::lark
