#pragma once
// The raid ship between the home island and the raid hub: the ship at the shore as the level starts (and
// whether it is the hub's marked ship), each time it starts to sail in, from where, and where it lies in.
// It only reads the ships.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session::travel {
class ShipGate;
}

namespace wf::tools {

class RaidShipWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear() { _ships.clear(); }

private:
    struct Ship {
        Ref<session::travel::ShipGate> gate;
        bool arriving = false;
    };
    std::vector<Ship> _ships;
};

}  // namespace wf::tools
