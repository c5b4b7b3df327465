#pragma once
// The user-input part of the framework module's configuration. Both controllers null (the game's case)
// means the defaults: InputSystemTouchesController and InputSystemBackButtonController.

#include <memory>

#include "ui/input/IBackButtonController.h"
#include "ui/input/ITouchesController.h"

namespace wf::ui {

class UserInputServiceConfig final {
public:
    const std::shared_ptr<ITouchesController>& TouchesController() const { return _touchesController; }
    void SetTouchesController(std::shared_ptr<ITouchesController> controller) {
        _touchesController = std::move(controller);
    }
    const std::shared_ptr<IBackButtonController>& BackButtonController() const {
        return _backButtonController;
    }
    void SetBackButtonController(std::shared_ptr<IBackButtonController> controller) {
        _backButtonController = std::move(controller);
    }

private:
    std::shared_ptr<ITouchesController> _touchesController;
    std::shared_ptr<IBackButtonController> _backButtonController;
};

}  // namespace wf::ui
