#pragma once
// What a player sees of the story screen during a play: each bubble (speaker, side, text) and the screen
// closing.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::missions {
class StartWrenScreen;
}

namespace wf::tools {

class StoryWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call); follows a story screen new since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    Ref<missions::StartWrenScreen> _story;
    // Every story screen that appeared, of which the first one active is the one shown.
    std::vector<Ref<missions::StartWrenScreen>> _screens;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
