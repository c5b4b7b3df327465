// A hand-built cave's kept state: the share of the hero's load dropped on dying and laid out again after
// the restart, the boss's life read from the stored health, and nothing of it in arenas.
#include "caves/CaveEnemySet.h"

#include <gtest/gtest.h>

#include "caves/CaveLevelTestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemySpawnPoint.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "scene/ids/EntityId.h"
#include "session/fog/FogOfWar.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/location/Location.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"
#include "storage/service/StorageService.h"

namespace wf::caves {
namespace {

using creatures::AIEnemy;
using creatures::AIEnemySpawnPoint;
using creatures::testing::AIEnemyTest;
using creatures::testing::EnemyRecord;
using economy::Resource;
using settings::AIEnemyType;
using settings::ResourceType;

class CaveEnemySetTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        auto* pickups = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        pickups->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Wood),
                               economy::testing::MakePickupTemplate(ResourceType::Stone)});
        _pickups = pickups;
        factory = GameObject::Create("Enemies")->AddComponent<creatures::AddressableEnemyFactory>();
    }

    CaveEnemySet* MakeSet(const std::vector<AIEnemySpawnPoint*>& points) {
        auto* set = GameObject::Create("CaveEnemySet")->AddComponent<CaveEnemySet>();
        set->SetEnemySpawnPoints(points);
        for (AIEnemySpawnPoint* point : points)
            point->SetIslandCaveStateContainer(set->IslandCaveStateContainer());
        return set;
    }

    static AIEnemySpawnPoint* MakePoint(const std::string& id, AIEnemyType type) {
        GameObject* go = GameObject::Create(id);
        auto* entityId = go->AddComponent<scene::EntityId>();
        entityId->SetBaseId(id);
        auto* point = go->AddComponent<AIEnemySpawnPoint>();
        point->SetEntityId(entityId);
        point->SetType(type);
        return point;
    }

    economy::ResourceStorage* MakeBag(const std::map<ResourceType, int>& held) {
        GameObject* object = GameObject::Create("Bag");
        object->SetActive(false);
        auto* entityId = object->AddComponent<scene::EntityId>();
        entityId->SetBaseId("PlayerStorage");
        auto* bag = object->AddComponent<economy::ResourceStorage>();
        bag->SetEntityId(entityId);
        object->SetActive(true);
        object->GetTransform().SetPosition({4, 0, 2});
        for (const auto& [type, amount] : held) bag->AddResource(type, amount, std::nullopt, true);
        return bag;
    }

    // A golem boss's body, made once and handed back to the pool, where a boss point's request finds it.
    AIEnemy* PooledGolemBoss() {
        nlohmann::json record = EnemyRecord();
        record["_class"] = "Boss";
        AIEnemy* pooled =
            MakeEnemy({0, 0, 0}, record, false, [](AIEnemy& e) { e.SetType(AIEnemyType::Golem); });
        Frames(2);
        factory->Return(*pooled);
        return pooled;
    }

    // The pick-ups lying about.
    std::vector<Resource*> Lying() const {
        std::vector<Resource*> lying;
        for (const auto& pickup : _pickups->ActiveProducts())
            if (pickup) lying.push_back(pickup.Get());
        return lying;
    }

    economy::ResourceFactory* _pickups = nullptr;
    creatures::AddressableEnemyFactory* factory = nullptr;
};

// With a share of 0.1, 25 wood drop as 2 (2.5 cut) and 9 stone as none; the pick-ups are kept and not
// collectable, the bag keeps the rest, and a second death forgets the first drop.
TEST_F(CaveEnemySetTest, TheDeathDropTakesTheTruncatedShareAndASecondDeathForgetsTheFirst) {
    testing::MakeCaveLocation(false);
    CaveEnemySet* set = MakeSet({});
    economy::ResourceStorage* bag = MakeBag({{ResourceType::Wood, 25}, {ResourceType::Stone, 9}});

    set->DropPlayerResources(*bag, "save_after_kill");
    int dropped = 0;
    for (Resource* pickup : Lying()) {
        EXPECT_EQ(pickup->Type(), ResourceType::Wood);
        EXPECT_EQ(pickup->Placement(), "save_after_kill");
        dropped += pickup->Amount();
    }
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(bag->GetResource(ResourceType::Wood), 23);
    EXPECT_EQ(bag->GetResource(ResourceType::Stone), 9);
    storage::IslandCaveStateContainer* record = set->IslandCaveStateContainer();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DroppedResources().GetResource(ResourceType::Wood), 2);
    EXPECT_EQ(record->DroppedResources().GetResource(ResourceType::Stone), 0);
    EXPECT_EQ(record->DroppedResourcesPoint(), (Vector3{4, 0, 2}));

    for (Resource* pickup : Lying()) pickup->Destroy();
    set->DropPlayerResources(*bag, "save_after_kill");
    EXPECT_EQ(record->DroppedResources().GetResource(ResourceType::Wood), 2) << "23 wood drop 2 again, not 4";
    EXPECT_EQ(bag->GetResource(ResourceType::Wood), 21);
}

