#pragma once
// Binds one gamepad button to an on-screen button: while enabled it sits on the controller's stack for
// its button type, and when it is the top the gamepad press clicks the button and presses it down, the
// release lets it go. Disabling it while the gamepad button is held waits for the release, so the release
// still reaches the button. Its icon (the gamepad hint) shows only under the gamepad scheme.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "services/gamepad/ControllerTypes.h"

namespace wf::services {

class ControllerNimboBinding final : public Component {
public:
    ControllerButtonType ButtonType() const { return _button; }
    void SetButtonType(ControllerButtonType type) { _button = type; }
    // The on-screen button it drives (a NimboButton in the game's screens) and its gamepad hint.
    void SetButton(Button* button) { _nimboButton = button; }
    void SetIcon(Image* icon) { _icon = icon; }
    bool IsButtonPressed() const { return _isButtonPressed; }

    void Enable();
    // At once when the gamepad button is not held, else on its release.
    void Disable();

    void OnButtonPressed(const InputActionCallbackContext& context);
    void OnButtonReleased(const InputActionCallbackContext& context);
    void OnControlSchemeChanged(bool isControllerEnabled);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _nimboButton;
    Ref<Image> _icon;
    ControllerButtonType _button = ControllerButtonType::Accept;
    bool _isButtonPressed = false;
    bool _shouldDisable = false;

public:
    WF_SERIALIZABLE(ControllerNimboBinding, WF_FIELD(_nimboButton), WF_FIELD(_icon), WF_FIELD(_button))
};

}  // namespace wf::services
