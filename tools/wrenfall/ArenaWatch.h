#pragma once
// What the player sees of a generated arena during a play: the chain of chunks laid out (each one's type,
// template, tier, place and the waves its room drew), each room's fight starting as the hero walks in,
// every wave spawning, the corridor doors shutting and opening, the boss coming and falling, the boss
// chest readied and opened, what the loot log holds, and the exit gate opening; in a hand-built cave what
// the cave kept from earlier visits (its enemies' stored health, props left broken), a cave emitter's
// health kept from the hero's fall to the next visit and put back then, a prop told to drop a scroll
// and the scroll it drops, the scrolls the player has, and the cave entrances shutting for the shared
// cooldown and opening again; and the HUD's arena wave counter ("2 / 3") as it shows and hides.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::caves {
class BossChestResource;
class BossChestResourceAction;
class CaveEnemySet;
class CaveGate;
class CaveGenerator;
class CaveRoomTrigger;
class EnemyResourceEmitter;
class LootLogger;
}  // namespace wf::caves

namespace wf::economy {
class CaveResourceEmitter;
}

namespace wf::session {
class ArenaWaveCounter;
}  // namespace wf::session

namespace wf::tools {

class ArenaWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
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
    struct Chest {
        Ref<caves::BossChestResource> chest;
        Ref<caves::BossChestResourceAction> action;
        bool ready = false;
        bool opened = false;
    };
    struct Gate {
        Ref<caves::CaveGate> gate;
        bool opened = false;
        bool shown = false;
        // Its skip zone: armed, and whether a skip button shows.
        bool armed = false;
        bool skipShown = false;
    };
    struct Log {
        Ref<caves::LootLogger> logger;
        std::string shown;
    };
    struct Prop {
        Ref<caves::EnemyResourceEmitter> prop;
        bool dropsScroll = false;
    };
    struct CaveEmitter {
        Ref<economy::CaveResourceEmitter> emitter;
        bool kept = false;
    };
    void WatchRoom(Room& room);
    void WatchChestsAndGates(const FrameObjects& appeared);
    void WatchScrolls(const FrameObjects& appeared);
    void WatchCaveEmitters(const FrameObjects& appeared);
    static void TellKeptState(caves::CaveEnemySet& set);
    void WatchWaveCounter();
    std::vector<Followed> _generators;
    std::vector<Chest> _chests;
    // The chests that drop an arena chest's loot: their opening and what came out.
    std::vector<EventConnection> _arenaChests;
    std::vector<Gate> _gates;
    std::vector<Log> _logs;
    std::vector<Prop> _props;
    EventConnection _scrolls;
    bool _followingScrolls = false;
    std::vector<CaveEmitter> _caveEmitters;
    // The cave enemy sets that appeared: while none lives and no cave emitter is followed, the set's record
    // is not asked for (nor the scenes searched for a set).
    std::vector<Ref<caves::CaveEnemySet>> _enemySets;
    // The ids of the cave emitters whose health the cave keeps, known across the scene loads.
    std::set<std::string> _keptIds;
    // The HUD's arena wave counter and what it showed when last looked at (empty: hidden).
    Ref<session::ArenaWaveCounter> _waveCounter;
    std::string _waveCounterShown;
};

}  // namespace wf::tools
