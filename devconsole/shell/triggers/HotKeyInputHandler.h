#pragma once
// The per-frame side of the hot key: a component on its own persistent object that watches one keyboard
// key and toggles the console on each press while the trigger's modifier keys are held.

#include <memory>
#include <optional>
#include <string>

#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Component.h"

namespace wf::devconsole {

// "Failed to handle key '{0}'. Not implemented." with the key's name.
inline constexpr const char* kFailedToHandleKeyFormat = "Failed to handle key '{0}'. Not implemented.";

class HotKeyInputHandler final : public Component {
public:
    // Keeps the console and the modifiers and finds the keyboard control of the key; an unsupported key
    // logs kFailedToHandleKeyFormat and leaves the handler without a control (it never fires).
    void BindToDevConsole(IDevConsole& console, Key key, KeyModifiers modifiers);

    // The keyboard control for the key: letters, digits, space, minus, equals, backslash, backspace, tab,
    // return, escape, delete, insert, home, end, page up and down, F1 to F12 and the keypad keys, as far
    // as the engine's keyboard has them; none for any other key.
    static std::optional<Key> GetButtonControl(Key key);
    // Whether every modifier named is held (either key of each); modifiers not named are ignored.
    static bool AreModifiersHeld(KeyModifiers modifiers);

    bool HasControl() const { return _control.has_value(); }
    bool Pressed() const { return _pressed; }

    void Update() override;

private:
    void OnKeyDown();

    std::weak_ptr<IDevConsole> _console;
    KeyModifiers _modifiers = KeyModifiers::None;
    std::optional<Key> _control;
    bool _pressed = false;
};

// The key's name as logs show it ("D", "UpArrow").
std::string KeyName(Key key);

}  // namespace wf::devconsole
