// The boss chest: locked while the boss lives, readied by the boss's death (or at once when the cave is
// entered with the boss dead), moved beside the boss's place in an arena, and opened with the drop of
// its level and the chest analytics.
#include "caves/BossChestResource.h"

#include <gtest/gtest.h>

#include "caves/CaveLevelTestSupport.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "caves/CaveEnemySet.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/ArenaDropController.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "session/location/Location.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::caves {
namespace {

using creatures::testing::AIEnemyTest;

// The "chest_pickup" events the kit recorded with the placement.
int ChestEvents(const std::string& placement) {
    const auto path = platform::CorvKit::AnalyticsFilePath();
    if (path.empty() || !std::filesystem::exists(path)) return 0;
    std::istringstream in(wf::testing::ReadFile(path));
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"chest_pickup\"") != std::string::npos &&
            line.find("\"" + placement + "\"") != std::string::npos)
            ++count;
    return count;
}

class BossChestTest : public AIEnemyTest {
protected:
    void MakeLevel(bool arena) {
        location = testing::MakeCaveLocation(arena);
        GameObject* loot = GameObject::Create("Loot");
        boss = loot->AddComponent<economy::BossEnemyDropController>();
        arenaDrop = loot->AddComponent<economy::ArenaDropController>();
    }

    BossChestResourceAction* MakeChest(GameObject*& lock, BossChestResource*& chest, ChestPickup*& pickup) {
        GameObject* object = GameObject::Create("BossChest");
        object->SetActive(false);
        object->GetTransform().SetPosition({2, 0, 6});
        GameObject* mesh = GameObject::Create("Mesh", &object->GetTransform());
        lock = GameObject::Create("Lock", &object->GetTransform());
        pickup = object->AddComponent<ChestPickup>();
        pickup->SetMeshRoot(&mesh->GetTransform());
        chest = object->AddComponent<BossChestResource>();
        chest->SetOfferResource(pickup);
        chest->SetLockCanvas(lock);
        auto* action = object->AddComponent<BossChestResourceAction>();
        action->SetPickup(pickup);
        object->SetActive(true);
        return action;
    }

    session::Location* location = nullptr;
    economy::BossEnemyDropController* boss = nullptr;
    economy::ArenaDropController* arenaDrop = nullptr;
};

// Locked while the boss lives (a stored boss health above 0); the save's BossKilled readies it: the lock
// goes and the pick-up becomes collectable.
TEST_F(BossChestTest, TheChestStaysLockedUntilTheBossIsKilled) {
    MakeLevel(false);
    GameObject* pointObject = GameObject::Create("BossPoint");
    auto* entityId = pointObject->AddComponent<scene::EntityId>();
    entityId->SetBaseId("boss");
    auto* point = pointObject->AddComponent<creatures::AIEnemySpawnPoint>();
    point->SetEntityId(entityId);
    point->SetType(settings::AIEnemyType::Golem);
    auto* set = GameObject::Create("CaveEnemySet")->AddComponent<CaveEnemySet>();
    set->SetEnemySpawnPoints({point});
    set->IslandCaveStateContainer()->SetEntityHealthCondition("boss", 30);
    GameObject* lock = nullptr;
    BossChestResource* chest = nullptr;
    ChestPickup* pickup = nullptr;
    MakeChest(lock, chest, pickup);
    Frames(3);
    EXPECT_FALSE(chest->IsReady());
    EXPECT_FALSE(pickup->IsReadyToCollect());
    SaveOf<storage::SaveMissionMembers>().BossKilled.Invoke();
    EXPECT_TRUE(chest->IsReady());
    EXPECT_TRUE(pickup->IsReadyToCollect());
    EXPECT_FALSE(lock->ActiveSelf());
}

// In a cave the chest drops the boss chest amounts through the boss drop ("boss_chest") and reports
// "boss_di_chest"; in an arena the arena chest drop starts and it reports "boss_arena_chest". Both raise
// Opened.
TEST_F(BossChestTest, OpeningDropsTheRewardOfItsLevelAndReportsIt) {
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena);
        MakeLevel(arena);
        GameObject* lock = nullptr;
        BossChestResource* chest = nullptr;
        ChestPickup* pickup = nullptr;
        BossChestResourceAction* action = MakeChest(lock, chest, pickup);
        int opened = 0;
        action->Opened.Subscribe([&] { ++opened; });
        bool bossDropped = false;
        boss->OnResourcesDropped.Subscribe([&](const auto&) { bossDropped = true; });
        bool arenaDropped = false;
        arenaDrop->OnChestContentDropped.Subscribe([&](const auto&, const auto&) { arenaDropped = true; });
        const int caveEvents = ChestEvents("boss_di_chest");
        const int arenaEvents = ChestEvents("boss_arena_chest");
        action->OnCollected();
        Frames(120);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(action->IsOpened());
        EXPECT_EQ(bossDropped, !arena);
        EXPECT_EQ(arenaDropped, arena);
        EXPECT_EQ(ChestEvents("boss_di_chest") - caveEvents, arena ? 0 : 1);
        EXPECT_EQ(ChestEvents("boss_arena_chest") - arenaEvents, arena ? 1 : 0);
        GameObject::DestroyImmediate(chest->gameObject());
        GameObject::DestroyImmediate(boss->gameObject());
        GameObject::DestroyImmediate(location->gameObject());
    }
}

// The arena chest's own action: the arena drop and "boss_arena_di_chest", no event of its own.
TEST_F(BossChestTest, TheArenaChestActionDropsTheArenaChestAndReportsIt) {
    MakeLevel(true);
    auto* action = GameObject::Create("ArenaChest")->AddComponent<BossArenaChestResourceAction>();
    bool dropped = false;
    arenaDrop->OnChestContentDropped.Subscribe([&](const auto&, const auto&) { dropped = true; });
    const int before = ChestEvents("boss_arena_di_chest");
    action->OnCollected();
    Frames(120);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ChestEvents("boss_arena_di_chest") - before, 1);
}

}  // namespace
}  // namespace wf::caves
