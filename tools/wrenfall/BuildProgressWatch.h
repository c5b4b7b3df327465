#pragma once
// What a player sees of a building site's progress during a play: the product card over the site (its
// icon, and its shade as the price is paid), each construction part of the building as it comes up or
// goes, the price a site's board names, and the board turning to face the camera.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class BuildProgressWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Card {
        Ref<Object> card;
        float shade = -1;
    };
    struct Part {
        Ref<Object> part;
        bool shown = false;
    };
    struct Board {
        Ref<Object> billboard;
        bool told = false;
    };
    std::vector<Card> _cards;
    std::vector<Part> _parts;
    std::vector<Board> _boards;
    std::vector<Ref<Object>> _prices;
};

}  // namespace wf::tools
