#pragma once
// What the player sees of a generated arena during a play: the chain of chunks laid out (each one's type,
// template, tier, place and the waves its room drew), each room's fight starting as the hero walks in,
// every wave spawning, the corridor doors shutting and opening, the boss coming and falling.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::caves {
class CaveGenerator;
class CaveRoomTrigger;
}  // namespace wf::caves

namespace wf::tools {

class ArenaWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const std::vector<GameObject*>& appeared);
    void Clear();

private:
    struct Room {
        Ref<caves::CaveRoomTrigger> trigger;
        bool triggered = false;
        int live = 0;
        int wave = 0;
        bool boss = false;
    };
    struct Followed {
        Ref<caves::CaveGenerator> generator;
        std::size_t placed = 0;
        bool doorsOpened = true;
        bool bossKilled = false;
        std::vector<Room> rooms;
    };
    void WatchRoom(Room& room);
    std::vector<Followed> _generators;
};

}  // namespace wf::tools
