/*
 * Runs the countdown timer and the small helpers inside a test engine, stepping frames of a fixed
 * length so that elapsed time can be worked out by hand.
 */
#include "scene/components/SmallComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "scene/components/InternalTimer.h"

namespace wf::scene {
namespace {

class SmallComponentsTest : public testing::EngineTest {};

TEST_F(SmallComponentsTest, InternalTimerCountsRunningUnscaledTimeAndFiresOnce) {
    auto* timer = GameObject::Create("Timer")->AddComponent<InternalTimer>();
    int finished = 0;
    timer->Finished.Subscribe([&] { ++finished; });
    timer->Run(2);
    Time::SetTimeScale(0);  // unscaled: the pause of the game does not matter
    Frames(60, 0.02f);      // 1.2 s running
    timer->Pause();
    Frames(200, 0.02f);  // 4 s paused
    EXPECT_EQ(finished, 0);
    timer->Resume();
    // 2 - 1.2 leaves 0.8 s; these 39 frames take 0.78 s and leave about 0.02 s.
    Frames(39, 0.02f);  // 1.98 s running
    EXPECT_EQ(finished, 0);
    // The first frame lands close to 0, where rounding decides, so a second makes sure the
    // countdown has passed it.
    Frames(2, 0.02f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsEnabled());
    timer->Finish(true);
    timer->Finish(false);
    EXPECT_EQ(finished, 1) << "never raised twice";
    // Run clears the fired flag, so here it is the false argument, not the flag, that keeps the
    // event silent.
    timer->Run(5);
    timer->Finish(false);
    EXPECT_EQ(finished, 1) << "Finish(false) never raises";
    // Finish(false) marked the timer as fired although nothing was raised, so the expiry on the
    // next frame stays silent too.
    timer->SetEnabled(true);
    Frames(1, 0.02f);
    EXPECT_EQ(finished, 1) << "a finished timer enabled again counts from 0 but has fired already";
    Time::SetTimeScale(1);
}

TEST_F(SmallComponentsTest, LayerChangerSkinSelectorAndHelpers) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    // The object is inactive while the components are added, so Awake waits until the layer is 9
    // instead of running with the default 0.
    root->SetActive(false);
    root->AddComponent<LayerChanger>()->SetLayer(9);
    root->AddComponent<MetaObjectsSkinSelector>();
    root->SetActive(true);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(child->Layer(), 9);
    // Gives the destruction requested in Awake a frame to take effect.
    Frames(1);
    EXPECT_EQ(root->GetComponent<MetaObjectsSkinSelector>(), nullptr);

    EXPECT_EQ(StringFormats::ToXString(12), "x12");
    EXPECT_EQ(StringFormats::ToXString(3), "x3");
    EXPECT_EQ(Colors::TransparentWhite.a, 0);
    EXPECT_EQ(Colors::TransparentWhite.r, 1);
}

TEST_F(SmallComponentsTest, ResettingForcesDropsThePendingPushOnly) {
    auto* body = GameObject::Create("Body")->AddComponent<Rigidbody>();
    // Gravity would add a downward velocity and spoil the final check for a magnitude of 0.
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Frames(2, 0.02f);
    body->AddForce({0, 0, 100}, ForceMode::Impulse);
    // Called before a physics step has used the impulse, so no z motion starts while the x motion
    // goes on.
    RigidbodyExtensions::ResetAllForces(*body);
    Frames(2, 0.02f);
    EXPECT_NEAR(body->Velocity().z, 0, 1e-5);
    EXPECT_NEAR(body->Velocity().x, 1, 1e-3);
    body->AddForce({0, 0, 100}, ForceMode::Impulse);
    RigidbodyExtensions::ResetAllForcesAndMovement(*body);
    Frames(2, 0.02f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0, 1e-5);
}

}  // namespace
}  // namespace wf::scene
