/*
 * Enters the pick-up, lock indicator and factory classes in the component registry by name, while
 * the extern declarations leave the code for each to its own source.
 */
#include "scene/resources/RegisterResourceComponents.h"

#include "engine/scene/SceneDocument.h"
#include "scene/resources/BlueprintLockIndicator.h"
#include "scene/resources/BlueprintResource.h"
#include "scene/resources/FakeResource.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::FakeResource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::FakeResourceFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::BlueprintResource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::BlueprintResourceFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::BlueprintLockIndicator);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::BlueprintLockIndicatorFactory);

namespace wf::scene {

void RegisterResourceComponents() {
    // FakeResource stands for the whole set: it is registered first, and finding it skips all six.
    // Registering that name alone elsewhere beforehand would therefore leave the other five out.
    if (ComponentRegistry::Find("FakeResource")) return;
    // Scene documents refer to components by these strings, so changing one breaks the documents
    // that use it.
    ComponentRegistry::Register<FakeResource>("FakeResource");
    ComponentRegistry::Register<FakeResourceFactory>("FakeResourceFactory");
    ComponentRegistry::Register<BlueprintResource>("BlueprintResource");
    ComponentRegistry::Register<BlueprintResourceFactory>("BlueprintResourceFactory");
    ComponentRegistry::Register<BlueprintLockIndicator>("BlueprintLockIndicator");
    ComponentRegistry::Register<BlueprintLockIndicatorFactory>("BlueprintLockIndicatorFactory");
}

}  // namespace wf::scene
