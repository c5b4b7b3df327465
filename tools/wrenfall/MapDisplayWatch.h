#pragma once
// What the player sees of a level's minimap: the map starting to follow the hero over the level's anchor,
// and where the map image comes to rest under the fixed hero marker each time the hero stops, beside the
// hero's place in the level.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session::travel {
class MiniMap;
}  // namespace wf::session::travel

namespace wf::tools {

class MapDisplayWatch final {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& level);
    void Clear();

private:
    struct Followed {
        Ref<session::travel::MiniMap> map;
        bool following = false;
        bool moving = false;
        int still = 0;  // frames since the map last moved
        Vector3 last;
    };
    std::vector<Followed> _maps;
};

}  // namespace wf::tools
