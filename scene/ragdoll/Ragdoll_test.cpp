#include "scene/ragdoll/Ragdoll.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

using RagdollTest = wf::testing::EngineTest;

TEST_F(RagdollTest, EnablingTwiceAppliesOnceAndDisablingSnapsBack) {
    GameObject* character = GameObject::Create("Character");
    Animator* animator = character->AddComponent<Animator>();
    GameObject* skeleton = GameObject::Create("Skeleton");
    skeleton->GetTransform().SetParent(&character->GetTransform(), false);
    GameObject* hips = GameObject::Create("Hips");
    hips->GetTransform().SetParent(&skeleton->GetTransform(), false);
    Rigidbody* hipsBody = hips->AddComponent<Rigidbody>();
    GameObject* leg = GameObject::Create("Leg");
    leg->GetTransform().SetParent(&hips->GetTransform(), false);
    Rigidbody* legBody = leg->AddComponent<Rigidbody>();
    Ragdoll* ragdoll = skeleton->AddComponent<Ragdoll>();
    ragdoll->SetHips(hipsBody);
    ragdoll->SetActive(false, 0);
    RagdollAnimator* switcher = character->AddComponent<RagdollAnimator>();
    switcher->SetParts(animator, ragdoll);
    Frames(1);

    switcher->EnableRagdoll({0, 0, 10});
    EXPECT_TRUE(ragdoll->IsActive());
    EXPECT_FALSE(animator->IsEnabled());
    const Vector3 velocity = legBody->Velocity();
    EXPECT_GE(velocity.z, 10.0f);
    EXPECT_LE(velocity.z, 11.0f);
    switcher->EnableRagdoll({0, 0, 50});
    EXPECT_EQ(legBody->Velocity(), velocity);

    skeleton->GetTransform().SetLocalPosition({3, 0, 0});
    switcher->DisableRagdoll();
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_TRUE(legBody->IsKinematic());
    EXPECT_EQ(legBody->Velocity(), Vector3::zero);
    EXPECT_EQ(skeleton->GetTransform().LocalPosition(), Vector3::zero);
    EXPECT_FALSE(animator->IsEnabled());
    switcher->DisableRagdoll();  // already off: nothing
    EXPECT_FALSE(ragdoll->IsActive());
}

}  // namespace
}  // namespace wf::scene
