#pragma once
// The default user-input service. Before Run its controllers are null and IsEnabled only stores the
// flag; setting IsEnabled passes the value on to the touches controller and then to the back-button
// controller, each when present.

#include <memory>

#include "ui/input/IUserInputService.h"
#include "ui/input/UserInputServiceConfig.h"

namespace wf::ui {

class CommonUserInputService : public IUserInputService {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override;
    ITouchesController* TouchesController() const override { return _touchesController.get(); }
    IBackButtonController* BackButtonController() const override { return _backButtonController.get(); }

    // Framework only.
    void SetTouchesController(std::shared_ptr<ITouchesController> controller) {
        _touchesController = std::move(controller);
    }
    void SetBackButtonController(std::shared_ptr<IBackButtonController> controller) {
        _backButtonController = std::move(controller);
    }
    // Takes the configured controllers, or creates the defaults for those not set.
    void Run(const UserInputServiceConfig& config);

private:
    bool _isEnabled = true;
    std::shared_ptr<ITouchesController> _touchesController;
    std::shared_ptr<IBackButtonController> _backButtonController;
};

}  // namespace wf::ui
