#pragma once
// What the play-field camera can follow: the point to look at and the distance it wants. Implemented by
// components (the hero, scene markers, the boat), so that a destroyed target reads as gone.

#include "engine/core/MathTypes.h"

namespace wf::session {

class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual float Distance() const = 0;
    virtual Vector3 Position() const = 0;
};

}  // namespace wf::session
