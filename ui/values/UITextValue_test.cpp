/*
 * Checks the text the value widgets write, from a plain value through a formatter to an animated
 * count. Make builds a new object for each widget and stores its text view in the fixture's
 * `text`, so an expectation reads the widget made last.
 */
#include "ui/values/UITextValue.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "ui/values/UIFloatTextValue.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {
namespace {

class UITextValueTest : public testing::EngineTest {
protected:
    template <class W>
    W* Make() {
        GameObject* object = GameObject::Create("Value");
        text = object->AddComponent<Text>();
        W* widget = object->AddComponent<W>();
        widget->SetText(text);
        widget->SetPrefix("[");
        widget->SetPostfix("]");
        return widget;
    }
    // Tweens are reset before the base tear-down, since the callbacks of UINumberValue::CountTo
    // hold a raw pointer to their widget.
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    Text* text = nullptr;
};

TEST_F(UITextValueTest, EveryValueTextPutsNothingBetweenPrefixValueAndPostfix) {
    Make<UITextValue<int>>()->SetValue(5);
    EXPECT_EQ(text->GetText(), "[5]");
    Make<UIIntTextValue>()->SetValue(5);
    EXPECT_EQ(text->GetText(), "[5]");
    Make<UIFloatTextValue>()->SetValue(2.5f);
    EXPECT_EQ(text->GetText(), "[2.5]");
}

TEST_F(UITextValueTest, AFractionalValueGoesThroughItsFormatterWithItsDigits) {
    auto* value = Make<UIFloatTextValue>();
    value->SetValue(1234.5f);
    value->SetFormatter(app::NumberFormatterType::AANotation);
    EXPECT_EQ(text->GetText(), "[1.2K]");
    // -3 is stored as 0, so 1234.5 goes from 1.2K to 1K.
    value->SetFractionalDigits(-3);
    EXPECT_EQ(value->FractionalDigits(), 0);
    EXPECT_EQ(text->GetText(), "[1K]");
    value->SetFormatter(app::NumberFormatterType::None);
    EXPECT_EQ(text->GetText(), "[1234.5]");
}

TEST_F(UITextValueTest, AFractionalCountRunsOnRealTime) {
    auto* value = Make<UIFloatTextValue>();
    // Game time stands still, so only a count on real time can finish: 40 frames of 0.02 s give
    // 0.8 s, past the 0.5 s asked for.
    Time::SetTimeScale(0);
    value->AnimateTo(10, 0.5f);
    Frames(40, 0.02f);
    EXPECT_FLOAT_EQ(value->Value(), 10.0f);
    EXPECT_EQ(text->GetText(), "[10]");
    EXPECT_FALSE(value->RunningCount());
}

}  // namespace
}  // namespace wf::ui
