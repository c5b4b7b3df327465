/*
 * Registers the respawn point under the name that level documents use.
 */
#include "session/player/PlayerCharacterRespawnPoint.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::session::PlayerCharacterRespawnPoint, "PlayerCharacterRespawnPoint");
