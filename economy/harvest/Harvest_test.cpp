#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/host/AppHostObject.h"
#include "app/save/NimboGameSaveData.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/pickups/IWorldOfferItems.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene/effects/CustomVfx.h"
#include "session/location/Location.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::economy {
namespace {

using settings::CharacterAction;
using settings::UpgradeType;
using Part = BaseResourceEmitter::Part;

// The trigger hooks are the volume's own; the tests reach them without physics.
class TestTree : public ResourceEmitter {
public:
    using BaseResourceEmitter::OnBeginInteraction;
    using BaseResourceEmitter::OnEndInteraction;
};

class HarvestTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc).Ticks());
    }

    // The pool of wood pick-ups: a template whose drop-down movement makes each drop ready once it lands.
    ResourceFactory* MakeWoodFactory() {
        Resource* resource = testing::MakePickupTemplate(settings::ResourceType::Wood, "Wood pickup");
        auto* factory = GameObject::Create("Wood factory")->AddComponent<ResourceFactory>();
        factory->SetTemplates({resource});
        return factory;
    }

    // A tree of `parts` parts at position, enabled; every drop is recorded.
    // The static id holds the sibling index: trees that must keep their id go under a parent of their own.
    TestTree* MakeTree(const std::string& name, Vector3 position = Vector3::zero,
                       GameObject* parent = nullptr, int parts = 4) {
        GameObject* object = Inactive(name);
        if (parent) object->GetTransform().SetParent(&parent->GetTransform());
        object->GetTransform().SetPosition(position);
        std::vector<Part> list(static_cast<std::size_t>(parts));
        for (int i = 0; i < parts; ++i) {
            GameObject* model = GameObject::Create(name + " part " + std::to_string(i));
            model->GetTransform().SetParent(&object->GetTransform());
            list[static_cast<std::size_t>(i)].SetObject(model);
        }
        GameObject* scale = GameObject::Create(name + " root");
        scale->GetTransform().SetParent(&object->GetTransform());
        auto* tree = object->AddComponent<TestTree>();
        tree->SetParts(std::move(list));
        tree->SetUpgradeType(UpgradeType::Axe);
        tree->SetCharacterAction(CharacterAction::UseAxe);
        tree->SetScaleRoot(&scale->GetTransform());
        tree->Dropped.Subscribe([this, tree](const ResourceEmitter::Drop& drop) {
            drops.push_back({tree, drop.count, drop.placement});
        });
        object->SetActive(true);
        return tree;
    }

    ResourceCollector* MakeCollector(int axePower, Vector3 position = Vector3::zero) {
        GameObject* object = Inactive("Hero");
        object->GetTransform().SetPosition(position);
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetResourceStorage(MakeStorage("PlayerStorage"));
        collector->SetPower(UpgradeType::Axe, axePower);
        object->SetActive(true);
        return collector;
    }

    static std::vector<bool> Intact(const BaseResourceEmitter& tree) {
        std::vector<bool> intact;
        for (const Part& part : tree.Parts()) intact.push_back(part.Object()->ActiveSelf());
        return intact;
    }

    struct Dropped {
        BaseResourceEmitter* tree;
        int count;
        std::string placement;
    };
    std::vector<Dropped> drops;
};

TEST_F(HarvestTest, HitsBreakTheHighestPartsFirstAndDropOncePerBrokenPart) {
    struct Case {
        float damageFactor;  // x 25
        std::vector<float> healths;
        std::vector<std::vector<bool>> intact;
        std::vector<int> dropsAfter;
    };
    const Case cases[] = {
        {1.0f,
         {75, 50, 25, 0},
         {{true, true, true, false},
          {true, true, false, false},
          {true, false, false, false},
          {false, false, false, false}},
         {1, 2, 3, 4}},
        // 30 a hit: 70 breaks two parts at once; 40, then 10 is below a part and becomes 0.
        {1.2f,
         {70, 40, 0},
         {{true, true, false, false}, {true, false, false, false}, {false, false, false, false}},
         {2, 3, 4}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damageFactor);
        drops.clear();
        TestTree* tree = MakeTree("Tree" + std::to_string(n++));
        ResourceCollector* hero = MakeCollector(1);
        hero->SetPowerMultiplier(c.damageFactor);
        int depleted = 0;
        tree->Collected.Subscribe([&](BaseResourceEmitter&, ResourceCollector& by) {
            EXPECT_EQ(&by, hero);
            ++depleted;
        });
        for (std::size_t hit = 0; hit < c.healths.size(); ++hit) {
            EXPECT_EQ(tree->Collect(*hero), CharacterAction::UseAxe);
            EXPECT_FLOAT_EQ(tree->Health(), c.healths[hit]);
            EXPECT_EQ(Intact(*tree), c.intact[hit]);
            EXPECT_EQ(static_cast<int>(drops.size()), c.dropsAfter[hit]);
        }
        EXPECT_EQ(depleted, 1);
        for (const Dropped& d : drops) {
            EXPECT_EQ(d.count, 1);
            EXPECT_EQ(d.placement, "collect_drop");
        }
        // Regrowing: further hits are refused and change nothing.
        EXPECT_EQ(tree->Collect(*hero), CharacterAction::Empty);
        EXPECT_EQ(static_cast<int>(drops.size()), c.dropsAfter.back());
    }
}

