/*
 * Hands four component types to the registry, each under the name its own class carries in
 * kTypeName.
 */
#include "session/player/RegisterPlayerComponents.h"

#include "engine/scene/SceneDocument.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::Location);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::PlayerCharacter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::PlayerCharacterFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::PlayerCharacterSpawnPoint);

namespace wf::session {

void RegisterPlayerComponents() {
    // Kept for the life of the process, so the first call registers and a later one returns at
    // once. A further component needs an extern line above and a Register call below.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Location>(Location::kTypeName);
    ComponentRegistry::Register<PlayerCharacter>(PlayerCharacter::kTypeName);
    ComponentRegistry::Register<PlayerCharacterFactory>(PlayerCharacterFactory::kTypeName);
    ComponentRegistry::Register<PlayerCharacterSpawnPoint>(PlayerCharacterSpawnPoint::kTypeName);
}

}  // namespace wf::session
