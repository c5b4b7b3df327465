#pragma once
// The gamepad's hand on the interface: a scene singleton that listens to the "Controller" map and keeps,
// per gamepad button, a stack of bindings; the binding enabled last gets the button. It waits for the
// game manager to hand it the input actions, and then starts its virtual mouse when it has one.

#include <map>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/events/EventSystem.h"
#include "services/gamepad/ControllerTypes.h"

namespace wf::services {

class ControllerNimboBinding;
class VirtualMouse;

class Controller final : public app::Singleton<Controller> {
public:
    static constexpr const char* kGamepadConnectedMessage = "Gamepad connected: {0}";

    Controller();
    ~Controller() override;

    // The game manager hands over the input actions right after making them.
    void Init(IGameInputActions* inputActions) { _inputActions = inputActions; }

    // Pushes the binding on its button's stack; true when the scheme in use is "Gamepad".
    bool RegisterButton(ControllerNimboBinding& button);
    // Pops the top binding of that button's stack (bindings are disabled in the reverse order).
    void UnregisterButton(ControllerNimboBinding& button);
    // The top binding of the action's button; false when the stack is empty or the name is no button.
    bool TryGetButton(const InputActionCallbackContext& context, ControllerNimboBinding*& binding);
    void OnButtonPressed(const InputActionCallbackContext& context);
    void OnButtonReleased(const InputActionCallbackContext& context);
    void OnControlsChanged(PlayerInput& playerInput);

    bool IsGamepadScheme() const;
    PlayerInput* GetPlayerInput() const { return _playerInput.Get(); }
    void SetPlayerInput(PlayerInput* playerInput) { _playerInput = playerInput; }
    void SetMouse(VirtualMouse* mouse);

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine StartController();

    Ref<PlayerInput> _playerInput;
    Ref<VirtualMouse> _mouse;
    IGameInputActions* _inputActions = nullptr;
    std::map<ControllerButtonType, std::vector<Ref<ControllerNimboBinding>>> _registeredButtons;
    std::vector<EventConnection> _subscriptions;
    EventConnection _controlsChanged;
    bool _started = false;

public:
    WF_SERIALIZABLE(Controller, WF_FIELD(_playerInput), WF_FIELD(_mouse))
};

namespace ControllerExtensions {
// A pointer event of the current event system with the left button.
PointerEventData ToPointerEventData(const InputActionCallbackContext& context);
}  // namespace ControllerExtensions

}  // namespace wf::services