TEST_F(HarvestTest, HealthBelowOnePartIsStoredAsZeroAndFullHealthLeavesTheSave) {
    TestTree* tree = MakeTree("Tree");
    const std::string id = tree->StaticObjectId();
    float stored = -1;
    EXPECT_FALSE(storage::testing::Storage(*_save).GetEmitterHealth(id, stored));  // untouched

    tree->SetHealth(49);
    ASSERT_TRUE(storage::testing::Storage(*_save).GetEmitterHealth(id, stored));
    EXPECT_FLOAT_EQ(stored, 49);
    tree->SetHealth(24);
    EXPECT_FLOAT_EQ(tree->Health(), 0);
    ASSERT_TRUE(storage::testing::Storage(*_save).GetEmitterHealth(id, stored));
    EXPECT_FLOAT_EQ(stored, 0);
    tree->SetHealth(100);
    EXPECT_FALSE(storage::testing::Storage(*_save).GetEmitterHealth(id, stored));
}

TEST_F(HarvestTest, AHitThatLeaves24DepletesTheTree) {
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(1);
    tree->SetHeathAndUpdateView(49);
    EXPECT_EQ(Intact(*tree), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(drops.empty());  // restoring a health drops nothing
    int depleted = 0;
    tree->Collected.Subscribe([&](BaseResourceEmitter&, ResourceCollector&) { ++depleted; });

    tree->Collect(*hero);
    EXPECT_FLOAT_EQ(tree->Health(), 0);
    EXPECT_EQ(depleted, 1);
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_TRUE(tree->IsReviving());
}

TEST_F(HarvestTest, EachBrokenPartDropsTheToolsPower) {
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(3);
    tree->Collect(*hero);
    hero->SetPowerMultiplier(2.0f);  // 50 breaks two more parts
    tree->Collect(*hero);
    ASSERT_EQ(drops.size(), 3u);
    for (const Dropped& d : drops) EXPECT_EQ(d.count, 3);
}

TEST_F(HarvestTest, DamageNeedsAToolAndDoesNotGrowWithItsLevel) {
    ResourceCollector* hero = MakeCollector(0);
    EXPECT_FLOAT_EQ(hero->GetDamage(UpgradeType::Axe), 0);
    EXPECT_EQ(hero->GetPower(UpgradeType::None), 1);  // no tool needed
    EXPECT_FLOAT_EQ(hero->GetDamage(UpgradeType::None), 25);
    for (int power : {1, 3}) {
        hero->SetPower(UpgradeType::Axe, power);
        EXPECT_FLOAT_EQ(hero->GetDamage(UpgradeType::Axe), 25);
    }
}

TEST_F(HarvestTest, InAnIntroLevelOneHitFellsTheTree) {
    GameObject* level = Inactive("Location");
    level->AddComponent<session::Location>()->SetIntroScene(true);
    level->SetActive(true);
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(1);
    tree->Collect(*hero);
    EXPECT_FLOAT_EQ(tree->Health(), 0);
    EXPECT_EQ(drops.size(), 4u);  // every part breaks and drops

    ResourceCollector* worker = MakeCollector(1);
    worker->SetId("Worker");
    EXPECT_FLOAT_EQ(worker->GetDamage(UpgradeType::Axe), 25);  // only the player hits that hard
}

TEST_F(HarvestTest, ReachDependsOnDistanceAndFacing) {
    struct Case {
        Vector3 heroPosition;  // the tree stands at the origin
        float facingDegrees;   // hero's yaw; 0 faces +z
        int axePower;
        bool available;
    };
    const Case cases[] = {
        {{0, 0, -0.3f}, 180, 1, true},                                 // close by: any facing
        {{0, 0, -0.3f}, 0, 1, true},    {{0, 0, -1.5f}, 0, 1, true},   // facing the tree
        {{0, 0, -1.5f}, 90, 1, true},                                  // 90 degrees off, within 100
        {{0, 0, -1.5f}, 120, 1, false},                                // beyond the angle limit
        {{0, 0, -1.5f}, 180, 1, false}, {{0, 3, -1.5f}, 0, 1, true},   // height does not count
        {{0, 0, -2.0f}, 0, 1, false},                                  // at the reach and beyond: never
        {{0, 0, -2.5f}, 0, 1, false},   {{0, 0, -0.3f}, 0, 0, false},  // without the tool
    };
    TestTree* tree = MakeTree("Tree");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heroPosition.z) + " at " + std::to_string(c.facingDegrees));
        ResourceCollector* hero = MakeCollector(c.axePower, c.heroPosition);
        hero->GetTransform().SetRotation(Quaternion::Euler(0, c.facingDegrees, 0));
        EXPECT_EQ(tree->IsAvailable(*hero), c.available);
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

