#pragma once
// What the player sees of the game events during a play: an event starting (its name and the time it has
// left), the event resources it drops arriving in the bag, its daily reset, its ending and its removal,
// and the store button's look changing with it. It only listens to the game-events controller the game
// manager keeps and reads the store button.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace wf::events {
class GameEventsController;
}

namespace wf::tools {

class EventWatch {
public:
    // Called once a frame.
    void Watch();
    void Clear();

private:
    events::GameEventsController* _controller = nullptr;
    // The event whose look the store button showed last frame.
    std::string _storeLook;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
