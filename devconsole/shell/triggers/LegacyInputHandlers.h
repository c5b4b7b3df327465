#pragma once
// The console's openers for the engine's polling input (the keyboard's presses of the frame and the
// touches held now) instead of controls and input actions. The default triggers do not make them; a
// game whose input goes through polling adds one to an object of its own and binds it.

#include <memory>

#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Component.h"

namespace wf::devconsole {

// Toggles the console in every frame in which the key went down while each named modifier has its left
// or right key held (modifiers not named are ignored).
class HotKeyLegacyInputHandler final : public Component {
public:
    void BindToDevConsole(IDevConsole& console, Key key, KeyModifiers modifiers);
    void Update() override;

private:
    std::weak_ptr<IDevConsole> _console;
    Key _key = Key::None;
    KeyModifiers _modifiers = KeyModifiers::None;
};

// Toggles the console once per gesture of three or more fingers: the first frame with three touches
// held toggles, and it fires again only after fewer than three were held.
class ThreeFingersTapLegacyInputHandler final : public Component {
public:
    // The touch slots polled ("<Touchscreen>/touch0/press" and on).
    static constexpr int kTouchSlots = 10;

    void BindToDevConsole(IDevConsole& console);
    // The touches held now.
    static int TouchCount();
    bool Triggered() const { return _triggered; }
    void Update() override;

private:
    std::weak_ptr<IDevConsole> _console;
    bool _triggered = false;
};

}  // namespace wf::devconsole
