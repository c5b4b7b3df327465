#include "session/location/HeroLevelTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"

namespace wf::session::testing {

void BuildHeroLevel(Scene& scene, bool isArena) {
    const std::string document = R"({"objects": [{"name": "Location",
        "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                       "_hideTutorial": true, "_isArena": )" +
                                 std::string(isArena ? "true" : "false") + R"(}}],
        "children": [
          {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
          {"name": "PlayerCharacterFactory",
           "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
           "children": [{"name": "Hero", "active": false,
             "components": [{"type": "PlayerCharacter", "id": "hero"}]}]}]}]})";
    SceneDocument::BuildScene(SceneDocument::Parse(document, scene.Name()), scene, scene.Name());
}

}  // namespace wf::session::testing
