#pragma once
// Tells a play's building skins as the player meets them: the skins' content arriving, the look each
// building shows when its level loads and every change of it, the switch screen's cells for the centred
// building, and each preview and selection of a skin. Only watches.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf {
class GameObject;
}

namespace wf::tools {

class SkinWatch {
public:
    // Called once a frame with the level's and the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    void Follow();
    void TellCells();

    std::vector<EventConnection> _connections;
    std::vector<EventConnection> _views;
    Ref<Object> _screen;
    bool _followed = false;
    bool _toldScreen = false;
};

}  // namespace wf::tools
