#pragma once
// What a player sees of missions during a play: each mission started (with its progress) and completed,
// the experience the save counts after each gain, the hint arrow that stands over a mission's place and
// the screen arrows a mission stands over the HUD.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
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
    // Tells where the live hint arrow stands when it moves, and when it goes.
    void WatchArrow();
    // The screen arrows over the HUD (a mission's UI target): how many stand, and where the first does.
    void WatchScreenArrows();

    Ref<missions::MissionsManager> _missions;
    std::vector<EventConnection> _connections;
    std::optional<Vector3> _arrow;
    std::size_t _screenArrows = 0;
};

}  // namespace wf::tools
