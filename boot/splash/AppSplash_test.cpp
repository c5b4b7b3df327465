#include "boot/splash/AppSplash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "boot/splash/NimboAppSplashController.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf::app {
namespace {

constexpr const char* kGameSplash = R"({
  "name": "AppSplash",
  "root": { "name": "AppSplash",
    "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "group" },
      { "type": "AppSplash", "fields": { "_canvasGroup": {"$ref": "group"}, "_supportButton": {"$ref": "support"} } } ],
    "children": [ { "id": "support", "name": "Support", "components": [
        { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "supportGroup" },
        { "type": "NimboButton", "fields": { "_group": {"$ref": "supportGroup"} } } ] } ] }
})";

class AppSplashTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppSplash::ResetSupportButtonFlag();
        Time::SetTimeScale(0);
        splash = Instantiate(Template::Parse(kGameSplash, "AppSplash"))->GetComponent<AppSplash>();
        ASSERT_NE(splash, nullptr);
        button = splash->SupportButton();
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        AppSplash::ResetSupportButtonFlag();
        EngineTest::TearDown();
    }

    AppSplash* splash = nullptr;
    ui::NimboButton* button = nullptr;
};

TEST_F(AppSplashTest, SupportButtonStaysHiddenUntilAskedThenFadesInOnRealTime) {
    EXPECT_FALSE(button->gameObject()->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(button->gameObject()->ActiveSelf());

    AppSplash::ShowSupportButton();
    Frames(1, 0.0f);
    ASSERT_TRUE(button->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(button->alpha(), 0.0f);
    // Half the fade: out-sine is at sin(pi/4) of the way, though the game itself is paused.
    Frames(3, 0.05f);
    EXPECT_NEAR(button->alpha(), std::sin(std::numbers::pi_v<float> / 4), 0.02f);
    Frames(4, 0.05f);
    EXPECT_FLOAT_EQ(button->alpha(), 1.0f);
}

TEST_F(AppSplashTest, DestroyingTheSplashKillsTheFadeWithoutCompletingIt) {
    AppSplash::ShowSupportButton();
    Frames(2, 0.05f);
    ASSERT_TRUE(Tweening::IsTweening(splash));
    const float partway = button->alpha();
    ASSERT_LT(partway, 1.0f);
    // Keep the button alive past the splash to see that the fade was not jumped to its end.
    button->gameObject()->SetParent(nullptr);
    Object::Destroy(splash->gameObject());
    Frames(1, 0.0f);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
    EXPECT_FLOAT_EQ(button->alpha(), partway);
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(button->alpha(), partway);
}

TEST_F(AppSplashTest, HiddenByTheControllerAfterTheMinimumOfRealTime) {
    Ref<GameObject> object = splash->gameObject();
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetReferenceToSplash(splash);
    NimboAppSplashController controller(config);
    Task<void> show = controller.ShowAsync({});
    Frames(3);
    AppSplash::ShowSupportButton();
    Task<void> hide = controller.HideAsync({});
    Frames(10, 0.1f);  // 1.05 s since showing
    EXPECT_FALSE(hide.IsCompleted());
    EXPECT_TRUE(button->gameObject()->ActiveSelf());
    Frames(2, 0.1f);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    Frames(7, 0.1f);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace wf::app
