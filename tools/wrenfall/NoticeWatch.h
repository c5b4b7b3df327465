#pragma once
// What the game tells the player about the harvest during a play: a pick-up the bag has no room for (it
// stays lying and hops), and an emitter the hero stands at without the tool it needs, and leaving it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class ResourceCollector;
}

namespace wf::tools {

class NoticeWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call); follows each of the player's collectors (on foot, on the boat) new
    // since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    std::vector<Ref<Object>> _collectors;
    // Collectors seen that were not the player's yet, looked at again each frame.
    std::vector<Ref<economy::ResourceCollector>> _others;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
