/*
 * Checks when the number widget writes its text and how its animated count behaves when paused,
 * restarted or destroyed. Resetting the tweens around each test keeps one test's counts out of the
 * next.
 */
#include "ui/values/UIIntTextValue.h"

#include <gtest/gtest.h>

#include "app/core/AANotationNumberFormatter.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {
namespace {

class UIIntTextValueTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        GameObject* object = GameObject::Create("Counter");
        text = object->AddComponent<Text>();
        // A placeholder the widget would never produce, so an early write shows up.
        text->SetText("designer");
        value = object->AddComponent<UIIntTextValue>();
        value->SetText(text);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    Text* text = nullptr;
    UIIntTextValue* value = nullptr;
};

TEST_F(UIIntTextValueTest, TheTextIsWrittenOnlyWhenTheValueOrItsFormIsSet) {
    value->SetPrefix("x");
    value->SetPostfix(" coins");
    EXPECT_EQ(text->GetText(), "designer") << "until the value is first set";
    value->SetValue(5);
    EXPECT_EQ(text->GetText(), "x5 coins");
    value->SetValue(1500);
    EXPECT_EQ(text->GetText(), "x1500 coins");
    value->SetFormatter(app::NumberFormatterType::AANotation);
    EXPECT_EQ(text->GetText(), "x1.5K coins");
    // A negative digit count is held at 0, and the formatter then cuts rather than rounds: 1.5K
    // becomes 1K, not 2K.
    value->SetFractionalDigits(-3);
    EXPECT_EQ(value->FractionalDigits(), 0);
    EXPECT_EQ(text->GetText(), "x1K coins");
    value->SetFormatter(app::NumberFormatterType::None);
    EXPECT_EQ(text->GetText(), "x1500 coins");
    value->SetCustomFormatter(std::make_shared<app::AANotationNumberFormatter>());
    EXPECT_EQ(value->Formatter(), app::NumberFormatterType::Custom);
    EXPECT_EQ(text->GetText(), "x1K coins")
        << "through the custom formatter, still with no fractional digits";
}

TEST_F(UIIntTextValueTest, ACountRunsOnRealTimeAndASecondCountStartsFromWhereTheFirstStands) {
    // With game time stopped, any progress must come from real time.
    Time::SetTimeScale(0);
    value->SetValue(0);
    value->AnimateTo(100, 1);
    // OutQuint at half time is 1 - 0.5^5, about 0.97, so the value stands near 96.
    Frames(10, 0.05f);  // half way
    const int reached = value->Value();
    EXPECT_GT(reached, 50) << "ease OutQuint is far along at half the time";
    EXPECT_LT(reached, 100);
    value->AnimateTo(50, 1);
    // One frame covers about 23% of the way from there down to 50, which leaves the value in the
    // eighties; a restart from 0 would still be below 50.
    Frames(1, 0.05f);
    EXPECT_LE(value->Value(), reached);
    EXPECT_GT(value->Value(), 50) << "counting down from the value reached, not from the old start";
    // With the frame before, 1.05 s have passed, just over the duration.
    Frames(20, 0.05f);
    EXPECT_EQ(value->Value(), 50);
    EXPECT_EQ(text->GetText(), "50");
    EXPECT_FALSE(value->RunningCount()) << "the finished count is forgotten";
}

TEST_F(UIIntTextValueTest, DestroyingTheWidgetStopsItsCount) {
    value->SetValue(0);
    value->AnimateTo(100, 1);
    Frames(2, 0.05f);
    Object::Destroy(&value->GetGameObject());
    // The frame lets the destruction take effect before the tweens are counted.
    Frames(1, 0.05f);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace wf::ui
