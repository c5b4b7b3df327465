/*
 * Builds a small level from an inline JSON scene and ticks the engine until the location reports
 * its hero as spawned. The caller gets the location's hero, or null when there is no location.
 */
#include "creatures/npcs/HeroLevelTestSupport.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures::testing {

session::PlayerCharacter* SpawnHeroLevel() {
    // The parts are wired by id: the location refers to "spawn", the factory to "hero" and the
    // hero to "health". An id and its references must be changed together. The template hero is
    // inactive, so the object in the document is not itself the running hero.
    const char* document = R"({"objects": [{"name": "Location",
        "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                       "_hideTutorial": true}}],
        "children": [
          {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
          {"name": "PlayerCharacterFactory",
           "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
           "children": [{"name": "Hero", "active": false,
             "components": [{"type": "PlayerCharacter", "id": "hero",
                             "fields": {"_characterHealth": {"$ref": "health"}}},
                            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"m_IsKinematic": true}},
                            {"type": "CharacterHealth", "id": "health", "fields": {"_id": "Player"}}]}]}]}]})";
    SceneDocument::BuildScene(SceneDocument::Parse(document, "hero level"), *SceneManager::GetActiveScene(),
                              "hero level");
    // The test comes before each tick, so no frame runs once the hero is there, and a level that
    // never spawns one gives up after five frames.
    for (int frame = 0; frame < 5 && !session::Location::WasPlayerSpawned(); ++frame)
        Engine::Tick(Engine::kDefaultFrameTime);
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

}  // namespace wf::creatures::testing
