#pragma once
// What a player sees of the world's zones with a button or a view of their own during a play: the idle
// raider's stand shown or hidden, its patrol screen and its raid button; the island flag's button; the
// equipment merge screen of the equipment upgrade zone; a view zone's canvas popping in on the hero's
// side and shrinking away; the flag editor the flag's button opens (its tab, its preview, its name field)
// and the island's flag and name on the HUD redrawn when it closes; the water worker's hire button and
// screen, its hire and its timer on the HUD.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ZoneWatch {
public:
    // Called once a frame with the level's objects and the screens' objects that appeared since the last
    // call (every active object on the first call after the hero appeared).
    void Watch(const FrameObjects& level, const FrameObjects& screens);
    void Clear();

private:
    struct Zone {
        Ref<Component> zone;
        std::string name;
        // Which kind of zone it is (its class's, worked out once): 0 the idle raider's, 1 the water
        // worker's, 2 the island flag's, 3 a view zone, 4 none of them.
        int kind = 4;
        bool button = false;
        bool shown = false;
        bool told = false;
    };
    struct Editor {
        Ref<Object> screen;
        std::string tab;
        std::string flag;
        bool typing = false;
    };
    void WatchEditor(const FrameObjects& screens);
    void WatchHud(const FrameObjects& level);
    void WatchWaterWorker(const FrameObjects& level, const FrameObjects& screens);

    std::vector<Zone> _zones;
    std::vector<Ref<Object>> _screens;
    std::vector<EventConnection> _connections;
    Editor _editor;
    // The HUD's flags and its island-name labels.
    std::vector<Ref<Object>> _hudFlags;
    std::vector<Ref<Object>> _hudNames;
    EventConnection _flagUpdated, _nameUpdated;
    bool _flagRedrawn = false, _nameRedrawn = false;
    // The water worker's hire screen, the save's hire event and the HUD's water worker timers told.
    Ref<Object> _waterScreen;
    bool _waterScreenTold = false;
    bool _waterScreenLoading = false;
    EventConnection _waterHired;
    std::vector<Ref<Object>> _waterTimers;
};

}  // namespace wf::tools
