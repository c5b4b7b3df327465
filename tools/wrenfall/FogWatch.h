#pragma once
// What the player sees of the fog of war during a play: the fog coming up over the level (whole, or with
// the part explored in earlier runs already clear), each further five percent of the level's fog the
// hero's walk clears, and the fog going away. It only reads the fog.

#include "engine/scene/Object.h"

namespace wf::session {
class FogOfWar;
}

namespace wf::tools {

class FogWatch {
public:
    // Called once a frame.
    void Watch();
    void Clear();

private:
    Ref<session::FogOfWar> _fog;
    bool _told = false;
    int _lastPercent = 0;
};

}  // namespace wf::tools
