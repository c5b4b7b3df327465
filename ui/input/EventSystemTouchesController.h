#pragma once
// A touches controller that switches the UI's event system: while off, taps stop reaching UI controls
// and other input goes on. Nothing in the game creates it; a host can pass one through the user-input
// configuration.

#include "engine/scene/Object.h"
#include "ui/input/ITouchesController.h"

namespace wf {
class EventSystem;
}

namespace wf::ui {

class EventSystemTouchesController : public ITouchesController {
public:
    explicit EventSystemTouchesController(EventSystem* eventSystem);

    // Whether the event system is enabled; false once it is destroyed.
    bool IsEnabled() const override;
    // Enables or disables the event system; nothing once it is destroyed.
    void SetIsEnabled(bool enabled) override;

private:
    Ref<EventSystem> _eventSystem;
};

}  // namespace wf::ui
