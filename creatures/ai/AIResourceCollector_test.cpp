// Settlement workers: the collector type table, the bag and power values each kind follows, the bag
// trimmed when its capacity drops, the water worker's set-up, and the watchdog.
#include "creatures/ai/AIResourceCollector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/NimboGameSettings.h"
#include "creatures/ai/WaterForAIResourceCollectors.h"
#include "creatures/ai/WaterWorkerTimerController.h"
#include "creatures/ai/WorkerTestSupport.h"
#include "economy/EconomyWiring.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "missions/IslandMissionsSet.h"
#include "scene/ids/DynamicEntityId.h"
#include "scene/ids/DynamicEntityIdsController.h"
#include "session/gameplay/GameplayData.h"
#include "session/markers/TimerIcons.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::creatures {
namespace {

using settings::AIResourceCollectorType;
using settings::ResourceType;
using settings::UpgradeType;

// Checks the size apart from the sample rows, so an entry added or removed fails here even when no
// row names it. Two collector types may share one resource, as IronOreCollector and
// DynamicIronOreCollector do. A type with no resource of its own has to answer None, and so does a
// bare number such as 47 cast to the type.
TEST(AIResourceCollectorTypes, TheTableHas34EntriesAndAnswersNoneForTheRest) {
    EXPECT_EQ(AIResourceCollector::CollectorTypeResourceMap().size(), 34u);
    const struct {
        AIResourceCollectorType type;
        ResourceType resource;
    } cases[] = {
        {AIResourceCollectorType::WoodCollector, ResourceType::Wood},
        {AIResourceCollectorType::IronOreCollector, ResourceType::IronOre},
        {AIResourceCollectorType::WinterWoodCollector, ResourceType::WinterTree},
        {AIResourceCollectorType::DeadWoodCollector, ResourceType::Deadtree},
        {AIResourceCollectorType::ApplesCollector, ResourceType::Fruit},
        {AIResourceCollectorType::IronOreYellowCollector, ResourceType::IronOreYellow},
        {AIResourceCollectorType::DynamicIronOreCollector, ResourceType::IronOre},
        {AIResourceCollectorType::UnemployedCollector, ResourceType::None},
        {AIResourceCollectorType::WaterCollector, ResourceType::None},
        {AIResourceCollectorType::EmeraldCollector, ResourceType::None},
        {AIResourceCollectorType::FishCollector, ResourceType::None},
        {static_cast<AIResourceCollectorType>(47), ResourceType::None},
    };
    // The type is streamed as a number so that a failure tells which row it came from.
    for (const auto& c : cases)
        EXPECT_EQ(AIResourceCollector::GetResourceTypeForCollector(c.type), c.resource)
            << static_cast<int>(c.type);
    // With None at -1, the value 0 is a different enumerator, so a zeroed ResourceType does not
    // read as None.
    EXPECT_EQ(static_cast<int>(ResourceType::None), -1);
}

// Workers from a factory whose templates carry a bag, a collector and a dynamic id, over gameplay values
// the test sets by hand and a ground with a navigation mesh.
class WorkerTest : public economy::testing::StorageTest {
protected:
    // The order matters: the settings file is written before the resource root points at its
    // folder, the id controller exists before a worker asks for an id, and the ground stands
    // before the navigation mesh is built over it.
    void SetUp() override {
        StorageTest::SetUp();
        economy::WireEconomyHooks();
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything reads it. The 30 and the 5 in it are what the water
        // worker test measures against.
        std::ofstream(_resources.Path() / "GameSettings.json")
            << R"({"_resourceCollectorSettings": {"_waterWorkerBackpackSize": 30},
                  "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
                      {"_id": "GrowEmitter", "_price": [{"_type": "Water", "_count": 5}]}]}]}})";
        Resources::SetRoot(_resources.Path());
        gameplay = MakeGameplayData();
        GameObject::Create("Ids")->AddComponent<scene::DynamicEntityIdsController>();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
        // workers are spawned. It reaches from -20 to 20 in x and z, which also covers the water
        // placed at x = 10.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();
        factory = GameObject::Create("Workers")->AddComponent<AIResourceCollectorFactory>();
        // One template for each type the tests spawn; a test that spawns another type needs its
        // template added here.
        factory->SetTemplates(
            {Template(AIResourceCollectorType::WoodCollector, ResourceType::Wood),
             Template(AIResourceCollectorType::StoneCollector, ResourceType::Stone),
             Template(AIResourceCollectorType::IronOreCollector, ResourceType::IronOre),
             Template(AIResourceCollectorType::IronOreBlueCollector, ResourceType::IronOreBlue),
             Template(AIResourceCollectorType::WaterCollector, ResourceType::Water)});
    }
    // Undoes SetUp before the base class cleans up, so that the next test reads neither these
    // settings nor a resource root in a folder that goes away with this fixture.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        StorageTest::TearDown();
    }

    static AIResourceCollector* Template(AIResourceCollectorType type, ResourceType resource) {
        return testing::MakeWorkerTemplate(type, resource);
    }

    // The empty braces are the worker's id, which the water tests pass as "Water-3". An empty
    // house leaves the worker without a dedicated upgrade value.
    AIResourceCollector* Spawn(AIResourceCollectorType type, const std::string& house = {}) {
        return AIResourceCollector::Create(type, Vector3(0, 0, 0), Quaternion::identity, nullptr, {}, house);
    }
    // Reads the limit from the bag itself, so the tests see what really reached the storage and
    // not just the gameplay value that was set.
    static int BagLimit(AIResourceCollector& worker) {
        return worker.CollectorResourceStorage()->GetResourceLimit();
    }

    session::GameplayData* gameplay = nullptr;
    AIResourceCollectorFactory* factory = nullptr;
    // Lives as long as the fixture object, so the settings file is still there while TearDown
    // runs.
    wf::testing::TempDir _resources;
};

