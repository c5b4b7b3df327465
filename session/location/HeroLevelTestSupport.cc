/*
 * Builds a small level from a JSON document, with a spawn point and a factory holding the hero's
 * template, and can run it until the hero has spawned. SpawnHeroLevel adds the frames to
 * BuildHeroLevel. Whoever calls BuildHeroLevel alone has to tick the engine before a hero exists.
 */
#include "session/location/HeroLevelTestSupport.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::session::testing {

void BuildHeroLevel(Scene& scene, bool isArena, bool withBody) {
    // Either text is spliced into the same components array, so it ends without a comma and must
    // keep the id "hero", which the factory's template refers to.
    const std::string hero =
        withBody
            ? R"({"type": "PlayerCharacter", "id": "hero", "fields": {"_characterHealth": {"$ref": "health"}}},
                      {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"m_IsKinematic": true}},
                      {"type": "CharacterHealth", "id": "health", "fields": {"_id": "Player"}})"
            : R"({"type": "PlayerCharacter", "id": "hero"})";
    const std::string document = R"({"objects": [{"name": "Location",
        "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                       "_hideTutorial": true, "_isArena": )" +
                                 std::string(isArena ? "true" : "false") + R"(}}],
        "children": [
          {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
          {"name": "PlayerCharacterFactory",
           "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
           "children": [{"name": "Hero", "active": false, "components": [)" +
                                 hero + R"(]}]}]}]})";
    SceneDocument::BuildScene(SceneDocument::Parse(document, scene.Name()), scene, scene.Name());
}

PlayerCharacter* SpawnHeroLevel() {
    BuildHeroLevel(*SceneManager::GetActiveScene(), false, true);
    // Stops as soon as the hero has spawned and gives up after five frames without an error.
    for (int frame = 0; frame < 5 && !Location::WasPlayerSpawned(); ++frame)
        Engine::Tick(Engine::kDefaultFrameTime);
    // Without a location the result is null, so callers should check it.
    Location* location = Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

}  // namespace wf::session::testing
