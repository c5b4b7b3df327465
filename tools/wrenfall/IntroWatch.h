#pragma once
// What the player sees of the intro levels during a play: each level's scene starting, the camera's
// looks, the triggers the hero (or the boat) steps into, the figures walking out of sight, a waiting pet
// handed to the hero, a tentacle prop rising from below, the ship's
// fight as it moves on, the tentacles rising at sea, the wreck and the logo screen over the switch to the
// first island.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::creatures {
class BaseIntroScript;
class IntroScript;
}  // namespace wf::creatures

namespace wf::tools {

class IntroWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call (every
    // active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    struct Script {
        Ref<creatures::BaseIntroScript> script;
        bool started = false;
    };
    struct Ship {
        Ref<creatures::IntroScript> script;
        int stage = 0;
    };
    struct Shown {
        Ref<GameObject> object;
        bool active = true;
    };
    struct Trigger {
        Ref<Object> trigger;
        std::string name;
        bool fired = false;
        bool boat = false;
    };
    struct Placed {
        Ref<GameObject> object;
        Vector3 position;
        std::string what;
    };
    std::vector<Ref<Object>> _followed;
    std::vector<Script> _scripts;
    std::vector<Ship> _ships;
    std::vector<Shown> _figures;
    // The pets that wait to be handed to the hero.
    std::vector<Shown> _gifts;
    std::vector<Trigger> _triggers;
    std::vector<Placed> _placed;
    // The tentacle props: their animator's state when last looked at.
    struct Rising {
        Ref<Object> tentacle;
        Ref<Animator> animator;
        int state = 0;
    };
    std::vector<Rising> _risings;
    bool _cameraFocused = false;
    bool _logoShown = false;
};

}  // namespace wf::tools
