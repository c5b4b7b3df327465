/*
 * Passes the touches switch straight to an event system and keeps no flag of its own. The
 * reference is read anew on each call because the event system may be destroyed first.
 */
#include "ui/input/EventSystemTouchesController.h"

#include "engine/ui/events/EventSystem.h"

namespace wf::ui {

EventSystemTouchesController::EventSystemTouchesController(EventSystem* eventSystem)
    : _eventSystem(eventSystem) {}

bool EventSystemTouchesController::IsEnabled() const {
    EventSystem* eventSystem = _eventSystem.Get();
    return eventSystem && eventSystem->IsEnabled();
}

void EventSystemTouchesController::SetIsEnabled(bool enabled) {
    if (EventSystem* eventSystem = _eventSystem.Get()) eventSystem->SetEnabled(enabled);
}

}  // namespace wf::ui
