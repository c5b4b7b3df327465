#pragma once
// What a player sees of fights during a play: each enemy as it comes out, its aim strip as it warns of a
// shot, each shot fired, every hit between fighters (the hero and the enemies) with the health left, each
// defeat, each enemy's loot as it drops, and each heal from a fountain, a restore zone or a health pick-up.
// Shots that leave marks of their own are told as the player sees them: a ray's strike, a bomb bursting
// where it lands, a pool of a zone shot spreading and drying up, a rock falling onto its grenade; and the
// tentacles around an enemy as they die with it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::economy {
class ResourceEnemyDropController;
}

namespace wf::tools {

class FighterWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call
    // (every active one on the first call); follows the fighters among them.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    // The fountains, restore zones and health pick-ups: each heal they give.
    void WatchHealing(const FrameObjects& appeared);
    // Each time an enemy's aim strip comes on the ground during its wind-up.
    void WatchAimStrips(const FrameObjects& appeared);
    // Rays, bursting bombs, spreading pools and falling rocks.
    void WatchShots(const FrameObjects& appeared);
    // The tentacles placed around an enemy: their death with it.
    void WatchTentacles(const FrameObjects& appeared);

    std::vector<Ref<Object>> _fighters;
    std::vector<Ref<Object>> _healers;
    // The enemies' aim strips and whether each was on the ground at the last look.
    struct AimStrip {
        Ref<Object> line;
        bool shown = false;
    };
    std::vector<AimStrip> _aimStrips;
    // The shot factories and rays followed, and the bombs and pools with whether each burned at the last
    // look.
    std::vector<Ref<Object>> _shotFactories;
    std::vector<Ref<Object>> _rays;
    struct Burner {
        Ref<Object> shot;
        bool burning = false;
    };
    std::vector<Burner> _burners;
    std::vector<Ref<Object>> _tentacleSets;
    Ref<Object> _loot;
    InstanceNow<economy::ResourceEnemyDropController> _loots;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
