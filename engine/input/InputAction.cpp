#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace wf {

InputActionRef::InputActionRef(InputAction* action) {
    if (action) _handle = action->_self;
}

InputAction::InputAction(std::string name, std::vector<std::string> bindings)
    : _name(std::move(name)), _bindings(std::move(bindings)), _self(std::make_shared<InputAction*>(this)) {
    InputSystem::Register(this);
}

InputAction::~InputAction() {
    _enabled = false;
    *_self = nullptr;
    InputSystem::Unregister(this);
}

void InputAction::AddBinding(std::string path) {
    _bindings.push_back(std::move(path));
}

bool InputAction::HasBinding(std::string_view path) const {
    return std::any_of(_bindings.begin(), _bindings.end(), [&](const std::string& b) { return b == path; });
}

bool InputAction::IsPressed() const {
    if (!_enabled) return false;
    return std::any_of(_bindings.begin(), _bindings.end(),
                       [](const std::string& b) { return InputSystem::IsControlHeld(b); });
}

Vector2 InputAction::ReadVector2() const {
    if (!_enabled) return {};
    for (const std::string& binding : _bindings) {
        Vector2 value = InputSystem::ControlVector2(binding);
        if (value.x != 0 || value.y != 0) return value;
    }
    return {};
}

void InputAction::Enable() {
    _enabled = true;
}

void InputAction::Disable() {
    _enabled = false;
}

InputAction& InputActionMap::AddAction(std::string name, std::vector<std::string> bindings) {
    auto action = std::make_unique<InputAction>(std::move(name), std::move(bindings));
    action->_map = this;
    _actions.push_back(std::move(action));
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action->Name() == name) return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    for (auto& action : _actions) action->Disable();
}

bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->enabled(); });
}

}  // namespace wf
