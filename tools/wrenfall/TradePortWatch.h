#pragma once
// What a player sees of the trade port's screens during a play: the upgrade screen with each ship's card
// (its name, and the price it asks, its lock text or its capacity row), each ship and capacity level
// bought, the waiting screen's time left and skip price, the reward screen's icons and the info screen,
// each opening and closing, the farm house's rows and what is bought there, and what the HUD's workers
// counter reads whenever it changes.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::progression {
class FarmHouseUpgradeView;
}

namespace wf::tools {

// A farm house row as the player reads it: its factory and what it offers (for sale, for VIP players,
// owned with its level and next price).
std::string FarmRowText(const progression::FarmHouseUpgradeView& row);

class TradePortWatch {
public:
    // Called once a frame while a play runs with the screen objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    // The same with the level's objects.
    void WatchLevel(const FrameObjects& appeared);
    void Clear();

private:
    struct Screen {
        Ref<Object> screen;
        const char* name;
        // Told once its opening has run (a frame after it appeared).
        bool told = false;
    };
    std::vector<Screen> _open;
    struct Counter {
        Ref<Object> counter;
        std::string shown;
    };
    std::vector<Counter> _counters;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
