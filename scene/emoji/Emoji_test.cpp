/*
 * Tests the emoji and the character trigger in a small scene, calling OnTriggerEnter directly so
 * that no physics contact has to be staged. Results are read from the number of active factory
 * products, the pause flag and the image's sprite and colour. Times rest on 60 frames per second
 * and on the default two seconds of both the rise and the pause.
 */
#include "scene/emoji/Emoji.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::scene {
namespace {

// An emoji factory with a three-entry set, a camera looking at the origin and a character with a body.
class EmojiTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(testing::DataRoot() / "builtin");
        GameObject* factoryObject = GameObject::Create("Emojis");
        factory = factoryObject->AddComponent<EmojiFactory>();
        GameObject* templateObject = GameObject::Create("Emoji", &factoryObject->GetTransform());
        // Switched off before its components are added, so the template serves as a pattern and
        // does not act as an emoji in the scene.
        templateObject->SetActive(false);
        auto* emoji = templateObject->AddComponent<Emoji>();
        emoji->SetImage(templateObject->AddComponent<Image>());
        emoji->SetEmojiSet({{EmojiType::Smile, smile, EmojiGroup::Joy},
                            {EmojiType::Heart, heart, EmojiGroup::Love},
                            {EmojiType::Omg, omg, EmojiGroup::Surprising | EmojiGroup::Sad}});
        // Straight lines make the expected values easy to work out: at phase t the motion is t and
        // the alpha is 1 - t.
        emoji->SetCurves(AnimationCurve::Linear(0, 0, 1, 1), AnimationCurve::Linear(0, 1, 1, 0));
        factory->SetTemplate(emoji);

        GameObject* cameraObject = GameObject::Create("Camera");
        // From here the character at the origin is in view, while one at z = -50 is behind the
        // camera.
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();

        character = GameObject::Create("Villager");
        // The character is assembled while inactive. The trigger's Awake looks for the body's
        // renderer under their shared parent, so the body has to be in place when the character is
        // switched on.
        character->SetActive(false);
        body = GameObject::Create("Body", &character->GetTransform())->AddComponent<SkinnedMeshRenderer>();
        trigger = GameObject::Create("EmojiTrigger", &character->GetTransform())
                      ->AddComponent<CharacterEmojiTrigger>();
        character->SetActive(true);

        hero = GameObject::Create("Hero");
        hero->SetLayer(ObjectLayer::Player());
        heroCollider = hero->AddComponent<BoxCollider>();
        // A second collider on the same object lets one hero enter the trigger twice in a frame.
        heroFeet = hero->AddComponent<BoxCollider>();
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    std::size_t Shown() const { return factory->ActiveProducts().size(); }

    std::shared_ptr<Sprite> smile = Sprite::Named("EmojiTest/smile");
    std::shared_ptr<Sprite> heart = Sprite::Named("EmojiTest/heart");
    std::shared_ptr<Sprite> omg = Sprite::Named("EmojiTest/omg");
    EmojiFactory* factory = nullptr;
    Camera* camera = nullptr;
    GameObject* character = nullptr;
    SkinnedMeshRenderer* body = nullptr;
    CharacterEmojiTrigger* trigger = nullptr;
    GameObject* hero = nullptr;
    BoxCollider* heroCollider = nullptr;
    BoxCollider* heroFeet = nullptr;
};

TEST_F(EmojiTest, TwoHeroCollidersInOneFrameGiveOneEmojiThenAPauseOfTwoSeconds) {
    trigger->OnTriggerEnter(*heroCollider);
    // The first call has already set the pause, so this one is turned away although no frame has
    // passed.
    trigger->OnTriggerEnter(*heroFeet);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_TRUE(trigger->IsPaused());
    Frames(60);
    trigger->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(Shown(), 1u) << "still paused after 1 s";
    // Together with the 60 frames above this makes 122, about 2.03 s. The small surplus covers the
    // extra frame the emoji needs to go back after its phase has reached 1.
    Frames(62);
    EXPECT_FALSE(trigger->IsPaused());
    EXPECT_EQ(Shown(), 0u) << "the emoji went back to its pool after its 2 s";
}

TEST_F(EmojiTest, NoEmojiForAnUnseenCharacterOrANonPlayerCollider) {
    character->GetTransform().SetPosition({0, 0, -50});  // behind the camera
    trigger->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(trigger->IsPaused()) << "an unseen character is not paused by the hero";
    // Back in view, so that the layer alone can be the reason for the second refusal.
    character->GetTransform().SetPosition(Vector3::zero);
    hero->SetLayer(ObjectLayer::Default());
    trigger->OnTriggerEnter(*heroCollider);
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(EmojiTest, AGroupPicksOnlyEntriesSharingAFlagAndTheRiseFollowsTheCurves) {
    std::set<const Sprite*> seen;
    // Two entries match: smile through Joy and omg through Sad. The chance that 40 even draws miss
    // one of them is 2 * 0.5^40, about 2 in a million million, so the exact comparison below is
    // dependable.
    for (int i = 0; i < 40; ++i) {
        Emoji* emoji = Emoji::Create(EmojiGroup::Joy | EmojiGroup::Sad, Vector3::zero);
        ASSERT_NE(emoji, nullptr);
        seen.insert(emoji->GetImage()->GetSprite().get());
        // Handing each emoji back at once keeps forty of them from piling up in the scene.
        emoji->Destroy();
    }
    EXPECT_EQ(seen, (std::set<const Sprite*>{smile.get(), omg.get()}));
    Emoji* heartEmoji = Emoji::Create(EmojiType::Heart, Vector3::zero);
    EXPECT_EQ(heartEmoji->GetImage()->GetSprite(), heart);
    Frames(60);  // half way: alpha follows its curve down
    // 60 frames are 1 s of the 2 s rise, so t is 0.5 and alpha is 1 - 0.5. One frame changes alpha
    // by 1/120, so the tolerance of 0.05 allows for about six frames.
    EXPECT_NEAR(heartEmoji->GetImage()->GetColor().a, 0.5f, 0.05f);
}

}  // namespace
}  // namespace wf::scene
