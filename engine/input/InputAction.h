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

// What a callback learns about the press.
struct InputActionCallbackContext {
    InputAction* action = nullptr;
    // The binding path of the control that was pressed; empty for a direct trigger.
    std::string control;
    // Real time since start-up when the press was delivered.
    double time = 0;
    // The action's 2D value at delivery (a stick's tilt, the arrow keys' composite); zero for buttons
    // and on cancel.
    Vector2 value;
    Vector2 ReadValueVector2() const { return value; }
};

// How an action reacts to its controls: a value action starts when its value leaves zero, performs on
// every change and cancels when it returns to zero; a button starts and performs on a press and
// cancels on the release; a pass-through performs on every change without starting.
enum class InputActionType { Value, Button, PassThrough };
const char* ToString(InputActionType type);

// One binding as the action asset lists it. A composite ("2DVector") has no control of its own: the
// parts that follow it ("up", "down", "left", "right") do.
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;  // control-scheme binding groups, separated by ';'
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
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
    // The bindings' paths, composites included, in order.
    const std::vector<std::string>& Bindings() const { return _bindings; }
    // The same bindings in full.
    const std::vector<InputBinding>& BindingDetails() const { return _details; }
    void AddBinding(std::string path);
    void AddBinding(InputBinding binding);
    void ClearBindings() {
        _bindings.clear();
        _details.clear();
    }

    // What the action asset says of it; a free-standing action is a button.
    InputActionType Type() const { return _type; }
    void SetType(InputActionType type) { _type = type; }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    void SetExpectedControlType(std::string type) { _expectedControlType = std::move(type); }
    bool InitialStateCheck() const { return _initialStateCheck; }
    void SetInitialStateCheck(bool check) { _initialStateCheck = check; }
    // Whether the control reaches the action: a binding of exactly that path (ordinal), or a usage
    // binding ("*/{Submit}", "*/{Cancel}") whose use the control serves (the keyboard's enter and the
    // gamepad's south button submit; escape and the east button cancel).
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
    // The value of the first binding that has a non-zero 2D value: a stick, or a "2DVector" composite of
    // held parts (normalised, so two arrows held read as a diagonal of length 1); zero while disabled.
    Vector2 ReadVector2() const;
    // The value last reported through started/performed/canceled (value and pass-through actions).
    Vector2 ReportedValue() const { return _reported; }

private:
    friend class InputActionMap;
    friend class InputActionRef;
    friend class InputSystem;
    std::string _name;
    std::vector<std::string> _bindings;
    std::vector<InputBinding> _details;
    InputActionType _type = InputActionType::Button;
    std::string _id;
    std::string _expectedControlType;
    bool _initialStateCheck = false;
    Vector2 _reported;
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
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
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
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace wf
