#pragma once
// What a player sees of the research lab and the museum during a play: the lab's items with their states,
// the active place and the progress fill, each blueprint bought and its celebration; the monument screen's
// cards with their fossil counters, the buttons it offers, each craft, and its tutorial popup (shown, and
// dismissed for good); the monument button over the museum; the library's list; each screen's opening
// and closing; a monument zone's camera move to its monument and back.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ResearchWatch {
public:
    // Called once a frame while a play runs with the level and screen objects that appeared since the
    // last call.
    void Watch(const FrameObjects& level, const FrameObjects& appeared);
    void Clear();

private:
    struct Screen {
        Ref<Object> screen;
        const char* name;
        bool told = false;
        std::string lastTold;
        bool celebrating = false;
    };
    std::vector<Screen> _open;
    struct Popup {
        Ref<Object> popup;
        bool shown = false;
        bool dismissed = false;
    };
    std::vector<Popup> _popups;
    // The monument buttons over the world, each told as it pops up and goes.
    struct Button {
        Ref<Object> button;
        bool shown = false;
    };
    std::vector<Button> _buttons;
    // The monument zones, each told when its camera move starts and ends.
    struct Zone {
        Ref<Object> zone;
        bool showing = false;
    };
    std::vector<Zone> _zones;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
