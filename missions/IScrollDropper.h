#pragma once
// A cave's breakable prop as a mission for a scroll points at it. The caves sit above the missions, so their
// props implement this; the missions find them among the loaded scenes' components.

#include <functional>

#include "engine/core/Event.h"

namespace wf {
class Transform;
}

namespace wf::missions {

class IScrollDropper {
public:
    virtual ~IScrollDropper() = default;
    // Whether the prop drops a scroll when it breaks.
    virtual void SetDropScroll(bool value) = 0;
    // Calls the handler when the prop breaks, for as long as the connection is held.
    [[nodiscard]] virtual EventConnection ConnectBroken(std::function<void()> handler) = 0;
    // Where the camera and the hint arrow point.
    virtual Transform& ScrollDropperTransform() = 0;
};

}  // namespace wf::missions
