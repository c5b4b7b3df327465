#pragma once
// What a player sees of fights during a play: each enemy as it comes out, every hit between fighters (the
// hero and the enemies) with the health left, each defeat, and each enemy's loot as it drops.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf::tools {

class FighterWatch {
public:
    // Called once a frame while the level's hero exists; follows fighters new since the last call.
    void Watch();
    void Clear();

private:
    std::vector<Ref<Object>> _fighters;
    Ref<Object> _loot;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
