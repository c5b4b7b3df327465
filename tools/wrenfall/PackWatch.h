#pragma once
// What a player sees of the enemies that hunt in packs and leap: each pack mate turning to a threat its
// pack told it of (or that struck it), each leap at a target beyond its reach, and each circle an enemy
// lays on the ground to warn of an area blow.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class PackWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Hunter {
        Ref<Object> enemy;
        bool threatened = false;
        bool leaping = false;
    };
    struct Circle {
        Ref<Object> circle;
        bool shown = false;
    };
    std::vector<Hunter> _hunters;
    std::vector<Circle> _circles;
};

}  // namespace wf::tools
