#pragma once
// What a player sees of the raid hub's reborn plate and its neighbours during a play: the zones' buttons
// showing and going, the reborn screen opening with its prices and its counters, a roll paid and its
// spheres going into the bag, the runes circle circling, blinking and settling on the best sphere's
// colour, the result grid's places, the screens closing, the item ascension, descension and spheres
// merge screens opening from their zones, and the merge screen's cards, choice and merges. Only watches.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::worldui {
class SettlementBuildingTrigger;
}

namespace wf::tools {

class SphereRebornWatch {
public:
    // Called once a frame with the level's and the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Zone {
        Ref<Object> zone;
        std::string name;
        bool button = false;
        // The zone as the building trigger it is (null when it is none), worked out as it is first
        // followed: its class does not change while it lives.
        worldui::SettlementBuildingTrigger* trigger = nullptr;
    };
    struct Plate {
        Ref<Object> screen;
        bool told = false;
        bool rolling = false;
        bool cycling = false;
        int palette = -1;
    };
    struct Result {
        Ref<Object> screen;
        bool told = false;
    };
    struct Merge {
        Ref<Object> screen;
        std::string cards;
        std::string choice;
    };
    void WatchPlate(Plate& plate);
    static void WatchMerge(Merge& merge);

    std::vector<Zone> _zones;
    std::vector<Plate> _plates;
    std::vector<Result> _results;
    std::vector<Merge> _merges;
    std::vector<Ref<Object>> _hubScreens;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
