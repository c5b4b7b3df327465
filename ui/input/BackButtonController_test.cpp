/*
 * Checks how back-button presses travel through registered handlers: who is asked, who goes on
 * holding, and what becomes of registrations that change in the middle of a press. Each scripted
 * handler writes its name into a list owned by the test, runs an optional hook and then gives its
 * fixed answer, so the list shows the exact order of asking. The earlier tests call the controller
 * directly, while the last two feed key presses through the input system and need a frame to run
 * before the result shows.
 */
#include "ui/input/BackButtonController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/input/InputSystemBackButtonController.h"
#include "ui/input/LegacyBackButtonController.h"

namespace wf::ui {

// A component handler with a full type name the log line can show.
class BackButtonTestPopup : public Component, public IBackButtonHandler {
public:
    void OnBackButtonPressed(IBackButtonPressedEventArgs&) override { ++presses; }
    int presses = 0;
};

namespace {

// The two throwing answers differ in what the arguments contain when the exception leaves: nothing
// set counts as taking the press, while a pass-through set beforehand still sends it on.
enum class Answer { Nothing, Hold, Suppress, PassThrough, Throw, PassThroughThenThrow };

using Calls = std::vector<std::string>;

// The call list is held by reference and must outlive the handler. Handlers that share one list
// record a single order across all of them.
class ScriptedHandler : public IBackButtonHandler {
public:
    ScriptedHandler(std::string name, Answer answer, Calls& calls)
        : _name(std::move(name)), _answer(answer), _calls(calls) {}
    // The name and the incoming result are stored before the hook and the answer run. A handler
    // that throws therefore still appears in the list, and seenOnEntry shows what newer handlers
    // left behind, not this handler's own answer.
    void OnBackButtonPressed(IBackButtonPressedEventArgs& args) override {
        _calls.push_back(_name);
        seenOnEntry.push_back(args.Result());
        if (during) during();
        switch (_answer) {
            case Answer::Nothing:
                break;
            case Answer::Hold:
                BackButtonPressedEventArgsExtensions::Hold(args);
                break;
            case Answer::Suppress:
                BackButtonPressedEventArgsExtensions::Suppress(args);
                break;
            case Answer::PassThrough:
                BackButtonPressedEventArgsExtensions::PassThrough(args);
                break;
            case Answer::Throw:
                throw std::runtime_error(_name + " failed");
            case Answer::PassThroughThenThrow:
                BackButtonPressedEventArgsExtensions::PassThrough(args);
                throw std::runtime_error(_name + " failed");
        }
    }
    // Replaces the type-based default, which would print the same text for every scripted handler,
    // so that a duplicate warning can be matched to one of them.
    std::string ToString() const override { return _name; }

