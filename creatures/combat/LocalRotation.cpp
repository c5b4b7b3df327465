/*
 * Registers the spinning component so that it is known by name.
 */
#include "creatures/combat/LocalRotation.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::LocalRotation, "LocalRotation");
