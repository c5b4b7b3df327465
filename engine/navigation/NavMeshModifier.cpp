/*
 * Passes the modifier component to WF_COMPONENT under the name "NavMeshModifier".
 */
#include "engine/navigation/NavMeshModifier.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::NavMeshModifier, "NavMeshModifier");