// The capacities 5, 6, 7 and 9 all differ, so a worker bound to the wrong value shows a wrong
// number. An iron worker of House_1 must get 9 and not 7: the dedicated value replaces the one of
// its kind.
TEST_F(WorkerTest, EachKindFollowsItsOwnBagCapacity) {
    gameplay->WorkerBagCapacity().SetValue(5);
    gameplay->StoneWorkerBagCapacity().SetValue(6);
    gameplay->IronWorkerBagCapacity().SetValue(7);
    gameplay->GetDedicatedUpgradeValue("House_1", UpgradeType::DedicatedWorkerBagCapacity).SetValue(9);
    const struct {
        AIResourceCollectorType type;
        const char* house;
        int limit;
    } cases[] = {
        {AIResourceCollectorType::WoodCollector, "", 5},
        {AIResourceCollectorType::StoneCollector, "", 6},
        {AIResourceCollectorType::IronOreCollector, "", 7},
        {AIResourceCollectorType::IronOreBlueCollector, "", 5},  // the coloured ores use the general value
        {AIResourceCollectorType::IronOreCollector, "House_1", 9},
    };
    for (const auto& c : cases) {
        AIResourceCollector* worker = Spawn(c.type, c.house);
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(worker->EntityId()->IsValid()) << "a new worker gets a fresh id";
        EXPECT_EQ(BagLimit(*worker), c.limit) << ser::NameOrNumber(c.type) << " of '" << c.house << "'";
    }
    // The two values move in opposite directions. An iron worker without a house must start with
    // the new 12; a 3 would mean that the value of House_1 had leaked into workers that do not
    // belong to it.
    gameplay->IronWorkerBagCapacity().SetValue(12);
    gameplay->GetDedicatedUpgradeValue("House_1", UpgradeType::DedicatedWorkerBagCapacity).SetValue(3);
    EXPECT_EQ(BagLimit(*Spawn(AIResourceCollectorType::IronOreCollector)), 12);
}

// The bag starts with 8 wood under a limit of 10. Lowering the limit to 4 drops 4 of them, and
// raising it to 20 does not bring them back.
TEST_F(WorkerTest, LoweringTheCapacityTrimsTheBagAtOnceAndRaisingItKeepsTheAmount) {
    gameplay->WorkerBagCapacity().SetValue(10);
    AIResourceCollector* worker = Spawn(AIResourceCollectorType::WoodCollector);
    economy::ResourceStorage* bag = worker->CollectorResourceStorage();
    bag->AddResource(ResourceType::Wood, 8);
    // A fractional capacity is cut down, not rounded: 4.9 gives a limit of 4, where rounding would
    // give 5.
    gameplay->WorkerBagCapacity().SetValue(4.9f);
    EXPECT_EQ(bag->GetResourceLimit(), 4);
    EXPECT_EQ(bag->GetResource(ResourceType::Wood), 4);
    gameplay->WorkerBagCapacity().SetValue(20);
    EXPECT_EQ(bag->GetResource(ResourceType::Wood), 4);
    // Switching the object off stands for returning the worker to the pool. Had it still followed
    // the value, the next change would set the limit to 1.
    worker->GetGameObject().SetActive(false);
    gameplay->WorkerBagCapacity().SetValue(1);
    EXPECT_EQ(bag->GetResourceLimit(), 20) << "a pooled worker no longer follows the value";
}

