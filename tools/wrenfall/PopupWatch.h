#pragma once
// What a player sees of the numbers that rise over a creature as it takes damage during a play: each one
// as it comes out of its pool, what it reads and over which world point.

#include <vector>

#include "engine/scene/GameObject.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class PopupWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (a popup taken again from its pool appears again).
    void Watch(const FrameObjects& appeared);
};

}  // namespace wf::tools
