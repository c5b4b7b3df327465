/*
 * A one-time flag lets the first call add five component types to the component registry and turns
 * every later call into an early return. The registrations declared at the top are compiled in the
 * components' own sources, while the function supplies each pair of type and name.
 */
#include "scene/ids/RegisterEntityIdComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "scene/ids/DynamicEntityId.h"
#include "scene/ids/DynamicEntityIdsController.h"
#include "scene/ids/EntityId.h"
#include "scene/ids/ProxyEntityId.h"
#include "scene/ids/StaticEntityId.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::EntityId);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::StaticEntityId);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::ProxyEntityId);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::DynamicEntityId);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::DynamicEntityIdsController);

namespace wf::scene {

void RegisterEntityIdComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the first Register call, so a nested call made during registration returns at
    // once.
    registered = true;
    ComponentRegistry::Register<EntityId>(std::string(EntityId::kTypeName));
    ComponentRegistry::Register<StaticEntityId>(std::string(StaticEntityId::kTypeName));
    ComponentRegistry::Register<ProxyEntityId>(std::string(ProxyEntityId::kTypeName));
    ComponentRegistry::Register<DynamicEntityId>(std::string(DynamicEntityId::kTypeName));
    ComponentRegistry::Register<DynamicEntityIdsController>(
        std::string(DynamicEntityIdsController::kTypeName));
}

}  // namespace wf::scene
