/*
 * Turns the state of one keyboard key, polled each frame, into single toggles of the console.
 * BindToDevConsole must come first: it stores the console, the modifiers and the control, and
 * without a control Update does nothing. Update then finds the moment the key goes from up to down
 * and calls OnKeyDown, which checks the modifiers and toggles the console if it still exists.
 */
#include "devconsole/shell/triggers/HotKeyInputHandler.h"

#include "devconsole/shell/triggers/DevConsoleToggle.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/input/InputSystem.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

std::string KeyName(Key key) {
    switch (key) {
        case Key::None:
            return "None";
        case Key::Escape:
            return "Escape";
        case Key::Enter:
            return "Enter";
        case Key::Space:
            return "Space";
        case Key::Backspace:
            return "Backspace";
        case Key::Tab:
            return "Tab";
        case Key::UpArrow:
            return "UpArrow";
        case Key::DownArrow:
            return "DownArrow";
        case Key::LeftArrow:
            return "LeftArrow";
        case Key::RightArrow:
            return "RightArrow";
        case Key::A:
            return "A";
        case Key::D:
            return "D";
        case Key::S:
            return "S";
        case Key::W:
            return "W";
        case Key::Z:
            return "Z";
        case Key::F1:
            return "F1";
    }
    // Keys without a case are named by their number, so the warning in BindToDevConsole still
    // identifies them.
    return std::to_string(static_cast<int>(key));
}

std::optional<Key> HotKeyInputHandler::GetButtonControl(Key key) {
    // Of the supported keys, the engine's keyboard knows these; each maps to the same key.
    switch (key) {
        case Key::A:
        case Key::D:
        case Key::S:
        case Key::W:
        case Key::Space:
        case Key::Backspace:
        case Key::Tab:
        case Key::Enter:
        case Key::Escape:
        case Key::F1:
            return key;
        default:
            return std::nullopt;
    }
}

namespace {

// Either key of a modifier held down ("<Keyboard>/leftCtrl" or "<Keyboard>/rightCtrl").
bool EitherHeld(const char* left, const char* right) {
    return InputSystem::IsControlHeld(left) || InputSystem::IsControlHeld(right);
}

}  // namespace

bool HotKeyInputHandler::AreModifiersHeld(KeyModifiers modifiers) {
    if (HasFlag(modifiers, KeyModifiers::Shift) &&
        !EitherHeld("<Keyboard>/leftShift", "<Keyboard>/rightShift"))
        return false;
    if (HasFlag(modifiers, KeyModifiers::Ctrl) && !EitherHeld("<Keyboard>/leftCtrl", "<Keyboard>/rightCtrl"))
        return false;
    if (HasFlag(modifiers, KeyModifiers::Alt) && !EitherHeld("<Keyboard>/leftAlt", "<Keyboard>/rightAlt"))
        return false;
    // KeyModifiers::None gets here without any check, so a key bound without modifiers fires
    // whatever else is held.
    return true;
}

void HotKeyInputHandler::BindToDevConsole(IDevConsole& console, Key key, KeyModifiers modifiers) {
    // Held weakly: the handler's object outlives scene changes and must not keep the console
    // alive.
    _console = console.weak_from_this();
    _modifiers = modifiers;
    // Forgets the key bound before. If the new key is already down, the next Update treats that as
    // a fresh press.
    _pressed = false;
    _control = GetButtonControl(key);
    if (!_control)
        Debug::LogWarning(Format(CultureInfo::Invariant(), kFailedToHandleKeyFormat, KeyName(key)));
}

void HotKeyInputHandler::Update() {
    if (!_control) return;
    // A key is down in the frame that delivered a short press, and in every frame while it is held.
    const bool down = Keyboard::WasPressedThisFrame(*_control) ||
                      InputSystem::IsControlHeld(Keyboard::BindingPath(*_control));
    if (!_pressed && down) {
        // Set whether or not the modifiers are held, so the press is used up: holding D first and
        // adding Ctrl later does not toggle until D is released and pressed again.
        _pressed = true;
        OnKeyDown();
    } else if (_pressed && !down) {
        _pressed = false;
    }
}

void HotKeyInputHandler::OnKeyDown() {
    if (!AreModifiersHeld(_modifiers)) return;
    // The locked pointer keeps the console alive until the toggle returns.
    if (std::shared_ptr<IDevConsole> console = _console.lock()) ToggleDevConsole(*console);
}

}  // namespace wf::devconsole
