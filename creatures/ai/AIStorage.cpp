/*
 * Registers the delivery storage as a component under the name "AIStorage".
 */
#include "creatures/ai/AIStorage.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::AIStorage, "AIStorage");