// A hero who walked past a tree and stopped beyond it has the tree behind: once it stands still it turns
// to the tree and goes on harvesting, as from the side it came from. While it walks it keeps its way, and
// a worker turns to its own targets.
TEST_F(HarvestTest, AHeroStandingBeyondATreeTurnsToItAndGoesOnHarvesting) {
    struct Case {
        const char* name;
        const char* collectorId;
        bool walking;
        bool hit;
    } const cases[] = {
        {"the hero standing", "Player", false, true},
        {"the hero walking on", "Player", true, false},
        {"a worker", "Worker", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTree* tree = MakeTree("Tree");
        ResourceCollector* hero = MakeCollector(1, {0, 0, 1.5f});
        hero->SetId(c.collectorId);
        tree->OnBeginInteraction(*hero);  // facing +z, away from the tree
        for (int frame = 0; frame < 20; ++frame) {
            if (c.walking) hero->GetTransform().SetPosition({0.01f * static_cast<float>(frame), 0, 1.5f});
            Frames(1);
        }
        EXPECT_EQ(tree->Health() < 100, c.hit);
        if (c.hit) {
            EXPECT_NEAR(hero->GetTransform().Forward().z, -1, 1e-4f) << "turned to the tree";
        }
        tree->OnEndInteraction(*hero);
        GameObject::DestroyImmediate(hero->gameObject());
        GameObject::DestroyImmediate(tree->gameObject());
    }
}

TEST_F(HarvestTest, OneRoundHitsEveryTreeTheHeroStandsInThenWaitsTheInterval) {
    TestTree* first = MakeTree("Tree A", {0.2f, 0, 0});
    TestTree* second = MakeTree("Tree B", {-0.2f, 0, 0});
    ResourceCollector* hero = MakeCollector(1);
    int started = 0;
    hero->OnCollectingStarted.Subscribe([&] { ++started; });

    first->OnBeginInteraction(*hero);
    EXPECT_FLOAT_EQ(first->Health(), 75);  // the first round runs at once
    second->OnBeginInteraction(*hero);
    EXPECT_FLOAT_EQ(second->Health(), 100);  // joins the running rounds
    Frames(30);
    EXPECT_FLOAT_EQ(second->Health(), 100);
    Frames(35);  // past the 1 s interval
    EXPECT_FLOAT_EQ(first->Health(), 50);
    EXPECT_FLOAT_EQ(second->Health(), 75);
    EXPECT_EQ(started, 1);

    first->OnEndInteraction(*hero);
    second->OnEndInteraction(*hero);
    Frames(70);
    EXPECT_FALSE(hero->IsCollecting());
    EXPECT_FLOAT_EQ(first->Health(), 50);
}

// The hero's hands: a round shows the tree's tool, and the harvest interval paces the axe's and the
// pickaxe's swings by (interval + 0.1) / 1.1 while other tools keep their time.
TEST_F(HarvestTest, ARoundShowsTheTreesToolAndTheIntervalPacesOnlyTheAxeAndPickaxeSwings) {
    TestTree* tree = MakeTree("Tree", {0.2f, 0, 0});
    ResourceCollector* hero = MakeCollector(1);
    Transform& hands = hero->GetTransform();
    auto tool = [&hands](const char* name, CharacterAction action, float seconds) {
        auto* made = GameObject::Create(name, &hands)->AddComponent<session::CharacterTool>();
        made->Setup(action, {}, seconds);
        return made;
    };
    session::CharacterTool* axe = tool("Axe", CharacterAction::UseAxe, 1.1f);
    session::CharacterTool* pickaxe = tool("Pickaxe", CharacterAction::UsePickaxe, 0.55f);
    session::CharacterTool* sickle = tool("Sickle", CharacterAction::UseSickle, 0.4f);
    auto* controller = hero->GetGameObject().AddComponent<session::CharacterToolController>();
    controller->Setup({axe, pickaxe, sickle}, nullptr);
    hero->SetToolController(controller);
    hero->SelectTool(CharacterAction::None);
    EXPECT_FALSE(axe->gameObject()->ActiveSelf());

    hero->SetInterval(0.5f);
    EXPECT_FLOAT_EQ(hero->GetActionTime(CharacterAction::UseAxe), 0.6f);
    EXPECT_FLOAT_EQ(hero->GetActionTime(CharacterAction::UsePickaxe), 0.3f);
    EXPECT_FLOAT_EQ(hero->GetActionTime(CharacterAction::UseSickle), 0.4f);

    tree->OnBeginInteraction(*hero);
    EXPECT_EQ(controller->Selected(), axe);
    EXPECT_TRUE(axe->gameObject()->ActiveSelf());
    EXPECT_FALSE(pickaxe->gameObject()->ActiveSelf());
    EXPECT_FALSE(sickle->gameObject()->ActiveSelf());
    tree->OnEndInteraction(*hero);
}

TEST_F(HarvestTest, AnIgnoreIntervalTreeIsHitAgainNextFrameAndAMaskedCollectorLeavesTrees) {
    TestTree* quick = MakeTree("Bush");
    quick->SetIgnoreInterval(true);
    ResourceCollector* hero = MakeCollector(1);
    quick->OnBeginInteraction(*hero);
    EXPECT_FLOAT_EQ(quick->Health(), 75);
    Frames(1);
    EXPECT_FLOAT_EQ(quick->Health(), 50);

    TestTree* tree = MakeTree("Tree", {3, 0, 0});
    ResourceCollector* fisher = MakeCollector(1, {3, 0, 0});
    fisher->SetResourceMask({settings::ResourceType::Fish});
    tree->OnBeginInteraction(*fisher);
    Frames(70);
    EXPECT_FLOAT_EQ(tree->Health(), 100);
}

// The hero is told which emitter lacks its tool while it stands there, once on arrival and once on leaving.
TEST_F(HarvestTest, WithoutTheToolNoRoundsStartAndTheHeroIsToldWhileItStaysThere) {
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(0);
    std::vector<std::pair<BaseResourceEmitter*, bool>> told;
    EventConnection missing = hero->MissingToolChanged.Connect(
        [&](BaseResourceEmitter& emitter, bool shown) { told.emplace_back(&emitter, shown); });
    tree->OnBeginInteraction(*hero);
    tree->OnBeginInteraction(*hero);  // a second contact of the same trigger tells nothing new
    Frames(70);
    EXPECT_FALSE(hero->IsCollecting());
    EXPECT_FLOAT_EQ(tree->Health(), 100);
    ASSERT_EQ(hero->MissingToolEmitters().size(), 1u);
    EXPECT_EQ(hero->MissingToolEmitters()[0].Get(), tree);
    tree->OnEndInteraction(*hero);
    EXPECT_TRUE(hero->MissingToolEmitters().empty());
    const std::vector<std::pair<BaseResourceEmitter*, bool>> expected = {{tree, true}, {tree, false}};
    EXPECT_EQ(told, expected);

    ResourceCollector* axeman = MakeCollector(1);
    EventConnection none = axeman->MissingToolChanged.Connect(
        [&](BaseResourceEmitter& emitter, bool shown) { told.emplace_back(&emitter, shown); });
    tree->OnBeginInteraction(*axeman);
    tree->OnEndInteraction(*axeman);
    EXPECT_EQ(told, expected) << "a collector with the tool is told nothing";
}

TEST_F(HarvestTest, ADepletedTreeShrinksAndGrowsBackAfterItsReviveTime) {
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(1);
    hero->SetPowerMultiplier(4.0f);
    tree->Collect(*hero);
    ASSERT_TRUE(tree->IsReviving());
    Frames(60);
    EXPECT_NEAR(tree->Root()->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(tree->IsReviving());
    Frames(60 * 9 + 30);  // 10.5 s in all
    EXPECT_FALSE(tree->IsReviving());
    EXPECT_FLOAT_EQ(tree->Health(), 100);
    EXPECT_EQ(Intact(*tree), (std::vector<bool>{true, true, true, true}));
    Frames(120);
    EXPECT_NEAR(tree->Root()->LocalScale().x, 1.0f, 1e-4f);
    float left = 0;
    EXPECT_FALSE(storage::testing::Storage(*_save).TryGetTimeLeftOfResourceEmitter(tree->StaticObjectId(), 10,
                                                                                   false, left));
    EXPECT_EQ(left, -1.0f);  // the revive time left the save
    EXPECT_EQ(drops.size(), 4u);
}

TEST_F(HarvestTest, TheRegrowthTimerFillsWithTheRegrowthAndFadesOutWhenTheTreeStands) {
    TestTree* tree = MakeTree("Tree");
    GameObject* timerObject = GameObject::Create("ReviveTimer", &tree->GetTransform());
    auto* ring = GameObject::Create("Ring", &timerObject->GetTransform())->AddComponent<Image>();
    auto* group = timerObject->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    auto* timer = timerObject->AddComponent<ui::ResourceReviveTimer>();
    timer->SetParts(group, ring, false);
    tree->SetReviveTimer(timer);
    ResourceCollector* hero = MakeCollector(1);
    hero->SetPowerMultiplier(4.0f);
    tree->Collect(*hero);
    Frames(60 * 6);  // 6 s of the 10 s revive time
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_NEAR(ring->FillAmount(), 0.6f, 0.05f);
    Frames(60 * 5);
    EXPECT_FALSE(tree->IsReviving());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(HarvestTest, TheStaticIdIsLevelSquaredDistanceNameAndSiblingIndex) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level_3"));
    GameObject* parent = GameObject::Create("Grove");
    GameObject::Create("Other")->GetTransform().SetParent(&parent->GetTransform());
    TestTree* tree = MakeTree("Oak", {1, 2, 0.5f}, parent);
    // Without a level controller the level is the scene's name; 1 + 4 + 0.25 = 5.25 -> 525.
    EXPECT_EQ(tree->StaticObjectId(), "Level_3-525-Oak-1");
}

// A tree cut to 50 is still cut after the game is closed and the save read back from its file; a tree
// whose regrowth ended while away stands at full health at once.
TEST_F(HarvestTest, RegrowthStateSurvivesAReloadOfTheSaveFile) {
    {
        GameObject* grove = GameObject::Create("Grove");
        TestTree* cut = MakeTree("Cut", {3, 0, 0}, grove);
        TestTree* felled = MakeTree("Felled", {6, 0, 0}, GameObject::Create("Grove 2"));
        ResourceCollector* hero = MakeCollector(1);
        cut->Collect(*hero);
        cut->Collect(*hero);
        hero->SetPowerMultiplier(4.0f);
        felled->Collect(*hero);
        ASSERT_FLOAT_EQ(cut->Health(), 50);
        ASSERT_TRUE(felled->IsReviving());
        ASSERT_TRUE(storage::SaveSafely());
        GameObject::DestroyImmediate(grove);
        GameObject::DestroyImmediate(felled->GetTransform().Parent()->gameObject());
        GameObject::DestroyImmediate(hero->gameObject());
    }
    ReloadSave();
    ASSERT_NE(_save, nullptr);
    drops.clear();

    // Five seconds later the felled tree is still regrowing; at eleven it has grown back.
    DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 5, 0, DateTimeKind::Utc).Ticks());
    TestTree* cut = MakeTree("Cut", {3, 0, 0}, GameObject::Create("Grove"));
    TestTree* felled = MakeTree("Felled", {6, 0, 0}, GameObject::Create("Grove 2"));
    EXPECT_FLOAT_EQ(cut->Health(), 50);
    EXPECT_EQ(Intact(*cut), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(felled->IsReviving());
    EXPECT_EQ(Intact(*felled), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(drops.empty());

    GameObject::DestroyImmediate(felled->gameObject());
    DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 11, 0, DateTimeKind::Utc).Ticks());
    TestTree* grown = MakeTree("Felled", {6, 0, 0}, GameObject::Create("Grove 3"));
    EXPECT_FALSE(grown->IsReviving());
    EXPECT_FLOAT_EQ(grown->Health(), 100);
    EXPECT_NEAR(grown->Root()->LocalScale().x, 1.0f, 1e-4f);  // no regrowth animation
    EXPECT_TRUE(drops.empty());
}

