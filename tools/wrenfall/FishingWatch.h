#pragma once
// What the player sees of the fishing places during a play: a school that has come, each fish the hero
// catches (its amount), the school swimming away with the kinds the place remembers, and the lock a fish
// too strong for the fisher level shows, the fisher level rising, and the fish model the boat shows as a
// fish leaves its reach.

#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class FishingPlace;
class FishResource;
class FishSet;
class SpecialFishingPlace;
}  // namespace wf::economy

namespace wf::tools {

class FishingWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Followed {
        Ref<economy::FishingPlace> place;
        std::size_t lastSize = 0;
        bool growing = false;
    };
    std::vector<Followed> _places;
    struct FollowedSpecial {
        Ref<economy::SpecialFishingPlace> place;
        std::size_t lastSize = 0;
        bool told = false;
    };
    std::vector<FollowedSpecial> _specialPlaces;
    std::set<const economy::FishResource*> _locked;
    // The boats' fish sets, with the kind each showed a frame ago (-1: none).
    std::vector<std::pair<Ref<economy::FishSet>, int>> _fishSets;
    std::vector<EventConnection> _connections;
    // The fisher level last seen; -1 before the first look.
    int _fisherLevel = -1;
};

}  // namespace wf::tools
