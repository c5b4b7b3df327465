#pragma once
// The offers placed in the world during a play: each golden tool stand and what its model does (shown or
// hidden), its popup as it opens (title, time text and the button it offers) and goes, the golden tool
// offer screen as it opens, and the tool boosts: each boost starting with its seconds, ending, and its
// cooldown starting and running out. The offer items too: each one appearing (its kind, its tool and where
// it came from), taken or vanishing, and what a chest spills (a resource chest, opening, one line per set it
// drops). A play that meets no stand, no offer item and takes no boost prints nothing of them. Only watches.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class WorldOfferWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Stand {
        Ref<Object> stand;
        bool shown = false;
        bool popup = false;
    };
    struct Item {
        Ref<Object> item;
        std::string name;
    };
    void WatchItems(const FrameObjects& appeared);

    std::vector<EventConnection> _connections;
    std::vector<Stand> _stands;
    std::vector<Item> _items;
    // The resource chests whose opening is listened to.
    std::vector<Ref<Object>> _chests;
    int _spilled = 0;
    int _spillPickups = 0;
    std::string _spillType;
    Ref<Object> _screen;
};

}  // namespace wf::tools
