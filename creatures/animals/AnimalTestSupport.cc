/*
 * Builds test fixtures: a live gameplay data object whose hunt tool has a chosen value, and a JSON
 * sheep template assembled as text.
 */
#include "creatures/animals/AnimalTestSupport.h"

#include "engine/scene/GameObject.h"

namespace wf::creatures::testing {

session::GameplayData* MakeHuntGameplay(std::shared_ptr<session::PlainGameplaySources>& sources,
                                        float huntTool) {
    sources = std::make_shared<session::PlainGameplaySources>();
    GameObject* object = GameObject::Create("GameplayData");
    // Kept inactive until the sources are set, so that the component is not enabled without them.
    object->SetActive(false);
    auto* gameplay = object->AddComponent<session::GameplayData>();
    gameplay->SetSources(sources);
    object->SetActive(true);
    gameplay->Initialize();
    gameplay->HuntTool().SetValue(huntTool);
    return gameplay;
}

// The flag is spliced in as a bare JSON boolean, and the tail then closes the fields, the
// component, the list and the object.
std::string GrowingSheepTemplate(bool useCooldown) {
    return std::string(R"({"name": "SheepTemplate", "active": false,
       "components": [
         {"type": "AnimalCatchTarget", "id": "sheep-target",
          "fields": {"_animalResourceType": "Sheep", "_catchingType": "SingleAnimal", "_animalType": "Sheep"}},
         {"type": "GrowingAnimal", "fields": {"_target": {"$ref": "sheep-target"}}},
         {"type": "AIFarmAnimal", "id": "sheep",
          "fields": {"_type": "Sheep", "_target": {"$ref": "sheep-target"}, "_useCooldown": )") +
           (useCooldown ? "true" : "false") + "}}]}";
}

}  // namespace wf::creatures::testing
