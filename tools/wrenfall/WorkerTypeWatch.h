#pragma once
// What a player sees of a settlement worker house's worker choice during a play: the worker button
// floating over the house's worker and hiding again, the worker type selection screen opening with the
// worker's name and the offered types, each type's state and count as it changes (a hand pointing at a
// highlighted one), the name field taking typing and the name it ends with, the worker power and bag
// rows with their levels, values and prices, and the screen closing; a building's own upgrade popup
// opening over it with its row, the row's changes, and the popup closing.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class WorkerTypeWatch {
public:
    // Called once a frame: the level's objects and the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Button {
        Ref<Object> button;
        bool shown = false;
    };
    std::vector<Button> _buttons;
    struct Popup {
        Ref<Object> popup;
        bool shown = false;
        std::string row;
    };
    std::vector<Popup> _popups;
    Ref<Object> _screen;
    bool _opened = false;
    bool _typing = false;
    std::string _name;
    std::map<std::string, std::string> _seen;
};

}  // namespace wf::tools