// The wood template names the axe as its tool. With WorkerPower at 2 the collector is expected to
// report an axe power of 1, one below the value set, together with a damage above zero.
TEST_F(WorkerTest, AWorkerTakesItsToolSoThatItsCollectorCanHarvest) {
    gameplay->WorkerPower().SetValue(2);
    AIResourceCollector* worker = Spawn(AIResourceCollectorType::WoodCollector);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Collector()->GetPower(UpgradeType::Axe), 1);
    EXPECT_GT(worker->Collector()->GetDamage(UpgradeType::Axe), 0.0f)
        << "without its axe no tree lets it cut";
}

// No gameplay capacity is set here: the limit of 30 comes from the settings file. The minimal
// water is one less than the GrowEmitter price, 5 - 1 = 4, so a worker carrying 4 still fills up
// and one carrying 5 has enough for a watering.
TEST_F(WorkerTest, AWaterWorkerWithoutAWellLogsItAndTakesTheSettingsBackpackAndOneWateringsPrice) {
    // Has to exist before Create, because the missing well is logged while the worker is being set
    // up.
    LogCapture log;
    AIResourceCollector* worker = AIResourceCollector::Create(
        AIResourceCollectorType::WaterCollector, Vector3(0, 0, 0), Quaternion::identity, nullptr, "Water-3");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(BagLimit(*worker), 30);
    EXPECT_EQ(worker->MinimalWaterValue(), 4) << "it keeps filling while it carries less than a watering";
    EXPECT_EQ(worker->LinkedResourceMine(), nullptr);
    EXPECT_TRUE(
        log.Contains("Water Worker " + worker->GetGameObject().Name() + ":Water-3 has no linked water well"));
}

// The HUD's water worker timers: none for a worker without hired time, one from the level's load for a
// worker with time left, and one more each time time is bought, counting down from what was bought.
TEST_F(WorkerTest, TheWaterWorkerTimersShowTheHiredTimeAtLoadAndOnEachPurchase) {
    // The timer controller finds the workers through the current missions set, so there has to be
    // one before OnLevelLoaded is called.
    auto* set = GameObject::Create("Missions")->AddComponent<missions::IslandMissionsSet>();
    AIResourceCollector* worker = AIResourceCollector::Create(
        AIResourceCollectorType::WaterCollector, Vector3(0, 0, 0), Quaternion::identity, nullptr, "Water-3");
    ASSERT_NE(worker, nullptr);
    // Create is not relied on to list the worker in the set, so the test adds it by hand;
    // otherwise the load would find no water worker.
    set->MutableResourceCollectors().push_back(Ref<AIResourceCollector>(worker));
    // Hired time is kept under the id of the carried bag, the same id that WaterWorkerStorages
    // hands to the timers.
    const std::string id = worker->CollectorResourceStorage()->Id();

    // Hides the fixture's worker factory of the same name for the rest of this test.
    auto* factory = GameObject::Create("Timers")->AddComponent<session::TimerIconFactory>();
    GameObject* object = GameObject::Create("WaterTimer", &factory->GetTransform());
    // The template sits below the factory like the icons made from it, so it is kept inactive and
    // shown() also leaves it out by its pointer.
    object->SetActive(false);
    auto* icon = object->AddComponent<session::TimerIcon>();
    icon->SetType(session::TimerIconType::WarerWorker);
    icon->Setup(object->AddComponent<CanvasGroup>(), nullptr, object->AddComponent<session::TimerRing>(), true);
    factory->SetTemplates({Ref<session::TimerIcon>(icon)});
    // Counts the icons that exist now. Nothing in this test removes one, so the counts add up from
    // step to step.
    auto shown = [&] {
        std::vector<session::TimerIcon*> icons;
        for (session::TimerIcon* made : factory->GetGameObject().GetComponentsInChildren<session::TimerIcon>(false))
            if (made != icon) icons.push_back(made);
        return icons;
    };

    auto workers = storage::SaveGroup<storage::SaveTradePortMembers>();
    ASSERT_TRUE(workers);
    // Adding the component to an active object runs Awake, which connects the controller to the
    // purchase event before any time is bought.
    auto* timers = GameObject::Create("Hud")->AddComponent<WaterWorkerTimerController>();
    timers->OnLevelLoaded();
    EXPECT_TRUE(shown().empty()) << "no time hired yet";

    workers->AddWaterWorkerActivityTime(id, 600);
    ASSERT_EQ(shown().size(), 1u) << "the purchase shows a timer at once";
    // The tolerance of one second allows for time the icon may already have counted down.
    EXPECT_NEAR(shown()[0]->CurrentTime(), 600, 1);

    // The next level's HUD shows the time left from its load.
    GameObject::Destroy(&timers->GetGameObject());
    // Destruction takes effect with the frame, and OnDestroy then cuts the connection; without
    // this step the old HUD could still hear the next purchase.
    Frames(1);
    // The 60 seconds give this id time left, so a controller still listening would add a second
    // icon.
    workers->AddWaterWorkerActivityTime("somebody-else", 60);
    EXPECT_EQ(shown().size(), 1u) << "a destroyed HUD listens no more";
    // The second HUD makes its icon from the saved time, with no new purchase. The first icon
    // belongs to the factory and outlived its HUD, hence 2 in total.
    GameObject::Create("Hud")->AddComponent<WaterWorkerTimerController>()->OnLevelLoaded();
    EXPECT_EQ(shown().size(), 2u);
}

