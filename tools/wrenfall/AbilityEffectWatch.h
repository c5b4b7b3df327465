#pragma once
// What a player sees of an ability's lasting effects: each effect an ability object plays for its lifetime
// (`AbilityAttackVfx`), as it starts to glow and as it fades.

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class AbilityEffectWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear() { _effects.clear(); }

private:
    struct Effect {
        Ref<Object> effect;
        bool playing = false;
    };
    std::vector<Effect> _effects;
};

}  // namespace wf::tools
