#pragma once
// What a player sees of missions during a play: each mission started (with its progress) and completed,
// the experience the save counts after each gain, the hint arrow that stands over a mission's place, the
// wardrobe's purple arrow over its building, the screen arrows a mission stands over the HUD and the
// see-through ghost a mission's hint shows of a building still to be built.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf {
class GameObject;
}

namespace wf::missions {
class HintArrow;
class HintArrowUI;
class MissionsManager;
class ObjectSilhouette;
}  // namespace wf::missions

namespace wf::tools {

class MissionWatch {
public:
    // Called once a frame while a play runs, with the objects that appeared since the last call (every
    // active object on the first); follows a missions manager new since the last call (a reload makes a
    // new one).
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    // Tells where the live hint arrow and the live purple arrow stand when they move, and when they go.
    void WatchArrow();
    // The screen arrows over the HUD (a mission's UI target): how many stand, and where the first does.
    void WatchScreenArrows();
    // Each building ghost as it stands (which building, where, how many of its parts it draws) and goes.
    void WatchGhosts(const FrameObjects& appeared);

    struct Ghost {
        Ref<missions::ObjectSilhouette> silhouette;
        std::string building;
    };

    // Every hint arrow that appeared: the live one is the first of them a search of the scenes meets.
    std::vector<Ref<missions::HintArrow>> _arrows;
    // Every screen arrow that appeared, likewise.
    std::vector<Ref<missions::HintArrowUI>> _screenArrowList;
    std::vector<Ghost> _ghosts;
    Ref<missions::MissionsManager> _missions;
    InstanceNow<missions::MissionsManager> _managers;
    std::vector<EventConnection> _connections;
    std::optional<Vector3> _arrow;
    std::optional<Vector3> _purpleArrow;
    std::size_t _screenArrows = 0;
};

}  // namespace wf::tools
