/*
 * Registers PlayerActionTrigger as a component under its plain class name.
 */
#include "session/player/PlayerActionTrigger.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::session::PlayerActionTrigger, "PlayerActionTrigger");
