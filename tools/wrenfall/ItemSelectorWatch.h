#pragma once
// What the item ascension and descension screens offer: once a screen's inventory selector has made its
// equipment cards, the items it lets the player pick (its tab's filters hide the others), or nothing; and
// whenever its inventory turns to the materials page, the materials that page lists with their amounts; and
// on the descension screen, its poof as it bursts (how many particles), the payout's icons as they are
// thrown up (how many of each icon) and once they have all fallen back into the pool (after how long); and
// which of its equipment cards lie wholly inside the card row's view (the scroll view's, or the page's
// without one) once the row has rested a quarter of a second: as the screen shows and after each drag.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ItemSelectorWatch {
public:
    // Called once a frame with the screen objects that appeared since the last call.
    void Watch(const FrameObjects& screens);
    void Clear() { _screens.clear(); }

private:
    struct Screen {
        Ref<Object> screen;
        const char* name;
        int looks = 0;
        bool told = false;
        std::string materials;
        int emitted = 0;
        std::size_t live = 0;
        double thrownAt = -1;
        std::string inView;
        std::string resting;
        double restingSince = -1;
    };
    void WatchPoofs(Screen& watched);
    void WatchCardRow(Screen& watched);
    std::vector<Screen> _screens;
};

}  // namespace wf::tools
