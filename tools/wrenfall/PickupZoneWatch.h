#pragma once
// What a player sees at a pickup zone that takes one pick-up at a time during a play: each pick-up as the
// zone passes it on to its collector, and each counter that rises over that collector for an amount it
// was credited.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class ResourceMonoTrigger;
}  // namespace wf::economy

namespace wf::tools {

class PickupZoneWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call); a counter taken again from its pool appears again.
    void Watch(const FrameObjects& appeared);
    void Clear() { _zones.clear(); }

private:
    struct Zone {
        Ref<economy::ResourceMonoTrigger> zone;
        Ref<Object> passed;  // the pick-up inside at the last look
    };
    std::vector<Zone> _zones;
};

}  // namespace wf::tools
