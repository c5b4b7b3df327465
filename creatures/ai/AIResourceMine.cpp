/*
 * Registers the well storage as a component under the name "AIResourceMine".
 */
#include "creatures/ai/AIResourceMine.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::AIResourceMine, "AIResourceMine");
