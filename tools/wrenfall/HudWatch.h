#pragma once
// The HUD during a play: each element action the session's HUD element scheduler starts, in the order it
// runs them; what the bag button reads whenever its counter changes (a full bag's highlighted total is
// named, since the console strips the colour) and each full-bag shake it starts.

#include <string>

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
    void WatchBag();

    Ref<ui::ElementsActionScheduler> _scheduler;
    std::string _bagText;
    bool _bagFullShake = false;
    EventConnection _connection;
};

}  // namespace wf::tools
