#pragma once
// What a player sees of the upgrade, sell and exchange screens during a play: each screen opening and
// closing, each upgrade row with its level, its values now and next, its price and which buttons it
// offers, each level bought, each market row's offer and each sale with what it brought.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ProgressionWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Screen {
        Ref<Object> screen;
        const char* name;
    };
    std::vector<Screen> _open;
    std::vector<Ref<Object>> _followed;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
