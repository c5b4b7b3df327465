#pragma once
// Test support: a user's click on a console control, delivered as the event system delivers it.

#include "devconsole/widgets/ConsoleControls.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::devconsole::widgettest {

inline void Click(ConsoleToggle& toggle) {
    PointerEventData click;
    toggle.OnPointerClick(click);
}

// Through the engine button, which ignores it while it, or a canvas group above it, cannot be used.
inline void Click(ConsoleButton& button) {
    PointerEventData click;
    if (Button* engine = button.EngineButton()) engine->OnPointerClick(click);
}

}  // namespace wf::devconsole::widgettest
