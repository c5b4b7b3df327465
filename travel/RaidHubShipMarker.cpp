/*
 * Gives the otherwise empty marker component its name for scene documents.
 */
#include "travel/RaidHubShipMarker.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::session::travel::RaidHubShipMarker, "RaidHubShipMarker");
