#include "scene/resources/BaseResource.h"
#include "scene/effects/CustomVfx.h"
#include "scene/effects/RegisterEffectsComponents.h"
#include "scene/effects/Vfx.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/NimboGameSaveData.h"
#include "app/core/NimboGameSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BlueprintLockIndicator.h"
#include "scene/resources/BlueprintResource.h"
#include "scene/resources/FakeResource.h"
#include "scene/resources/RegisterResourceComponents.h"
#include "scene/resources/ResourcesLibrary.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::scene {
namespace {

// An appear movement that reports ready after `duration` seconds of game time.
class TestBehaviour : public ResourceBehaviour {
public:
    float duration = 0.5f;
    int starts = 0;

    RoutineHandle Initialize(Vector3, std::function<void(bool)> readyToCollect) override {
        ++starts;
        readyToCollect(false);
        return StartRoutine(Move(duration, std::move(readyToCollect)));
    }

private:
    static Routine Move(float duration, std::function<void(bool)> ready) {
        co_await WaitForSeconds{duration};
        ready(true);
    }

public:
    WF_SERIALIZABLE(TestBehaviour, WF_MEMBER("duration", duration))
};

class TestResource : public BaseResource<std::string> {
public:
    std::vector<Vector3> collectedAt;  // the pick-up's position when the flight ended
    std::vector<Transform*> collectedTargets;

protected:
    void OnCollected(Transform* target) override {
        collectedAt.push_back(GetTransform().Position());
        collectedTargets.push_back(target);
    }

public:
    using ResourceBase = BaseResource<std::string>;
    WF_SERIALIZABLE_BASES(TestResource, ResourceBase)
};

class TestResourceFactory : public TypedFactory<TestResourceFactory, TestResource, std::string> {
public:
    static constexpr std::string_view kTypeName = "TestResourceFactory";
    using FactoryType = TypedFactory<TestResourceFactory, TestResource, std::string>;
    WF_SERIALIZABLE_BASES(TestResourceFactory, FactoryType)
};

class TestCollector : public ResourceCollector {
public:
    bool IsValidTarget(IBaseResource&) override { return true; }
    void OnBeginInteraction(IBaseResource&) override {}
    void OnEndInteraction(IBaseResource&) override {}
    WF_SERIALIZABLE(TestCollector)
};

// Waits `hold` seconds, reports the target, and destroys only when told to.
class TestCollectAction : public BaseResourceCollectAction {
public:
    std::function<void()> pendingDestroy;
    int reached = 0;

    Routine Collect(Transform& target, float time, std::function<void(Transform&)> onCollected,
                    std::function<void()> destroy) override {
        Ref<Transform> goal(&target);
        co_await WaitForSeconds{time};
        if (goal) onCollected(*goal);
        ++reached;
        pendingDestroy = std::move(destroy);
    }
    WF_SERIALIZABLE(TestCollectAction)
};

class BaseResourceTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(testing::DataRoot() / "builtin");
        ResourceEnvironment::Reset();
        RegisterResourceComponents();
        RegisterUiComponents();
        RegisterPhysicsComponents();
        if (!ComponentRegistry::Find("TestResource")) {
            ComponentRegistry::Register<TestResource>("TestResource");
            ComponentRegistry::Register<TestBehaviour>("TestBehaviour");
            ComponentRegistry::Register<TestResourceFactory>("TestResourceFactory");
            ComponentRegistry::Register<TestCollector>("TestCollector");
            ComponentRegistry::Register<TestCollectAction>("TestCollectAction");
        }
        factory = GameObject::Create("Factory")->AddComponent<TestResourceFactory>();
        factory->SetTemplates({MakeTemplate("Wood"), MakeTemplate("Stone")});
        collector = GameObject::Create("Collector")->AddComponent<TestCollector>();
        collector->transform()->SetPosition({0, 0, 5});
    }
    void TearDown() override {
        ResourceEnvironment::Reset();
        EngineTest::TearDown();
    }

    // A fake-resource factory with one XP template (returned).
    FakeResource* MakeFakeFactory() {
        GameObject* templateObject = GameObject::Create("XP");
        templateObject->SetActive(false);
        auto* fake = templateObject->AddComponent<FakeResource>();
        fake->SetType(FakeResourceType::XP);
        fake->SetResourceBehaviour(templateObject->AddComponent<TestBehaviour>());
        GameObject::Create("Fakes")->AddComponent<FakeResourceFactory>()->SetTemplates({fake});
        return fake;
    }

    // An inactive template object with a model root, an appear movement and an alternative one.
    TestResource* MakeTemplate(const std::string& key) {
        GameObject* root = GameObject::Create("Pickup_" + key);
        root->SetActive(false);
        GameObject* mesh = GameObject::Create("Mesh", root->transform());
        auto* resource = root->AddComponent<TestResource>();
        auto* behaviour = root->AddComponent<TestBehaviour>();
        auto* alternative = root->AddComponent<TestBehaviour>();
        alternative->duration = 2.0f;
        resource->SetType(key);
        resource->SetMeshRoot(mesh->transform());
        resource->SetResourceBehaviour(behaviour);
        resource->SetAlternativeResourceBehaviour(alternative);
        return resource;
    }

    TestResource* Take(const std::string& key, ResourceBehaviourType flags, Vector3 at = {1, 0, 0}) {
        TestResource* resource = factory->Create(key, nullptr);
        resource->Initialize(at, flags, "collect_drop");
        return resource;
    }

    static std::vector<TestBehaviour*> Behaviours(TestResource* resource) {
        return resource->gameObject()->GetComponents<TestBehaviour>();
    }

    bool Pooled(TestResource* resource) const {
        for (const auto& pooled : factory->Pool())
            if (pooled.Get() == resource) return !resource->gameObject()->ActiveSelf();
        return false;
    }

    TestResourceFactory* factory = nullptr;
    TestCollector* collector = nullptr;
};

