#pragma once
// What a player sees of the storages' views during a play: a row of objects showing one per stored unit
// (how many of the row show), a filling animation (the share it fills to) and a world counter (its text),
// each when it changes after the level shows it first.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class StorageViewWatch {
public:
    StorageViewWatch();
    ~StorageViewWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct View {
        Ref<Object> view;
        // How many of a row show, or the filling in hundredths; -1 before the first look.
        int shown = -1;
    };
    struct Counter {
        Ref<Object> view;
        bool seen = false;
        std::string text;
    };
    std::vector<View> _rows;
    std::vector<View> _fills;
    std::vector<Counter> _counters;
};

}  // namespace wf::tools
