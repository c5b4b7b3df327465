#pragma once
// What a player sees of the bars over fighters and fish during a play: each bar as it comes over its owner
// (the hero's and a boss's health bar, a fish's catch bar) and as it goes, with the fill it had.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/ChildrenSearch.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session {
class BaseHealthBar;
}

namespace wf::tools {

class HealthBarWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call; follows the health-bar
    // factories among them.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Shown {
        Ref<Object> bar;
        const Object* target = nullptr;
        std::string what;
        float value = 0;
    };
    // Each factory followed, with its bars as the last search of its children found them.
    struct Factory {
        Ref<Object> factory;
        ChildrenSearch<session::BaseHealthBar> bars;
    };
    std::vector<Factory> _factories;
    std::vector<Shown> _shown;
    // The bars found this frame, and those the search of one factory gave.
    std::vector<session::BaseHealthBar*> _now;
    std::vector<session::BaseHealthBar*> _found;
};

}  // namespace wf::tools
