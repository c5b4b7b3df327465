#pragma once
// What a player sees of the fat man who blocks a way until he is fed: where he sits and what he asks, each
// bite he takes of what the hero brings, his leaving once his product is paid (the camera shakes) and his
// going in a puff; a fat man paid on an earlier visit is gone already. It only reads them.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class FatmanWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear() { _followed.clear(); }

private:
    struct Followed {
        Ref<Object> boss;
        bool leaving = false;
        bool shown = true;
        std::vector<EventConnection> connections;
    };
    std::vector<Followed> _followed;
};

}  // namespace wf::tools
