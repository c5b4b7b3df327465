#pragma once
// What a player sees of the gem mine upgrade screen during a play: the screen opening in its mode (at a
// mine with its gem, or from the library with the gem tabs), the selected gem, each upgrade row's level,
// values and price as they change, the mine's timer text and its ready title, the time skips and the
// search button as they are offered and taken away, the chest offer, and the screen closing; the gem
// loot screen opening with its cards, the cards filling as the gems land, and the loot screen closing.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class GemsMineWatch {
public:
    // Called once a frame with the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& screens);
    void Clear();

private:
    Ref<Object> _screen;
    bool _opened = false;
    Ref<Object> _loot;
    bool _lootOpened = false;
    std::map<std::string, std::string> _seen;
};

}  // namespace wf::tools