    std::function<void()> during;
    std::vector<BackButtonPressedEventResult> seenOnEntry;

private:
    std::string _name;
    Answer _answer;
    Calls& _calls;
};

class BackButtonControllerTest : public testing::EngineTest {
protected:
    // The input system is reached through static calls and shared by the tests, so it is reset on
    // both sides of each one; a leftover key press or action could otherwise reach the next test.
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Reset();
    }
    void TearDown() override {
        InputSystem::Reset();
        EngineTest::TearDown();
    }
};

// One row of the table. An empty list among the presses means that nobody is asked, either because
// a handler holds or because none is registered.
struct WalkCase {
    const char* name;
    std::vector<std::pair<std::string, Answer>> handlers;  // oldest first
    std::vector<Calls> presses;                            // who is asked on each press, newest first
    // Handler removed after the press with that index (-1: none).
    int removeAfterPress = -1;
    // Has to name one of the row's handlers whenever removeAfterPress is set, since looking up an
    // unknown name in the map would insert a null entry.
    std::string removed = {};
};

TEST_F(BackButtonControllerTest, TheWalkFollowsEachHandlersAnswer) {
    using A = Answer;
    // In the second row, press 0 asks B, which sets nothing and so holds, and press 1 asks nobody,
    // not even the older A. B is removed after press 1, so press 2 reaches A, which now holds in
    // turn and leaves press 3 unanswered.
    const WalkCase cases[] = {
        {"no handlers", {}, {{}, {}}},
        {"B takes the press and holds until removed",
         {{"A", A::Nothing}, {"B", A::Nothing}},
         {{"B"}, {}, {"A"}, {}},
         1,
         "B"},
        {"explicit hold", {{"A", A::Nothing}, {"B", A::Hold}}, {{"B"}, {}}},
        {"suppress is asked on every press", {{"A", A::Nothing}, {"B", A::Suppress}}, {{"B"}, {"B"}, {"B"}}},
        {"pass-through reaches A, who sets nothing and is not held",
         {{"A", A::PassThrough}, {"B", A::PassThrough}},
         {{"B", "A"}, {"B", "A"}}},
        {"pass-through then suppress", {{"A", A::Suppress}, {"B", A::PassThrough}}, {{"B", "A"}, {"B", "A"}}},
        {"pass-through over a suppressing middle never reaches the oldest",
         {{"A", A::Nothing}, {"B", A::Suppress}, {"C", A::PassThrough}},
         {{"C", "B"}, {"C", "B"}}},
        {"a failing handler that sets nothing holds", {{"A", A::Nothing}, {"T", A::Throw}}, {{"T"}, {}}},
        {"a failing handler's pass-through still lets the press go on",
         {{"A", A::Nothing}, {"T", A::PassThroughThenThrow}},
         {{"T", "A"}, {"T", "A"}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        std::map<std::string, std::unique_ptr<ScriptedHandler>> handlers;
        // Declared after the handlers so that it is destroyed before them and is not left pointing
        // at dead ones.
        BackButtonController controller;
        for (auto& [name, answer] : c.handlers) {
            handlers[name] = std::make_unique<ScriptedHandler>(name, answer, calls);
            controller.Add(handlers[name].get());
        }
        // Opened after the registrations and anew for each row, so it contains only what this
        // row's presses log.
        LogCapture log;
        for (std::size_t press = 0; press < c.presses.size(); ++press) {
            calls.clear();
            controller.PropagateBackButtonPressed();
            EXPECT_EQ(calls, c.presses[press]) << "press " << press;
            // The index counts up from 0, so the default of -1 matches no press and nothing is
            // removed.
            if (static_cast<int>(press) == c.removeAfterPress) controller.Remove(handlers[c.removed].get());
        }
        // Rows with a throwing handler name it T. Its exception must end up in the log instead of
        // escaping from the press.
        if (handlers.count("T")) {
            EXPECT_TRUE(log.Contains("T failed"));
        }
        // Matters most after a throwing handler: a press still marked as running would make the
        // next one look nested.
        EXPECT_FALSE(controller.InProgress());
    }
}

// B is newer, so it is asked first and sees None. It sets PassThrough on the shared object, which
// is why A already finds PassThrough there without having set anything.
TEST_F(BackButtonControllerTest, EveryHandlerOfAPressSeesTheSameArguments) {
    Calls calls;
    ScriptedHandler a("A", Answer::Nothing, calls), b("B", Answer::PassThrough, calls);
    BackButtonController controller;
    controller.Add(&a);
    controller.Add(&b);
    controller.PropagateBackButtonPressed();
    EXPECT_EQ(b.seenOnEntry, std::vector{BackButtonPressedEventResult::None});
    EXPECT_EQ(a.seenOnEntry, std::vector{BackButtonPressedEventResult::PassThrough});
    // A left PassThrough standing, so it is not held and is asked again.
    controller.PropagateBackButtonPressed();
    EXPECT_EQ(calls, (Calls{"B", "A", "B", "A"}));
    // Index 0 is A, the first handler added; its status shows that no hold was recorded for it.
    EXPECT_EQ(controller.Entities()[0].Status(), BackButtonPressedEventResult::None);
}

TEST_F(BackButtonControllerTest, ChangesDuringAPressWaitUntilItEndsRemovalsFirst) {
    Calls calls;
    ScriptedHandler a("A", Answer::Suppress, calls), screen("Screen", Answer::Nothing, calls),
        popup("Popup", Answer::Suppress, calls), other("Other", Answer::Nothing, calls);
    BackButtonController controller;
    controller.Add(&a);
    controller.Add(&screen);
    // The screen closes inside its answer: it is disabled (removed) and its closing opens a popup; it also
    // removes a handler that was never registered and asks for the popup twice.
    screen.during = [&] {
        controller.Remove(&screen);
        controller.Remove(&other);
        controller.Add(&popup);
        controller.Add(&popup);
        EXPECT_EQ(controller.Count(), 2) << "nothing changes while the press is handed out";
    };
    LogCapture log;
    controller.PropagateBackButtonPressed();
    // Popup is missing here although it was added during this press: it must wait for the next
    // one.
    EXPECT_EQ(calls, (Calls{"Screen"}));
    EXPECT_TRUE(log.Contains("The handelr Popup already exists in queue."));
    // Two before and two after, because Screen leaves and Popup enters once despite being
    // requested twice.
    ASSERT_EQ(controller.Count(), 2);
    EXPECT_EQ(controller.IndexOf(&screen), -1);
    EXPECT_EQ(controller.IndexOf(&a), 0);
    // New handlers go to the end of the list, and the end is where the next press starts.
    EXPECT_EQ(controller.IndexOf(&popup), 1);

    calls.clear();
    controller.PropagateBackButtonPressed();
    EXPECT_EQ(calls, (Calls{"Popup"})) << "the popup added during the last press is asked first now";
}

TEST_F(BackButtonControllerTest, AHandlerRemovedAndAddedAgainInOnePressComesBackFresh) {
    Calls calls;
    ScriptedHandler a("A", Answer::Nothing, calls);
    BackButtonController controller;
    controller.Add(&a);
    a.during = [&] {
        controller.Remove(&a);
        controller.Add(&a);  // still registered at this moment: the duplicate check says so
    };
    LogCapture log;
    controller.PropagateBackButtonPressed();
    EXPECT_TRUE(log.Contains("The handelr A already exists in queue."));
    EXPECT_EQ(controller.Count(), 0) << "the queued removal ran; the refused addition was never queued";

    // Without its hook, A leaves the registrations alone during the presses that follow.
    a.during = nullptr;
    controller.Add(&a);
    controller.PropagateBackButtonPressed();
    controller.PropagateBackButtonPressed();
    // The first A comes from the press that removed it. The second comes from the press after it
    // was added again, and that one makes A hold, so the last press adds nothing. A hold carried
    // over from the first press would leave only one entry.
    EXPECT_EQ(calls, (Calls{"A", "A"})) << "a new entity starts unheld";
}

TEST_F(BackButtonControllerTest, DuplicatesWarnWithTheHandlerAndKeepOneEntity) {
    GameObject* object = GameObject::Create("ShopPopup");
    auto* popup = object->AddComponent<BackButtonTestPopup>();
    BackButtonController controller;
    LogCapture log;
    controller.Add(popup);
    controller.Add(popup);
    // The text in the middle comes from ToString: the name of the component's object, then its
    // type wf::ui::BackButtonTestPopup with dots for the double colons.
    EXPECT_TRUE(log.Contains("The handelr ShopPopup (wf.ui.BackButtonTestPopup) already exists in queue."));
    EXPECT_EQ(controller.Count(), 1);
    // Searching from either end gives the same index, so there is no second entity for this
    // handler.
    EXPECT_EQ(controller.IndexOf(popup), controller.LastIndexOf(popup));

    controller.Remove(popup);
    controller.Remove(popup);  // not registered: nothing
    EXPECT_EQ(controller.Count(), 0);
    EXPECT_EQ(controller.LastIndexOf(popup), -1);
    // This default is why a handler that sets no result ends up holding.
    EXPECT_EQ(controller.DefaultPressedEventResult(), BackButtonPressedEventResult::Hold);
}

TEST_F(BackButtonControllerTest, APressFromInsideAHandlerIsNotNested) {
    Calls calls;
    ScriptedHandler a("A", Answer::Nothing, calls), b("B", Answer::PassThrough, calls);
    BackButtonController controller;
    controller.Add(&a);
    controller.Add(&b);
    // If this inner call were handed out, B would be asked again and its hook would call in again
    // without end. It has to return without asking anybody, while the outer press carries on to A.
    b.during = [&] { controller.PropagateBackButtonPressed(); };
    controller.PropagateBackButtonPressed();
    EXPECT_EQ(calls, (Calls{"B", "A"}));
}

TEST_F(BackButtonControllerTest, TheInputActionControllerHandsOutPressesOnlyWhileEnabled) {
    InputAction back("Back", {"<Keyboard>/escape"});
    // Uses the test's own action in place of the one from the framework asset. The action is
    // declared first because it must outlive the controller.
    InputSystemBackButtonController controller(back);
    EXPECT_TRUE(back.enabled()) << "the controller enables its action";
    Calls calls;
    ScriptedHandler a("A", Answer::Suppress, calls);
    controller.Add(&a);

    controller.SetIsEnabled(false);
    InputSystem::PressKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(calls.empty());

    controller.SetIsEnabled(true);
    EXPECT_EQ(controller.Count(), 1);
    InputSystem::PressKey(Key::Escape);
    InputSystem::Trigger(back);
    Frames(1);
    // The key performs the action through its binding and Trigger performs it directly, which
    // makes two presses. Suppress keeps A available for the second.
    EXPECT_EQ(calls, (Calls{"A", "A"}));
}

TEST_F(BackButtonControllerTest, TheLegacyControllerAnswersTheEscapeKeyEachFrame) {
    GameObject* object = GameObject::Create("Legacy");
    auto* legacy = object->AddComponent<LegacyBackButtonController>();
    Calls calls;
    ScriptedHandler a("A", Answer::Suppress, calls);
    legacy->Add(&a);
    Frames(1);
    EXPECT_TRUE(calls.empty());
    InputSystem::PressKey(Key::Escape);
    Frames(2);
    // Escape goes down once but two frames run. A suppresses and would be asked again, so the
    // single entry shows that only the frame of the key press counts.
    EXPECT_EQ(calls, (Calls{"A"}));

    legacy->SetIsEnabled(false);
    EXPECT_FALSE(legacy->IsEnabled());
    InputSystem::PressKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"A"}));
    legacy->SetIsEnabled(true);
    // The component lives on past this test body while the handler is a local, so the handler is
    // taken out before it goes away.
    legacy->Remove(&a);
    EXPECT_EQ(legacy->Controller().Count(), 0);
}

}  // namespace
}  // namespace wf::ui
