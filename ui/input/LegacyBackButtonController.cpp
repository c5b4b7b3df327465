/*
 * Polls the escape key every frame and forwards a press to the wrapped controller.
 */
#include "ui/input/LegacyBackButtonController.h"

#include "engine/input/Keyboard.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::ui {

void LegacyBackButtonController::Update() {
    if (_controller.IsEnabled() && Keyboard::WasPressedThisFrame(Key::Escape))
        _controller.PropagateBackButtonPressed();
}

}  // namespace wf::ui

// RegisterInputComponents looks for this same name, so the two must change together.
WF_COMPONENT(wf::ui::LegacyBackButtonController, "LegacyBackButtonController");
