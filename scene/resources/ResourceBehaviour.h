#pragma once
// The appear movement of a pick-up (a component on the pick-up, set by the designer). The resource economy
// provides the movements; the pick-up only starts one and listens for readiness.

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace wf::scene {

class ResourceBehaviour : public Component {
public:
    // Reports readyToCollect(false) at once, resets the model's rotation, starts the movement as a routine
    // of this component and returns it; the movement reports readyToCollect(true) when the pick-up may be
    // collected.
    virtual RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) = 0;

protected:
    ResourceBehaviour() = default;
};

}  // namespace wf::scene
