/*
 * Announces each bound through one shared event as it wakes and works out its box afresh on every
 * request.
 */
#include "scene/camera/CameraBound.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

Event<CameraBound&>& CameraBound::Created() {
    // Built on first use, so a listener may subscribe before any bound exists.
    static Event<CameraBound&> event;
    return event;
}

Bounds CameraBound::GetBounds() const {
    if (_boxCollider) return _boxCollider->bounds();
    // A zero size makes the box a single point.
    return Bounds(GetTransform().Position(), Vector3::zero);
}

void CameraBound::Awake() {
    Created().Invoke(*this);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::CameraBound, "CameraBound");
