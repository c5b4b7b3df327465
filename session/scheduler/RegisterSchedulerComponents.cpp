/*
 * Registers GameSessionActionScheduler under the name "GameSessionActionScheduler". A static flag
 * inside the function makes the second and later calls return before they reach the registry.
 */
#include "session/scheduler/RegisterSchedulerComponents.h"

#include "engine/scene/SceneDocument.h"
#include "session/scheduler/GameSessionActionScheduler.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameSessionActionScheduler);

namespace wf::session {

void RegisterSchedulerComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<GameSessionActionScheduler>("GameSessionActionScheduler");
}

}  // namespace wf::session
