// The zone respawn managers and their elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/RegisterPickupComponents.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/spawn/RegisterSpawnComponents.h"
#include "economy/spawn/RespawnManagers.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/ids/StaticEntityId.h"
#include "scene/resources/ResourceCollector.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::economy {
namespace {

// A place of its own family, to watch the manager base: it only shows whether it is active.
class TestPlace : public scene::ZoneElement<TestPlace> {
public:
    int prepared = 0;
    WF_SERIALIZABLE_BASES(TestPlace, scene::ZoneElement<TestPlace>)
};

// A manager over the test places, with a record and zones of the test's own, counting its updates.
class TestPlaceManager : public IslandDropManager<TestPlaceManager, TestPlace> {
public:
    storage::IslandZoneUpdateContainer* GetZoneUpdateContainer() override { return &record; }
    float GetRespawnTime() override { return period; }
    std::vector<TestPlace*> GetAvailableElements(scene::Zone& zone) override {
        return ZoneElements<TestPlace>(zone);
    }
    bool Locked() override { return locked; }
    void UpdateElements(bool newZoneUnlock) override {
        ++updates;
        IslandDropManager::UpdateElements(newZoneUnlock);
    }
    std::vector<Ref<scene::Zone>> Zones() override { return zones; }

    storage::IslandZoneUpdateContainer record;
    float period = 10;
    bool locked = false;
    int updates = 0;
    std::vector<Ref<scene::Zone>> zones;

protected:
    void PrepareElementBeforeSetActive(TestPlace& element) override { ++element.prepared; }
    void Start() override {}  // the tests call the first update themselves

public:
    WF_SERIALIZABLE(TestPlaceManager)
};

// The five family records, kept by the test.
class TestRecords : public IZoneRespawnRecords {
public:
    storage::IslandZoneUpdateContainer* Record(ZoneRespawnFamily family) override {
        return &records[static_cast<int>(family)];
    }
    storage::IslandZoneUpdateContainer records[5];
};

class TestCollector : public scene::ResourceCollector {
public:
    bool IsValidTarget(scene::IBaseResource&) override { return true; }
    void OnBeginInteraction(scene::IBaseResource&) override {}
    void OnEndInteraction(scene::IBaseResource&) override {}
    WF_SERIALIZABLE(TestCollector)
};

class RespawnTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsComponents();
        RegisterPickupComponents();
        RegisterSpawnComponents();
        records = std::make_shared<TestRecords>();
        ZoneRespawnRecords::SetSource(records);
        Random::InitState(11);
    }
    void TearDown() override {
        ZoneRespawnRecords::SetSource(nullptr);
        EngineTest::TearDown();
    }

    template <class C>
    C* WithId(GameObject* object, const std::string& id) {
        auto* entityId = object->AddComponent<scene::StaticEntityId>();
        entityId->SetStaticId(id);
        C* component = object->AddComponent<C>();
        component->SetEntityId(entityId);
        return component;
    }
    scene::Zone* MakeZone(const std::string& id) {
        GameObject* object = GameObject::Create(id);
        return WithId<scene::Zone>(object, id);
    }
    template <class T>
    T* MakeElement(scene::Zone* zone, const std::string& id, bool useFirst = false) {
        GameObject* object = GameObject::Create(id, zone->transform());
        auto* entityId = object->AddComponent<scene::StaticEntityId>();
        entityId->SetStaticId(id);
        T* element = object->AddComponent<T>();
        element->SetEntityId(entityId);
        element->SetUseFirst(useFirst);
        // Elements register while enabled: switch the object off and on so the entity id is set first.
        object->SetActive(false);
        object->SetActive(true);
        return element;
    }
    TestPlaceManager* MakeManager(std::vector<scene::Zone*> zones) {
        auto* manager = GameObject::Create("Manager")->AddComponent<TestPlaceManager>();
        for (scene::Zone* zone : zones) manager->zones.emplace_back(zone);
        return manager;
    }
    static std::vector<std::string> ActiveIds(const std::vector<TestPlace*>& places) {
        std::vector<std::string> ids;
        for (TestPlace* place : places)
            if (place->Active()) ids.push_back(place->Id());
        return ids;
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    // The distance on the ground (pick-ups float a little above it).
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector2::Distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
    }

    std::shared_ptr<TestRecords> records;
};

