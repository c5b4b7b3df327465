/*
 * Builds a level object that carries a Location marked as arena or cave.
 */
#include "caves/CaveLevelTestSupport.h"

#include "engine/scene/GameObject.h"
#include "session/location/Location.h"

namespace wf::caves::testing {

session::Location* MakeCaveLocation(bool arena, bool intro) {
    GameObject* level = GameObject::Create("Location");
    // Kept inactive until both flags are set, so activation finds them ready.
    level->SetActive(false);
    auto* location = level->AddComponent<session::Location>();
    location->SetIsArena(arena);
    location->SetIntroScene(intro);
    level->SetActive(true);
    return location;
}

}  // namespace wf::caves::testing
