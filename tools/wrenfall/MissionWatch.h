#pragma once
// What a player sees of missions during a play: each mission started (with its progress) and completed,
// and the experience the save counts after each gain.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::missions {
class MissionsManager;
}

namespace wf::tools {

class MissionWatch {
public:
    // Called once a frame while a play runs; follows a missions manager new since the last call (a reload
    // makes a new one).
    void Watch();
    void Clear();

private:
    Ref<missions::MissionsManager> _missions;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
