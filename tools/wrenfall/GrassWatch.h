#pragma once
// What the player sees of the grass during a play: how many walkers the grass bends around, each patch
// bending away from the hero's swing, cut down to its new height and growing back, read from the values
// each patch's renderer draws with (its own, so two patches show their own heights).

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class GrassResourceEmitter;
}  // namespace wf::economy

namespace wf::tools {

class GrassWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Followed {
        Ref<economy::GrassResourceEmitter> grass;
        float told = -1;  // the height last printed
        float last = -1;  // the height a frame ago
        bool bent = false;
    };
    std::vector<Followed> _patches;
    int _agents = -1;
};

}  // namespace wf::tools