using RBT = ResourceBehaviourType;

TEST_F(BaseResourceTest, StaticPickUpsAreReadyAtOnceAndLiftedWithoutAMovement) {
    for (RBT flags : {RBT::Static, RBT::Static | RBT::DontCollect}) {
        TestResource* resource = Take("Wood", flags, {3, 1, 2});
        EXPECT_TRUE(resource->IsReadyToCollect());
        EXPECT_NEAR(resource->GetTransform().Position().y, 1.2f, 1e-5f);
        EXPECT_EQ(resource->GetTransform().Position().x, 3.0f);
        for (TestBehaviour* behaviour : Behaviours(resource)) EXPECT_EQ(behaviour->starts, 0);
        EXPECT_EQ(resource->Placement(), "collect_drop");
        resource->Destroy();
    }
}

TEST_F(BaseResourceTest, ReadinessFollowsTheChosenMovementUnlessDontCollect) {
    struct Case {
        RBT flags;
        int movement;      // index of the behaviour that must have started
        float readyAfter;  // seconds; negative: never
    };
    const Case cases[] = {
        {RBT::Default, 0, 0.5f},
        {RBT::AlternativeBehavior, 1, 2.0f},
        {RBT::DontCollect, 0, -1.0f},
        {RBT::AlternativeBehavior | RBT::DontCollect, 1, -1.0f},
    };
    for (const Case& c : cases) {
        TestResource* resource = Take("Wood", c.flags);
        EXPECT_FALSE(resource->IsReadyToCollect());
        EXPECT_EQ(Behaviours(resource)[std::size_t(c.movement)]->starts, 1);
        EXPECT_EQ(Behaviours(resource)[std::size_t(1 - c.movement)]->starts, 0);
        EXPECT_TRUE(resource->InitializeRoutine().IsRunning());
        Frames(int(((c.readyAfter < 0 ? 2.0f : c.readyAfter) + 0.1f) * 60));
        EXPECT_EQ(resource->IsReadyToCollect(), c.readyAfter >= 0) << int(c.flags);
        resource->Destroy();
        Object::DestroyImmediate(resource->gameObject());  // a fresh copy for the next case
    }
}

TEST_F(BaseResourceTest, WithoutAnAlternativeTheUsualMovementRuns) {
    TestResource* resource = factory->Create("Stone", nullptr);
    resource->SetAlternativeResourceBehaviour(nullptr);
    resource->Initialize({}, RBT::AlternativeBehavior, "");
    EXPECT_EQ(Behaviours(resource)[0]->starts, 1);
    EXPECT_EQ(Behaviours(resource)[1]->starts, 0);
}

