/*
 * Routes gamepad buttons to the interface bindings that registered for them. An input action's
 * name is parsed into a button type, the type selects a stack, and the live binding on top
 * receives the press or release. Nothing arrives until the start routine has been given the input
 * actions and has connected to them. A change of control scheme, by contrast, goes to all live
 * bindings on the stacks. Destruction cuts the connections and disables the map again.
 */
#include "services/gamepad/Controller.h"

#include "engine/core/Format.h"
#include "engine/system/Log.h"
#include "services/gamepad/ControllerNimboBinding.h"
#include "services/gamepad/VirtualMouse.h"

namespace wf::services {

// These strings are also the action names looked up in the "Controller" map and parsed back on
// input, so changing one here without the matching action disconnects that button.
const char* ToString(ControllerButtonType type) {
    switch (type) {
        case ControllerButtonType::Accept:
            return "Accept";
        case ControllerButtonType::Cancel:
            return "Cancel";
        case ControllerButtonType::Action1:
            return "Action1";
        case ControllerButtonType::Action2:
            return "Action2";
        case ControllerButtonType::ShoulderLeft:
            return "ShoulderLeft";
        case ControllerButtonType::ShoulderRight:
            return "ShoulderRight";
        case ControllerButtonType::Start:
            return "Start";
        case ControllerButtonType::Select:
            return "Select";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::optional<ControllerButtonType> ParseControllerButtonType(std::string_view name) {
    for (ControllerButtonType type : kControllerButtonTypes) {
        // The match is exact and case-sensitive: "Accept" is found, "accept" is not.
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

Controller::Controller() {
    // Indexing creates an empty stack for each button type, so later lookups find an entry even
    // before a binding registers.
    for (ControllerButtonType type : kControllerButtonTypes) _registeredButtons[type];
}

Controller::~Controller() = default;

void Controller::SetMouse(VirtualMouse* mouse) {
    _mouse = mouse;
}

bool Controller::IsGamepadScheme() const {
    PlayerInput* input = _playerInput.Get();
    return input && input->CurrentControlScheme() == kGamepadScheme;
}

bool Controller::RegisterButton(ControllerNimboBinding& button) {
    auto it = _registeredButtons.find(button.ButtonType());
    if (it == _registeredButtons.end()) return false;
    it->second.emplace_back(&button);
    // The result reports the scheme, not success: with another scheme in use it is false although
    // the binding was pushed.
    return IsGamepadScheme();
}

void Controller::UnregisterButton(ControllerNimboBinding& button) {
    auto it = _registeredButtons.find(button.ButtonType());
    if (it != _registeredButtons.end() && !it->second.empty()) it->second.pop_back();
}

bool Controller::TryGetButton(const InputActionCallbackContext& context, ControllerNimboBinding*& binding) {
    binding = nullptr;
    if (!context.action) return false;
    // Actions whose names are not buttons are expected here and simply yield no binding.
    std::optional<ControllerButtonType> type = ParseControllerButtonType(context.action->Name());
    if (!type) return false;
    auto& stack = _registeredButtons[*type];
    // A binding destroyed without being disabled leaves nothing to press.
    while (!stack.empty() && !stack.back()) stack.pop_back();
    if (stack.empty()) return false;
    binding = stack.back().Get();
    return true;
}

void Controller::OnButtonPressed(const InputActionCallbackContext& context) {
    ControllerNimboBinding* binding = nullptr;
    if (TryGetButton(context, binding)) binding->OnButtonPressed(context);
}

void Controller::OnButtonReleased(const InputActionCallbackContext& context) {
    ControllerNimboBinding* binding = nullptr;
    if (TryGetButton(context, binding)) binding->OnButtonReleased(context);
}

void Controller::OnControlsChanged(PlayerInput& playerInput) {
    const bool gamepad = playerInput.CurrentControlScheme() == kGamepadScheme;
    for (auto& [type, stack] : _registeredButtons) {
        // Covered bindings are told as well as the top one, so they already match the scheme when
        // they come back to the top. References to destroyed bindings are skipped.
        for (auto& binding : stack) {
            if (binding) binding->OnControlSchemeChanged(gamepad);
        }
    }
    if (!gamepad) return;
    std::string description;
    // The first gamepad found supplies the text; if the scheme reports none, the message goes out
    // with an empty description.
    for (InputDevice* device : playerInput.Devices()) {
        if (device->DeviceKind() == InputDevice::Kind::Gamepad) {
            description = device->Description();
            break;
        }
    }
    Debug::Log(Format(kGamepadConnectedMessage, description));
}

void Controller::Start() {
    StartRoutine(StartController());
}

// Checks once per frame until Init has supplied the input actions, so Start and Init may run in
// either order.
Routine Controller::StartController() {
    while (!_inputActions) co_await NextFrame{};
    InputActionMap& map = _inputActions->Controller();
    map.Enable();
    for (ControllerButtonType type : kControllerButtonTypes) {
        InputAction* action = map.FindAction(ToString(type));
        // A map without an action for some button leaves that button silent and does not stop the
        // others.
        if (!action) continue;
        // The handlers capture this, so their connections are kept and cleared in OnDestroy; one
        // that outlived the controller would call into a dead object.
        _subscriptions.push_back(
            action->started.Connect([this](const InputActionCallbackContext& c) { OnButtonPressed(c); }));
        _subscriptions.push_back(
            action->canceled.Connect([this](const InputActionCallbackContext& c) { OnButtonReleased(c); }));
    }
    if (VirtualMouse* mouse = _mouse.Get()) mouse->Init(_inputActions);
    if (PlayerInput* input = _playerInput.Get())
        _controlsChanged = input->ControlsChanged.Connect([this](PlayerInput& p) { OnControlsChanged(p); });
    _started = true;
}

void Controller::OnDestroy() {
    if (VirtualMouse* mouse = _mouse.Get()) mouse->DeInit();
    _subscriptions.clear();
    _controlsChanged.Disconnect();
    // The map is disabled only if the start routine ran to its end; a controller destroyed while
    // still waiting never enabled it.
    if (_started && _inputActions) _inputActions->Controller().Disable();
}

namespace ControllerExtensions {

// The context is not read: the event carries the left button and otherwise default values, so it
// holds no position from the gamepad.
PointerEventData ToPointerEventData(const InputActionCallbackContext&) {
    PointerEventData data;
    data.button = PointerEventData::InputButton::Left;
    return data;
}

}  // namespace ControllerExtensions

}  // namespace wf::services
