/*
 * Turns each performed event of an input action into one back-button press; both constructors
 * connect through Subscribe.
 */
#include "ui/input/InputSystemBackButtonController.h"

#include "engine/input/InputAction.h"
#include "ui/input/NimboToolsAssets.h"

namespace wf::ui {

InputSystemBackButtonController::InputSystemBackButtonController() {
    Subscribe(NimboToolsAssets::Instance().BackButtonAction());
}

InputSystemBackButtonController::InputSystemBackButtonController(InputAction& action) {
    Subscribe(action);
}

void InputSystemBackButtonController::Subscribe(InputAction& action) {
    _performed = action.performed.Connect([this](const InputActionCallbackContext&) {
        // The flag is read at every event, so switching the controller off leaves the action
        // itself enabled and the connection in place.
        if (IsEnabled()) PropagateBackButtonPressed();
    });
    action.Enable();
}

}  // namespace wf::ui
