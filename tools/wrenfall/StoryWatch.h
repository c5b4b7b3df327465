#pragma once
// What a player sees of the story screen during a play: each bubble (speaker, side, text) and the screen
// closing.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::missions {
class StartWrenScreen;
}

namespace wf::tools {

class StoryWatch {
public:
    // Called once a frame while a play runs; follows a story screen new since the last call.
    void Watch();
    void Clear();

private:
    Ref<missions::StartWrenScreen> _story;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
