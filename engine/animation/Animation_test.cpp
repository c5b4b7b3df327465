#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

using AnimationTest = testing::EngineTest;

// A looping clip plays until stopped or switched off; a clip that does not loop stops after its length;
// without a clip nothing plays.
TEST_F(AnimationTest, PlaysItsClipUntilStoppedOrOverUnlessItLoops) {
    auto* animation = GameObject::Create("Wheel")->AddComponent<Animation>();
    EXPECT_FALSE(animation->Play()) << "no clip";
    EXPECT_FALSE(animation->IsPlaying());

    animation->SetClip("Turn", 1.0f, true);
    ASSERT_TRUE(animation->Play());
    Frames(120);
    EXPECT_TRUE(animation->IsPlaying()) << "a loop goes on";
    EXPECT_NEAR(animation->PlayTime(), 2.0f, 0.05f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());

    animation->SetClip("Open", 0.5f, false);
    animation->Play();
    Frames(20);
    EXPECT_TRUE(animation->IsPlaying());
    Frames(20);
    EXPECT_FALSE(animation->IsPlaying()) << "over after its length";

    animation->SetClip("Turn", 1.0f, true);
    animation->Play();
    animation->GetGameObject().SetActive(false);
    EXPECT_FALSE(animation->IsPlaying()) << "switched off";
}

}  // namespace
}  // namespace wf
