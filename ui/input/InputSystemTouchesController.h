#pragma once
// The default touches controller. Switching off disables every input action enabled at that moment and
// remembers it; switching on re-enables exactly the remembered actions (the union over every switch-off
// since the last switch-on) and forgets them. A second switch-on does nothing.

#include <optional>
#include <vector>

#include "engine/input/InputAction.h"
#include "ui/input/ITouchesController.h"

namespace wf::ui {

class InputSystemTouchesController : public ITouchesController {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override;

    // The actions this controller switched off and will switch on again; none while it holds none.
    const std::optional<std::vector<InputActionRef>>& InputActions() const { return _inputActions; }

private:
    void EnableInput();
    void DisableInput();

    std::optional<std::vector<InputActionRef>> _inputActions;
    bool _isEnabled = true;
};

}  // namespace wf::ui
