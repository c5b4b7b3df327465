#pragma once
// Registers the navigation components under the names scene documents use ("NavMeshSurface",
// "NavMeshAgent", "NavMeshObstacle", "NavMeshModifier"). Safe to call more than once.

namespace wf {

void RegisterNavigationComponents();

}  // namespace wf