TEST_F(RespawnTest, WithoutAnInstalledSourceEachFamilyKeepsItsRecordInTheSave) {
    ZoneRespawnRecords::SetSource(nullptr);
    EXPECT_EQ(ZoneRespawnRecords::Get(ZoneRespawnFamily::BigTree), nullptr) << "no save, no record";
    wf::testing::TempDir folder;
    session::testing::TestSave save;
    save.Install(folder.Path());
    storage::GameSaveData& data = *save.Save();
    const std::pair<ZoneRespawnFamily, storage::IslandZoneUpdateContainer*> cases[] = {
        {ZoneRespawnFamily::BigTree, &storage::testing::World(data).BigTreeUpdate()},
        {ZoneRespawnFamily::Hole, &storage::testing::World(data).HoleUpdate()},
        {ZoneRespawnFamily::ResourceSpawnPoint, &storage::testing::World(data).ResourceSpawnPointUpdate()},
        {ZoneRespawnFamily::Animal, &storage::testing::World(data).AnimalUpdate()},
        {ZoneRespawnFamily::SurfaceEnemy, &storage::testing::World(data).SurfaceEnemyUpdate()},
    };
    for (const auto& [family, record] : cases)
        EXPECT_EQ(ZoneRespawnRecords::Get(family), record) << static_cast<int>(family);
    save.Uninstall();
}

TEST_F(RespawnTest, AFirstUpdateGivesEachZoneItsUseFirstElementOnceThenRandomOnes) {
    scene::Zone* beach = MakeZone("Beach");
    scene::Zone* hill = MakeZone("Hill");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* b = MakeElement<TestPlace>(beach, "B", true);
    TestPlace* c = MakeElement<TestPlace>(hill, "C");
    TestPlaceManager* manager = MakeManager({beach, hill});
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b, c}), (std::vector<std::string>{b->Id(), c->Id()}));
    EXPECT_EQ(b->prepared, 1);
    EXPECT_EQ(manager->record.GetActiveElement(beach->Id()), b->Id());
    EXPECT_TRUE(manager->record.WasUsedAsFirst(b->Id()));

    // Used up: the zone waits for the period, then a new element is drawn; B is never the first again.
    manager->record.ClearActiveElement(beach->Id(), b->Id());
    b->SetActive(false);
    Seconds(5);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{});
    Seconds(5.5f);
    EXPECT_EQ(ActiveIds({a, b}).size(), 1u) << "the period passed: a new element is chosen";
    EXPECT_TRUE(c->Active()) << "a zone with its choice keeps it";
}

TEST_F(RespawnTest, BeforeThePeriodTheSavedChoicesAreOnlyAppliedAgain) {
    scene::Zone* beach = MakeZone("Beach");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* b = MakeElement<TestPlace>(beach, "B");
    TestPlaceManager* manager = MakeManager({beach});
    manager->record.SetActiveElement(beach->Id(), a->Id());
    manager->record.UpdateTime();
    b->SetActive(true);
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{a->Id()});
    const DateTime last = manager->record.LastUpdateTime();
    manager->record.ClearActiveElement(beach->Id(), a->Id());
    a->SetActive(false);
    manager->UpdateElements(false);
    EXPECT_EQ(ActiveIds({a, b}), std::vector<std::string>{}) << "a cleared zone waits for the period";
    EXPECT_EQ(manager->record.LastUpdateTime(), last);
}

TEST_F(RespawnTest, AZoneUnlockFillsNewZonesButNotThoseWaitingAfterAClear) {
    scene::Zone* beach = MakeZone("Beach");
    scene::Zone* cove = MakeZone("Cove");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlace* c = MakeElement<TestPlace>(cove, "C");
    TestPlaceManager* manager = MakeManager({beach, cove});
    manager->record.UpdateTime();
    manager->record.ClearActiveElement(beach->Id(), a->Id());
    manager->UpdateElements(true);
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(c->Active());
}

TEST_F(RespawnTest, RepeatedUpdatesKeepOnePendingTimedUpdate) {
    scene::Zone* beach = MakeZone("Beach");
    MakeElement<TestPlace>(beach, "A");
    TestPlaceManager* manager = MakeManager({beach});
    for (int i = 0; i < 5; ++i) manager->UpdateElements(false);
    EXPECT_TRUE(manager->HasPendingUpdate());
    manager->updates = 0;
    Seconds(10.5f);
    EXPECT_EQ(manager->updates, 1) << "five calls leave one timer, not five";
    Seconds(10);
    EXPECT_EQ(manager->updates, 2) << "each timed update schedules exactly the next one";
}

