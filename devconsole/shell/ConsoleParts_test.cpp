/*
 * Tests the toggle and the draggable item, partly on their own and partly through a real console
 * whose single trigger is the overlay button, together with the saved console state and the digits
 * validator. Choices pass from one console to the next through Preferences, so several tests read
 * the stored keys directly. Where saved state matters, it is written before the console is built,
 * because the trigger's view takes its place and visibility from it.
 */
#include "devconsole/shell/ConsoleParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devconsole/shell/ConsoleStateData.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/DigitsInputValidator.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

// The resource root points at the built-in data for the length of a test, so that toggles and
// consoles can be built from their templates, and is reset before the engine is torn down.
class ConsolePartsTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        Resources::Reset();
        EngineTest::TearDown();
    }
    // A console with only the overlay button, on an overlay of 1000 × 600.
    std::shared_ptr<DevConsole> Console(std::shared_ptr<OverlayButtonTrigger> trigger) {
        auto console = std::make_shared<DevConsole>();
        DevConsoleConfig config;
        config.ConsoleTriggers.push_back(trigger);
        _config = config;
        // Init is given the fixture's copy and not the local one, so the configuration and the
        // trigger it shares outlast this call. A second call in the same test replaces it.
        console->Init(_config);
        return console;
    }
    LogCapture _log;
    DevConsoleConfig _config;
};

TEST_F(ConsolePartsTest, StateIsKeptUnderThePrefixAsIntsAndFloatPairs) {
    EXPECT_EQ(ConsoleStateData::GetFullQualifiedKey("FpsMeter.Position"),
              "Cygnet.DevConsole.FpsMeter.Position");
    // Nothing is stored yet, so the given default comes back.
    EXPECT_TRUE(ConsoleStateData::GetBool("OverlayButtonTrigger.Visible", true));
    ConsoleStateData::SetBool("OverlayButtonTrigger.Visible", false);
    // The fallback 7 tells a stored 0 from a missing key, which would return 7.
    EXPECT_EQ(Preferences::GetInt("Cygnet.DevConsole.OverlayButtonTrigger.Visible", 7), 0);
    EXPECT_FALSE(ConsoleStateData::GetBool("OverlayButtonTrigger.Visible", true));
    ConsoleStateData::SetBool("OverlayButtonTrigger.Visible", true);
    EXPECT_EQ(Preferences::GetInt("Cygnet.DevConsole.OverlayButtonTrigger.Visible"), 1);

    ConsoleStateData::SetVector2("OverlayButtonTrigger.Position", Vector2{12.5f, -3});
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Cygnet.DevConsole.OverlayButtonTrigger.Position.x"), 12.5f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Cygnet.DevConsole.OverlayButtonTrigger.Position.y"), -3);
    EXPECT_EQ(ConsoleStateData::GetVector2("OverlayButtonTrigger.Position"), (Vector2{12.5f, -3}));
    // Half a vector counts as none.
    Preferences::DeleteKey("Cygnet.DevConsole.OverlayButtonTrigger.Position.y");
    // Only the x half is left, and a lone coordinate must not be taken for a place.
    EXPECT_FALSE(ConsoleStateData::GetVector2("OverlayButtonTrigger.Position").has_value());
    EXPECT_EQ(ConsoleStateData::GetVector2("OverlayButtonTrigger.Position", {1, 2}), (Vector2{1, 2}));
    // Setting no vector removes the keys, including the x half left over from the step before.
    ConsoleStateData::SetVector2("OverlayButtonTrigger.Position", std::nullopt);
    EXPECT_FALSE(Preferences::HasKey("Cygnet.DevConsole.OverlayButtonTrigger.Position.x"));
}