// The flags of the death drop: kept (DontDestroy) and not collectable (DontCollect), 4 + 8.
TEST_F(CaveEnemySetTest, TheDeathDropIsKeptAndNotCollectable) {
    testing::MakeCaveLocation(false);
    CaveEnemySet* set = MakeSet({});
    economy::ResourceStorage* bag = MakeBag({{ResourceType::Wood, 25}});
    set->DropPlayerResources(*bag, "save_after_kill");
    Frames(120);
    ASSERT_FALSE(Lying().empty());
    for (Resource* pickup : Lying()) {
        EXPECT_FALSE(pickup->IsReadyToCollect()) << "DontCollect";
        EXPECT_TRUE(pickup->gameObject()->ActiveSelf()) << "DontDestroy: still there after 2 s";
    }
}

// After the restart the record's drop lies at its point again; each pick-up collected leaves the record.
TEST_F(CaveEnemySetTest, TheRestoredDropLeavesTheRecordAsItIsCollected) {
    testing::MakeCaveLocation(false);
    CaveEnemySet* set = MakeSet({});
    storage::IslandCaveStateContainer* record = set->IslandCaveStateContainer();
    record->DroppedResources().AddResource(ResourceType::Wood, 2, "save_after_kill", true);
    record->SetDroppedResourcesPoint({1, 0, 1});

    set->RestorePlayerResources("restore_after_kill");
    const std::vector<Resource*> lying = Lying();
    ASSERT_FALSE(lying.empty());
    int amount = 0;
    for (Resource* pickup : lying) {
        EXPECT_EQ(pickup->Placement(), "restore_after_kill");
        amount += pickup->Amount();
    }
    EXPECT_EQ(amount, 2);
    EXPECT_EQ(record->DroppedResources().GetResource(ResourceType::Wood), 2);

    auto* collector = GameObject::Create("Collector")->AddComponent<economy::ResourceCollector>();
    for (Resource* pickup : lying) pickup->Collect(*collector);
    EXPECT_EQ(record->DroppedResources().GetResource(ResourceType::Wood), 0);
}

