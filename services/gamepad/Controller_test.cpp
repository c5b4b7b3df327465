/*
 * The tests feed gamepad paths into the input system, let frames pass and check what reaches the
 * on-screen buttons, their icons and the virtual mouse. The base fixture builds a controller with
 * its player input, and StartController later hands over the action maps. Clicks and pointer
 * events go to one shared log, so a comparison also checks their order. The derived fixture adds a
 * canvas, a cursor and a system mouse before the controller is started.
 */
#include "services/gamepad/Controller.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/gamepad/ControllerNimboBinding.h"
#include "services/gamepad/VirtualMouse.h"

namespace wf::services {
namespace {

constexpr const char* kAcceptPath = "<Gamepad>/buttonSouth";
constexpr const char* kStickPath = "<Gamepad>/rightStick";
constexpr const char* kClickPath = "<Gamepad>/rightStickPress";

class TestInputActions final : public IGameInputActions {
public:
    TestInputActions() : _controller("Controller"), _ui("UI") {
        for (ControllerButtonType type : kControllerButtonTypes) {
            std::string name = ToString(type);
            // Accept gets the fixed path that Press and ReleaseButton simulate; each other type
            // gets a path made from its own name, so that a simulated press is meant for Accept
            // alone.
            _controller.AddAction(name,
                                  {type == ControllerButtonType::Accept ? kAcceptPath : "<Gamepad>/" + name});
        }
        _ui.AddAction("NavigateUI", {kStickPath});
        _ui.AddAction("Click", {kClickPath});
        _ui.Enable();
    }
    InputActionMap& Controller() override { return _controller; }
    InputActionMap& UI() override { return _ui; }

private:
    InputActionMap _controller;
    InputActionMap _ui;
};

// What reached an on-screen button, in order.
class ButtonRecorder final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& data) override {
        // The mark tells a left press from others, so the expected logs also check that a gamepad
        // press arrives as the left button.
        log->push_back(gameObject()->Name() +
                       (data.button == PointerEventData::InputButton::Left ? " down" : " ?"));
    }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->Name() + " up"); }
    std::vector<std::string>* log = nullptr;
};

class ControllerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input actions, devices and the cursor's visibility are static state that outlives a
        // test, so each test begins from a known one.
        InputSystem::Reset();
        InputDevices::Reset();
        Cursor::SetVisible(true);
        GameObject* object = GameObject::Create("Controller");
        _playerInput = object->AddComponent<PlayerInput>();
        _controller = object->AddComponent<Controller>();
        _controller->SetPlayerInput(_playerInput);
    }
    void TearDown() override {
        InputSystem::Reset();
        InputDevices::Reset();
        EngineTest::TearDown();
    }
    // The controller gets its input actions from the game manager a few frames after it started.
    void StartController() {
        // The game manager enables the UI map when it makes the input actions.
        _actions.UI().Enable();
        Frames(3);
        _controller->Init(&_actions);
        Frames(2);
    }
    ControllerNimboBinding* MakeBinding(const std::string& name,
                                        ControllerButtonType type = ControllerButtonType::Accept) {
        GameObject* object = GameObject::Create(name);
        // Kept inactive while it is put together: the binding registers when it is enabled, and by
        // then it must have its type, button and icon.
        object->SetActive(false);
        auto* button = object->AddComponent<Button>();
        // Writes to the same log as the recorder, which is what makes the order of click and
        // pointer-down visible.
        button->onClick.Subscribe([this, name] { _log.push_back(name + " click"); });
        object->AddComponent<ButtonRecorder>()->log = &_log;
        GameObject* iconObject = GameObject::Create(name + "Icon");
        iconObject->AddComponent<RectTransform>();
        auto* icon = iconObject->AddComponent<Image>();
        auto* binding = object->AddComponent<ControllerNimboBinding>();
        binding->SetButtonType(type);
        binding->SetButton(button);
        binding->SetIcon(icon);
        object->SetActive(true);
        _icons[name] = icon;
        return binding;
    }
    void Press() {
        InputSystem::PressDown(kAcceptPath);
        // The frame gives the input system an update in which to deliver the change before the log
        // is read.
        Frames(1);
    }
    void ReleaseButton() {
        InputSystem::Release(kAcceptPath);
        Frames(1);
    }
    // Empties the log as it returns it, so each check sees just what came since the one before.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    // The controller holds a pointer to this; as a fixture member it lives until after TearDown.
    TestInputActions _actions;
    PlayerInput* _playerInput = nullptr;
    Controller* _controller = nullptr;
    std::vector<std::string> _log;
    std::map<std::string, Image*> _icons;
};

