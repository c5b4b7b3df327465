#include "session/player/RegisterPlayerComponents.h"

#include "engine/scene/SceneDocument.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::session {

void RegisterPlayerComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Location>(Location::kTypeName);
    ComponentRegistry::Register<PlayerCharacter>(PlayerCharacter::kTypeName);
    ComponentRegistry::Register<PlayerCharacterFactory>(PlayerCharacterFactory::kTypeName);
    ComponentRegistry::Register<PlayerCharacterSpawnPoint>(PlayerCharacterSpawnPoint::kTypeName);
}

}  // namespace wf::session
