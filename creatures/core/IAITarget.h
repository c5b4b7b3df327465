#pragma once
// Something a creature can walk to: creatures, health components, worker targets, houses.

#include "engine/core/MathTypes.h"

namespace wf {
class Transform;
}

namespace wf::session {

class IAITarget {
public:
    virtual ~IAITarget() = default;
    // The world point to walk to for whoever stands at source.
    virtual Vector3 GetTargetPoint(const Transform& source) = 0;
};

}  // namespace wf::session