// A tree that must not revive (every tree of a battle-zone level, or one flagged so) stays felled on its
// level: the save keeps its id for that level, so after a restart from the save file, a day later, the
// level is entered again with the tree still down and no regrowth running.
TEST_F(HarvestTest, ANeverReviveTreeStaysFelledAfterARestartFromTheSaveFile) {
    struct Case {
        const char* level;
        bool battleZone;
        bool dontRevive;
    };
    const Case cases[] = {{"BattleZone_1", true, false}, {"Level_2", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        DeviceClock::SetFixedStart(DateTime(2026, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc).Ticks());
        SceneManager::SetActiveScene(SceneManager::CreateScene(c.level));
        auto enterLevel = [&] {
            GameObject* level = Inactive("Level");
            auto* location = level->AddComponent<session::Location>();
            ser::FromJsonText(c.battleZone ? R"({"_battleZone": true})" : "{}", *location);
            level->SetActive(true);
            // Under an inactive grove the tree enables only once it is told whether it revives.
            GameObject* grove = Inactive("Grove");
            TestTree* tree = MakeTree("Oak", {3, 0, 0}, grove);
            tree->SetDontRevive(c.dontRevive);
            grove->SetActive(true);
            return std::make_pair(level, tree);
        };

        auto [level, tree] = enterLevel();
        ASSERT_TRUE(tree->DontRevive());
        const std::string id = tree->StaticObjectId();
        ResourceCollector* hero = MakeCollector(1);
        hero->SetPowerMultiplier(4.0f);
        ASSERT_NE(tree->Collect(*hero), CharacterAction::Empty);
        Frames(2);
        EXPECT_FLOAT_EQ(tree->Health(), 0);
        EXPECT_FALSE(tree->IsReviving());
        EXPECT_TRUE(SaveOf<storage::SaveWorldMembers>().TryGetDontReviveStatus(c.level, id));
        ASSERT_TRUE(storage::SaveSafely());
        GameObject::DestroyImmediate(tree->GetTransform().Parent()->gameObject());
        GameObject::DestroyImmediate(level);
        GameObject::DestroyImmediate(hero->gameObject());

        ReloadSave();
        ASSERT_NE(_save, nullptr);
        DeviceClock::SetFixedStart(DateTime(2026, 5, 2, 8, 0, 0, 0, DateTimeKind::Utc).Ticks());
        auto [again, felled] = enterLevel();
        ASSERT_EQ(felled->StaticObjectId(), id);
        EXPECT_FLOAT_EQ(felled->Health(), 0);
        EXPECT_EQ(Intact(*felled), (std::vector<bool>{false, false, false, false}));
        Frames(60 * 20);
        EXPECT_FALSE(felled->IsReviving());
        EXPECT_FLOAT_EQ(felled->Health(), 0);
        ResourceCollector* other = MakeCollector(1);
        EXPECT_EQ(felled->Collect(*other), CharacterAction::Empty);
        GameObject::DestroyImmediate(felled->GetTransform().Parent()->gameObject());
        GameObject::DestroyImmediate(again);
        GameObject::DestroyImmediate(other->gameObject());
    }
}

// A golden tree draws every renderer of its model with the built-in "Gold" material and drops golden
// pick-ups; back to plain, its renderers have their own materials again.
TEST_F(HarvestTest, AGoldenTreeDrawsInGoldAndDropsGoldenPickups) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    struct ForgetRoot {
        ~ForgetRoot() { Resources::Reset(); }
    } forgetRoot;
    // Under an inactive parent the tree enables only once its renderers are in place.
    GameObject* grove = Inactive("Grove");
    TestTree* tree = MakeTree("Tree", Vector3::zero, grove);
    std::vector<Renderer*> renderers;
    for (const Part& part : tree->Parts()) {
        auto* renderer = part.Object()->AddComponent<MeshRenderer>();
        auto bark = std::make_shared<Material>();
        bark->SetName("Bark");
        renderer->SetSharedMaterials({bark, bark});
        renderers.push_back(renderer);
    }
    grove->SetActive(true);
    std::vector<scene::ResourceBehaviourType> flags;
    tree->Dropped.Subscribe([&](const ResourceEmitter::Drop& drop) { flags.push_back(drop.flags); });

    tree->SetGoldenSet(true);
    for (Renderer* renderer : renderers) {
        ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
        for (const auto& material : renderer->SharedMaterials()) EXPECT_EQ(material->Name(), "Gold");
    }
    ResourceCollector* hero = MakeCollector(1);
    tree->Collect(*hero);
    Frames(2);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_TRUE(HasFlag(flags[0], scene::ResourceBehaviourType::Golden));

    tree->SetGoldenSet(false);
    for (Renderer* renderer : renderers)
        for (const auto& material : renderer->SharedMaterials()) EXPECT_EQ(material->Name(), "Bark");
}

