#pragma once
// What a player sees of the other players in a shared place: each AI player as it walks in (or takes its
// place beside its training dummy to show an ability) and as it leaves, as it swims into water and walks out
// of it, and each ability cast by anyone but the hero's HUD button, which the HUD watcher tells.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class VisitorWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear() { _visitors.clear(); }

private:
    struct Visitor {
        Ref<Object> character;
        Vector3 last;
        bool swimming = false;
    };
    std::vector<Visitor> _visitors;
};

}  // namespace wf::tools
