/*
 * Adds FactoryManager to the component registry, looking its name up first so that a repeated call
 * leaves the existing entry alone.
 */
#include "scene/factories/RegisterFactoryComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/factories/FactoryManager.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::FactoryManager);

namespace wf::scene {

void RegisterFactoryComponents() {
    if (ComponentRegistry::Find("FactoryManager")) return;
    ComponentRegistry::Register<FactoryManager>("FactoryManager");
}

}  // namespace wf::scene
