/*
 * Registers the invisible tap area under its scene document name.
 */
#include "ui/safearea/RaycastTargetArea.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::ui::RaycastTargetArea, "RaycastTargetArea");