TEST_F(BaseResourceTest, InitializeResetsScaleModelAndCollectedHandlers) {
    ResourceEnvironment::SetResourceDownScale(0.5f);
    TestResource* resource = Take("Wood", RBT::DownScaled);
    EXPECT_EQ(resource->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    int staleCalls = 0, initialized = 0;
    resource->Collected.Subscribe([&](IBaseResource&, ResourceCollector&) { ++staleCalls; });
    resource->Initialized.Subscribe([&](IBaseResource& r) {
        ++initialized;
        EXPECT_FALSE(r.WasCollected());
    });
    resource->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});  // as a hide leaves it
    resource->MeshRoot()->SetLocalPosition({0, 3, 0});
    resource->Initialize({0, 0, 0}, RBT::Static, "");
    EXPECT_EQ(resource->GetTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(resource->MeshRoot()->LocalPosition(), Vector3::zero);
    EXPECT_EQ(initialized, 1);

    int freshCalls = 0;
    resource->Collected.Subscribe([&](IBaseResource& r, ResourceCollector& c) {
        ++freshCalls;
        EXPECT_TRUE(r.WasCollected());
        EXPECT_EQ(&c, collector);
    });
    resource->Collect(*collector);
    EXPECT_EQ(staleCalls, 0);
    EXPECT_EQ(freshCalls, 1);
}

