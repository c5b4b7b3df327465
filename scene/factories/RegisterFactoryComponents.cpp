#include "scene/factories/RegisterFactoryComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/factories/FactoryManager.h"

namespace wf::scene {

void RegisterFactoryComponents() {
    if (ComponentRegistry::Find("FactoryManager")) return;
    ComponentRegistry::Register<FactoryManager>("FactoryManager");
}

}  // namespace wf::scene
