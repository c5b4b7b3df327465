/*
 * Adds the islands map, its popup and the flag editor pieces to the component registry, so that
 * scene documents can name them. The localized text module comes from another part of the program
 * and is added only if its type has no name yet; the travel types follow without such a test.
 */
#include "travel/RegisterIslandsMapComponents.h"

#include "engine/scene/SceneDocument.h"
#include "services/text/LocalizedTextModule.h"
#include "travel/Flag.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/MapIslandItem.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "travel/VezoderuScreen.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::services::LocalizedTextModule);
// The travel types are declared here in the same order as they are registered below, so a new
// component needs a line in both lists.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandObject);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::MapIslandItem);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandsMapScreen);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandResourceItem);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandInfoScreen);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::MaskedImage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::Flag);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandName);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::TicketRewardedVideoButtonModule);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::VezoderuButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::VezoderuScrollView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::VezoderuFlagPartButton);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::VezoderuScreen);

namespace wf::session::travel {

// The text module is looked up by type and not by name, so a registration made earlier under a
// different name also counts and is left alone.
void RegisterIslandsMapComponents() {
    // The flag editor's placeholder is a localized text.
    if (!ComponentRegistry::NameOf(typeid(services::LocalizedTextModule)))
        ComponentRegistry::Register<services::LocalizedTextModule>("LocalizedTextModule");
    // The names are plain literals. This one and the next repeat the strings given to WF_COMPONENT
    // beside the classes, so a rename has to change both places, as well as the scene documents
    // that use the name.
    ComponentRegistry::Register<IslandObject>("IslandObject");
    ComponentRegistry::Register<MapIslandItem>("MapIslandItem");
    ComponentRegistry::Register<IslandsMapScreen>("IslandsMapScreen");
    ComponentRegistry::Register<IslandResourceItem>("IslandResourceItem");
    ComponentRegistry::Register<IslandInfoScreen>("IslandInfoScreen");
    ComponentRegistry::Register<MaskedImage>("MaskedImage");
    ComponentRegistry::Register<Flag>("Flag");
    ComponentRegistry::Register<IslandName>("IslandName");
    ComponentRegistry::Register<TicketRewardedVideoButtonModule>("TicketRewardedVideoButtonModule");
    ComponentRegistry::Register<VezoderuButton>("VezoderuButton");
    ComponentRegistry::Register<VezoderuScrollView>("VezoderuScrollView");
    ComponentRegistry::Register<VezoderuFlagPartButton>("VezoderuFlagPartButton");
    ComponentRegistry::Register<VezoderuScreen>("VezoderuScreen");
}

}  // namespace wf::session::travel
