// The pick-up tests' fixture: a factory of two test pick-ups and a collector.

#include "scene/resources/BaseResourceTestSupport.h"

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/resources/ResourceEnvironment.h"

namespace wf::scene::testing {

// Builds the scene the pick-up tests share: a factory with two inactive templates and a collector
// 5 units away along z. Take is the usual way in, creating a pick-up by key and then calling
// Initialize; a test that must change the pick-up before that calls the factory itself. Pooled
// tells whether a pick-up has gone back.
BaseResourceTest::BaseResourceTest() = default;
BaseResourceTest::~BaseResourceTest() = default;

void BaseResourceTest::SetUp() {
    EngineTest::SetUp();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // These settings belong to no object, so a down-scale set by one test could reach the next;
    // TearDown resets them again.
    ResourceEnvironment::Reset();
    factory = GameObject::Create("Factory")->AddComponent<TestResourceFactory>();
    factory->SetTemplates({MakeTemplate("Wood"), MakeTemplate("Stone")});
    collector = GameObject::Create("Collector")->AddComponent<TestCollector>();
    collector->GetTransform().SetPosition({0, 0, 5});
}

void BaseResourceTest::TearDown() {
    ResourceEnvironment::Reset();
    EngineTest::TearDown();
}

TestResource* BaseResourceTest::MakeTemplate(const std::string& key) {
    GameObject* root = GameObject::Create("Pickup_" + key);
    root->SetActive(false);
    GameObject* mesh = GameObject::Create("Mesh", &root->GetTransform());
    auto* resource = root->AddComponent<TestResource>();
    // Behaviours() is read by index in the tests, so the order of adding matters: 0 is the usual
    // movement, 1 the alternative.
    auto* behaviour = root->AddComponent<TestBehaviour>();
    auto* alternative = root->AddComponent<TestBehaviour>();
    // The usual movement keeps its 0.5 s, so the moment of readiness shows which of the two ran.
    alternative->duration = 2.0f;
    resource->SetType(key);
    resource->SetMeshRoot(&mesh->GetTransform());
    resource->SetResourceBehaviour(behaviour);
    resource->SetAlternativeResourceBehaviour(alternative);
    return resource;
}

TestResource* BaseResourceTest::Take(const std::string& key, ResourceBehaviourType flags, Vector3 at) {
    TestResource* resource = factory->Create(key, nullptr);
    resource->Initialize(at, flags, "collect_drop");
    return resource;
}

std::vector<TestBehaviour*> BaseResourceTest::Behaviours(TestResource* resource) {
    return resource->gameObject()->GetComponents<TestBehaviour>();
}

bool BaseResourceTest::Pooled(TestResource* resource) const {
    // Being listed is not enough: a pick-up in the pool that is still active gives false.
    for (const auto& pooled : factory->Pool())
        if (pooled.Get() == resource) return !resource->gameObject()->ActiveSelf();
    return false;
}

}  // namespace wf::scene::testing

WF_COMPONENT(wf::scene::testing::TestResource, "TestResource");
WF_COMPONENT(wf::scene::testing::TestBehaviour, "TestBehaviour");
WF_COMPONENT(wf::scene::testing::TestResourceFactory, "TestResourceFactory");
WF_COMPONENT(wf::scene::testing::TestCollector, "TestCollector");
WF_COMPONENT(wf::scene::testing::TestCollectAction, "TestCollectAction");
