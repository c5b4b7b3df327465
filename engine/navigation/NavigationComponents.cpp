/*
 * Registers the navigation components with ComponentRegistry by name, doing the work on the first
 * call alone.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/SceneDocument.h"

namespace wf {

void RegisterNavigationComponents() {
    // The initialiser of a function-local static runs once, and concurrent first callers wait for
    // it, so repeated calls don't register a name twice.
    static const bool registered = [] {
        ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
        ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
        ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
        ComponentRegistry::Register<NavMeshModifier>("NavMeshModifier");
        return true;
    }();
    (void)registered;
}

}  // namespace wf
