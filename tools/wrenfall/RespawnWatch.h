#pragma once
// What a player sees of the zones' respawning things during a play: a shell laid at a spawn point and
// picked up, a big tree standing in its zone or gone after it was felled, a zone's dig hole there or gone
// and dug out (its zone then waits for the next), the pick-up that always lies at a static emitter (a
// shell bed) as it lies again and is taken, the animal spot a zone chooses and the zone's choice cleared
// once its animal has gone, and a running event's pile laid at a spot and picked up to the last.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class RespawnWatch {
public:
    RespawnWatch();
    ~RespawnWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Element {
        Ref<Object> element;
        bool active = false;
    };
    std::vector<Element> _shells;
    std::vector<Element> _trees;
    std::vector<Element> _holes;
    std::vector<Element> _beds;
    struct AnimalSpot {
        Ref<Object> element;
        bool active = false;
        // The zone's saved choice is this spot.
        bool held = false;
    };
    std::vector<AnimalSpot> _animalSpots;
    std::vector<Element> _eventPiles;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
