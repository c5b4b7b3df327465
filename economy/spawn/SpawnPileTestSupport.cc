#include "economy/spawn/SpawnPileTestSupport.h"

#include "economy/resources/ResourceBehaviours.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace wf::economy::testing {

TestCollector::TestCollector() = default;
TestCollector::~TestCollector() = default;
bool TestCollector::IsValidTarget(scene::IBaseResource&) {
    return true;
}
void TestCollector::OnBeginInteraction(scene::IBaseResource&) {}
void TestCollector::OnEndInteraction(scene::IBaseResource&) {}

void SpawnPileTest::SetUp() {
    RespawnTest::SetUp();
    factory = GameObject::Create("Factory")->AddComponent<ResourceFactory>();
    factory->SetTemplates({MakeTemplate(settings::ResourceType::Shell)});
    collector = GameObject::Create("Collector")->AddComponent<TestCollector>();
}

Ref<Resource> SpawnPileTest::MakeTemplate(settings::ResourceType type) {
    GameObject* root = GameObject::Create("Pickup");
    root->SetActive(false);
    GameObject* mesh = GameObject::Create("Mesh", &root->GetTransform());
    auto* collider = root->AddComponent<SphereCollider>();
    collider->SetIsTrigger(true);
    auto* resource = root->AddComponent<Resource>();
    auto* behaviour = root->AddComponent<DropDownResourceBehaviour>();
    behaviour->SetMesh(mesh);
    resource->SetType(type);
    resource->SetMeshRoot(&mesh->GetTransform());
    resource->SetResourceBehaviour(behaviour);
    resource->SetCollider(collider);
    return Ref<Resource>(resource);
}

}  // namespace wf::economy::testing