// A stored 0 is a dead boss even before anything spawned; a boss point with nothing stored is alive
// until its enemy dies; a point that is no boss's never counts.
TEST_F(CaveEnemySetTest, TheBossLivesByItsStoredHealthElseByItsPoint) {
    testing::MakeCaveLocation(false);
    struct Case {
        const char* name;
        AIEnemyType type;
        std::optional<float> stored;
        bool alive;
    };
    const Case cases[] = {{"stored 0", AIEnemyType::Golem, 0.0f, false},
                          {"stored 40", AIEnemyType::Golem, 40.0f, true},
                          {"nothing stored", AIEnemyType::Golem, std::nullopt, true},
                          {"no boss", AIEnemyType::Orc, std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIEnemySpawnPoint* point = MakePoint(std::string("point ") + c.name, c.type);
        CaveEnemySet* set = MakeSet({point});
        if (c.stored) set->IslandCaveStateContainer()->SetEntityHealthCondition(point->Id(), *c.stored);
        EXPECT_EQ(set->IsBossAlive(), c.alive);
        EXPECT_EQ(set->GetBoss(), c.type == AIEnemyType::Golem ? point : nullptr);
        GameObject::DestroyImmediate(set->gameObject());
    }
}

// A killed boss whose pooled body another point reuses stays dead: the cave stores 0 for it and the next
// visit does not bring it back.
TEST_F(CaveEnemySetTest, AKilledBossStaysDeadWhenItsPooledEnemyIsReusedElsewhere) {
    testing::MakeCaveLocation(false);
    AIEnemy* pooled = PooledGolemBoss();
    AIEnemySpawnPoint* boss = MakePoint("boss", AIEnemyType::Golem);
    AIEnemySpawnPoint* wave = MakePoint("wave", AIEnemyType::Golem);
    CaveEnemySet* set = MakeSet({boss});
    wave->SetIslandCaveStateContainer(set->IslandCaveStateContainer());

    set->RestoreHealthCondition();
    ASSERT_EQ(boss->Enemy(), pooled);
    EXPECT_TRUE(set->IsBossAlive());
    pooled->Health()->TakeDamage(nullptr, 100000);
    Frames(2);
    factory->Return(*pooled);
    wave->CreateEnemy();
    ASSERT_EQ(wave->Enemy(), pooled) << "the pool hands the boss's body to the next request";
    EXPECT_FALSE(set->IsBossAlive());

    set->StoreHealthCondition();
    float stored = -1;
    ASSERT_TRUE(set->IslandCaveStateContainer()->GetEntityHealthCondition("boss", stored));
    EXPECT_FLOAT_EQ(stored, 0);
    EXPECT_NE(set->IslandCaveStateContainer()->LastStoreTime(), DateTime::MinValue());
}

// An autosave in the middle of the fight keeps the boss's health as leaving would: not before the boss
// was seen (the earlier visit's health stays), its wounds once it fights, and nothing once the cave was
// completed and its state cleared.
TEST_F(CaveEnemySetTest, AnAutoSaveKeepsTheWoundedBossUntilTheCaveIsCompleted) {
    testing::MakeCaveLocation(false);
    AIEnemy* pooled = PooledGolemBoss();
    AIEnemySpawnPoint* boss = MakePoint("boss", AIEnemyType::Golem);
    CaveEnemySet* set = MakeSet({boss});
    storage::IslandCaveStateContainer* cave = set->IslandCaveStateContainer();
    cave->SetEntityHealthCondition("boss", 40);
    auto autoSave = [] { storage::StorageService::Instance().AutoSaveStarted(); };
    auto stored = [&]() -> std::optional<float> {
        float value = -1;
        if (!cave->GetEntityHealthCondition("boss", value)) return std::nullopt;
        return value;
    };

    autoSave();
    EXPECT_EQ(stored(), 40.0f) << "the boss was not seen yet";
    set->RestoreHealthCondition();
    ASSERT_EQ(boss->Enemy(), pooled);
    pooled->Health()->TakeDamage(nullptr, 15);
    ASSERT_FLOAT_EQ(pooled->Health()->Value(), 25);
    autoSave();
    EXPECT_EQ(stored(), 25.0f);

    set->ClearHealthCondition();
    autoSave();
    EXPECT_EQ(stored(), std::nullopt) << "a completed cave keeps no health";
}

// In an arena nothing is stored, dropped or laid out, and the boss reads alive (the arena's generator
// answers instead).
TEST_F(CaveEnemySetTest, InAnArenaEveryOperationDoesNothingAndTheBossReadsAlive) {
    testing::MakeCaveLocation(true);
    AIEnemySpawnPoint* point = MakePoint("boss", AIEnemyType::Golem);
    CaveEnemySet* set = MakeSet({point});
    set->IslandCaveStateContainer()->SetEntityHealthCondition("boss", 0);
    EXPECT_TRUE(set->IsBossAlive());
    set->ClearHealthCondition();
    set->StoreHealthCondition();
    float stored = -1;
    EXPECT_TRUE(set->IslandCaveStateContainer()->GetEntityHealthCondition("boss", stored));
    EXPECT_EQ(set->IslandCaveStateContainer()->LastStoreTime(), DateTime::MinValue());
    economy::ResourceStorage* bag = MakeBag({{ResourceType::Wood, 25}});
    set->DropPlayerResources(*bag, "save_after_kill");
    EXPECT_EQ(bag->GetResource(ResourceType::Wood), 25);
    set->IslandCaveStateContainer()->DroppedResources().AddResource(ResourceType::Wood, 2, "x", true);
    set->RestorePlayerResources("restore_after_kill");
    EXPECT_TRUE(Lying().empty());
    set->RestoreHealthCondition();
    EXPECT_EQ(point->Enemy(), nullptr);
}

// The cave's fog ends for good once the boss's spawn point has been triggered; another point's trigger
// leaves it. The fog finds the cave's enemy set among its scene's components.
TEST_F(CaveEnemySetTest, TheCavesFogEndsOnceTheBossPointIsTriggered) {
    Scene* scene = SceneManager::CreateScene("Cave_First_1");
    SceneManager::SetActiveScene(scene);
    session::testing::BuildHeroLevel(*scene);
    AIEnemySpawnPoint* orc = MakePoint("orc", AIEnemyType::Orc);
    AIEnemySpawnPoint* boss = MakePoint("boss", AIEnemyType::Golem);
    MakeSet({orc, boss});
    SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [{"name": "Fog",
        "components": [{"type": "MeshFilter", "fields": {"m_Mesh": "Plane"}},
                       {"type": "MeshRenderer", "id": "plane"},
                       {"type": "FogOfWar", "fields": {"_renderer": {"$ref": "plane"}}}]}]})",
                                                   scene->Name()),
                              *scene, scene->Name());
    session::FogOfWar* fog = session::FogOfWar::Instance();
    ASSERT_NE(fog, nullptr);
    for (int frame = 0; frame < 10 && !fog->WasStarted(); ++frame) Frames(1);
    ASSERT_TRUE(fog->WasStarted());
    ASSERT_TRUE(fog->HasBoss());
    orc->SetTriggered(true);
    Frames(2);
    EXPECT_TRUE(fog->GetGameObject().ActiveSelf()) << "not the boss's point";
    EXPECT_TRUE(fog->HasMask());
    boss->SetTriggered(true);
    Frames(1);
    EXPECT_FALSE(fog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fog->HasMask());
}

}  // namespace
}  // namespace wf::caves