using Log = std::vector<std::string>;

// Both bindings have the Accept type and so compete for one button. Each press is expected to
// reach the top one alone, and disabling that one must uncover the binding below.
TEST_F(ControllerTest, TheLaterEnabledBindingGetsTheButtonUntilItIsDisabled) {
    StartController();
    ControllerNimboBinding* first = MakeBinding("First");
    ControllerNimboBinding* second = MakeBinding("Second");
    Press();
    ReleaseButton();
    // The click comes on the press, before the pointer-down.
    EXPECT_EQ(TakeLog(), (Log{"Second click", "Second down", "Second up"}));

    // The gamepad button is not held here, so the disable takes effect at once.
    second->Disable();
    EXPECT_FALSE(second->IsEnabled());
    Press();
    ReleaseButton();
    EXPECT_EQ(TakeLog(), (Log{"First click", "First down", "First up"}));

    first->Disable();
    Press();
    ReleaseButton();
    EXPECT_TRUE(TakeLog().empty()) << "a button with no enabled binding does nothing";
}

// Covers the path where Disable meets a held button: the binding stays enabled and on top until
// OnButtonReleased has sent the pointer-up and then disables it.
TEST_F(ControllerTest, AReleaseAfterADeferredDisableStillReachesTheButton) {
    StartController();
    MakeBinding("First");
    ControllerNimboBinding* second = MakeBinding("Second");
    Press();
    // The screen closes while the gamepad button is held.
    second->Disable();
    EXPECT_TRUE(second->IsEnabled());
    ReleaseButton();
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(TakeLog(), (Log{"Second click", "Second down", "Second up"}));
    // Second has left the stack, so this press belongs to First. It is not released, which is why
    // the log ends with the pointer-down.
    Press();
    EXPECT_EQ(TakeLog(), (Log{"First click", "First down"}));
}

// The binding is enabled before the controller has its actions, so the test also shows that such
// an early registration is kept and follows later scheme changes.
TEST_F(ControllerTest, NothingIsRoutedBeforeTheInputActionsArriveAndIconsFollowTheScheme) {
    MakeBinding("Only");
    Frames(3);
    Press();
    ReleaseButton();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(_icons["Only"]->IsEnabled()) << "no icon under touch";

    StartController();
    InputDevice pad("Gamepad1", InputDevice::Kind::Gamepad, "Wireless Controller");
    LogCapture log;
    _playerInput->SwitchCurrentControlScheme(kGamepadScheme, {&pad});
    EXPECT_TRUE(_icons["Only"]->IsEnabled());
    // The log is expected to carry the device's display name, not its system name "Gamepad1".
    EXPECT_TRUE(log.Contains("Gamepad connected: Wireless Controller"));
    MakeBinding("Later");
    EXPECT_TRUE(_icons["Later"]->IsEnabled())
        << "enabled under the gamepad scheme, it shows its icon at once";
    _playerInput->SwitchCurrentControlScheme(kTouchScheme, {});
    EXPECT_FALSE(_icons["Only"]->IsEnabled());
    EXPECT_FALSE(_icons["Later"]->IsEnabled());
}

// Adds the virtual mouse to the controller's own object, so destroying the controller also ends
// the mouse.
class VirtualMouseTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvasRect = canvasObject->AddComponent<RectTransform>();
        auto* canvas = canvasObject->AddComponent<Canvas>();
        GameObject* cursorObject = GameObject::Create("Cursor");
        cursorObject->SetParent(canvasObject);
        _cursor = cursorObject->AddComponent<RectTransform>();
        _mouse = _controller->gameObject()->AddComponent<VirtualMouse>();
        _mouse->SetUp(canvas, canvasRect, _playerInput, _cursor);
        _controller->SetMouse(_mouse);
        // Must be present before StartController, since VirtualMouse::Init takes the current mouse
        // as the system mouse and keeps that pointer.
        InputDevices::AddDevice(_systemMouse);
    }

    Mouse _systemMouse{"SystemMouse"};
    RectTransform* _cursor = nullptr;
    VirtualMouse* _mouse = nullptr;
};

