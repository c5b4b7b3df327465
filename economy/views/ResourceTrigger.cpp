/*
 * Registers the trigger component under its name; its behaviour is inherited.
 */
#include "economy/views/ResourceTrigger.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::economy::ResourceTrigger, "ResourceTrigger");
