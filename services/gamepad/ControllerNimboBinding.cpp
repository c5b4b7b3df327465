/*
 * Enabling the binding registers it with the controller, whose press and release calls become a
 * click and pointer events on the on-screen button. The held flag, set by a press and cleared by a
 * release, decides whether Disable acts at once or leaves a request for the release to carry out.
 */
#include "services/gamepad/ControllerNimboBinding.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "services/gamepad/Controller.h"

namespace wf::services {

void ControllerNimboBinding::Enable() {
    SetEnabled(true);
}

void ControllerNimboBinding::Disable() {
    if (_isButtonPressed) {
        _shouldDisable = true;
    } else {
        SetEnabled(false);
    }
}

void ControllerNimboBinding::OnEnable() {
    Controller* controller = Controller::Instance();
    // The registration's result sets the icon's first state, so a binding enabled under the
    // gamepad scheme need not wait for a scheme change.
    OnControlSchemeChanged(controller && controller->RegisterButton(*this));
}

void ControllerNimboBinding::OnDisable() {
    if (Controller* controller = Controller::Instance()) controller->UnregisterButton(*this);
    OnControlSchemeChanged(false);
}

void ControllerNimboBinding::OnButtonPressed(const InputActionCallbackContext& context) {
    // Set before the click, so that a click listener calling Disable leaves a request instead of
    // cutting off the pointer-up.
    _isButtonPressed = true;
    Button* button = _nimboButton.Get();
    if (!button) return;
    // The gamepad's click comes on the press, before the pointer-down.
    button->onClick.Invoke();
    // A click listener may have destroyed the button, so the reference is tested again.
    if (!_nimboButton) return;
    PointerEventData data = ControllerExtensions::ToPointerEventData(context);
    ExecuteEvents::Execute<IPointerDownHandler>(button->gameObject(),
                                                [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void ControllerNimboBinding::OnButtonReleased(const InputActionCallbackContext& context) {
    _isButtonPressed = false;
    if (Button* button = _nimboButton.Get()) {
        PointerEventData data = ControllerExtensions::ToPointerEventData(context);
        ExecuteEvents::Execute<IPointerUpHandler>(button->gameObject(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (_shouldDisable) {
        // Used up here, or a later release would disable a binding that had been enabled again.
        _shouldDisable = false;
        SetEnabled(false);
    }
}

void ControllerNimboBinding::OnControlSchemeChanged(bool isControllerEnabled) {
    if (Image* icon = _icon.Get()) icon->SetEnabled(isControllerEnabled);
}

}  // namespace wf::services
