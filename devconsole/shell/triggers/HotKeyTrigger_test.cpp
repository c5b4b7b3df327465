/*
 * Simulates keys and touches through InputSystem, advances frames and counts what reaches a fake
 * console. Input alone changes nothing: the handlers react when a frame runs, so each check
 * follows at least one Frames call. PressKey gives a press that lasts one frame, while PressDown
 * holds a control until Release, and the tests use both to cover short presses and held keys. The
 * polling handlers for the hot key and the three-finger tap are checked here as well.
 */
#include "devconsole/shell/triggers/HotKeyTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/triggers/LegacyInputHandlers.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf::devconsole {
namespace {

// A console whose open state the toggle flips.
class FakeConsole : public IDevConsole {
public:
    bool IsOpen() const override { return open; }
    void Open() override {
        ++opens;
        open = true;
    }
    void Close() override {
        ++closes;
        open = false;
    }
    bool open = false;
    // Counted apart from the open state, which would look untouched after two toggles in a row.
    int opens = 0;
    int closes = 0;
};

class HotKeyTriggerTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Reset();
    }
    void Bind(HotKeyTrigger& trigger) { trigger.BindToDevConsole(_designer, *_console); }
    // The frame that delivers the press runs here; one more frame without a press is needed before
    // the handler sees the key released.
    void Press(Key key) {
        InputSystem::PressKey(key);
        Frames(1);
    }

    // Owned by a shared_ptr because the handler keeps only a weak reference to it.
    std::shared_ptr<FakeConsole> _console = std::make_shared<FakeConsole>();
    std::shared_ptr<DevConsole> _owner = std::make_shared<DevConsole>();
    // Declared after _owner, which it takes by reference: members are initialised in order of
    // declaration.
    DevConsoleDesigner _designer{*_owner};
};

TEST_F(HotKeyTriggerTest, EachPressTogglesOnceAndAHeldKeyDoesNotRepeat) {
    HotKeyTrigger trigger(Key::F1, KeyModifiers::None);
    Bind(trigger);
    Frames(1);

    Press(Key::F1);
    EXPECT_TRUE(_console->open);
    EXPECT_EQ(_console->opens, 1);

    // The key stays down over several frames: one key-down only.
    for (int i = 0; i < 5; ++i) Press(Key::F1);
    // If every frame with the key down toggled, the six presses in a row would give three opens
    // and three closes and leave the console closed.
    EXPECT_TRUE(_console->open);
    EXPECT_EQ(_console->opens, 1);
    EXPECT_EQ(_console->closes, 0);

    Frames(1);  // released
    EXPECT_FALSE(trigger.InputHandler()->Pressed());
    Press(Key::F1);
    EXPECT_FALSE(_console->open);
    EXPECT_EQ(_console->closes, 1);
}

