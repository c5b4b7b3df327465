/*
 * Spreads one input switch over a touches controller and a back-button controller, both of which
 * are put in place by Run or by the setters.
 */
#include "ui/input/CommonUserInputService.h"

#include "ui/input/InputSystemBackButtonController.h"
#include "ui/input/InputSystemTouchesController.h"

namespace wf::ui {

void CommonUserInputService::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    if (_touchesController) _touchesController->SetIsEnabled(enabled);
    if (_backButtonController) _backButtonController->SetIsEnabled(enabled);
}

// Each controller is chosen on its own, so a configuration may replace just one. Running again
// replaces both, and handlers registered with the earlier back-button controller are not carried
// over.
void CommonUserInputService::Run(const UserInputServiceConfig& config) {
    _touchesController = config.TouchesController() ? config.TouchesController()
                                                    : std::make_shared<InputSystemTouchesController>();
    _backButtonController = config.BackButtonController()
                                ? config.BackButtonController()
                                : std::make_shared<InputSystemBackButtonController>();
}

}  // namespace wf::ui