// The break effect is designer data of the emitter: each part that breaks shows it where the part stands.
TEST_F(HarvestTest, EachBrokenPartShowsTheDesignersBreakEffect) {
    auto* effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    GameObject* leavesObject = Inactive("FxLeaves");
    auto* leaves = leavesObject->AddComponent<scene::CustomVfx>();
    leaves->SetType(scene::CustomVfxType::FxLeaves);
    effects->SetTemplates({leaves});
    TestTree* tree = MakeTree("Tree", {2, 0, 0});
    ser::FromJsonText(R"({"_vfxType": 1})", *tree);
    ResourceCollector* hero = MakeCollector(1);
    hero->SetPowerMultiplier(2.0f);  // two parts a hit
    tree->Collect(*hero);
    Frames(2);
    ASSERT_EQ(effects->ActiveProducts().size(), 2u);
    for (const auto& effect : effects->ActiveProducts())
        EXPECT_EQ(effect->GetTransform().Position(), tree->Parts()[3].Object()->GetTransform().Position());
}

TEST_F(HarvestTest, ABrokenPartOfPowerSevenLiesAsFivePickupsThatTheHeroTakesByTouch) {
    MakeWoodFactory();
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(7);
    hero->SetResourceLimit(100);
    tree->Collect(*hero);
    ASSERT_EQ(drops.size(), 1u);
    std::vector<Resource*> lying = FindObjectsOfType<Resource>();
    std::vector<int> amounts;
    for (Resource* pickup : lying) {
        amounts.push_back(pickup->Amount());
        EXPECT_EQ(pickup->Placement(), "collect_drop");
        EXPECT_FALSE(hero->IsCollectingResource(*pickup));  // not handed over: taken by touch
    }
    EXPECT_EQ(amounts, (std::vector<int>{2, 2, 1, 1, 1}));

    for (Resource* pickup : lying) hero->OnBeginInteraction(*pickup);
    Frames(120);  // the fall ends, then the 0.2 s flight
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", settings::ResourceType::Wood),
              7);
}