TEST_F(RespawnTest, ALockedManagerDoesNothingAndSchedulesNothing) {
    scene::Zone* beach = MakeZone("Beach");
    TestPlace* a = MakeElement<TestPlace>(beach, "A");
    TestPlaceManager* manager = MakeManager({beach});
    manager->locked = true;
    manager->UpdateElements(false);
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(manager->HasPendingUpdate());
    Seconds(30);
    EXPECT_EQ(manager->updates, 1);
}

TEST_F(RespawnTest, AFelledBigTreeClearsItsZoneAtOnceAndHidesASecondLater) {
    scene::Zone* forest = MakeZone("Forest");
    GameObject* treeObject = GameObject::Create("Oak", forest->transform());
    GameObject* emitterObject = GameObject::Create("OakEmitter", treeObject->transform());
    auto* emitter = emitterObject->AddComponent<ResourceEmitter>();
    auto* entityId = treeObject->AddComponent<scene::StaticEntityId>();
    entityId->SetStaticId("Oak");
    auto* tree = treeObject->AddComponent<BigTree>();
    tree->SetEntityId(entityId);
    tree->SetEmitter(emitter);
    treeObject->SetActive(false);
    treeObject->SetActive(true);
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::BigTree)];
    record.SetActiveElement(forest->Id(), tree->Id());

    auto* collector = GameObject::Create("Hero")->AddComponent<ResourceCollector>();
    emitter->Collected(*emitter, *collector);
    EXPECT_EQ(record.GetActiveElement(forest->Id()), "");
    EXPECT_TRUE(record.HasClearedElement(forest->Id()));
    Seconds(0.8f);
    EXPECT_TRUE(tree->Active());
    Seconds(0.3f);
    EXPECT_FALSE(tree->Active());
}

TEST_F(RespawnTest, ASurfaceEnemySetSpawnsItsGroupThenClearsItsZone) {
    struct Case {
        int count;
        float clearedAfter;
    } cases[] = {{3, 0.75f}, {0, 0.0f}};
    for (const Case& c : cases) {
        scene::Zone* camp = MakeZone("Camp" + std::to_string(c.count));
        auto* set = MakeElement<SurfaceEnemySet>(camp, "Raiders" + std::to_string(c.count));
        set->SetEnemies({settings::AIEnemyType::SkeletonSwordsman}, c.count);
        storage::IslandZoneUpdateContainer& record =
            records->records[static_cast<int>(ZoneRespawnFamily::SurfaceEnemy)];
        record.SetActiveElement(camp->Id(), set->Id());
        set->SetActive(true);
        set->SetActive(true);  // unchanged: no second group
        EXPECT_EQ(set->RequestedEnemies(), std::min(c.count, 1));
        if (c.count > 0) {
            Seconds(0.3f);
            EXPECT_EQ(set->RequestedEnemies(), 2);
            EXPECT_NE(record.GetActiveElement(camp->Id()), "");
        }
        Seconds(c.clearedAfter);
        EXPECT_EQ(set->RequestedEnemies(), c.count);
        EXPECT_EQ(record.GetActiveElement(camp->Id()), "") << c.count << " enemies";
    }
}

class SpawnPileTest : public RespawnTest {
protected:
    void SetUp() override {
        RespawnTest::SetUp();
        factory = GameObject::Create("Factory")->AddComponent<ResourceFactory>();
        factory->SetTemplates({MakeTemplate(settings::ResourceType::Shell)});
        collector = GameObject::Create("Collector")->AddComponent<TestCollector>();
    }
    Ref<Resource> MakeTemplate(settings::ResourceType type) {
        GameObject* root = GameObject::Create("Pickup");
        root->SetActive(false);
        GameObject* mesh = GameObject::Create("Mesh", root->transform());
        auto* collider = root->AddComponent<SphereCollider>();
        collider->SetIsTrigger(true);
        auto* resource = root->AddComponent<Resource>();
        auto* behaviour = root->AddComponent<DropDownResourceBehaviour>();
        behaviour->SetMesh(mesh);
        resource->SetType(type);
        resource->SetMeshRoot(mesh->transform());
        resource->SetResourceBehaviour(behaviour);
        resource->SetCollider(collider);
        return Ref<Resource>(resource);
    }

