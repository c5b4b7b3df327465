#pragma once
// A point of the AI players' walking routes, marked with its kind: ordinary points of interest, the
// entrance, the exit and the central point.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

enum class AIWaypointType : std::int32_t {
    // A point of interest; a route takes two to four of them.
    Default = 0,
    // The first or last point of a route.
    Entering = 1,
    Exit = 2,
    // At most one living AI player has it on its route; it is lingered at longer.
    Center = 3,
};
WF_ENUM_NAMES(AIWaypointType, Default, Entering, Exit, Center)

class AIWaypoint : public Component {
public:
    AIWaypointType Type() const { return _type; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    AIWaypointType _type = AIWaypointType::Default;

public:
    WF_SERIALIZABLE(AIWaypoint, WF_FIELD(_type))
};

}  // namespace wf::creatures
