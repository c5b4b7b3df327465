#pragma once
// Something a trigger volume can track: it raises Disabled with itself when it is switched off, so that
// every volume listing it drops it. Implementers derive virtually (a class may reach it through several
// bases).

#include "engine/core/Event.h"

namespace wf::scene {

class ITriggerTarget {
public:
    virtual ~ITriggerTarget() = default;

    // Raised with the target itself in its disable step.
    virtual Event<ITriggerTarget&>& Disabled() = 0;
};

}  // namespace wf::scene
