#pragma once
// What the player sees of the fog of war during a play: the fog coming up over the level (whole, or with
// the part explored in earlier runs already clear), each further five percent of the level's fog the
// hero's walk clears, and the fog going away. It only reads the fog.

#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::session {
class FogOfWar;
}

namespace wf::tools {

class FogWatch {
public:
    // Called once a frame with the objects that appeared since the last (every active one the first time).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    Ref<session::FogOfWar> _fog;
    InstanceNow<session::FogOfWar> _fogs;
    bool _told = false;
    int _lastPercent = 0;
};

}  // namespace wf::tools
