#pragma once
// The HUD's level bars during a play, as the player reads them once they settle (a counter that is still
// counting up is not printed): the island bar's level and counter, the XP lock with what is still to
// deliver, the player level bar as it shows or hides, the home bar (invisible without home XP) with its
// chest icon, and the home upgrade screen as it opens and closes.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class LevelBarWatch {
public:
    // What a followed component's state is worded from.
    struct StateKey {
        bool shown = false;
        std::string a, b;
        int type = 0;
        float scale = 0;
        bool operator==(const StateKey&) const = default;
    };

    // Called once a frame while a play runs with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Followed {
        Ref<Object> component;
        std::string name;
        std::string candidate;
        int stableFrames = 0;
        std::string told;
        int kind = 0;
        bool keyed = false;
        StateKey key;
    };
    std::vector<Followed> _followed;
};

}  // namespace wf::tools
