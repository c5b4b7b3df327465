/*
 * Checks the console's sliders, input fields and vector fields against the engine's real controls
 * and the built-in templates. Each test adds widgets to a fresh column and then acts either as
 * code, through SetValue, or as the user, through the engine control under the widget's view. The
 * two paths are kept apart because a value set by code must raise nothing, while a user's change
 * must raise ValueChanged. Handlers write to local counters or logs, so the tests can compare the
 * number and order of events as well as the final value and text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleSlider.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Culture.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// Gives each test a column to add widgets to. The resource root is set before the column is made,
// since the console's widgets are built from templates under that root. TearDown puts back the
// culture and the root, both set through static calls; otherwise the de-DE of one test could reach
// others whose expected texts use a decimal point.
class ConsoleValueWidgetsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");  // the console's templates
        _window = ConsoleVertictalLayout::Create();
    }
    void TearDown() override {
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        Resources::Reset();
        EngineTest::TearDown();
    }
    ConsoleVertictalLayout* _window = nullptr;
};

// The user's edit of a field: focus, type, leave.
template <class F>
void Type(F& field, const std::string& characters, bool leave = true) {
    InputField* control = field.View().InputField();
    ASSERT_NE(control, nullptr);
    control->ActivateInputField();
    control->InsertText(characters);
    if (leave) control->DeactivateInputField();
}

// ---- sliders ----

TEST_F(ConsoleValueWidgetsTest, AFloatSliderShowsValuesSetByCodeSilentlyAndReportsTheUsersDrag) {
    FloatSlider& slider = FloatSliderExtensions::AddFloatSliderProperty(*_window, "Pet Speed");
    // The constructor reads the engine's value into the widget but writes no text, so this is
    // still the template's own.
    EXPECT_EQ(slider.Text(), "0") << "the template's text until the first change";
    // Raising the minimum to 1 pushes the handle from 0 to 1; the engine reports that move and the
    // widget writes the text in answer. The handler is added afterwards, so this change is not in
    // the list.
    slider.SetMinValue(1).SetMaxValue(20);
    EXPECT_EQ(slider.Text(), "1") << "the raised minimum moved the handle";
    std::vector<float> changes;
    ValueChangedApiExtensions::AddValueChangedHandler(slider,
                                                      [&](FloatSlider& s) { changes.push_back(s.Value()); });

    ValueApiExtensions::SetValue(slider, 5.0f);
    EXPECT_EQ(slider.Text(), "5");
    EXPECT_EQ(slider.View().Slider()->Value(), 5);
    EXPECT_TRUE(changes.empty());

    // The range 1 to 20 spans 19, so 6.5 / 19 along the track is 1 + 6.5 = 7.5.
    slider.View().Slider()->SetNormalizedValue(6.5f / 19);  // a drag to 7.5
    EXPECT_EQ(changes, (std::vector<float>{7.5f}));
    EXPECT_EQ(slider.Text(), "7.5");

    // The engine clamps 30 to 20, but the widget ignores the slider's events during its own
    // SetValue. Without that guard the clamped 20 would come back, replace the 30 and raise
    // ValueChanged.
    slider.SetValue(30);
    EXPECT_EQ(slider.Value(), 30);
    EXPECT_EQ(slider.Text(), "30");
    EXPECT_EQ(slider.View().Slider()->Value(), 20) << "the handle stops at the end";
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ConsoleValueWidgetsTest, ARangeThatClampsTheHandleChangesTheValueAndSaysSo) {
    FloatSlider& slider = FloatSliderExtensions::AddFloatSlider(*_window).SetMinValue(1).SetMaxValue(20);
    slider.SetValue(15);
    int raised = 0;
    slider.ValueChanged().Subscribe([&](FloatSlider&) { ++raised; });
    // The handle has to move from 15 to 10. This happens outside SetValue, so the engine's event
    // is not ignored: it becomes the widget's new value and is raised once.
    slider.SetMaxValue(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(slider.Text(), "10");
    EXPECT_EQ(slider.MaxValue(), 10);
}

TEST_F(ConsoleValueWidgetsTest, AnIntSliderMovesInWholeStepsAndTruncatesTowardZero) {
    IntSlider& slider = IntSliderExtensions::AddIntSlider(*_window).SetMinValue(-5).SetMaxValue(5);
    EXPECT_TRUE(slider.WholeSteps());
    struct Case {
        float in;
        int out;
    };
    // The negative cases tell truncation from its neighbours: rounding down would turn -2.7 into
    // -3 and -0.9 into -1.
    for (Case c : {Case{-2.7f, -2}, Case{2.7f, 2}, Case{0.4f, 0}, Case{-0.9f, 0}})
        EXPECT_EQ(IntSlider::Truncate(c.in), c.out) << c.in;
    // 99 lies outside the range of -5 to 5, so it can't be mistaken for a reported value if no
    // event comes.
    int seen = 99;
    slider.ValueChanged().Subscribe([&](IntSlider& s) { seen = s.Value(); });
    slider.View().Slider()->SetNormalizedValue(0.77f);  // 2.7 on the track, rounded by the engine to 3
    // The widget's own conversion would cut 2.7 to 2; getting 3 shows that whole-number rounding
    // happens in the engine before the value reaches it.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(slider.Text(), "3");
}

TEST_F(ConsoleValueWidgetsTest, TheValueTextCanBeHiddenAndResizedWithoutLosingItsWidth) {
    FloatSlider& slider = FloatSliderExtensions::AddFloatSlider(*_window);
    EXPECT_EQ(slider.ValueViewWidth(), 80) << "the template's value-text width";
    RectTransform* track = slider.View().Slider()->GetComponent<RectTransform>();
    GameObject& text = slider.View().Text()->GetGameObject();

    slider.SetValueViewVisible(false);
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_EQ(track->OffsetMax().x, 0);
    // The new width is only stored while the text is hidden, and takes effect when the text is
    // shown again below.
    slider.SetValueViewWidth(120);
    EXPECT_EQ(track->OffsetMax().x, 0) << "hidden: the slider keeps the whole width";
    slider.SetValueViewVisible(true);
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_EQ(track->OffsetMax().x, -120);
    // The size delta equals the width because both of the text's x anchors sit on the parent's
    // right edge.
    EXPECT_EQ(text.GetComponent<RectTransform>()->SizeDelta().x, 120);
}

// ---- input fields ----

TEST_F(ConsoleValueWidgetsTest, NewFieldsShowTheirDefaultValue) {
    IntInputField& number = IntInputFieldExtensions::AddIntProperty(*_window, "Coins");
    FloatInputField& fraction = FloatInputFieldExtensions::AddFloatInputField(*_window);
    StringInputField& message = StringInputFieldExtensions::AddStringInputField(*_window);
    EXPECT_EQ(number.Text(), "0");
    EXPECT_EQ(number.Value(), 0);
    EXPECT_EQ(fraction.Text(), "0");
    EXPECT_EQ(message.Text(), "");
    EXPECT_EQ(message.Value(), std::nullopt) << "no string, not an empty one";
    EXPECT_EQ(number.View().InputField()->TextComponent()->GetText(), "0") << "the control shows its text";
}

struct TypingCase {
    const char* name;
    bool isFloat;
    const char* start;  // set by code first; nullptr: emptied by the user
    const char* typed;
    const char* shown;
    double value;
    int changes;
};

// Each character is read on its own, which explains the change counts. "1.5" gives two: "1" reads,
// "1." does not, "1.5" does. "2.0" also gives two, the second with the same value 2, so a
// successful read raises a change even when the number stays the same. Of ten nines the first nine
// read as 999999999; the tenth passes the int limit of 2147483647, so the text grows while the
// value stays.
TEST_F(ConsoleValueWidgetsTest, TypedTextIsReadAsTheValueAndRewrittenInItsOwnForm) {
    const TypingCase cases[] = {
        {"a digit after the zero", false, "0", "7", "7", 7, 1},
        {"ten nines overflow on the last", false, nullptr, "9999999999", "9999999999", 999999999, 9},
        {"letters, signs and blanks are refused", false, "0", "-a 4", "4", 4, 1},
        {"a trailing point is not read", true, nullptr, "1.", "1.", 1, 1},
        {"a fraction is read", true, nullptr, "1.5", "1.5", 1.5, 2},
        {"a comma reads as the point", true, nullptr, "1,5", "1.5", 1.5, 2},
        {"a zero fraction disappears", true, nullptr, "2.0", "2", 2, 2},
        {"a second separator is refused", true, nullptr, "1.5.2", "1.52", double(1.52f), 3},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        int changes = 0, ends = 0;
        // Generic, so that one body serves both the int and the float field.
        auto check = [&](auto& field) {
            field.ValueChanged().Subscribe([&](auto&) { ++changes; });
            field.EndEdit().Subscribe([&](auto&) { ++ends; });
            InputField* control = field.View().InputField();
            control->ActivateInputField();
            // A new field already shows "0", so a non-null start leaves that text in place and the
            // typing follows it: "0" then "7" reads as 7 and is rewritten without the zero.
            if (!c.start) control->ClearText();
            control->InsertText(c.typed);
            control->DeactivateInputField();
            EXPECT_EQ(field.Text(), c.shown);
            // The float is widened for the comparison, which is why the table writes 1.52 as
            // double(1.52f); the plain double 1.52 is a different number.
            EXPECT_DOUBLE_EQ(double(field.Value()), c.value);
        };
        if (c.isFloat)
            check(FloatInputFieldExtensions::AddFloatInputField(*_window));
        else
            check(IntInputFieldExtensions::AddIntInputField(*_window));
        // Emptying reads as 0 (one change) before the typing's own.
        EXPECT_EQ(changes, c.changes + (c.start ? 0 : 1));
        EXPECT_EQ(ends, 1) << "some text of the edit was read";
    }
}

TEST_F(ConsoleValueWidgetsTest, AFieldRaisesEndEditOnlyAfterAnEditThatReadSomething) {
    IntInputField& field = IntInputFieldExtensions::AddIntInputField(*_window);
    std::vector<std::string> log;
    ValueChangedApiExtensions::AddValueChangedHandler(
        field, [&](IntInputField& f) { log.push_back("changed " + std::to_string(f.Value())); });
    EndEditChangedApiExtensions::AddEndEditHandler(field, [&](IntInputField&) { log.push_back("end"); });

    Type(field, "");   // focused and left without typing
    Type(field, "x");  // refused: nothing read
    ValueApiExtensions::SetValue(field, 42);
    EXPECT_EQ(field.Text(), "42");
    EXPECT_TRUE(log.empty());

    // The character lands after the existing "42", giving 421.
    Type(field, "1");
    // Had the previous edit's read still counted, leaving here would log a second "end".
    Type(field, "");  // the next edit starts clean
    EXPECT_EQ(log, (std::vector<std::string>{"changed 421", "end"}));

    FloatInputField& fraction = FloatInputFieldExtensions::AddFloatInputField(*_window);
    int ends = 0;
    fraction.EndEdit().Subscribe([&](FloatInputField&) { ++ends; });
    fraction.SetValue(1);
    // The field holds "1", so the point makes "1.", which is shown but not read; the value stays 1
    // and no EndEdit follows.
    Type(fraction, ".");  // "1." never reads
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(fraction.Value(), 1);
}

TEST_F(ConsoleValueWidgetsTest, FloatsAreWrittenInTheDevicesCultureAndReadWithEitherSeparator) {
    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("de-DE"));
    FloatInputField& field = FloatInputFieldExtensions::AddFloatInputField(*_window);
    field.SetValue(0.25f);
    EXPECT_EQ(field.Text(), "0,25");
    field.View().InputField()->ActivateInputField();
    field.View().InputField()->ClearText();
    field.View().InputField()->InsertText("1.5");
    // The typed point is accepted and rewritten as the culture's comma.
    EXPECT_EQ(field.Text(), "1,5");
    EXPECT_EQ(field.Value(), 1.5f);
    // 1.2345678 has eight significant digits; rounding to seven gives 1.234568.
    field.SetValue(12345678);
    EXPECT_EQ(field.Text(), "1,234568E+07") << "seven significant digits, then exponent notation";
}

TEST_F(ConsoleValueWidgetsTest, AStringFieldReadsEveryTextAndTakesTheFilterItIsGiven) {
    StringInputField& field = StringInputFieldExtensions::AddStringProperty(*_window, "Message");
    std::vector<std::string> seen;
    field.ValueChanged().Subscribe(
        [&](StringInputField& f) { seen.push_back(f.Value().value_or("<none>")); });
    int ends = 0;
    field.EndEdit().Subscribe([&](StringInputField&) { ++ends; });
    Type(field, "a-1");
    field.SetTextInputValidator(&DigitsInputValidator::IntegerValidator());
    Type(field, "b2");
    // The letter is accepted before the filter is set and refused after it: of "b2" only the 2
    // arrives, appended to "a-1". The text already there is not filtered again.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a-", "a-1", "a-12"}));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(field.Value(), std::optional<std::string>("a-12"));
}

// ---- vector fields ----

TEST_F(ConsoleValueWidgetsTest, AVectorFieldShowsOneLabelledFieldPerComponentInOneRow) {
    Vector2InputField& field = Vector2InputFieldExtensions::AddVector2InputField(*_window);
    std::vector<std::string> shown;
    // The casts pick out labels and number fields in the order they were added, so the expected
    // list checks both the layout order and the texts.
    for (IConsoleWidget* widget : field.Layout().Widgets()) {
        if (auto* text = dynamic_cast<ConsoleText*>(widget)) shown.push_back(text->Text());
        if (auto* number = dynamic_cast<FloatInputField*>(widget)) shown.push_back(number->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"X:", "0", "Y:", "0"}));
    EXPECT_EQ(field.Value(), (Vector2{0, 0}));
    // The column lists the vector field itself, not its inner row, although both answer with the
    // same rect.
    EXPECT_EQ(_window->Widgets().back(), &field);
    EXPECT_EQ(field.RectTransform(), field.Layout().RectTransform());
}

TEST_F(ConsoleValueWidgetsTest, TypingIntoOneComponentChangesThatComponentOnly) {
    Vector2InputField& field = Vector2InputFieldExtensions::AddVector2Property(*_window, "Offset");
    std::vector<std::string> log;
    field.X().ValueChanged().Subscribe([&](FloatInputField&) { log.push_back("x"); });
    field.Y().ValueChanged().Subscribe([&](FloatInputField&) { log.push_back("y"); });
    field.ValueChanged().Subscribe([&](Vector2InputField& f) {
        log.push_back("vector " + std::to_string(int(f.Value().x)) + "," + std::to_string(int(f.Value().y)));
    });
    field.EndEdit().Subscribe([&](Vector2InputField&) { log.push_back("end"); });

    field.SetValue({1.5f, -2});
    EXPECT_EQ(field.X().Text(), "1.5");
    EXPECT_EQ(field.Y().Text(), "-2");
    EXPECT_TRUE(log.empty()) << "a value set by code raises nothing";

    field.SetValue({1, 0});
    // Y shows "0", so typing 3 reads as 3 while x keeps its 1. The edit is left open so that the
    // log holds only the change events at the next check.
    Type(field.Y(), "3", false);
    // The vector field's own handler on y came first, at construction.
    EXPECT_EQ(log, (std::vector<std::string>{"vector 1,3", "y"}));
    field.Y().View().InputField()->DeactivateInputField();
    // Entering and leaving X without typing reads nothing, so the count below stays at the one
    // "end" that Y's edit raised.
    Type(field.X(), "");
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);

    Vector3InputField& space = Vector3InputFieldExtensions::AddVector3InputField(*_window);
    space.SetValue({1, 2, 3});
    space.Z().View().InputField()->ActivateInputField();
    // Clearing alone counts as an edit: the empty z reads as 0 while x and y keep 1 and 2.
    space.Z().View().InputField()->ClearText();
    EXPECT_EQ(space.Value(), (Vector3{1, 2, 0}));
}

}  // namespace
}  // namespace wf::devconsole
