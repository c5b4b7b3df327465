#pragma once
// What a player sees of the raid hub's shops and its hero raid information during a play: the shops'
// zones (the heal shop's waiting for its keeper's talk, then open), their buttons showing and going, a
// shop opening with its three offers (the pack, its price or the video, and a countdown when one cools
// down), each pack bought and what the bag then holds, each countdown starting, the shop closing; the
// information zone off while hero raids are locked, and the information screen opening with the
// recommended hero level and closing. Only watches.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf {
class Scene;
}

namespace wf::tools {

class RaidHubWatch {
public:
    // Called once a frame with the level's and the screens' objects that appeared since the last call.
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Zone {
        Ref<Object> zone;
        std::string name;
        bool active = false;
        bool button = false;
        bool told = false;
        // The frame it was first seen: its first start (which may switch it off) runs after that.
        std::int64_t seenAt = 0;
    };
    struct Offer {
        Ref<Object> control;
        bool cooling = false;
    };
    struct Shop {
        Ref<Object> screen;
        std::string name;
        bool told = false;
        std::vector<Offer> offers;
    };
    void WatchZones();
    void WatchShops();

    std::vector<Zone> _zones;
    std::vector<Shop> _shops;
    std::vector<std::pair<Ref<Object>, std::int64_t>> _infoZones;
    std::vector<Ref<Object>> _infoScreens;
    std::vector<EventConnection> _connections;
    // The level scene whose zones were looked for; compared only, never used.
    const Scene* _scene = nullptr;
};

}  // namespace wf::tools