TEST(DigitsInputValidatorTest, DigitsAndOneSeparatorForFloatsNoSign) {
    struct Case {
        const char* text;
        char added;
        bool floats;
        char result;
    };
    // A result of 0 means the character is refused. Point and comma count as the same separator,
    // so "12.5" refuses a comma and "12," a point, while a leading comma is accepted. The integer
    // validator refuses "." after "12", which the float one takes.
    const Case cases[] = {
        {"", '1', true, '1'},   {"1", '2', true, '2'},  {"12", '.', true, '.'}, {"12.", '5', true, '5'},
        {"12.5", '.', true, 0}, {"12.5", ',', true, 0}, {"12,", '.', true, 0},  {"", '-', true, 0},
        {"", ',', true, ','},   {"12", '.', false, 0},  {"", '7', false, '7'},  {"1", 'e', true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.added);
        const DigitsInputValidator& validator =
            c.floats ? DigitsInputValidator::FloatValidator() : DigitsInputValidator::IntegerValidator();
        // The position passed is the text's length, so each case types its character at the end.
        EXPECT_EQ(validator.ValidateInput(c.text, static_cast<int>(std::string(c.text).size()), c.added),
                  c.result);
    }
    // Equal addresses show that one shared validator is handed out, not a new one for each call.
    EXPECT_EQ(&DigitsInputValidator::FloatValidator(), &DigitsInputValidator::FloatValidator());
}

TEST_F(ConsolePartsTest, AToolbarToggleFromTheTemplateShowsItsTextAndItsIconOnlyWithAPicture) {
    ToolbarToggleButton& toggle = ConsoleUtils::CreateToolbarToggleButton("Log", Sprite::Named("Icons/Log"));
    EXPECT_EQ(toggle.TopText(), "Log");
    EXPECT_TRUE(toggle.TopTextShown());
    EXPECT_FALSE(toggle.BottomTextShown());
    Image* icon = toggle.IconImage();
    ASSERT_NE(icon, nullptr) << "the template's icon image";
    // The sprite is looked up again by name and must compare equal to the one the toggle was
    // given.
    EXPECT_EQ(icon->GetSprite(), Sprite::Named("Icons/Log"));
    EXPECT_TRUE(icon->GetGameObject().ActiveSelf());

    // Removing the picture hides the image's object without destroying it, so the pointer taken
    // earlier can still be checked.
    toggle.SetIcon(nullptr);
    EXPECT_FALSE(toggle.IconShown());
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    EXPECT_EQ(icon->GetSprite(), nullptr);
}

TEST_F(ConsolePartsTest, TheToolbarToggleRaisesItsEventOnlyForClicksAndChanges) {
    GameObject* object = GameObject::Create("Toggle");
    auto* toggle = object->AddComponent<ToolbarToggleButton>();
    int raised = 0;
    EventConnection connection = toggle->ValueChanged.Connect([&](ToolbarToggleButton&) { ++raised; });
    // The overload with one argument changes the value silently, so the counter must still be 0
    // after it.
    toggle->SetValue(true);
    toggle->SetValue(true, true);  // unchanged: nothing
    EXPECT_EQ(raised, 0);
    // The value is true by now, so the click turns it to false and raises the event once.
    toggle->Click();
    EXPECT_FALSE(toggle->Value());
    EXPECT_EQ(raised, 1);
    toggle->SetBottomText("");
    EXPECT_FALSE(toggle->BottomTextShown());
    toggle->SetTopText("Log");
    EXPECT_TRUE(toggle->TopTextShown());
}

