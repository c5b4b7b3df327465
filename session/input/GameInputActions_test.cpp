/*
 * Tests the embedded input asset and the receiver registration built on it. The first test renders
 * the loaded asset as text lines and compares them with a full written list, so any change to the
 * JSON's actions, bindings or schemes must be repeated there. The second checks that views and
 * lookups reach the same objects and that enabling and disposing take effect. The last drives
 * simulated keys and counts the calls a recording receiver gets. The fixture resets the input
 * system around each test.
 */
#include "session/input/GameInputActions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/testing/EngineFixture.h"

namespace wf::session {
namespace {

// The input system is reached through static calls, so its state would carry over from one test to
// the next without the resets.
class GameInputActionsTest : public wf::testing::EngineTest {
protected:
    // The engine is set up before the input system is reset, and TearDown undoes this in the
    // opposite order.
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Reset();
    }
    void TearDown() override {
        InputSystem::Reset();
        EngineTest::TearDown();
    }
};

// "Map/Action Type ControlType check | path (groups), ..." for every action of the asset, in order.
std::vector<std::string> Describe(const GameInputActions& actions) {
    std::vector<std::string> out;
    for (InputAction* a : actions.Actions()) {
        // Gives a line such as "Player/Joystick Value Vector2 check |" before the bindings. The
        // word check appears only when the action asks for an initial state check.
        std::string line = a->actionMap()->Name() + "/" + a->Name() + " " + ToString(a->Type()) + " " +
                           a->ExpectedControlType() + (a->InitialStateCheck() ? " check" : "") + " |";
        for (const InputBinding& b : a->BindingDetails()) {
            // A composite shows its path and name, as in 2DVector:Keyboard, and a part shows its
            // direction, as in up=<Keyboard>/upArrow. The outer parentheses are needed because ?:
            // binds more loosely than +.
            line += " " + (b.isComposite         ? b.path + ":" + b.name
                           : b.isPartOfComposite ? b.name + "=" + b.path
                                                 : b.path);
            // A binding without groups still prints its empty parentheses, so a lost group shows
            // up as a difference.
            line += " (" + b.groups + ")";
            // No expected line contains this suffix, so an interaction or processor on any binding
            // makes the comparison fail.
            if (!b.interactions.empty() || !b.processors.empty()) line += " with interactions or processors";
        }
        out.push_back(line);
    }
    return out;
}

TEST_F(GameInputActionsTest, TheEmbeddedMapHoldsExactlyTheGamesMapsActionsBindingsAndSchemes) {
    GameInputActions actions;
    // Order counts, both of the lines and of the bindings within a line. Neighbouring string
    // pieces without a comma between them join into one line.
    const std::vector<std::string> expected = {
        "Player/Joystick Value Vector2 check | 2DVector:Keyboard () up=<Keyboard>/upArrow (Mouse) "
        "down=<Keyboard>/downArrow (Mouse) left=<Keyboard>/leftArrow (Mouse) right=<Keyboard>/rightArrow "
        "(Mouse) "
        "<Gamepad>/dpad (Gamepad) <Gamepad>/leftStick (Gamepad)",
        "Controller/Cancel Button Button | <Gamepad>/buttonSouth (Gamepad)",
        "Controller/Accept Button Button | <Gamepad>/buttonEast (Gamepad)",
        "Controller/Start Button Button | <Gamepad>/start (Gamepad)",
        "Controller/Select Button Button | <Gamepad>/select (Gamepad)",
        "Controller/Action1 Button Button | <Gamepad>/buttonWest (Gamepad)",
        "Controller/Action2 Button Button | <Gamepad>/buttonNorth (Gamepad)",
        "Controller/ShoulderLeft Button Button | <Gamepad>/leftShoulder (Gamepad)",
        "Controller/ShoulderRight Button Button | <Gamepad>/rightShoulder (Gamepad)",
        "General/Touch Value Touch check | <Touchscreen>/primaryTouch (Touch)",
        "Cheats/OptionsKey Button Button | <Keyboard>/alt (Mouse)",
        "Cheats/OffersKey Button Button | <Keyboard>/i (Mouse)",
        "Cheats/MissionKey Button Button | <Keyboard>/x (Mouse)",
        "Cheats/QuestKey Button Button | <Keyboard>/z (Mouse)",
        "UI/NavigateUI Value Vector2 check | <Gamepad>/rightStick (Gamepad)",
        "UI/Point PassThrough Vector2 check | <Mouse>/position (Mouse;Gamepad) <Pen>/position (Touch) "
        "<Touchscreen>/touch*/position (Touch)",
        "UI/Click PassThrough Button check | <Mouse>/leftButton (Mouse;Gamepad) <Pen>/tip (Touch) "
        "<Touchscreen>/touch*/press (Touch) <Gamepad>/rightShoulder (Gamepad) <Gamepad>/rightTrigger "
        "(Gamepad) "
        "<Gamepad>/rightStickPress (Gamepad)",
        "UI/Submit Button Button | */{Submit} ()",
        "UI/Cancel Button Button | */{Cancel} ()",
    };
    EXPECT_EQ(Describe(actions), expected);

    // Schemes with their groups and devices (an optional device marked "?").
    std::vector<std::string> schemes;
    for (const InputControlScheme& s : actions.controlSchemes()) {
        std::string line = s.name + " (" + s.bindingGroup + "):";
        for (const InputDeviceRequirement& d : s.devices)
            line += " " + d.devicePath + (d.isOptional ? "?" : "");
        schemes.push_back(line);
    }
    EXPECT_EQ(schemes, (std::vector<std::string>{"Touch (Touch): <Touchscreen>",
                                                 "Gamepad (Gamepad): <Gamepad> <VirtualMouse>?",
                                                 "Mouse (Mouse): <Mouse> <Keyboard>?"}));
    // Each accessor is checked through a different field: name, binding group and device count.
    // The Mouse scheme has two devices, the mouse and the optional keyboard.
    EXPECT_EQ(actions.TouchScheme().name, "Touch");
    EXPECT_EQ(actions.GamepadScheme().bindingGroup, "Gamepad");
    EXPECT_EQ(actions.MouseScheme().devices.size(), 2u);

    // Every map, action and binding has an id of its own.
    std::set<std::string> ids;
    // Counts every id inserted, while the set keeps only distinct ones, so a duplicate makes the
    // sizes differ. The list above gives 5 maps, 19 actions and 32 bindings, 56 ids in all.
    std::size_t count = 0;
    for (const auto& map : actions.asset()->ActionMaps()) {
        ids.insert(map->Id());
        ++count;
    }
    for (InputAction* a : actions.Actions()) {
        ids.insert(a->Id());
        ++count;
        for (const InputBinding& b : a->BindingDetails()) {
            ids.insert(b.id);
            ++count;
        }
    }
    EXPECT_EQ(ids.size(), count);
    // A single empty id would still count as distinct, so it needs a check of its own.
    EXPECT_FALSE(ids.count(""));
}

TEST_F(GameInputActionsTest, ViewsReachTheirMapsAndActionsAndTheAssetLooksUp) {
    GameInputActions actions;
    // Comparing addresses shows that the view returns the asset's own action and not a copy.
    EXPECT_EQ(&actions.Player().Joystick(), actions.FindAction("Player/Joystick"));
    EXPECT_EQ(&actions.ControllerView().Get(), &actions.Controller());
    EXPECT_EQ(&actions.UIView().Cancel(), actions.FindAction("UI/Cancel"));
    // A bare action name is enough here because only one map has a QuestKey. Cancel exists in two
    // maps, which is why the line above names its map.
    EXPECT_EQ(&actions.Cheats().QuestKey(), actions.FindAction("QuestKey"));
    EXPECT_TRUE(actions.Contains(actions.General().Touch()));
    // An action made on its own belongs to no map of the asset, so Contains must reject it.
    InputAction free("Free");
    EXPECT_FALSE(actions.Contains(free));
    EXPECT_THROW(actions.FindAction("Player/Fly", true), std::out_of_range);

    InputAction* found = nullptr;
    InputBinding mask;
    // This path is bound twice, to the controller's ShoulderRight and to the UI's Click. The
    // controller map comes first in the asset, so its action is the one found, at index 14.
    mask.path = "<Gamepad>/rightShoulder";
    EXPECT_GE(actions.FindBinding(mask, found), 0);
    EXPECT_EQ(found, &actions.ControllerView().ShoulderRight());
    mask.path = "<Keyboard>/q";
    EXPECT_EQ(actions.FindBinding(mask, found), -1);
    // The previous search left an action in this variable, so the check proves that a failed
    // search clears it.
    EXPECT_EQ(found, nullptr);

    // A freshly loaded map is disabled. Enabling the whole asset turns on each map, and disabling
    // one view afterwards affects only its own map and actions.
    EXPECT_FALSE(actions.Player().enabled());
    actions.Enable();
    EXPECT_TRUE(actions.Cheats().enabled());
    actions.UIView().Disable();
    EXPECT_FALSE(actions.UIView().Point().enabled());
    EXPECT_TRUE(actions.Player().enabled());

    actions.Dispose();
    EXPECT_EQ(actions.asset(), nullptr);
    EXPECT_TRUE(actions.Actions().empty());
}

// Records the name of each method called but not the phase, so the tests tell started, performed
// and canceled apart only by the number of entries.
class CheatsReceiver : public ICheatsActions {
public:
    std::vector<std::string> calls;
    void OnOptionsKey(const InputActionCallbackContext&) override { calls.push_back("Options"); }
    void OnOffersKey(const InputActionCallbackContext&) override { calls.push_back("Offers"); }
    void OnMissionKey(const InputActionCallbackContext&) override { calls.push_back("Mission"); }
    void OnQuestKey(const InputActionCallbackContext&) override { calls.push_back("Quest"); }
};

TEST_F(GameInputActionsTest, ReceiversHearStartedPerformedAndCanceledOnceEachUntilRemoved) {
    GameInputActions actions;
    // Maps start out disabled, so they are enabled before any key is simulated.
    actions.Enable();
    CheatsReceiver first, second;
    actions.Cheats().AddCallbacks(&first);
    actions.Cheats().AddCallbacks(&first);  // already registered: ignored
    actions.Cheats().AddCallbacks(nullptr);
    InputSystem::PressDown("<Keyboard>/i");
    InputSystem::Release("<Keyboard>/i");
    Frames(1);
    // One press and release gives started, performed and canceled, hence three entries. Had the
    // second AddCallbacks registered the receiver again, there would be six.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Offers", "Offers", "Offers"}));

    // Emptied so that any entry found later must come from after the replacement.
    first.calls.clear();
    actions.Cheats().SetCallbacks(&second);  // replaces every receiver
    InputSystem::PressControl("<Keyboard>/z");
    Frames(1);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Quest"}));

    actions.Cheats().RemoveCallbacks(&second);
    InputSystem::PressControl("<Keyboard>/z");
    Frames(1);
    // The earlier entry is still there, so a size of one means the press after removal added
    // nothing.
    EXPECT_EQ(second.calls.size(), 1u);
}

}  // namespace
}  // namespace wf::session
