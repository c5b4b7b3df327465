#pragma once
// Named input actions bound to controls by path ("<Keyboard>/escape", "<Gamepad>/back"). The bindings are
// only recorded: presses are injected through InputSystem, which performs every enabled action bound to
// the pressed control (or one action directly) in the engine's input phase. A disabled action is never
// performed. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace wf {

class InputAction;
class InputActionMap;

// What a performed callback learns about the press.
struct InputActionCallbackContext {
    InputAction* action = nullptr;
    // The binding path of the control that was pressed; empty for a direct trigger.
    std::string control;
    // Real time since start-up when the press was delivered.
    double time = 0;
};

// A weak reference to an input action: reads null once the action is destroyed.
class InputActionRef {
public:
    InputActionRef() = default;
    InputActionRef(InputAction* action);
    InputAction* Get() const { return _handle ? *_handle : nullptr; }
    InputAction* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const InputActionRef& other) const { return _handle == other._handle; }

private:
    std::shared_ptr<InputAction*> _handle;
};

class InputAction {
public:
    explicit InputAction(std::string name = {}, std::vector<std::string> bindings = {});
    // Disabled and forgotten by the input system.
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Bindings() const { return _bindings; }
    void AddBinding(std::string path);
    void ClearBindings() { _bindings.clear(); }
    // Ordinal comparison with every recorded binding.
    bool HasBinding(std::string_view path) const;

    void Enable();
    void Disable();
    bool enabled() const { return _enabled; }

    // The map this action belongs to; null for a free-standing action.
    InputActionMap* actionMap() const { return _map; }

    // Raised when an enabled action is performed.
    Event<const InputActionCallbackContext&> performed;
    // Raised when a bound control goes down (before performed) and when it is released.
    Event<const InputActionCallbackContext&> started;
    Event<const InputActionCallbackContext&> canceled;

    // Whether a bound control is held now; false while disabled.
    bool IsPressed() const;
    // The value of the first bound control that has a 2D value (a stick); zero while disabled.
    Vector2 ReadVector2() const;

private:
    friend class InputActionMap;
    friend class InputActionRef;
    std::string _name;
    std::vector<std::string> _bindings;
    bool _enabled = false;
    InputActionMap* _map = nullptr;
    std::shared_ptr<InputAction*> _self;
};

// A named group of actions that owns them and switches them together.
class InputActionMap {
public:
    explicit InputActionMap(std::string name = {}) : _name(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    InputAction& AddAction(std::string name, std::vector<std::string> bindings = {});
    // The action with that name (ordinal), or null.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    void Enable();
    void Disable();
    // True when any of its actions is enabled.
    bool enabled() const;

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace wf