TEST_F(BaseResourceTest, TheCollectFlightFollowsTheCollectorForAFifthOfASecondThenReturns) {
    TestResource* resource = Take("Wood", RBT::Default, {0, 0, 0});
    int disabled = 0;
    resource->Disabled().Subscribe([&](ITriggerTarget& target) {
        ++disabled;
        EXPECT_EQ(&target, static_cast<ITriggerTarget*>(resource));
    });
    Frames(1);
    const RoutineHandle appear = resource->InitializeRoutine();
    ASSERT_TRUE(appear.IsRunning());

    resource->Collect(*collector);
    EXPECT_TRUE(resource->WasCollected());
    EXPECT_FALSE(appear.IsRunning());  // the appear movement is stopped

    Frames(6);  // 0.1 s: half-way, towards 1 unit above the collector
    EXPECT_TRUE(resource->gameObject()->ActiveSelf());
    EXPECT_GT(resource->GetTransform().Position().z, 1.5f);
    EXPECT_LT(resource->GetTransform().Position().z, 4.0f);
    collector->transform()->SetPosition({2, 0, 6});  // the collector walks on

    Frames(5);  // 0.183 s
    EXPECT_TRUE(resource->collectedAt.empty());
    EXPECT_FALSE(Pooled(resource));
    Frames(3);  // past 0.2 s
    ASSERT_EQ(resource->collectedAt.size(), 1u);
    EXPECT_NEAR(resource->collectedAt[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(resource->collectedAt[0].y, 1.0f, 1e-4f);
    EXPECT_NEAR(resource->collectedAt[0].z, 6.0f, 1e-4f);
    EXPECT_EQ(resource->collectedTargets[0], collector->transform());
    EXPECT_TRUE(Pooled(resource));  // OnCollected ran before the return
    EXPECT_EQ(disabled, 1);
}

TEST_F(BaseResourceTest, AnEarlierMovementDoesNotMakeTheNextUseReady) {
    TestResource* resource = Take("Wood", RBT::Default);  // ready after 0.5 s
    Frames(6);
    resource->Initialize({}, RBT::AlternativeBehavior, "");  // ready after 2 s
    Frames(42);                                              // 0.8 s after the first use began
    EXPECT_FALSE(resource->IsReadyToCollect());
    Frames(90);
    EXPECT_TRUE(resource->IsReadyToCollect());
}

// A volume that lists the pick-ups inside it, as the collectors' triggers do.
class PickupZone : public BehaviourTrigger<IBaseResource> {
protected:
    bool IsValid(IBaseResource&) override { return true; }
    void OnBeginInteraction(IBaseResource&) override {}
    void OnEndInteraction(IBaseResource&) override {}
};

TEST_F(BaseResourceTest, AVolumeDropsAPickUpWhenItGoesBackToThePool) {
    factory->GetTemplate("Wood")->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.3f);
    GameObject* zoneObject = GameObject::Create("Zone");
    zoneObject->AddComponent<BoxCollider>()->SetIsTrigger(true);
    zoneObject->GetTransform().SetLocalScale({2, 2, 2});
    zoneObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* zone = zoneObject->AddComponent<PickupZone>();

    TestResource* resource = Take("Wood", RBT::Static, {0, 0, 0});
    Frames(2, 0.02f);
    ASSERT_EQ(zone->Targets.size(), 1u);
    EXPECT_EQ(zone->Targets[0], static_cast<IBaseResource*>(resource));

    resource->Destroy();
    EXPECT_TRUE(Pooled(resource));
    EXPECT_TRUE(zone->Targets.empty());
}

TEST_F(BaseResourceTest, ACustomCollectActionReturnsThePickUpOnlyWhenItDestroys) {
    TestResource* resource = factory->Create("Wood", nullptr);
    auto* action = resource->gameObject()->AddComponent<TestCollectAction>();
    resource->SetCustomCollectAction(action);
    resource->Initialize({}, RBT::Static, "");
    const Vector3 before = resource->GetTransform().Position();

    resource->Collect(*collector);
    Frames(30);
    EXPECT_EQ(action->reached, 1);
    ASSERT_EQ(resource->collectedTargets.size(), 1u);
    EXPECT_EQ(resource->collectedTargets[0], collector->transform());
    EXPECT_EQ(resource->GetTransform().Position(), before);  // no flight of its own
    EXPECT_FALSE(Pooled(resource));

    ASSERT_TRUE(action->pendingDestroy);
    action->pendingDestroy();
    EXPECT_TRUE(Pooled(resource));
}

TEST_F(BaseResourceTest, HideShrinksAndReturnsAfterTheDelayUnlessCollectedFirst) {
    TestResource* untouched = Take("Wood", RBT::Static);
    untouched->HideAndDestroy(5.0f);
    Frames(299);  // 4.98 s
    EXPECT_EQ(untouched->GetTransform().LocalScale(), Vector3::one);
    Frames(9);  // 5.13 s: shrinking
    EXPECT_LT(untouched->GetTransform().LocalScale().x, 0.6f);
    EXPECT_FALSE(Pooled(untouched));
    Frames(12);  // 5.33 s
    EXPECT_TRUE(Pooled(untouched));

    TestResource* collected = Take("Stone", RBT::Static);
    collected->HideAndDestroy(5.0f);
    Frames(180);  // 3 s
    collected->Collect(*collector);
    Frames(15);
    EXPECT_TRUE(Pooled(collected));
    EXPECT_EQ(collected->collectedAt.size(), 1u);

    // handed out again: the old hide does not take it back at 5.3 s
    TestResource* again = Take("Stone", RBT::Static);
    ASSERT_EQ(again, collected);
    Frames(240);
    EXPECT_FALSE(Pooled(again));
    EXPECT_EQ(again->GetTransform().LocalScale(), Vector3::one);
}

TEST_F(BaseResourceTest, ACollectDuringTheHideDelayIsNotCutShortByTheHide) {
    TestResource* resource = Take("Wood", RBT::Static);
    resource->HideAndDestroy(1.0f);
    Frames(72);  // 1.2 s: shrinking, the hide would return it at 1.3 s, before the flight ends
    resource->Collect(*collector);
    Frames(30);
    EXPECT_EQ(resource->collectedAt.size(), 1u);
    EXPECT_TRUE(Pooled(resource));
}

TEST_F(BaseResourceTest, DontWasteIsKeptOnLaterUses) {
    TestResource* resource = Take("Wood", RBT::Static);
    EXPECT_FALSE(resource->DontWaste(*collector));
    resource->Initialize({}, RBT::Static | RBT::DontWaste, "");
    EXPECT_TRUE(resource->DontWaste(*collector));
    resource->Destroy();
    TestResource* again = Take("Wood", RBT::Static);
    ASSERT_EQ(again, resource);
    EXPECT_TRUE(again->DontWaste(*collector));
}

TEST_F(BaseResourceTest, OutlinesAreSwappedForTheTransparentMaterialWhenTheLevelTurnsThemOff) {
    TestResource* resource = factory->Create("Wood", nullptr);
    auto body = std::make_shared<Material>();
    body->SetName("Body");
    auto stroke = std::make_shared<Material>();
    stroke->SetName("Wood_Stroke");
    auto* renderer = resource->MeshRoot()->GetGameObject().AddComponent<Renderer>();
    renderer->SetSharedMaterials({body, stroke});

    resource->Initialize({}, RBT::Static, "");
    EXPECT_EQ(renderer->SharedMaterials()[1], stroke);

    ResourceEnvironment::SetRemoveObjectStrokes(true);
    resource->Initialize({}, RBT::Static, "");
    EXPECT_EQ(renderer->SharedMaterials()[0], body);
    ASSERT_NE(renderer->SharedMaterials()[1], nullptr);
    EXPECT_EQ(renderer->SharedMaterials()[1]->Name(), "TransparentMaterial");
}

TEST_F(BaseResourceTest, AMissingMovementIsLoggedAndThePickUpStaysCollectable) {
    TestResource* resource = factory->Create("Wood", nullptr);
    resource->SetResourceBehaviour(nullptr);
    LogCapture log;
    resource->Initialize({}, RBT::Default, "");
    EXPECT_TRUE(log.Contains("has no resource behaviour"));
    EXPECT_TRUE(resource->IsReadyToCollect());
}

// ---- the game's pick-ups ----

TEST_F(BaseResourceTest, FakeResourcesComeFromTheirFactoryWithoutPlacementAndNeverHide) {
    LogCapture log;
    EXPECT_EQ(FakeResource::Create(FakeResourceType::XP, {1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains("no FakeResourceFactory"));

    FakeResource* fake = MakeFakeFactory();

    FakeResource* made = FakeResource::Create(FakeResourceType::XP, {1, 2, 3});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, fake);
    EXPECT_EQ(made->Type(), FakeResourceType::XP);
    EXPECT_EQ(made->Placement(), "");
    EXPECT_FALSE(made->IsReadyToCollect());  // its appear movement runs
    EXPECT_NEAR(made->GetTransform().Position().z, 3.0f, 1e-5f);
    Frames(60 * 20);
    EXPECT_TRUE(made->gameObject()->ActiveSelf());

    log.Clear();
    EXPECT_EQ(FakeResource::Create(FakeResourceType::Health, {}), nullptr);
    EXPECT_TRUE(log.Contains("has no prefab with index Health"));
}

TEST_F(BaseResourceTest, ACollectedFakeResourceStopsItsGlowAndLeavesStarsAtTheCollector) {
    RegisterEffectsComponents();
    GameObject* effects = GameObject::Create("Effects");
    auto* vfxFactory = effects->AddComponent<CustomVfxFactory>();
    GameObject* starsObject = GameObject::Create("FxStars", effects->transform());
    starsObject->SetActive(false);
    auto* stars = starsObject->AddComponent<CustomVfx>();
    stars->SetType(CustomVfxType::FxStars);
    vfxFactory->SetTemplates({stars});

    MakeFakeFactory();
    FakeResource* made = FakeResource::Create(FakeResourceType::XP, {1, 0, 1});
    GameObject* glowObject = GameObject::Create("Glow", made->transform());
    auto* glow = glowObject->AddComponent<Vfx>();
    glow->SetUpParticleSystem();
    made->SetVfxGlow(glow);
    Frames(120);  // the appear movement ends

    made->Collect(*collector);
    EXPECT_FALSE(glow->MainSystem()->IsPlaying());
    Frames(30);
    ASSERT_EQ(vfxFactory->ActiveProducts().size(), 1u);
    EXPECT_EQ(vfxFactory->ActiveProducts()[0]->transform()->Position(), collector->transform()->Position());
}

class BlueprintTest : public BaseResourceTest {
protected:
    void SetUp() override {
        BaseResourceTest::SetUp();
        Application::SetPersistentDataPath(dir.Path());
        storage::testing::RegisterGameSaveProvider();
        blueprints = GameObject::Create("Blueprints")->AddComponent<BlueprintResourceFactory>();
        blueprints->SetTemplates(
            {Blueprint("b7"), Blueprint(BlueprintResource::Default), Blueprint(BlueprintResource::Quest)});
    }
    void TearDown() override {
        app::NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
        BaseResourceTest::TearDown();
    }
    static BlueprintResource* Blueprint(const std::string& key) {
        GameObject* go = GameObject::Create("Blueprint_" + key);
        go->SetActive(false);
        auto* blueprint = go->AddComponent<BlueprintResource>();
        blueprint->SetType(key);
        blueprint->SetResourceBehaviour(go->AddComponent<TestBehaviour>());
        return blueprint;
    }

    testing::TempDir dir;
    BlueprintResourceFactory* blueprints = nullptr;
};

TEST_F(BlueprintTest, TheTemplateIsChosenByQuestThenIdThenDefault) {
    struct Case {
        const char* id;
        bool isQuest;
        const char* key;
    };
    const Case cases[] = {
        {"b7", false, "b7"}, {"b8", false, "Default"}, {"b7", true, "Quest"}, {"b8", true, "Quest"}};
    for (const Case& c : cases) {
        BlueprintResource* made = BlueprintResource::Create(c.id, {0, 0, 4}, c.isQuest);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Type(), c.key) << c.id;
        EXPECT_EQ(made->Id(), c.id);
        EXPECT_TRUE(made->DontWaste(*collector));
        made->Destroy();
    }
}

TEST_F(BlueprintTest, InitializedComesBeforeTheIdAndCollectingUnlocksTheBlueprint) {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    ASSERT_NE(save, nullptr);
    BlueprintResource* first = BlueprintResource::Create("b1", {}, false);
    first->Destroy();

    std::string idWhenInitialized = "unset";
    auto* pooled = static_cast<BlueprintResource*>(blueprints->Pool().front().Get());
    pooled->Initialized.Subscribe(
        [&](IBaseResource& r) { idWhenInitialized = static_cast<BlueprintResource&>(r).Id(); });
    BlueprintResource* made = BlueprintResource::Create("b9", {}, false);
    ASSERT_EQ(made, pooled);
    EXPECT_EQ(idWhenInitialized, "b1");
    EXPECT_EQ(made->Id(), "b9");

    EXPECT_FALSE(save->IsProductBlueprintPurchased("b9"));
    made->Collect(*collector);
    Frames(20);
    EXPECT_TRUE(save->IsProductBlueprintPurchased("b9"));
}

TEST_F(BaseResourceTest, LockIndicatorsTakeIconAndBackgroundFromTheBlueprintIconRecord) {
    app::NimboGameSettings<>::ResetForTests();
    GameObject* templateObject = GameObject::Create("Lock");
    templateObject->SetActive(false);
    auto* indicator = templateObject->AddComponent<BlueprintLockIndicator>();
    GameObject* icon = GameObject::Create("Icon", templateObject->transform());
    GameObject* background = GameObject::Create("Background", templateObject->transform());
    indicator->SetIcon(icon->AddComponent<Image>());
    indicator->SetBackground(background->AddComponent<Image>());
    auto* locks = GameObject::Create("Locks")->AddComponent<BlueprintLockIndicatorFactory>();
    locks->SetTemplate(indicator);

    GameObject* parent = GameObject::Create("Card");
    BlueprintLockIndicator* made =
        BlueprintLockIndicator::Create(parent->transform(), settings::IconType::Blueprint);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->Parent(), parent->transform());
    auto* madeIcon = made->transform()->Find("Icon")->GetGameObject().GetComponent<Image>();
    auto* madeBackground = made->transform()->Find("Background")->GetGameObject().GetComponent<Image>();
    ASSERT_NE(madeIcon->GetSprite(), nullptr);
    EXPECT_EQ(madeIcon->GetSprite()->Name(), "Sprites/Blueprints/blueprint");
    EXPECT_NEAR(madeBackground->GetColor().r, 64.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(madeBackground->GetColor().b, 220.0f / 255.0f, 1e-4f);
    app::NimboGameSettings<>::ResetForTests();
}

TEST_F(BaseResourceTest, TheLibraryGivesCarriedModelsByTypeAndLogsMissingTypes) {
    testing::TempDir resources;
    std::ofstream(resources / "Wood.json") << R"({"name": "Wood", "root": {"name": "WoodLog",
        "position": [0, 0.5, 0.25], "scale": [2, 2, 2]}})";
    Resources::SetRoot(resources.Path());

    ResourcesLibrary library;
    library.SetItems({{settings::ResourceType::Wood, "Wood"}, {settings::ResourceType::Stone, "Missing"}});
    EXPECT_EQ(library.ItemsByType().size(), 2u);
    EXPECT_EQ(library.GetItem(settings::ResourceType::Wood)->CarriageObject(), "Wood");

    GameObject* hands = GameObject::Create("Hands");
    hands->transform()->SetPosition({10, 0, 0});
    GameObject* carried = library.CreateCarriageObject(settings::ResourceType::Wood, hands->transform());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->transform()->Parent(), hands->transform());
    EXPECT_EQ(carried->transform()->LocalPosition(), Vector3(0, 0.5f, 0.25f));
    EXPECT_EQ(carried->transform()->LocalScale(), Vector3(2, 2, 2));

    LogCapture log;
    EXPECT_EQ(library.GetItem(settings::ResourceType::Fish), nullptr);
    EXPECT_TRUE(log.Contains("Missing item for resource type 'Fish'."));
    EXPECT_EQ(library.CreateCarriageObject(settings::ResourceType::Fish, hands->transform()), nullptr);
    EXPECT_EQ(library.CreateCarriageObject(settings::ResourceType::Stone, hands->transform()), nullptr);
}

}  // namespace
}  // namespace wf::scene