// A one-at-a-time pickup zone, its trigger hooks reached without physics.
class TestMonoTrigger : public ResourceMonoTrigger {
public:
    using ResourceMonoTrigger::OnTriggerEnter;
    using ResourceMonoTrigger::OnTriggerExit;
};

// The five pick-ups of a broken part reach a one-at-a-time pickup zone together: it passes the first to its
// collector and turns the others away while that one is inside; once it has left, the next to come in is
// passed on. A pick-up the collector itself refuses is not taken even into the empty zone.
TEST_F(HarvestTest, AOneAtATimePickupZonePassesTheFirstOfPickupsArrivingTogether) {
    MakeWoodFactory();
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(7);
    hero->SetResourceLimit(100);
    tree->Collect(*hero);
    std::vector<Resource*> lying = FindObjectsOfType<Resource>();
    ASSERT_EQ(lying.size(), 5u);
    std::vector<Collider*> bodies;
    for (Resource* pickup : lying) bodies.push_back(pickup->gameObject()->AddComponent<SphereCollider>());
    auto* zone = GameObject::Create("PickupZone")->AddComponent<TestMonoTrigger>();
    zone->SetTarget(hero);
    auto collecting = [&] {
        std::vector<bool> taken;
        for (Resource* pickup : lying) taken.push_back(hero->IsCollectingResource(*pickup));
        return taken;
    };

    for (Collider* body : bodies) zone->OnTriggerEnter(*body);
    EXPECT_EQ(zone->Targets, (std::vector<scene::IBaseResource*>{lying[0]}));
    EXPECT_EQ(collecting(), (std::vector<bool>{true, false, false, false, false}));  // the first still falls
    zone->OnTriggerExit(*bodies[1]);  // a turned-away pick-up leaving changes nothing
    EXPECT_EQ(collecting(), (std::vector<bool>{true, false, false, false, false}));

    zone->OnTriggerExit(*bodies[0]);
    EXPECT_TRUE(zone->Targets.empty());
    zone->OnTriggerEnter(*bodies[2]);
    EXPECT_EQ(zone->Targets, (std::vector<scene::IBaseResource*>{lying[2]}));
    EXPECT_EQ(collecting(), (std::vector<bool>{false, false, true, false, false}));

    zone->OnTriggerExit(*bodies[2]);
    hero->SetResourceMask({settings::ResourceType::Fish});
    zone->OnTriggerEnter(*bodies[3]);
    EXPECT_TRUE(zone->Targets.empty());
    EXPECT_FALSE(hero->IsCollectingResource(*lying[3]));
}

