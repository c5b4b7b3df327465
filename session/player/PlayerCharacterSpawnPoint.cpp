// The hero's start place and the pooled source of the hero, registered here apart from the hero itself.
#include "engine/scene/ComponentRegistration.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::session {

void PlayerCharacterSpawnPoint::OnBeginInteraction(PlayerCharacter&) {
    if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
        save->SetCurrentPosition(WorldPosition());
}

}  // namespace wf::session

WF_COMPONENT(wf::session::PlayerCharacterFactory, "PlayerCharacterFactory");

WF_COMPONENT(wf::session::PlayerCharacterSpawnPoint, "PlayerCharacterSpawnPoint");
