/*
 * Builds the scene objects that the pick-up spawn point tests share. SetUp runs the base fixture
 * first, then gives the factory one shell template and adds a collector whose interaction
 * callbacks do nothing.
 */
#include "economy/spawn/SpawnPileTestSupport.h"

#include "economy/resources/PickupTestSupport.h"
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
    Resource* resource = MakePickupTemplate(type, "Pickup");
    auto* collider = resource->gameObject()->AddComponent<SphereCollider>();
    // As a trigger the collider reports overlaps without pushing other bodies away. It is added by
    // hand and handed to the resource explicitly through SetCollider.
    collider->SetIsTrigger(true);
    resource->SetCollider(collider);
    return Ref<Resource>(resource);
}

}  // namespace wf::economy::testing
