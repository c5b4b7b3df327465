#pragma once
// The default back-button controller: hands out one press each time the framework's back-button action
// (NimboToolsAssets::Instance().BackButtonAction()) is performed while the controller is enabled. It
// enables that action when created.

#include "engine/core/Event.h"
#include "ui/input/BackButtonController.h"

namespace wf {
class InputAction;
}

namespace wf::ui {

class InputSystemBackButtonController : public BackButtonController {
public:
    InputSystemBackButtonController();
    // Listens to the given action instead (tests, hosts with their own action); it must outlive this.
    explicit InputSystemBackButtonController(InputAction& action);

private:
    void Subscribe(InputAction& action);
    EventConnection _performed;
};

}  // namespace wf::ui
