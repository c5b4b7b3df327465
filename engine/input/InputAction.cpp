/*
 * Answers whether an action's controls are held and which direction they give, asking InputSystem
 * at the time of the call. An action registers itself there when built and unregisters when
 * destroyed, and while disabled it reports nothing held and a zero vector. A map owns its actions
 * and passes enabling and disabling on to them.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace wf {

const char* ToString(InputActionType type) {
    switch (type) {
        case InputActionType::Value:
            return "Value";
        case InputActionType::Button:
            return "Button";
        case InputActionType::PassThrough:
            return "PassThrough";
    }
    // Reached only by a value that matches none of the cases.
    return "Button";
}

// Takes the action's shared cell instead of its address. The action's destructor sets that cell to
// null, so a ref can find out that its action is gone. A null argument leaves the handle as it
// was.
InputActionRef::InputActionRef(InputAction* action) {
    if (action) _handle = action->_self;
}

// The cell holds this object's address, so the action must stay where it was built. Registration
// comes last, when the bindings are already in place.
InputAction::InputAction(std::string name, std::vector<std::string> bindings)
    : _name(std::move(name)), _self(std::make_shared<InputAction*>(this)) {
    for (std::string& path : bindings) AddBinding(std::move(path));
    InputSystem::Register(this);
}

InputAction::~InputAction() {
    _enabled = false;
    *_self = nullptr;
    InputSystem::Unregister(this);
}

void InputAction::AddBinding(std::string path) {
    InputBinding binding;
    binding.path = std::move(path);
    binding.action = _name;
    AddBinding(std::move(binding));
}

void InputAction::AddBinding(InputBinding binding) {
    // The path is copied before the binding is moved from. Both lists grow together, so an index
    // means the same binding in each.
    _bindings.push_back(binding.path);
    _details.push_back(std::move(binding));
}

namespace {

// The controls a usage binding ("*/{Submit}": any device's control of that use) stands for, among the
// devices there are: the keyboard's and the gamepad's buttons of that use.
struct Usage {
    std::string_view binding;
    std::string_view controls[2];
};
constexpr Usage kUsages[] = {
    {"*/{Submit}", {"<Keyboard>/enter", "<Gamepad>/buttonSouth"}},
    {"*/{Cancel}", {"<Keyboard>/escape", "<Gamepad>/buttonEast"}},
};

const Usage* UsageOf(std::string_view binding) {
    for (const Usage& usage : kUsages)
        if (usage.binding == binding) return &usage;
    return nullptr;
}

bool Covers(std::string_view binding, std::string_view control) {
    if (binding == control) return true;
    const Usage* usage = UsageOf(binding);
    return usage && std::find(std::begin(usage->controls), std::end(usage->controls), control) !=
                        std::end(usage->controls);
}

bool Held(std::string_view binding) {
    if (const Usage* usage = UsageOf(binding))
        return std::any_of(std::begin(usage->controls), std::end(usage->controls),
                           [](std::string_view control) { return InputSystem::IsControlHeld(control); });
    return InputSystem::IsControlHeld(binding);
}

}  // namespace

bool InputAction::HasBinding(std::string_view path) const {
    return std::any_of(_bindings.begin(), _bindings.end(),
                       [&](const std::string& b) { return Covers(b, path); });
}

// Composite parts are in this list too and count one by one, so holding left and right together is
// pressed although ReadVector2 gives zero.
bool InputAction::IsPressed() const {
    if (!_enabled) return false;
    return std::any_of(_bindings.begin(), _bindings.end(), [](const std::string& b) { return Held(b); });
}

namespace {

// The held parts of the composite that starts at `head`, as a direction normalised to length 1.
Vector2 CompositeVector(const std::vector<InputBinding>& bindings, std::size_t head) {
    Vector2 sum;
    // The parts are the unbroken run of entries after the head, so they must be added directly
    // behind it.
    for (std::size_t i = head + 1; i < bindings.size() && bindings[i].isPartOfComposite; ++i) {
        if (!InputSystem::IsControlHeld(bindings[i].path)) continue;
        const std::string& part = bindings[i].name;
        if (part == "up") sum.y += 1;
        if (part == "down") sum.y -= 1;
        if (part == "left") sum.x -= 1;
        if (part == "right") sum.x += 1;
    }
    // Up and right add to (1, 1) and are scaled to about (0.71, 0.71). Opposite parts cancel to
    // length zero, which must not be divided by.
    float length = sum.Magnitude();
    return length > 0 ? Vector2{sum.x / length, sum.y / length} : Vector2{};
}

}  // namespace

Vector2 InputAction::ReadVector2() const {
    if (!_enabled) return {};
    for (std::size_t i = 0; i < _details.size(); ++i) {
        const InputBinding& binding = _details[i];
        // Parts are skipped because their head has already read them.
        if (binding.isPartOfComposite) continue;
        Vector2 value =
            binding.isComposite ? CompositeVector(_details, i) : InputSystem::ControlVector2(binding.path);
        // The first binding with a nonzero value wins, so the order of adding decides and values
        // are not summed.
        if (value.x != 0 || value.y != 0) return value;
    }
    return {};
}

void InputAction::Enable() {
    _enabled = true;
}

void InputAction::Disable() {
    _enabled = false;
    // Clears what was recorded so that it does not carry over into the next time the action is
    // enabled.
    _reported = {};
}

InputAction& InputActionMap::AddAction(std::string name, std::vector<std::string> bindings) {
    // Held by pointer, so the returned reference stays valid as the list grows. The map is set
    // after construction, so the action is registered before it knows its map.
    auto action = std::make_unique<InputAction>(std::move(name), std::move(bindings));
    action->_map = this;
    _actions.push_back(std::move(action));
    return *_actions.back();
}

// Names are not checked for duplicates; the one added first is found.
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

// One enabled action is enough, and an empty map is not enabled.
bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->enabled(); });
}

}  // namespace wf
