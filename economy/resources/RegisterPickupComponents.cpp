/*
 * Registers the pickup components, their factories, counters and popups with the component
 * registry under their own type names. One call covers the whole group, and further calls do
 * nothing. A new component of this group needs its header and its Register line here, plus an
 * extern declaration if its registration is compiled in its own source.
 */
#include "economy/resources/RegisterPickupComponents.h"

#include "economy/pickups/FakeResourceView.h"
#include "economy/pickups/ToolResource.h"
#include "economy/pickups/XPResource.h"
#include "economy/popups/ResourcePopups.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/views/ResourceTrigger.h"
#include "engine/scene/SceneDocument.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::Resource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceFactory);
// The movement behaviours are components of their own, separate from Resource, so each needs its
// own registration.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::DropDownResourceBehaviour);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BounceResourceBehaviour);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::CurvedDropSettings);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::CurvedDropResourceBehaviour);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::FishResourceBehaviour);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::XPResource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ToolResource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ToolResourceFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::FakeResourceView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::FakeResourceViewFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::SimpleCounter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::SimpleCounterFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::CollectResourceCounter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::CollectResourceCounterFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceIconPopup);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceIconPopupFactory);

namespace wf::economy {

void RegisterPickupComponents() {
    // Resource stands for the whole group: if its name is already known, everything below is
    // skipped. The check is therefore only right as long as the group is registered together, and
    // a component added below is not registered when Resource was registered elsewhere first.
    if (ComponentRegistry::Find(Resource::kTypeName)) return;
    // The key is the type's own kTypeName, the same constant the check above looks up; registering
    // Resource under another name would defeat that check.
    ComponentRegistry::Register<Resource>(std::string(Resource::kTypeName));
    ComponentRegistry::Register<ResourceFactory>(std::string(ResourceFactory::kTypeName));
    ComponentRegistry::Register<DropDownResourceBehaviour>(std::string(DropDownResourceBehaviour::kTypeName));
    ComponentRegistry::Register<BounceResourceBehaviour>(std::string(BounceResourceBehaviour::kTypeName));
    ComponentRegistry::Register<CurvedDropSettings>(std::string(CurvedDropSettings::kTypeName));
    ComponentRegistry::Register<CurvedDropResourceBehaviour>(
        std::string(CurvedDropResourceBehaviour::kTypeName));
    ComponentRegistry::Register<FishResourceBehaviour>(std::string(FishResourceBehaviour::kTypeName));
    // ResourceTrigger is registered here like the rest, although it has no line in the extern list
    // above.
    ComponentRegistry::Register<ResourceTrigger>(std::string(ResourceTrigger::kTypeName));
    ComponentRegistry::Register<XPResource>(std::string(XPResource::kTypeName));
    ComponentRegistry::Register<ToolResource>(std::string(ToolResource::kTypeName));
    // A product and its factory are separate components, so both are registered; the same holds
    // for the views, counters and popups below.
    ComponentRegistry::Register<ToolResourceFactory>(std::string(ToolResourceFactory::kTypeName));
    ComponentRegistry::Register<FakeResourceView>(std::string(FakeResourceView::kTypeName));
    ComponentRegistry::Register<FakeResourceViewFactory>(std::string(FakeResourceViewFactory::kTypeName));
    ComponentRegistry::Register<SimpleCounter>(std::string(SimpleCounter::kTypeName));
    ComponentRegistry::Register<SimpleCounterFactory>(std::string(SimpleCounterFactory::kTypeName));
    ComponentRegistry::Register<CollectResourceCounter>(std::string(CollectResourceCounter::kTypeName));
    ComponentRegistry::Register<CollectResourceCounterFactory>(
        std::string(CollectResourceCounterFactory::kTypeName));
    ComponentRegistry::Register<ResourceIconPopup>(std::string(ResourceIconPopup::kTypeName));
    ComponentRegistry::Register<ResourceIconPopupFactory>(std::string(ResourceIconPopupFactory::kTypeName));
}

}  // namespace wf::economy
