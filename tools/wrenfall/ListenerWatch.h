#pragma once
// Where the player hears the level from during a play: the sound manager's own listener, or the listener
// on the hero's side that takes over while its controller is enabled; and, each time the hero has turned
// and stands facing a new way, which way that listener faces (a fixed world direction, not the hero's).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::session {
class PlayerListenerController;
}  // namespace wf::session

namespace wf::tools {

class ListenerWatch final {
public:
    // Called once a frame while the level's hero exists, with the level's objects that appeared since the
    // last call.
    void Watch(const FrameObjects& level);
    void Clear();

private:
    std::vector<Ref<session::PlayerListenerController>> _controllers;
    // What the level was last told heard from; none before the first look.
    std::optional<std::string> _heardFrom;
    // The hero's facing when last told, the facing it last had and the frames it has kept it.
    std::optional<Vector3> _toldFacing;
    Vector3 _facing;
    int _still = 0;
};

}  // namespace wf::tools
