/*
 * Steps frames one at a time and reads the target's enabled flag after each, with the default
 * intervals and then with longer ones.
 */
#include "app/lark/ComponentReactivator.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

class Target : public Component {};

using ComponentReactivatorTest = testing::EngineTest;

TEST_F(ComponentReactivatorTest, DefaultsSwitchOffAtCreationAndOnOneFrameAfterStart) {
    GameObject* go = GameObject::Create("Go");
    // The object stays inactive during setup because activating it runs Awake, which already needs
    // the target and the intervals.
    go->SetActive(false);
    auto* target = go->AddComponent<Target>();
    go->AddComponent<ComponentReactivator>()->SetTarget(target);
    go->SetActive(true);
    EXPECT_FALSE(target->IsEnabled()) << "off at creation";
    Frames(1);  // start
    EXPECT_FALSE(target->IsEnabled());
    Frames(1);
    EXPECT_TRUE(target->IsEnabled());
}

TEST_F(ComponentReactivatorTest, IntervalsCountFramesFromCreationAndFromStart) {
    GameObject* go = GameObject::Create("Go");
    go->SetActive(false);
    auto* target = go->AddComponent<Target>();
    auto* reactivator = go->AddComponent<ComponentReactivator>();
    reactivator->SetTarget(target);
    reactivator->SetDeactivateInterval(2);
    reactivator->SetReactivateInterval(3);
    go->SetActive(true);
    // Off 2 frames after creation; on 2 + 3 frames after the start in frame 1.
    const bool enabledAfter[] = {true, false, false, false, false, true};
    // The wait of 2 set in Awake ends in frame 2; Start runs in frame 1 and waits 5, so the target
    // returns in frame 6.
    for (int frame = 1; frame <= 6; ++frame) {
        Frames(1);
        EXPECT_EQ(target->IsEnabled(), enabledAfter[frame - 1]) << "after frame " << frame;
    }
}

}  // namespace
}  // namespace wf::lark
