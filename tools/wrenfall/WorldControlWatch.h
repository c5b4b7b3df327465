#pragma once
// What a player sees of the buttons and popups that float over the world during a play: an upgrade or
// grow skip button popping in over its building or plot and hiding again, a settlement building's button
// (the library's, the museum's...) likewise, an upgrade popup opening over its building for its
// upgrade type and closing, a dedicated factory's upgrade popup with its farm row (again as it changes), and
// a farm's animal button and purchase popup: the popup's title, its "have / most" counter and the next
// animal's price as they change, and the farm's animals as a purchase adds one.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class WorldControlWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear() {
        _followed.clear();
        _farms.clear();
    }

private:
    enum class Kind {
        UpgradeButton,
        GrowButton,
        UpgradePopup,
        FactoryUpgradePopup,
        SettlementButton,
        AnimalButton,
        AnimalPopup
    };
    struct Followed {
        Ref<Object> product;
        Kind kind;
        bool shown = false;
        std::string state;
    };
    struct Farm {
        Ref<Object> zone;
        int owned = -1;
        int spawned = -1;
    };
    void WatchFarms(const FrameObjects& appeared);

    std::vector<Followed> _followed;
    std::vector<Farm> _farms;
};

}  // namespace wf::tools
