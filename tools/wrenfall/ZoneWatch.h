#pragma once
// What a player sees of the world's zones with a button or a view of their own during a play: the idle
// raider's stand shown or hidden, its patrol screen and its raid button; the island flag's button; the
// equipment merge screen of the equipment upgrade zone; a view zone's canvas popping in on the hero's
// side and shrinking away.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::tools {

class ZoneWatch {
public:
    // Called once a frame with the level's objects and the screens' objects that appeared since the last
    // call (every active object on the first call after the hero appeared).
    void Watch(const std::vector<GameObject*>& level, const std::vector<GameObject*>& screens);
    void Clear();

private:
    struct Zone {
        Ref<Object> zone;
        std::string name;
        bool button = false;
        bool shown = false;
        bool told = false;
    };
    std::vector<Zone> _zones;
    std::vector<Ref<Object>> _screens;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
