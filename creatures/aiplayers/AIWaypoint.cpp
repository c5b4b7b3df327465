/*
 * Registers the waypoint component under the name scene documents use.
 */
#include "creatures/aiplayers/AIWaypoint.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::AIWaypoint, "AIWaypoint");
