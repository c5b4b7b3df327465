/*
 * Builds a reward widget by hand under an inactive object, then checks its texts, its icon and its
 * show and hide behaviour through the views it was given. The fixture keeps the child views so
 * that a test can read what the control wrote into them. Timed steps are played with Frames, and
 * the tween engine is reset before and after a test so that counts of running tweens start clean.
 */
#include "ui/rewards/CurrencyRewardControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {
namespace {

class CurrencyRewardControlTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        GameObject* go = GameObject::Create("Reward");
        // Inactive until the views and the definition are set, so the control first becomes active
        // with everything in place.
        go->SetActive(false);
        auto* holder = GameObject::Create("Holder", &go->GetTransform())->AddComponent<RectTransform>();
        icon = GameObject::Create("Icon", &holder->GetTransform())->AddComponent<Image>();
        value = GameObject::Create("Value", &holder->GetTransform())->AddComponent<wf::Text>();
        multiplier = GameObject::Create("Multiplier", &holder->GetTransform())->AddComponent<wf::Text>();
        multiplied = GameObject::Create("Multiplied", &holder->GetTransform())->AddComponent<wf::Text>();
        GameObject* buttonObject = GameObject::Create("Ad", &go->GetTransform());
        buttonObject->AddComponent<NimboButton>();
        button = buttonObject->AddComponent<RewardedVideoButtonModule>();
        control = go->AddComponent<CurrencyRewardControl>();
        control->SetViews(go->AddComponent<CanvasGroup>(), holder, icon, value, multiplier, multiplied,
                          button);
        control->SetCurrencyDefinition(app::CurrencyDefinition("Money", "Icons/Money"));
        go->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }

    CurrencyRewardControl* control = nullptr;
    RewardedVideoButtonModule* button = nullptr;
    Image* icon = nullptr;
    wf::Text* value = nullptr;
    wf::Text* multiplier = nullptr;
    wf::Text* multiplied = nullptr;
};

TEST_F(CurrencyRewardControlTest, TheRewardShowsWithTheMultiplierAndTheirProduct) {
    control->SetReward(50);
    EXPECT_EQ(value->GetText(), "50");
    // No multiplier has been set yet, so this is the control's own default: 50 × 3 = 150.
    EXPECT_EQ(multiplier->GetText(), "X3");
    EXPECT_EQ(multiplied->GetText(), "150");
    control->SetRewardMultiplier(2);
    // The product follows the new multiplier without a second SetReward: 50 × 2 = 100.
    EXPECT_EQ(multiplied->GetText(), "100");
    // Without a currency set by code, the designer's icon shows.
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("Icons/Money"));
    control->SetCurrency(std::make_shared<app::CurrencyDefinition>("Ticket", "Icons/Ticket"));
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("Icons/Ticket"));
    EXPECT_TRUE(icon->PreserveAspect());
}

TEST_F(CurrencyRewardControlTest, ShowPlaysOnceAndHideDeactivatesAfterTheButton) {
    // Counted as visible at first: showing does nothing until it was hidden.
    control->Show(true, 0.3f);
    EXPECT_FALSE(Tweening::IsTweening(TweenId(control)));
    control->Hide(false);
    // Read without a frame in between: the hide that is not animated takes effect inside the call.
    EXPECT_FALSE(control->GetGameObject().ActiveSelf());
    control->Hide(true);
    EXPECT_FALSE(control->IsVisible());

    control->Show(true, 0.3f);
    EXPECT_TRUE(control->GetGameObject().ActiveSelf());
    // The button is at zero scale as soon as Show returns, before a frame has run.
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(0, 0, 0));
    const int tweens = Tweening::TotalActiveTweens();
    control->Show(true, 0.3f);
    // An equal total shows that the second Show started no further tweens.
    EXPECT_EQ(Tweening::TotalActiveTweens(), tweens);
    Frames(30);
    EXPECT_EQ(control->GetTransform().Find("Holder")->LocalScale(), Vector3(1, 1, 1));
    // Grown, the button pulses.
    EXPECT_TRUE(Tweening::IsTweening(TweenId(control)));

    control->Hide(true, 0.3f);
    Frames(10);
    // Taking a frame as 1/60 s, 10 frames are about 0.17 s and the object is still active; after
    // 20 more, 0.5 s in all, it is not.
    EXPECT_TRUE(control->GetGameObject().ActiveSelf());
    Frames(20);
    EXPECT_FALSE(control->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::ui