TEST_F(ConsolePartsTest, TheOverlayButtonStartsAtItsDefaultOrSavedPlaceClampedIntoTheOverlay) {
    struct Case {
        const char* name;
        bool saved;
        Vector2 savedAt;
        // The place from the overlay's half size (the button is 120 × 120, its pivot at its centre).
        Vector2 (*expected)(Vector2 half);
    };
    // The expected places are functions of half the overlay's size, which is known only after the
    // console is built. For 1000 × 600 the default is (500 - 100, -300 + 100) = (400, -200). The
    // off-screen place is clamped to (440, -240), because half the button, 60, must fit between
    // its centre and each edge.
    const Case cases[] = {
        {"default",
         false,
         {},
         [](Vector2 half) {
             return Vector2{half.x - 100, -half.y + 100};
         }},
        {"saved",
         true,
         {10, 20},
         [](Vector2) {
             return Vector2{10, 20};
         }},
        {"off-screen",
         true,
         {100000, -100000},
         [](Vector2 half) {
             return Vector2{half.x - 60, -half.y + 60};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case saved, as well as anything stored while its console was
        // running.
        Preferences::DeleteAll();
        // Has to come before the console is built, since the button takes its place when its view
        // is made.
        if (c.saved) ConsoleStateData::SetVector2("OverlayButtonTrigger.Position", c.savedAt);
        auto trigger = std::make_shared<OverlayButtonTrigger>();
        EXPECT_EQ(trigger->DefaultPosition(), (Vector2{-100, 100}));
        EXPECT_EQ(trigger->DefaultAnchor(), (Vector2{1, 0}));
        auto console = Console(trigger);
        ASSERT_NE(trigger->View(), nullptr);
        const Vector2 overlay = console->View()->Overlay()->GetComponent<RectTransform>()->Size();
        // Guards the comparison below: on an overlay without a real size, the expected places
        // would say nothing.
        ASSERT_GT(overlay.x, 200);
        EXPECT_EQ(trigger->View()->Position(), c.expected(overlay / 2));
        EXPECT_TRUE(trigger->View()->Visible());
        // Removes this case's view, so the next case builds its own on a clean scene.
        Object::DestroyImmediate(&console->View()->GetGameObject());
    }
}

TEST_F(ConsolePartsTest, ATapOnTheOverlayButtonOpensTheConsoleADragDoesNot) {
    auto trigger = std::make_shared<OverlayButtonTrigger>();
    auto console = Console(trigger);
    OverlayButtonTriggerView& view = *trigger->View();
    PointerEventData drag;
    drag.position = {400, 300};
    // The press and the move are passed straight to the movable part, which then counts as
    // dragging until OnEndDrag.
    view.Movable()->OnBeginDrag(drag);
    drag.position = {420, 310};
    view.Movable()->OnDrag(drag);
    PointerEventData click;
    // The click has to come before OnEndDrag: the view must ignore it because the drag is still
    // on.
    view.OnPointerClick(click);  // the release that ends the drag
    EXPECT_FALSE(console->IsOpen());
    // Ends the dragging state and saves the place, so the tap that follows counts as a real one.
    view.Movable()->OnEndDrag(drag);
    EXPECT_TRUE(ConsoleStateData::GetVector2("OverlayButtonTrigger.Position").has_value())
        << "the end of a drag keeps the place";
    PointerEventData tap;
    view.OnPointerClick(tap);
    EXPECT_TRUE(console->IsOpen());
    view.OnPointerClick(tap);
    EXPECT_TRUE(console->IsOpen()) << "the button only opens";
}

TEST_F(ConsolePartsTest, TheButtonsToolbarToggleHidesItAndKeepsThat) {
    auto trigger = std::make_shared<OverlayButtonTrigger>();
    auto console = Console(trigger);
    ToolbarToggleButton& toggle = *trigger->View()->ToolbarToggle();
    EXPECT_EQ(toggle.TopText(), "Button");
    EXPECT_TRUE(toggle.Value());
    // Goes through the same path as a user's click, so the event is raised and the button is
    // hidden and its state stored.
    toggle.Click();
    EXPECT_FALSE(trigger->View()->Visible());
    EXPECT_EQ(Preferences::GetInt("Cygnet.DevConsole.OverlayButtonTrigger.Visible", 7), 0);
    Object::DestroyImmediate(&console->View()->GetGameObject());

    // A default given in code never overrides the saved choice.
    auto next = std::make_shared<OverlayButtonTrigger>();
    // Set before the console is built, so that the default and the stored 0 are both there when
    // the view chooses its visibility.
    next->SetVisibleByDefault(true);
    // The returned console is not kept; the checks reach the view through the trigger, which the
    // test still holds.
    Console(next);
    EXPECT_FALSE(next->View()->Visible());
    EXPECT_FALSE(next->View()->ToolbarToggle()->Value());
}

}  // namespace
}  // namespace wf::devconsole