// Counts the behaviour's starts and stands still.
class IdleWorker final : public AIResourceCollector {
public:
    int starts = 0;

protected:
    // The wait is far longer than the whole test, so the routine neither ends nor moves the
    // worker, and a higher count can only come from a restart.
    Routine BehaviourRoutine() override {
        ++starts;
        co_await WaitForSeconds{1000};
    }
};

// The worker is built by hand because the factory's templates hold the plain collector and not
// IdleWorker.
TEST_F(WorkerTest, TheWatchdogRestartsAWorkerThatStoodStillForMoreThanTenSeconds) {
    GameObject* object = Inactive("Idle");
    auto* id = object->AddComponent<scene::EntityId>();
    id->SetBaseId("Idle-1");
    auto* bag = object->AddComponent<economy::ResourceStorage>();
    bag->SetEntityId(id);
    auto* collector = object->AddComponent<economy::ResourceCollector>();
    collector->SetResourceStorage(bag);
    auto* worker = object->AddComponent<IdleWorker>();
    worker->SetWorkerParts(collector, ResourceType::Wood, UpgradeType::Axe);
    worker->SetComponents(object->AddComponent<NavMeshAgent>(), nullptr, id);
    // Activated last, so that the worker wakes with its collector, agent and id already in place.
    object->SetActive(true);
    Frames(5);
    EXPECT_EQ(worker->starts, 1);
    // Counted at 60 frames a second: 5 + 540 = 545 frames, about 9.1 s, is just short of the check
    // at 10 s. The 120 frames that follow bring it to about 11.1 s, past the first check and well
    // before a second one at 20 s.
    Frames(60 * 9);
    EXPECT_EQ(worker->starts, 1) << "the first check, at 10 s, has not come yet";
    Frames(60 * 2);
    EXPECT_EQ(worker->starts, 2) << "stood still for more than 10 s at the check";
}

// The water is 4 wide around x = 10 and so covers 8 to 12, while the worker starts outside it at
// 0.
TEST_F(WorkerTest, AWorkerSwimsWhileItIsInTheWorkersWater) {
    GameObject* waterObject = Inactive("Water");
    waterObject->GetTransform().SetPosition({10, 0, 0});
    auto* box = waterObject->AddComponent<BoxCollider>();
    // As a trigger the box reports who enters and leaves without pushing the worker out.
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    waterObject->AddComponent<WaterForAIResourceCollectors>();
    waterObject->SetActive(true);

    AIResourceCollector* worker = Spawn(AIResourceCollectorType::WoodCollector);
    ASSERT_NE(worker, nullptr);
    GameObject& object = worker->GetGameObject();
    // Trigger contacts need a rigid body on one side. It is kinematic and without gravity so that
    // the position set by the test is the only thing that moves it.
    auto* body = object.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    object.AddComponent<CapsuleCollider>();
    // The frames after the jump let the physics step notice the new overlap before the state is
    // read.
    auto move = [&](Vector3 position) {
        object.GetTransform().SetPosition(position);
        Frames(3);
    };
    move({10, 0, 0});
    EXPECT_TRUE(worker->FisherState());
    move({0, 0, 0});
    EXPECT_FALSE(worker->FisherState());
    WaterForAIResourceCollectors::ChangeFisherState(true, nullptr);  // no worker: nothing to switch
}

}  // namespace
}  // namespace wf::creatures
