/*
 * Registers the session's world components under their document names, together with the animation
 * state behaviours. The flag is set on the first call and never cleared, so later calls return
 * without registering anything twice.
 */
#include "session/world/RegisterWorldComponents.h"

#include "engine/scene/SceneDocument.h"
#include "session/animation/AnimationStateBehaviours.h"
#include "session/world/CharacterMotor.h"
#include "session/world/ShipResourceCollector.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::CharacterMotor);

namespace wf::session {

void RegisterWorldComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<ShipResourceCollector>("ShipResourceCollector");
    ComponentRegistry::Register<CharacterMotor>("CharacterMotor");
    RegisterAnimationStateBehaviours();
}

}  // namespace wf::session
