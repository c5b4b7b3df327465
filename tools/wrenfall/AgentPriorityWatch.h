#pragma once
// How the AI characters that walk the same ways give way to each other: the avoidance priority an agent's
// group hands it each time it comes into play (its group's size then, on top of the group's base).

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class AgentPriorityWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear() { _agents.clear(); }

private:
    struct Agent {
        Ref<Object> priority;
        bool active = false;
    };
    std::vector<Agent> _agents;
};

}  // namespace wf::tools
