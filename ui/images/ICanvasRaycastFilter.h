#pragma once
// A component that narrows the hit test of a procedural image on its object: a point counts as on the
// image only when every enabled filter of the object accepts it.

#include "engine/core/MathTypes.h"

namespace wf {
class Camera;
}

namespace wf::ui {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace wf::ui
