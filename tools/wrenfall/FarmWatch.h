#pragma once
// What a player sees of the farm during a play: the animal the hero catches and carries (and when the
// hands are empty again), the sack on its back with the small animals in it and how full it looks, each
// farm plot planted, growing stage by stage, grown and harvested, the animals that come into the level
// (and when one sees a threat and runs off), and the birds perching and flying from point to point, and
// the hunting tool the hero takes up near a wild animal, and a processing factory's fluffy going to eat
// and to produce and where it stood once done.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::equipment {
class CharacterInventory;
}  // namespace wf::equipment

namespace wf::tools {

class FarmWatch {
public:
    FarmWatch();
    ~FarmWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();
    // The site (planting purchase's storage) of every farm plot seen during the run, kept across levels: a
    // bought one is a plot planted, not a building.
    const std::set<std::string>& PlotSites() const { return _plotSites; }

private:
    struct Catcher {
        Ref<Object> catcher;
        std::size_t carried = 0;
    };
    // The sack on the hero's back: what its slots show, and its fill once it has settled.
    struct Sack {
        Ref<Object> view;
        std::string shown;
        float fill = 0;
        float told = 0;
    };
    void WatchSacks(const FrameObjects& appeared);
    struct Plot {
        Ref<Object> plot;
        int stage = -1;
        bool empty = false;
    };
    struct Animal {
        Ref<Object> animal;
        bool fleeing = false;
    };
    struct Bird {
        Ref<Object> bird;
        Ref<Object> point;
        bool alarmed = false;
    };
    void WatchAnimals(const FrameObjects& appeared);
    // A processing factory's fluffy: the order it goes to act out, and where it stood once it was done.
    struct Fluffy {
        Ref<Object> actor;
        int action = -1;
    };
    void WatchFluffies(const FrameObjects& appeared);
    std::vector<Fluffy> _fluffies;

    std::vector<Catcher> _catchers;
    std::vector<Sack> _sacks;
    std::vector<Plot> _plots;
    std::vector<Animal> _animals;
    std::vector<Bird> _birds;
    std::vector<EventConnection> _connections;
    std::string _huntingTool;
    // The hero's models (its object's and those below it), searched for again only when the hierarchy or
    // the order of some siblings changed or another hero came.
    std::string HuntingToolShown();
    Ref<GameObject> _modelsOf;
    std::uint64_t _modelsVersion = 0;
    std::uint64_t _modelsOrder = 0;
    std::vector<Ref<equipment::CharacterInventory>> _heroModels;
    std::set<std::string> _plotSites;
};

}  // namespace wf::tools
