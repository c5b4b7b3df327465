/*
 * Registers the trigger component under the name scene documents use.
 */
#include "economy/boat/PlayerBoatActionTrigger.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::economy::PlayerBoatActionTrigger, "PlayerBoatActionTrigger");
