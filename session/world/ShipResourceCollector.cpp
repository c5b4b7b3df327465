/*
 * Registers the collector under the name that documents use.
 */
#include "session/world/ShipResourceCollector.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::session::ShipResourceCollector, "ShipResourceCollector");
