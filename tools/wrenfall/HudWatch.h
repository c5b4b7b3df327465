#pragma once
// The HUD's buttons popping in during a play: each element action the session's HUD element scheduler
// starts, in the order it runs them.

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::ui {
class ElementsActionScheduler;
}

namespace wf::tools {

class HudWatch {
public:
    // Called once a frame while a play runs; follows the current session's scheduler.
    void Watch();
    void Clear();

private:
    Ref<ui::ElementsActionScheduler> _scheduler;
    EventConnection _connection;
};

}  // namespace wf::tools
