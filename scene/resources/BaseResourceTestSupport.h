#pragma once
// Shared by the pick-up tests: a factory of two keyed test pick-ups ("Wood" and "Stone", each with an
// appear movement and a slower alternative one), a collector standing at (0, 0, 5), a custom collect
// action and a trigger volume of pick-ups, plus a fixture with a blueprint factory. Setting them up adds
// and registers a handful of component types and their serializers and instantiates a keyed factory, so
// it is compiled once (the component types in BaseResourceTestSupport.cc, the fixture in
// BaseResourceFixtureTestSupport.cc, the game's pick-ups in GamePickUpsTestSupport.cc) rather than in
// every pick-up test.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "scene/resources/BaseResourceCollectAction.h"
#include "scene/resources/ResourceBehaviour.h"
#include "scene/resources/ResourceBehaviourType.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::scene {
class BlueprintResource;
class BlueprintResourceFactory;
class FakeResource;
}  // namespace wf::scene

namespace wf::scene::testing {

// The pick-up tests sit in wf::scene, where testing:: names this namespace; this is the engine's.
using wf::testing::TempDir;

// An appear movement that reports ready after `duration` seconds of game time.
class TestBehaviour : public ResourceBehaviour {
public:
    TestBehaviour();
    ~TestBehaviour() override;

    float duration = 0.5f;
    int starts = 0;

    RoutineHandle Initialize(Vector3, std::function<void(bool)> readyToCollect) override;

private:
    static Routine Move(float duration, std::function<void(bool)> ready);

public:
    WF_SERIALIZABLE(TestBehaviour, WF_FIELD(duration))
};

class TestResource : public BaseResource<std::string> {
public:
    TestResource();
    ~TestResource() override;

    std::vector<Vector3> collectedAt;  // the pick-up's position when the flight ended
    std::vector<Transform*> collectedTargets;

protected:
    void OnCollected(Transform* target) override;

public:
    using ResourceBase = BaseResource<std::string>;
    WF_SERIALIZABLE_BASES(TestResource, ResourceBase)
};

class TestResourceFactory : public TypedFactory<TestResourceFactory, TestResource, std::string> {
public:
    TestResourceFactory();
    ~TestResourceFactory() override;

    static constexpr std::string_view kTypeName = "TestResourceFactory";
    using FactoryType = TypedFactory<TestResourceFactory, TestResource, std::string>;
    WF_SERIALIZABLE_BASES(TestResourceFactory, FactoryType)
};

class TestCollector : public ResourceCollector {
public:
    TestCollector();
    ~TestCollector() override;

    bool IsValidTarget(IBaseResource&) override;
    void OnBeginInteraction(IBaseResource&) override;
    void OnEndInteraction(IBaseResource&) override;
    WF_SERIALIZABLE(TestCollector)
};

// Waits `time` seconds, reports the target, and destroys only when told to.
class TestCollectAction : public BaseResourceCollectAction {
public:
    TestCollectAction();
    ~TestCollectAction() override;

    std::function<void()> pendingDestroy;
    int reached = 0;

    Routine Collect(Transform& target, float time, std::function<void(Transform&)> onCollected,
                    std::function<void()> destroy) override;
    WF_SERIALIZABLE(TestCollectAction)
};

// A volume that lists the pick-ups inside it, as the collectors' triggers do.
class PickupZone : public BehaviourTrigger<IBaseResource> {
public:
    PickupZone();
    ~PickupZone() override;

protected:
    bool IsValid(IBaseResource&) override;
    void OnBeginInteraction(IBaseResource&) override;
    void OnEndInteraction(IBaseResource&) override;
};

class BaseResourceTest : public wf::testing::EngineTest {
protected:
    BaseResourceTest();
    ~BaseResourceTest() override;
    void SetUp() override;
    void TearDown() override;

    // A fake-resource factory with one XP template (returned).
    FakeResource* MakeFakeFactory();

    // An inactive template object with a model root, an appear movement and an alternative one.
    TestResource* MakeTemplate(const std::string& key);

    TestResource* Take(const std::string& key, ResourceBehaviourType flags, Vector3 at = {1, 0, 0});

    static std::vector<TestBehaviour*> Behaviours(TestResource* resource);

    bool Pooled(TestResource* resource) const;

    TestResourceFactory* factory = nullptr;
    TestCollector* collector = nullptr;
};

// A registered game save in a temporary folder and a blueprint factory keyed "b7", "Default" and "Quest".
class BlueprintTest : public BaseResourceTest {
protected:
    BlueprintTest();
    ~BlueprintTest() override;
    void SetUp() override;
    void TearDown() override;

    static BlueprintResource* Blueprint(const std::string& key);

    TempDir dir;
    BlueprintResourceFactory* blueprints = nullptr;
};

}  // namespace wf::scene::testing

// The test factory is compiled once, in BaseResourceTestSupport.cc, not in every test that takes or
// returns its pick-ups.
extern template class wf::scene::FactoryBase<wf::scene::testing::TestResourceFactory,
                                             wf::scene::testing::TestResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::scene::testing::TestResourceFactory,
                                              wf::scene::testing::TestResourceFactory::Product,
                                              wf::scene::testing::TestResourceFactory::Key>;
