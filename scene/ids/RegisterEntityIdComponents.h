#pragma once
// Registers the entity id components with the component registry under their class names ("EntityId",
// "StaticEntityId", "ProxyEntityId", "DynamicEntityId", "DynamicEntityIdsController") so that scene
// documents can create them. Safe to call more than once.

namespace wf::scene {

void RegisterEntityIdComponents();

}  // namespace wf::scene