TEST_F(HotKeyTriggerTest, CtrlDTogglesWhateverElseIsHeldAndNothingElseDoes) {
    struct Case {
        const char* name;
        std::vector<const char*> held;
        Key key;
        int toggles;
    };
    const Case cases[] = {
        {"Ctrl+D", {"<Keyboard>/leftCtrl"}, Key::D, 1},
        {"right Ctrl+D", {"<Keyboard>/rightCtrl"}, Key::D, 1},
        {"Ctrl+Shift+D", {"<Keyboard>/leftCtrl", "<Keyboard>/leftShift"}, Key::D, 1},
        {"D alone", {}, Key::D, 0},
        {"Shift+D", {"<Keyboard>/rightShift"}, Key::D, 0},
        {"Ctrl+A", {"<Keyboard>/leftCtrl"}, Key::A, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputSystem::Reset();
        // A new console for each case starts the counts at zero. The handler made in the previous
        // case lives on, but its console is gone by then, so its presses reach nobody.
        auto console = std::make_shared<FakeConsole>();
        HotKeyTrigger trigger(Key::D, KeyModifiers::Ctrl);
        trigger.BindToDevConsole(_designer, *console);
        ASSERT_TRUE(trigger.InputHandler()->HasControl());
        // The polling handler reads the same presses and must agree.
        auto polled = std::make_shared<FakeConsole>();
        GameObject* object = GameObject::Create("HotKeyLegacyInputHandler");
        object->AddComponent<HotKeyLegacyInputHandler>()->BindToDevConsole(*polled, Key::D,
                                                                           KeyModifiers::Ctrl);
        // The modifiers go down before the key, because the handler looks at them only in the
        // frame in which the key goes down.
        for (const char* path : c.held) InputSystem::PressDown(path);
        Press(c.key);
        Frames(1);
        // The sum catches a toggle in either direction, and a second one that would close the
        // console again.
        EXPECT_EQ(console->opens + console->closes, c.toggles);
        EXPECT_EQ(polled->opens + polled->closes, c.toggles) << "the polling handler";
        for (const char* path : c.held) InputSystem::Release(path);
        Frames(1);
        // Removed at once, so that this polling handler does not take part in the next case.
        Object::DestroyImmediate(object);
    }
}

TEST_F(HotKeyTriggerTest, ThePollingThreeFingerHandlerTogglesOncePerGestureOfThreeTouches) {
    GameObject* object = GameObject::Create("ThreeFingersTapLegacyInputHandler");
    auto* handler = object->AddComponent<ThreeFingersTapLegacyInputHandler>();
    handler->BindToDevConsole(*_console);
    // Slot 2, for example, drives "<Touchscreen>/touch2/press".
    auto touch = [](int slot, bool down) {
        const std::string path = "<Touchscreen>/touch" + std::to_string(slot) + "/press";
        if (down) {
            InputSystem::PressDown(path);
        } else {
            InputSystem::Release(path);
        }
    };
    touch(0, true);
    touch(1, true);
    Frames(3);
    EXPECT_EQ(_console->opens, 0) << "two fingers";

    touch(2, true);
    Frames(5);  // held: still the one gesture
    EXPECT_EQ(_console->opens, 1);
    EXPECT_TRUE(handler->Triggered());
    touch(3, true);  // a fourth finger joins the same gesture
    Frames(2);
    // Going from three touches to four must not count as a new gesture; a second toggle would make
    // the sum 2.
    EXPECT_EQ(_console->opens + _console->closes, 1);

    touch(3, false);
    touch(2, false);  // below three: the gesture ends
    Frames(2);
    EXPECT_FALSE(handler->Triggered());
    // Touches 0 and 1 were never lifted: going from two back to three is enough to start the next
    // gesture.
    touch(2, true);
    Frames(1);
    EXPECT_EQ(_console->closes, 1) << "the next gesture closes the open console";
}

TEST_F(HotKeyTriggerTest, HoldingTheKeyDownTogglesOnceUntilItIsLetGo) {
    HotKeyTrigger trigger(Key::D, KeyModifiers::Ctrl);
    Bind(trigger);
    InputSystem::PressDown("<Keyboard>/leftCtrl");
    InputSystem::PressDown("<Keyboard>/d");
    // The press is new in one frame at most; in the others the key counts as down only because the
    // handler also asks whether the control is held.
    Frames(10);
    EXPECT_EQ(_console->opens, 1);
    EXPECT_EQ(_console->closes, 0);
    EXPECT_TRUE(trigger.InputHandler()->Pressed());
    InputSystem::Release("<Keyboard>/d");
    Frames(1);
    EXPECT_FALSE(trigger.InputHandler()->Pressed());
    // Left Ctrl is still down from the start of the test, so pressing D alone completes the hot
    // key.
    Press(Key::D);
    EXPECT_EQ(_console->closes, 1) << "a new press after the release toggles again";
}

TEST_F(HotKeyTriggerTest, AKeyWithoutAControlWarnsAndNeverFires) {
    // Made before the bind, since the warning is logged during the bind and not at the first
    // press.
    LogCapture log;
    // UpArrow has a name in KeyName but no control in GetButtonControl, which is the combination
    // that leads to the warning.
    HotKeyTrigger trigger(Key::UpArrow, KeyModifiers::None);
    Bind(trigger);
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>{"Failed to handle key 'UpArrow'. Not implemented."});
    EXPECT_FALSE(trigger.InputHandler()->HasControl());
    Frames(1);
    Press(Key::UpArrow);
    EXPECT_EQ(_console->opens, 0);
}

TEST_F(HotKeyTriggerTest, TheHandlerIsPersistentReusedAndRemadeOnceDestroyed) {
    HotKeyTrigger trigger(Key::F1, KeyModifiers::None);
    Bind(trigger);
    HotKeyInputHandler* first = trigger.InputHandler();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().GetScene(), SceneManager::DontDestroyOnLoadScene());
    Bind(trigger);
    EXPECT_EQ(trigger.InputHandler(), first);

    // Destroying the object takes the handler with it; after the next frame the trigger's
    // reference reads as null, which makes the following bind create a new one.
    Object::Destroy(&first->GetGameObject());
    Frames(1);
    EXPECT_EQ(trigger.InputHandler(), nullptr);
    Bind(trigger);
    ASSERT_NE(trigger.InputHandler(), nullptr);
    Frames(1);
    Press(Key::F1);
    EXPECT_EQ(_console->opens, 1) << "the remade handler must be bound";
}

TEST_F(HotKeyTriggerTest, AConsoleThatIsGoneIsNotCalled) {
    HotKeyTrigger trigger(Key::F1, KeyModifiers::None);
    Bind(trigger);
    Frames(1);
    // Drops the only owner, so the handler's weak reference expires.
    _console.reset();
    Press(Key::F1);  // must not touch the destroyed console
    // The handler still tracks the key: Update records the press before OnKeyDown finds that there
    // is no console to toggle.
    EXPECT_TRUE(trigger.InputHandler()->Pressed());
}

}  // namespace
}  // namespace wf::devconsole