// The same five pick-ups lying together in the hero's one-at-a-time pickup zone, reported by the physics
// steps: none of the four turned away gets a new entry report while it lies there, yet each is taken once
// the one before it has flown in, so the bag fills one pick-up after another, at least a collect flight
// apart, until all seven are in.
TEST_F(HarvestTest, PickupsLyingTogetherInAOneAtATimeZoneAreTakenOneAfterAnother) {
    MakeWoodFactory()->Templates().front()->gameObject()->AddComponent<SphereCollider>();
    TestTree* tree = MakeTree("Tree");
    ResourceCollector* hero = MakeCollector(7);
    hero->SetResourceLimit(100);
    hero->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* zoneObject = GameObject::Create("PickupZone");
    zoneObject->GetTransform().SetParent(&hero->GetTransform());
    auto* area = zoneObject->AddComponent<SphereCollider>();
    area->SetIsTrigger(true);
    area->SetRadius(2.0f);
    zoneObject->AddComponent<ResourceMonoTrigger>()->SetTarget(hero);

    tree->Collect(*hero);
    ASSERT_EQ(FindObjectsOfType<Resource>().size(), 5u);
    struct Credit {
        int amount;
        int frame;
    };
    std::vector<Credit> credits;
    int wood = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const int now =
            storage::testing::Storage(*_save).GetResource("PlayerStorage", settings::ResourceType::Wood);
        if (now != wood) credits.push_back({now - wood, frame});
        wood = now;
    }
    EXPECT_EQ(wood, 7);
    std::vector<int> amounts;
    for (const Credit& credit : credits) amounts.push_back(credit.amount);
    EXPECT_EQ(amounts, (std::vector<int>{2, 2, 1, 1, 1}));
    for (std::size_t i = 1; i < credits.size(); ++i)
        EXPECT_GE((credits[i].frame - credits[i - 1].frame) * Engine::kDefaultFrameTime,
                  scene::BaseResource<settings::ResourceType>::kCollectTime - 1e-4f)
            << "credit " << i;
}

// The last hit's drop is still falling (its appear movement runs and the hero waits for it) when the
// game goes to the background or quits: the save written then holds it, and its landing adds nothing.
class DeliveryOnLeavingTest : public HarvestTest {
protected:
    void SetUp() override {
        HarvestTest::SetUp();
        MakeWoodFactory();
        storage::StorageService::Instance().Run({}, *app::CommonAppHostObject::Create());
        TestTree* tree = MakeTree("Tree");
        hero = MakeCollector(1);
        hero->SetResourceLimit(100);
        // Each hit's drop falls beside the hero, who takes it by touch.
        auto hit = [&] {
            tree->Collect(*hero);
            for (Resource* pickup : FindObjectsOfType<Resource>())
                if (!pickup->WasCollected()) drop = pickup;
            ASSERT_NE(drop, nullptr);
            hero->OnBeginInteraction(*drop);
        };
        hit();
        Frames(120);  // the first drop lands and flies to the hero
        ASSERT_EQ(Wood(), 1);
        drop = nullptr;
        hit();
        Frames(5);
        ASSERT_FALSE(drop->IsReadyToCollect());
        ASSERT_EQ(Wood(), 1);
    }

    int Wood() const {
        return storage::testing::Storage(*_save).GetResource("PlayerStorage", settings::ResourceType::Wood);
    }

    ResourceCollector* hero = nullptr;
    Resource* drop = nullptr;
};

TEST_F(DeliveryOnLeavingTest, GoingToTheBackgroundCreditsTheFallingDropOnceAndSavesIt) {
    Application::SimulatePause(true);
    EXPECT_EQ(Wood(), 2);
    EXPECT_FALSE(hero->IsCollectingResource(*drop));
    Application::SimulatePause(false);
    Frames(120);  // a drop still waited for would land now
    EXPECT_EQ(Wood(), 2);
    ReloadSave();
    EXPECT_EQ(Wood(), 2) << "the save written on going to the background";
}

TEST_F(DeliveryOnLeavingTest, QuittingCreditsTheFallingDropBeforeTheLastSave) {
    Application::Quit(0);
    EXPECT_EQ(Wood(), 2);
    storage::StorageService::Instance().SaveAll();  // the host's teardown save
    ReloadSave();
    EXPECT_EQ(Wood(), 2);
}

