/*
 * Ties SimpleCharacterHealthTrigger to its component type name; its behaviour is in the header.
 */
#include "creatures/combat/SimpleCharacterHealthTrigger.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::SimpleCharacterHealthTrigger, "SimpleCharacterHealthTrigger");
