/*
 * Plays the shadow's fades on a stepped clock and reads the material value, the image's enabled
 * flag and the callbacks at chosen moments. The fixture wakes the shadow with its image, then
 * disables the image and stops game time, so a fade that moves must be running on real time. By
 * default a show takes 0.5 s of fade and 0.2 s of hold, and a hide 0.55 s; the checks are placed
 * on either side of these ends.
 */
#include "ui/hud/UIShadow.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::ui {
namespace {

// The shadow on a stepped real-time clock with the game paused (time scale 0): the shadow must not care.
class UIShadowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        GameObject* object = GameObject::Create("Shadow");
        // On an active object the shadow would wake inside AddComponent, before SetShadowImage,
        // and Awake would log an error and make no material copy.
        object->SetActive(false);  // wakes with its image set
        image = object->AddComponent<Image>();
        shadow = object->AddComponent<UIShadow>();
        shadow->SetShadowImage(image);
        object->SetActive(true);
        // Off, so that the tests can see Show or Hide turn it on.
        image->SetEnabled(false);
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    // Steps of 0.05 s of real time.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    Image* image = nullptr;
    UIShadow* shadow = nullptr;
};

TEST_F(UIShadowTest, FadesOnACopyOfTheImageMaterial) {
    ASSERT_NE(shadow->ShadowMaterial(), nullptr);
    EXPECT_EQ(image->GetMaterial().get(), shadow->ShadowMaterial());
    EXPECT_NE(shadow->ShadowMaterial(), Graphic::DefaultGraphicMaterial().get());
    // Hide sets the fade to 1 at the call itself, so the write shows without a frame passing.
    shadow->Hide({});
    EXPECT_FLOAT_EQ(shadow->ShadowMaterial()->GetFloat("_Fade"), 1);
    EXPECT_FLOAT_EQ(Graphic::DefaultGraphicMaterial()->GetFloat("_Fade"), 0)
        << "the shared material is untouched";
}

TEST_F(UIShadowTest, ShowCoversTheScreenAtHalfASecondAndCallsBackAfterTheHold) {
    int called = 0;
    shadow->Show([&] { ++called; }, 0, 0.2f);
    struct Check {
        float at;  // seconds since the call
        bool covered;
        int called;
    };
    // The fade ends at 0.5 s and the hold at 0.7 s, so the callback is still due at 0.65 s and
    // done at 0.75 s; 1.5 s shows that it does not run twice. At 0.25 s the sine ease stands at
    // about 0.71.
    const Check checks[] = {
        {0.25f, false, 0}, {0.5f, true, 0}, {0.65f, true, 0}, {0.75f, true, 1}, {1.5f, true, 1}};
    float now = 0;
    for (const Check& c : checks) {
        Seconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_TRUE(image->IsEnabled());
        if (c.covered) {
            EXPECT_NEAR(shadow->FadeValue(), 1.0f, 1e-4f);
        } else {
            EXPECT_GT(shadow->FadeValue(), 0.3f);
            EXPECT_LT(shadow->FadeValue(), 1.0f);
        }
        EXPECT_EQ(called, c.called);
    }
}

TEST_F(UIShadowTest, APreDelayWaitsBeforeTheShadowAppears) {
    shadow->Show({}, 0.3f, 0);
    Seconds(0.2f);
    EXPECT_FALSE(image->IsEnabled());
    // 0.4 s after the call and 0.1 s into the fade, where the ease gives sin(18 degrees), about
    // 0.31.
    Seconds(0.2f);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_LT(shadow->FadeValue(), 0.5f);
}

TEST_F(UIShadowTest, HideWithoutShowCoversAtOnceThenFadesOutAndDisablesTheImage) {
    bool called = false;
    shadow->Hide([&] { called = true; });
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_FLOAT_EQ(shadow->FadeValue(), 1);
    Seconds(0.3f);
    EXPECT_GT(shadow->FadeValue(), 0.0f);
    EXPECT_LT(shadow->FadeValue(), 1.0f);
    EXPECT_TRUE(image->IsEnabled());
    Seconds(0.3f);
    EXPECT_NEAR(shadow->FadeValue(), 0.0f, 1e-4f);
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_TRUE(called);
}

TEST_F(UIShadowTest, ShowFollowedByHideRunsBothAndEndsHidden) {
    int shown = 0, hidden = 0;
    shadow->Show([&] { ++shown; });
    shadow->Hide([&] { ++hidden; });
    Seconds(0.6f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);
    Seconds(0.2f);
    EXPECT_EQ(shown, 1) << "the show's callback still runs at its own end";
    EXPECT_FALSE(image->IsEnabled()) << "the image ends disabled with the hide";
}

TEST_F(UIShadowTest, EnableSetsTheCanvasGroupAlphaAndNeedsNone) {
    shadow->Enable(false);  // no canvas group: nothing happens
    auto* group = shadow->GetGameObject().AddComponent<CanvasGroup>();
    shadow->SetCanvasGroup(group);
    // Hidden first, so that the alpha of 1 below can only come from Enable(true).
    shadow->Enable(false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    shadow->Enable(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(UIShadowTest, AShadowWithoutItsImageIsLoggedAndStillCallsBack) {
    LogCapture log;
    GameObject* object = GameObject::Create("Broken");
    // The object is active, so Awake runs here, before an image could be set.
    auto* broken = object->AddComponent<UIShadow>();
    EXPECT_TRUE(log.Contains("has no shadow image"));
    bool called = false;
    broken->Show([&] { called = true; });
    Seconds(0.8f);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace wf::ui
