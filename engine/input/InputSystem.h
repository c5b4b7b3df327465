#pragma once
// The process-wide input system: every live input action, the list of enabled ones, and the injection
// of presses (from tests and the executable's own input). Injected presses are queued and delivered in
// the engine's input phase of the next frame: a press of a control performs every action that is enabled
// at delivery and bound to it; a direct trigger performs its action when enabled at delivery.

#include <functional>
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

    // Queues a control going down and, separately, its release (a gamepad button held across frames):
    // going down starts and performs every enabled action bound to it, the release cancels the enabled
    // actions bound to it.
    static void PressDown(std::string_view path);
    static void Release(std::string_view path);
    static bool IsControlHeld(std::string_view path);
    // Sets the value of a 2D control (a stick) at once; zero clears it.
    static void SetVector2(std::string_view path, Vector2 value);
    static Vector2 ControlVector2(std::string_view path);

    // Called at the end of every input phase, after the queued input was delivered (the input system's
    // after-update event). Returns an id for RemoveAfterUpdateHandler.
    static int AddAfterUpdateHandler(std::function<void()> handler);
    static void RemoveAfterUpdateHandler(int id);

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
