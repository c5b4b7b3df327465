#pragma once
// What a player sees of fights during a play: each enemy as it comes out, every hit between fighters (the
// hero and the enemies) with the health left, each defeat, and each enemy's loot as it drops.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::tools {

class FighterWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call); follows the fighters among them.
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    std::vector<Ref<Object>> _fighters;
    Ref<Object> _loot;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
