#pragma once
// Opens and closes the console with a key and modifier keys (Ctrl+D in the game).

#include "devconsole/shell/DevConsoleConfig.h"
#include "devconsole/shell/IDevConsole.h"
#include "devconsole/shell/triggers/HotKeyInputHandler.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Object.h"

namespace wf::devconsole {

class HotKeyTrigger final : public IDevConsoleTrigger {
public:
    HotKeyTrigger(Key keyCode, KeyModifiers keyModifiers) : _key(keyCode), _modifiers(keyModifiers) {}

    // Binds the input handler (made on first use, and again after it was destroyed, on a persistent
    // object of its own) to the console with this trigger's key and modifiers.
    void BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) override;

    Key KeyCode() const { return _key; }
    KeyModifiers Modifiers() const { return _modifiers; }
    // The handler, or null before the first bind and once it was destroyed.
    HotKeyInputHandler* InputHandler() const { return _inputHandler.Get(); }

private:
    Key _key;
    KeyModifiers _modifiers;
    Ref<HotKeyInputHandler> _inputHandler;
};

}  // namespace wf::devconsole
