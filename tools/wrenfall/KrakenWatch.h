#pragma once
// What the player sees of the kraken fight and of the NPCs during a play: the fight starting and moving
// on (waves, tentacles, the head), each tentacle rising, blinking, slamming onto the hero or missing and
// lying hittable, killed or withdrawing, each eye breaking, the kraken sinking, the princess set free, the
// saved flags of her escape and the kraken's defeat, the boss's health bar appearing on the HUD, and every
// NPC appearing, scared or walking.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::creatures {
class AINPC;
class KrakenBoss;
class KrakenTentacle;
}  // namespace wf::creatures

namespace wf::tools {

class KrakenWatch {
public:
    // Called once a frame with the level's objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Boss {
        Ref<creatures::KrakenBoss> boss;
        Ref<creatures::KrakenTentacle> tentacle;
        bool warning = false;
        bool hittable = false;
        int tentacles = 0;
        std::vector<EventConnection> connections;
    };
    struct Npc {
        Ref<creatures::AINPC> npc;
        bool active = false;
        bool scared = false;
    };
    void WatchTentacle(Boss& followed);
    void WatchFlags();

    std::vector<Boss> _bosses;
    std::vector<Npc> _npcs;
    bool _flagsRead = false;
    bool _escaped = false;
    bool _defeated = false;
};

}  // namespace wf::tools