TEST_F(VirtualMouseTest, TheCursorStaysAPaddingInsideEveryEdge) {
    StartController();
    Mouse* device = _mouse->VirtualDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->Added());
    EXPECT_EQ(device->Name(), "VirtualMouse");
    EXPECT_EQ(_playerInput->CurrentControlScheme(), kTouchScheme);
    EXPECT_FALSE(_cursor->gameObject()->ActiveSelf());

    // The corners are the padding of 10 taken off a 1080 by 1920 screen: 10 and 1080 - 10 = 1070
    // across, 10 and 1920 - 10 = 1910 up.
    struct Case {
        Vector2 stick;
        Vector2 corner;
    };
    const Case cases[] = {
        {{-1, -1}, {10, 10}}, {{1, 1}, {1070, 1910}}, {{-1, 1}, {10, 1910}}, {{1, -1}, {1070, 10}}};
    for (const Case& c : cases) {
        InputSystem::SetVector2(kStickPath, c.stick);
        Frames(150);  // 2.5 s at 1000 px/s crosses the whole screen
        EXPECT_FLOAT_EQ(device->Position().x, c.corner.x);
        EXPECT_FLOAT_EQ(device->Position().y, c.corner.y);
    }
    // The last case left the pointer at (1070, 10), so this push to the right cannot move it. The
    // delta still reports the stick's motion, 1000 * 0.5 / 60 = about 8.33 px.
    InputSystem::SetVector2(kStickPath, {0.5f, 0});
    Frames(1);
    EXPECT_NEAR(device->Delta().x, 1000 * 0.5f / 60, 1e-3);

    InputSystem::PressDown(kClickPath);
    Frames(1);
    EXPECT_TRUE(device->LeftButtonPressed());
    InputSystem::Release(kClickPath);
    Frames(2);
    EXPECT_FALSE(device->LeftButtonPressed());
}

TEST_F(VirtualMouseTest, SwitchingSchemesHandsThePointerOverBetweenTheMice) {
    StartController();
    Mouse* device = _mouse->VirtualDevice();
    // A position the virtual mouse does not have yet, so finding it there after the switch proves
    // the handover.
    _systemMouse.SetPosition({300, 400});
    _playerInput->SwitchCurrentControlScheme(kGamepadScheme, {});
    EXPECT_EQ(device->Position(), (Vector2{300, 400}));
    EXPECT_TRUE(_cursor->gameObject()->ActiveSelf());
    EXPECT_FALSE(Cursor::Visible());
    // The switch names no devices; the virtual mouse pairs itself while handling the change and is
    // therefore the one device listed.
    EXPECT_EQ(_playerInput->Devices(), (std::vector<InputDevice*>{device}));

    InputSystem::SetVector2(kStickPath, {1, 0});
    Frames(6);
    // Six frames at full stick move the pointer about 100 px. Centring the stick for a frame
    // brings it to rest before its position is read.
    InputSystem::SetVector2(kStickPath, {0, 0});
    Frames(1);
    const Vector2 moved = device->Position();
    EXPECT_GT(moved.x, 300);
    _playerInput->SwitchCurrentControlScheme(kTouchScheme, {});
    EXPECT_EQ(_systemMouse.Position(), moved);
    EXPECT_FALSE(_cursor->gameObject()->ActiveSelf());
    EXPECT_TRUE(Cursor::Visible());

    // The controller's end takes the device away.
    Object::Destroy(_controller->gameObject());
    // A frame passes so that the destroy takes effect; OnDestroy then runs DeInit, which removes
    // the virtual device and leaves the system mouse.
    Frames(1);
    EXPECT_EQ(InputDevices::Devices(), (std::vector<InputDevice*>{&_systemMouse}));
}

}  // namespace
}  // namespace wf::services
