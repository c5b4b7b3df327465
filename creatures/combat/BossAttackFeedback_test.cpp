#include "creatures/combat/BossAttackFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf::creatures {
namespace {

using session::GameplayCamera;

class BossAttackFeedbackTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameplayCamera::SetFirstStart(false);
    }
    void TearDown() override {
        GameplayCamera::SetFirstStart(false);
        EngineTest::TearDown();
    }
    // A camera whose Boss shake moves its anchor by 1 x the power.
    Transform* MakeCamera() {
        GameObject* go = GameObject::Create("GameplayCamera");
        go->SetActive(false);
        go->AddComponent<Camera>();
        auto* camera = go->AddComponent<GameplayCamera>();
        Transform* anchor = &GameObject::Create("Shake", &go->GetTransform())->GetTransform();
        camera->SetAnchors(nullptr, anchor);
        camera->SetShakes({GameplayCamera::Shake(GameplayCamera::ShakeType::Boss, 1, 0.3f, 3,
                                                 AnimationCurve::Constant(0, 1, 1))});
        go->SetActive(true);
        return anchor;
    }
};

TEST_F(BossAttackFeedbackTest, AFeedbackWithoutClipsStillShakesTheCameraAtPowerThree) {
    Transform* anchor = MakeCamera();
    auto* feedback = GameObject::Create("Boss")->AddComponent<BossAttackFeedback>();
    feedback->BeginAttack();  // no clip: nothing to play, nothing breaks
    Frames(3);
    EXPECT_EQ(anchor->LocalPosition(), Vector3::zero) << "the wind-up does not shake";
    feedback->SetShake(GameplayCamera::ShakeType::Boss);
    feedback->Attack();
    float largest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        largest = std::max(largest, anchor->LocalPosition().Magnitude());
    }
    EXPECT_GT(largest, 1.0f) << "stronger than power 1";
    EXPECT_LE(largest, 3.0f + 1e-4f);
}

}  // namespace
}  // namespace wf::creatures
