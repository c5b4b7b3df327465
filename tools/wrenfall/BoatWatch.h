#pragma once
// What the player sees of the water and the boat during a play: the swimming tool's tip where closed
// water stops the hero, the hero swimming, the boarding button, boarding, where the boat sails (each whole
// second while ridden) and where the hero steps ashore.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class BoatEnterTrigger;
class PlayerBoat;
}  // namespace wf::economy

namespace wf::tools {

class BoatWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Zone {
        Ref<economy::BoatEnterTrigger> trigger;
        bool buttonShown = false;
    };
    std::vector<Ref<Object>> _followed;
    std::vector<Zone> _zones;
    std::vector<Ref<economy::PlayerBoat>> _boats;
    std::vector<EventConnection> _connections;
    bool _swimming = false;
    double _nextBoatReport = 0;
};

}  // namespace wf::tools
