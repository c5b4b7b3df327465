#pragma once
// What a player sees of the farm during a play: the animal the hero catches and carries (and when the
// hands are empty again), and each farm plot planted, growing stage by stage, grown and harvested.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::tools {

class FarmWatch {
public:
    FarmWatch();
    ~FarmWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    struct Catcher {
        Ref<Object> catcher;
        std::size_t carried = 0;
    };
    struct Plot {
        Ref<Object> plot;
        int stage = -1;
        bool empty = false;
    };
    std::vector<Catcher> _catchers;
    std::vector<Plot> _plots;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
