#pragma once
// What a player sees of the HUD's header counters during a play: each counter (tickets, scrolls, gems,
// money) as it shows, hides or reads another amount.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class HeaderWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear() { _counters.clear(); }

private:
    struct Counter {
        Ref<Object> indicator;
        bool told = false;
        bool shown = false;
        std::string text;
    };
    std::vector<Counter> _counters;
};

}  // namespace wf::tools
