/*
 * Builds a pickup template from a root carrying the resource and its drop-down behaviour, with a
 * child as its mesh.
 */
#include "economy/resources/PickupTestSupport.h"

#include "economy/resources/ResourceBehaviours.h"
#include "engine/scene/GameObject.h"

namespace wf::economy::testing {

Resource* MakePickupTemplate(settings::ResourceType type, const std::string& name) {
    GameObject* root = GameObject::Create(name);
    // The root is switched off before any component is added, so the template is never assembled
    // on an active object.
    root->SetActive(false);
    GameObject* mesh = GameObject::Create("Mesh", &root->GetTransform());
    auto* resource = root->AddComponent<Resource>();
    auto* behaviour = root->AddComponent<DropDownResourceBehaviour>();
    behaviour->SetMesh(mesh);
    resource->SetType(type);
    resource->SetMeshRoot(&mesh->GetTransform());
    resource->SetResourceBehaviour(behaviour);
    return resource;
}

}  // namespace wf::economy::testing
