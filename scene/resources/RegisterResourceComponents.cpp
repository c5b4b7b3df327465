#include "scene/resources/RegisterResourceComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/resources/BlueprintLockIndicator.h"
#include "scene/resources/BlueprintResource.h"
#include "scene/resources/FakeResource.h"

namespace wf::scene {

void RegisterResourceComponents() {
    if (ComponentRegistry::Find("FakeResource")) return;
    ComponentRegistry::Register<FakeResource>("FakeResource");
    ComponentRegistry::Register<FakeResourceFactory>("FakeResourceFactory");
    ComponentRegistry::Register<BlueprintResource>("BlueprintResource");
    ComponentRegistry::Register<BlueprintResourceFactory>("BlueprintResourceFactory");
    ComponentRegistry::Register<BlueprintLockIndicator>("BlueprintLockIndicator");
    ComponentRegistry::Register<BlueprintLockIndicatorFactory>("BlueprintLockIndicatorFactory");
}

}  // namespace wf::scene
