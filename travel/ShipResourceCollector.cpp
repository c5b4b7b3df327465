/*
 * Registers the collector component with the engine under its scene name.
 */
#include "travel/ShipResourceCollector.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::session::travel::ShipResourceCollector, "ShipResourceCollector");