    ResourceFactory* factory = nullptr;
    TestCollector* collector = nullptr;
};

TEST_F(SpawnPileTest, AShellPointLaysAShellTakesItBackAndClearsItsZoneWhenTheShellIsCollected) {
    testing::TempDir dir;
    testing::WriteFile(dir / "GameSettings.json",
                       R"({"_zoneSetting": {"_shellSpawnChances": [{"_type": "Shell", "_chance": 1}]}})");
    Resources::SetRoot(dir.Path());
    app::NimboGameSettings<>::ResetForTests();
    scene::Zone* beach = MakeZone("Beach");
    auto* point = MakeElement<ResourceSpawnPoint>(beach, "Shells");
    int collected = 0;
    point->ShellWasCollected.Subscribe([&] { ++collected; });
    storage::IslandZoneUpdateContainer& record =
        records->records[static_cast<int>(ZoneRespawnFamily::ResourceSpawnPoint)];
    record.SetActiveElement(beach->Id(), point->Id());

    point->SetActive(true);
    Resource* shell = point->LyingResource();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Placement(), ResourceSpawnPoint::Placement);
    point->SetActive(true);
    EXPECT_EQ(point->LyingResource(), shell) << "one shell at a time";
    point->SetActive(false);
    EXPECT_FALSE(shell->gameObject()->ActiveSelf()) << "taken back to the factory";
    EXPECT_EQ(record.GetActiveElement(beach->Id()), point->Id()) << "taking it back is no collection";

    point->SetActive(true);
    point->LyingResource()->Collect(*collector);
    EXPECT_FALSE(point->Active());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(record.GetActiveElement(beach->Id()), "");
    app::NimboGameSettings<>::ResetForTests();
    Resources::Reset();
}

TEST_F(SpawnPileTest, AnEventPileLiesOnACircleOrAtThePointAndRaisesClearedWhenTaken) {
    scene::Zone* beach = MakeZone("Beach");
    auto* point = MakeElement<GameEventResourceSpawnPoint>(beach, "Pile");
    point->transform()->SetPosition(Vector3(5, 0, 5));
    int cleared = 0;
    point->Cleared.Subscribe([&](GameEventResourceSpawnPoint&) { ++cleared; });

    point->LayOut(settings::ResourceType::Shell, 3);
    ASSERT_EQ(point->Resources().size(), 3u);
    for (const Ref<Resource>& shell : point->Resources())
        EXPECT_NEAR(Flat(shell->transform()->Position(), Vector3(5, 0, 5)), 0.8f, 1e-3f);
    std::vector<Resource*> lying;
    for (const Ref<Resource>& shell : point->Resources()) lying.push_back(shell.Get());
    lying[0]->Collect(*collector);
    lying[1]->Collect(*collector);
    EXPECT_EQ(cleared, 0);
    lying[2]->Collect(*collector);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(point->Active());

    Frames(30);
    point->LayOut(settings::ResourceType::Shell, 1);
    ASSERT_EQ(point->Resources().size(), 1u);
    EXPECT_NEAR(Flat(point->Resources()[0]->transform()->Position(), Vector3(5, 0, 5)), 0, 1e-3f);
    Resource* single = point->Resources()[0].Get();
    point->SetActive(false);
    EXPECT_FALSE(single->gameObject()->ActiveSelf()) << "turning inactive returns the pick-up to its factory";
    EXPECT_EQ(cleared, 1);
}

TEST_F(SpawnPileTest, TheEventManagerOffersOnlyThePointsOfItsTier) {
    scene::Zone* beach = MakeZone("Beach");
    auto* tierOne = MakeElement<GameEventResourceSpawnPoint>(beach, "One");
    tierOne->SetAvailableResourceTiers({1, 2});
    auto* tierThree = MakeElement<GameEventResourceSpawnPoint>(beach, "Three");
    tierThree->SetAvailableResourceTiers({3});
    auto* manager = GameObject::Create("Events")->AddComponent<GameEventResourceSpawnPointManager>();
    manager->SetResourceTier(2);
    EXPECT_EQ(manager->GetAvailableElements(*beach), std::vector<GameEventResourceSpawnPoint*>{tierOne});
}

}  // namespace
}  // namespace wf::economy
