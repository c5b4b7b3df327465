/*
 * Switches input actions off and on through an optional list that exists from a switch-off until
 * the next switch-on.
 */
#include "ui/input/InputSystemTouchesController.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace wf::ui {

void InputSystemTouchesController::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    if (enabled)
        EnableInput();
    else
        DisableInput();
}

void InputSystemTouchesController::DisableInput() {
    // An existing list is kept, since a fresh one would forget the actions disabled by an earlier
    // switch-off.
    if (!_inputActions) _inputActions.emplace();
    for (InputAction* action : InputSystem::ListEnabledActions()) {
        action->Disable();
        InputActionRef ref(action);
        // An action that was enabled again in between is disabled once more but listed only once.
        if (std::find(_inputActions->begin(), _inputActions->end(), ref) == _inputActions->end())
            _inputActions->push_back(std::move(ref));
    }
}

void InputSystemTouchesController::EnableInput() {
    if (!_inputActions) return;
    // An action destroyed meanwhile reads null and is skipped.
    for (InputActionRef& ref : *_inputActions) {
        if (InputAction* action = ref.Get()) action->Enable();
    }
    _inputActions.reset();
}

}  // namespace wf::ui
