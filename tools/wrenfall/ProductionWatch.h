#pragma once
// What a player sees of production during a play: resources deposited into a processing factory, each
// cycle it starts and finishes (a group factory's with each of its inputs), what comes out into its
// output storage (the caught-up output after the game was away too), what a mine or factory sender hands
// to the hero, each sale at a wood trader, each unit a parallel factory starts and finishes, what each pen
// of a pipeline factory takes in and gives, the objects a factory shows only while it works, and when a
// mine's animation starts and stops.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::economy {
class ResourceMine;
class StorageUpdatesSubscription;
}  // namespace wf::economy

namespace wf::tools {

class ProductionWatch {
public:
    ProductionWatch();
    ~ProductionWatch();
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call); follows the factories and senders among them.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct MineAnimation {
        Ref<economy::ResourceMine> mine;
        bool playing = false;
    };

    void WatchMineAnimations(const FrameObjects& appeared);

    std::vector<MineAnimation> _mineAnimations;
    std::vector<Ref<Object>> _watched;
    std::vector<EventConnection> _connections;
    std::vector<std::unique_ptr<economy::StorageUpdatesSubscription>> _storages;
    // A factory's working object and whether it showed when last looked at.
    struct Toggled {
        std::string factory;
        Ref<GameObject> object;
        bool shown = false;
    };
    std::vector<Toggled> _toggled;
};

}  // namespace wf::tools
