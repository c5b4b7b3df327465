#include "ui/input/LegacyBackButtonController.h"

#include "engine/input/Keyboard.h"

namespace wf::ui {

void LegacyBackButtonController::Update() {
    if (_controller.IsEnabled() && Keyboard::WasPressedThisFrame(Key::Escape))
        _controller.PropagateBackButtonPressed();
}

}  // namespace wf::ui
