/*
 * Polls the keyboard and the touch slots in each Update and toggles the bound console. Neither
 * handler has a console to toggle until its BindToDevConsole has run, and both hold it weakly, so
 * one that is gone by then is skipped.
 */
#include "devconsole/shell/triggers/LegacyInputHandlers.h"

#include <string>

#include "devconsole/shell/triggers/DevConsoleToggle.h"
#include "devconsole/shell/triggers/HotKeyInputHandler.h"
#include "engine/input/InputSystem.h"

namespace wf::devconsole {

void HotKeyLegacyInputHandler::BindToDevConsole(IDevConsole& console, Key key, KeyModifiers modifiers) {
    _console = console.weak_from_this();
    _key = key;
    _modifiers = modifiers;
}

void HotKeyLegacyInputHandler::Update() {
    if (_key == Key::None || !Keyboard::WasPressedThisFrame(_key)) return;
    if (!HotKeyInputHandler::AreModifiersHeld(_modifiers)) return;
    if (std::shared_ptr<IDevConsole> console = _console.lock()) ToggleDevConsole(*console);
}

void ThreeFingersTapLegacyInputHandler::BindToDevConsole(IDevConsole& console) {
    _console = console.weak_from_this();
}

// Counts by slot, so the held slots need not be adjacent: slots 0, 2 and 5 give 3.
int ThreeFingersTapLegacyInputHandler::TouchCount() {
    int count = 0;
    for (int slot = 0; slot < kTouchSlots; ++slot)
        if (InputSystem::IsControlHeld("<Touchscreen>/touch" + std::to_string(slot) + "/press")) ++count;
    return count;
}

void ThreeFingersTapLegacyInputHandler::Update() {
    if (TouchCount() < 3) {
        _triggered = false;
        return;
    }
    if (_triggered) return;
    // Set before the toggle and kept while three touches stay down, so a long hold toggles once
    // and not in every frame.
    _triggered = true;
    if (std::shared_ptr<IDevConsole> console = _console.lock()) ToggleDevConsole(*console);
}

}  // namespace wf::devconsole
