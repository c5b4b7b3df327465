#pragma once
// The process-wide input system: every live input action, the list of enabled ones, and the injection
// of presses (from tests and the executable's own input). Injected presses are queued and delivered in
// the engine's input phase of the next frame: a press of a control performs every action that is enabled
// at delivery and bound to it; a direct trigger performs its action when enabled at delivery.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/Keyboard.h"

namespace wf {

class InputSystem {
public:
    // The actions enabled at this moment, in creation order.
    static std::vector<InputAction*> ListEnabledActions();
    // Every live action, in creation order.
    static std::vector<InputAction*> ListActions();

    // Queues a direct press of the action.
    static void Trigger(InputAction& action);
    // Queues a press of the control with that binding path ("<Gamepad>/back").
    static void PressControl(std::string_view path);
    // Queues a keyboard key press (down and up within one frame); Keyboard::WasPressedThisFrame sees it
    // in the delivering frame, and the actions bound to the key are performed.
    static void PressKey(Key key);

    // Delivers everything queued now (the engine's input phase calls it).
    static void DeliverQueued();
    // Number of presses waiting for delivery.
    static std::size_t QueuedCount();

    // Tests: disables every live action, drops queued presses and the keyboard's state.
    static void Reset();

private:
    friend class InputAction;
    static void Register(InputAction* action);
    static void Unregister(InputAction* action);
};

}  // namespace wf
