#pragma once
// What a player sees of the raid hub's spheres store during a play: its zone's button showing and going,
// the store opening with each product on show (resource, amount, price, purchases of the limit, how long
// it is for sale) and its price counters, each product bought, each one replaced by the next, a price the
// player cannot pay, and the store closing. Only watches.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class HubStoreWatch {
public:
    // Called once a frame with the level's and the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Zone {
        Ref<Object> zone;
        bool button = false;
    };
    struct Store {
        Ref<Object> screen;
        bool told = false;
        std::vector<int> products;
    };
    std::vector<Zone> _zones;
    std::vector<Store> _stores;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