TEST_F(HarvestTest, TheBagTakesAPickupOnlyWhenItFitsUnlessItIsPaidForOrMayNotBeWasted) {
    MakeWoodFactory();
    struct Case {
        const char* name;
        int amount;
        ResourceBehaviourType flags;
        std::string placement;
        int freePlace;
        bool taken;
        int credited;
    };
    const ResourceBehaviourType still = ResourceBehaviourType::Static;
    auto with = [still](ResourceBehaviourType flag) {
        return static_cast<ResourceBehaviourType>(static_cast<int>(still) | static_cast<int>(flag));
    };
    const Case cases[] = {
        {"too big", 5, still, "collect_drop", 3, false, 0},
        {"fits exactly", 3, still, "collect_drop", 3, true, 3},
        {"paid for", 5, still, "IAPStore_bundle", 3, true, 5},
        {"not to be wasted", 5, with(ResourceBehaviourType::DontWaste), "collect_drop", 3, true, 5},
        {"golden", 3, with(ResourceBehaviourType::Golden), "collect_drop", 100, true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage::testing::Storage(*_save).ClearStorage("PlayerStorage");
        ResourceCollector* hero = MakeCollector(1);
        hero->SetResourceLimit(c.freePlace);
        Resource* pickup =
            Resource::CreateDrop(settings::ResourceType::Wood, {0, 0, 1}, c.amount, c.flags, c.placement);
        ASSERT_NE(pickup, nullptr);
        int refused = 0;
        EventConnection full = hero->CantCollectResource.Connect([&](Resource& r) {
            EXPECT_EQ(&r, pickup);
            ++refused;
        });
        hero->OnBeginInteraction(*pickup);
        Frames(30);
        EXPECT_EQ(refused, c.taken ? 0 : 1) << "the hero is told once that the bag is too full";
        EXPECT_EQ(
            storage::testing::Storage(*_save).GetResource("PlayerStorage", settings::ResourceType::Wood),
            c.credited);
        EXPECT_EQ(pickup->WasCollected(), c.taken);
        if (!c.taken) {
            EXPECT_TRUE(pickup->gameObject()->ActiveSelf());  // still lying there
            EXPECT_FALSE(hero->IsCollectingResource(*pickup));
        }
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

TEST_F(HarvestTest, AReceiverTakesTheCollectorOverOnlyOnceTheFirstIsFull) {
    ResourceCollector* hero = MakeCollector(1);
    int siteA = 0, siteB = 0;
    hero->Lock(&siteA);
    EXPECT_FALSE(hero->IsAvailable(&siteB));
    hero->Lock(&siteB);
    EXPECT_TRUE(hero->IsAvailable(&siteA));
    hero->SetCurrentReceiverFull(true);
    hero->Lock(&siteB);
    EXPECT_FALSE(hero->IsAvailable(&siteA));
    hero->Unlock(&siteB);
    EXPECT_TRUE(hero->IsAvailable(&siteA));
}

// The level's offer items as the harvest meets them: answers the offer rules as told and keeps what it
// was asked and what it made.
class RecordingOfferItems final : public Component, public IWorldOfferItems {
public:
    bool CanCreateOffer(const ResourceCollector&, settings::OfferResourceType kind, bool force) override {
        asked.push_back({kind, force});
        return answer;
    }
    bool CreateOffer(settings::OfferResourceType kind, UpgradeType upgradeType, Vector3,
                     const std::string& placement) override {
        EXPECT_EQ(kind, settings::OfferResourceType::Tool);
        made.push_back({upgradeType, placement});
        return true;
    }
    bool answer = false;
    std::vector<std::pair<settings::OfferResourceType, bool>> asked;
    std::vector<std::pair<UpgradeType, std::string>> made;
};

// Each broken part asks for a tool offer with the force switch; a yes clears the switch and, for an axe
// or pickaxe emitter only, drops the offer of that tool at the part.
TEST_F(HarvestTest, ABrokenPartAsksForAToolOfferAndOnlyAxesAndPickaxesDropOne) {
    const struct {
        UpgradeType tool;
        bool answer;
        bool force;
        bool made;
        bool forceAfter;
    } cases[] = {
        {UpgradeType::Axe, true, true, true, false},
        {UpgradeType::Pickaxe, true, false, true, false},
        {UpgradeType::Axe, false, true, false, true},
        {UpgradeType::Shovel, true, true, false, false},
    };
    auto* offers = GameObject::Create("OfferItems")->AddComponent<RecordingOfferItems>();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        offers->answer = c.answer;
        offers->asked.clear();
        offers->made.clear();
        storage::OfferResource::ForceCreateTool = c.force;
        TestTree* tree = MakeTree("OfferTree" + std::to_string(n++));
        tree->SetUpgradeType(c.tool);
        ResourceCollector* hero = MakeCollector(1);
        hero->SetPower(c.tool, 1);
        tree->Collect(*hero);
        ASSERT_EQ(offers->asked.size(), 1u) << "one part broke";
        EXPECT_EQ(offers->asked[0], std::make_pair(settings::OfferResourceType::Tool, c.force));
        EXPECT_EQ(offers->made.size(), c.made ? 1u : 0u);
        if (c.made) {
            EXPECT_EQ(offers->made[0], std::make_pair(c.tool, std::string("collect_drop_offer")));
        }
        EXPECT_EQ(storage::OfferResource::ForceCreateTool, c.forceAfter);
    }
    storage::OfferResource::ForceCreateTool = false;
}

}  // namespace
}  // namespace wf::economy
