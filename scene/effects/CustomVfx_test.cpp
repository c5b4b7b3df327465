/*
 * Runs the effect factory through create, expiry, reuse and failure. The fixture gives it two
 * templates, one with a life time of 3 s and one with 0, so a test picks timed or lasting
 * behaviour by its key. Pool size and the active flag show whether an effect has gone back.
 */
#include "scene/effects/CustomVfx.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

class CustomVfxTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* host = GameObject::Create("Effects");
        factory = host->AddComponent<CustomVfxFactory>();
        factory->SetTemplates({Template(CustomVfxType::FxLeaves, 3), Template(CustomVfxType::FxStars, 0)});
    }
    Ref<CustomVfx> Template(CustomVfxType type, float lifeTime) {
        GameObject* object = GameObject::Create(ser::NameOrNumber(type), &factory->GetTransform());
        // The template stays hidden, while an effect made from it is expected to be active.
        object->SetActive(false);
        auto* effect = object->AddComponent<CustomVfx>();
        effect->SetType(type);
        effect->SetLifeTime(lifeTime);
        return Ref<CustomVfx>(effect);
    }

    CustomVfxFactory* factory = nullptr;
};

TEST_F(CustomVfxTest, AnEffectIsPlacedAndGoesBackToItsPoolAfterItsLifeTime) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    CustomVfx* leaves = CustomVfx::Create(CustomVfxType::FxLeaves, Vector3(1, 2, 3), turned);
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(leaves->GetTransform().Rotation() == turned);
    Frames(170);  // 2.83 s
    EXPECT_TRUE(leaves->gameObject()->ActiveSelf());
    // 182 frames in all make about 3.03 s, just past the life time of 3 s.
    Frames(12);
    EXPECT_FALSE(leaves->gameObject()->ActiveSelf());
    EXPECT_EQ(factory->Pool().size(), 1u);
    EXPECT_EQ(CustomVfx::Create(CustomVfxType::FxLeaves, Vector3::zero), leaves)
        << "the pooled one is reused";
}

TEST_F(CustomVfxTest, AnEffectWithoutLifeTimeStaysUntilReturned) {
    CustomVfx* stars = CustomVfx::Create(CustomVfxType::FxStars, Vector3::zero);
    // Ten seconds pass, well beyond the default life time of 3 s, and no timer may end the effect.
    Frames(600);
    EXPECT_TRUE(stars->gameObject()->ActiveSelf());
    // Destroying a product hands it back to the pool, where it is counted.
    stars->Destroy();
    EXPECT_EQ(factory->Pool().size(), 1u);
}

TEST_F(CustomVfxTest, AMissingTemplateOrFactoryIsReported) {
    LogCapture log;
    // The fixture sets no template for this key, though the factory exists.
    EXPECT_EQ(CustomVfx::Create(CustomVfxType::FxHeal, Vector3::zero), nullptr);
    EXPECT_TRUE(log.Contains("No effect FxHeal"));
    // Removed at once, with no frame in between. FxLeaves does have a template, so the null below
    // can only come from the missing factory.
    Object::DestroyImmediate(factory->gameObject());
    EXPECT_EQ(CustomVfx::Create(CustomVfxType::FxLeaves, Vector3::zero), nullptr);
    EXPECT_TRUE(log.Contains("No CustomVfxFactory"));
}

}  // namespace
}  // namespace wf::scene
