/*
 * Fills the component registry with the gate, teleport, screen and map display types in one call.
 * The declarations at the top refer to registrations compiled with the components, and the
 * function then pairs each type with its name. ShipGate stands for the whole group: once it is
 * found in the registry, the call ends without adding anything.
 */
#include "travel/RegisterGateComponents.h"

#include "engine/scene/SceneDocument.h"
#include "travel/LevelReloadTrigger.h"
#include "travel/MapDisplay.h"
#include "travel/RaidHubShipMarker.h"
#include "travel/ShipGate.h"
#include "travel/Teleport.h"
#include "travel/TravelScreens.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::CaveTimer);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::LevelReloadTrigger);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::PrincessCaveCompleteGate);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::ShipGate);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::Teleport);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::TeleportTarget);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::DownloadingScreen);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::TeleportScreen);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandBackgroundImage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandMapRoadConstructor);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::MiniMap);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandPart);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::travel::IslandCalculator);

namespace wf::session::travel {

void RegisterGateComponents() {
    // If ShipGate were registered elsewhere beforehand, none of the types below would be added, so
    // it should enter the registry only through this function. A new type belongs after this
    // check.
    if (ComponentRegistry::Find(ShipGate::kTypeName)) return;
    ComponentRegistry::Register<LevelReloadTrigger>(LevelReloadTrigger::kTypeName);
    ComponentRegistry::Register<PrincessCaveCompleteGate>(PrincessCaveCompleteGate::kTypeName);
    ComponentRegistry::Register<ShipGate>(ShipGate::kTypeName);
    // The name is turned into a std::string explicitly; a std::string_view, for one, does not
    // convert to it implicitly.
    ComponentRegistry::Register<RaidHubShipMarker>(std::string(RaidHubShipMarker::kTypeName));
    ComponentRegistry::Register<CaveTimer>(CaveTimer::kTypeName);
    ComponentRegistry::Register<Teleport>(Teleport::kTypeName);
    ComponentRegistry::Register<TeleportTarget>(TeleportTarget::kTypeName);
    // The two screens are named by literals instead of a kTypeName, so a rename has to be made
    // here by hand.
    ComponentRegistry::Register<DownloadingScreen>("DownloadingScreen");
    ComponentRegistry::Register<TeleportScreen>("TeleportScreen");
    ComponentRegistry::Register<IslandBackgroundImage>(IslandBackgroundImage::kTypeName);
    ComponentRegistry::Register<IslandMapRoadConstructor>(IslandMapRoadConstructor::kTypeName);
    ComponentRegistry::Register<MiniMap>(MiniMap::kTypeName);
    ComponentRegistry::Register<IslandPart>(IslandPart::kTypeName);
    ComponentRegistry::Register<IslandCalculator>(IslandCalculator::kTypeName);
}

}  // namespace wf::session::travel
