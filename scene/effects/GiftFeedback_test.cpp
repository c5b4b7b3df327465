/*
 * Checks that opening a gift box reaches the scene's particle effect through the feedback
 * registered with the controller. The box's animation callbacks are called by hand, so no
 * animation has to play.
 */
#include "scene/effects/GiftFeedback.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "ui/gifts/GiftBoxController.h"

namespace wf::scene {
namespace {

class GiftFeedbackTest : public testing::EngineTest {
protected:
    void TearDown() override {
        // Tweens are cleared while the objects they may act on still exist, before the base
        // fixture tears down.
        Tweening::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(GiftFeedbackTest, TheOpeningBoxPlaysTheSceneEffectThroughTheControllersFeedback) {
    GameObject* root = GameObject::Create("GiftView");
    // Kept inactive while it is put together, so that Awake runs only once the controller, box and
    // effect are all in place.
    root->SetActive(false);
    auto* controller = root->AddComponent<ui::GiftBoxController>();
    GameObject* boxObject = GameObject::Create("Box", &root->GetTransform());
    auto* box = boxObject->AddComponent<ui::GiftBox>();
    controller->Setup(box, nullptr);
    GameObject* effect = GameObject::Create("OpenVfx");
    auto* system = effect->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    auto* vfx = effect->AddComponent<Vfx>();
    vfx->SetParticleSystem(system);
    auto* feedback = root->AddComponent<GiftFeedback>();
    feedback->SetOpenGiftBoxVfx(vfx);
    root->SetActive(true);

    // The check compares with this count, so plays during the setup do not matter.
    const int plays = system->PlayCount();
    controller->OpenGiftBoxWithAnimation(nullptr);
    box->DoOpenVfx();
    EXPECT_EQ(system->PlayCount(), plays + 1);
    box->DoOpenCallback();
    EXPECT_FALSE(boxObject->ActiveSelf()) << "the gift is revealed";
}

}  // namespace
}  // namespace wf::scene
