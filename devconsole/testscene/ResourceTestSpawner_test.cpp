/*
 * Runs the spawner against factories filled with small templates and checks what it makes, in what
 * order and when. The fixture places the spawner; each test then builds the factories it needs,
 * starts a spawn and steps frames past the pauses. Spawn order is compared as whole lists, so a
 * missing, doubled or misplaced pick-up fails. Frame counts follow from the delay and have to be
 * changed along with it.
 */
#include "devconsole/testscene/ResourceTestSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lark/Enum.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/pickups/ToolResource.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "equipment/EquipmentResource.h"

namespace wf::devconsole {
namespace {

using settings::ResourceType;
using settings::UpgradeType;

// A test scene: a resource factory with templates of the given types and a spawner at (2, 0, 3).
class ResourceTestSpawnerTest : public economy::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        spawner = GameObject::Create("Spawner")->AddComponent<ResourceTestSpawner>();
        spawner->GetTransform().SetPosition({2, 0, 3});
        // At 60 frames a second this pause is 30 frames, so Frames(31) goes just past one.
        spawner->SetDelay(0.5f);
    }

    // Puts the pick-up and its drop-down behaviour on one object and links them. It works for
    // resources, equipment and tools alike, since each has SetResourceBehaviour.
    template <class T>
    static T* Template(const std::string& name) {
        GameObject* root = Inactive(name);
        auto* pickup = root->AddComponent<T>();
        pickup->SetResourceBehaviour(root->AddComponent<economy::DropDownResourceBehaviour>());
        return pickup;
    }

    // Keeps the templates in the order given, which lets a test list them differently from the
    // enumeration.
    static void MakeResourceFactory(const std::vector<ResourceType>& types) {
        auto* factory = GameObject::Create("Resources")->AddComponent<economy::ResourceFactory>();
        std::vector<Ref<economy::Resource>> templates;
        for (ResourceType type : types) {
            auto* resource = Template<economy::Resource>(ser::NameOrNumber(type));
            resource->SetType(type);
            templates.emplace_back(resource);
        }
        factory->SetTemplates(std::move(templates));
    }

    // Types in spawn order; a pick-up that is no Resource is left out.
    std::vector<ResourceType> SpawnedTypes() const {
        std::vector<ResourceType> types;
        for (Component* pickup : spawner->Spawned())
            if (auto* resource = dynamic_cast<economy::Resource*>(pickup)) types.push_back(resource->Type());
        return types;
    }

    ResourceTestSpawner* spawner = nullptr;
};

TEST_F(ResourceTestSpawnerTest, SpawnAllDropsEachMissingTypeOnceAPauseApartAndFishStopsIt) {
    // Listed out of declaration order on purpose: the spawner goes by the enumeration.
    MakeResourceFactory({ResourceType::BlueCrab, ResourceType::Gold, ResourceType::Wood});
    spawner->SpawnAll();
    EXPECT_TRUE(spawner->IsRunning());
    // No frame has run yet: the routine goes as far as its first wait inside the SpawnAll call.
    EXPECT_EQ(SpawnedTypes(), std::vector<ResourceType>{ResourceType::Wood});
    Frames(31);
    EXPECT_EQ(SpawnedTypes(), (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Gold}));
    Frames(31);
    const std::vector<ResourceType> all = {ResourceType::Wood, ResourceType::Gold, ResourceType::BlueCrab};
    EXPECT_EQ(SpawnedTypes(), all);
    // All three types are out, but the routine still sits in the pause after the last one; 40
    // frames let it run out.
    Frames(40);
    EXPECT_FALSE(spawner->IsRunning());

    for (Component* pickup : spawner->Spawned()) {
        EXPECT_EQ(dynamic_cast<economy::Resource*>(pickup)->Placement(), "test");
        // Dropped at the spawner (the drop movement lifts it off the ground).
        const Vector3 at = pickup->GetTransform().Position();
        // Only x and z are compared, as the height changes during the drop.
        EXPECT_EQ(Vector2(at.x, at.z), Vector2(2, 3));
    }
    // Never hides (DontDestroy) and is never ready to be taken (DontCollect).
    Frames(60 * 12);
    for (Component* pickup : spawner->Spawned()) {
        EXPECT_TRUE(pickup->gameObject()->ActiveSelf());
        EXPECT_FALSE(dynamic_cast<economy::Resource*>(pickup)->IsReadyToCollect());
    }

    // Run again: nothing is missing, so nothing is added.
    spawner->SpawnAll();
    // With every type held, the routine skips through the enumeration without a single wait.
    Frames(60);
    EXPECT_EQ(SpawnedTypes(), all);

    // A fish run started while a spawn-all runs stops it where it was.
    spawner->DestroyResources();
    Frames(1);
    EXPECT_TRUE(spawner->Spawned().empty());
    spawner->SpawnAll();
    EXPECT_EQ(SpawnedTypes(), std::vector<ResourceType>{ResourceType::Wood});
    spawner->SpawnFish();  // BlueCrab, then fish without a template (logged, nothing made)
    // Nine fish at half a second each take 4.5 seconds, whether or not a fish is made; six seconds
    // leave room for that.
    Frames(60 * 6);
    EXPECT_FALSE(spawner->IsRunning());
    // Wood remains from the stopped run, while Gold, which was due after the first pause, never
    // appears.
    EXPECT_EQ(SpawnedTypes(), (std::vector<ResourceType>{ResourceType::Wood, ResourceType::BlueCrab}));
}

TEST_F(ResourceTestSpawnerTest, FitToGridFillsRowsAlongXTheGridLengthToARow) {
    std::vector<ResourceType> types;
    // Takes the first 25 distinct values. Comparing with the last one taken drops a second name of
    // the same value, as the spawner does.
    for (ResourceType type : lark::Enum::GetValues<ResourceType>())
        if (types.size() < 25 && (types.empty() || types.back() != type)) types.push_back(type);
    MakeResourceFactory(types);
    spawner->SetDelay(0);
    spawner->FitToGrid();  // no grid: nothing
    spawner->SpawnAll();
    // 25 drops with a delay of 0 have to fit into 30 frames, so a pause may cost hardly more than
    // one frame.
    Frames(30);
    ASSERT_EQ(spawner->Spawned().size(), 25u);

    auto* grid = GameObject::Create("Grid")->AddComponent<Grid>();
    // The grid stands away from the origin, so only positions set relative to it match the values
    // below.
    grid->GetTransform().SetPosition({100, 0, 0});
    grid->SetCellSize({2, 3, 0});
    grid->SetCellGap({0.5f, 0, 0});
    spawner->SetGrid(grid);
    spawner->SetGridLength(20);
    spawner->FitToGrid();
    const std::vector<Component*> pickups = spawner->Spawned();
    int rowZero = 0, rowOne = 0;
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        Transform& transform = pickups[i]->GetTransform();
        EXPECT_EQ(transform.Parent(), &grid->GetTransform());
        const Vector3 local = transform.LocalPosition();
        const int x = int(i % 20), y = int(i / 20);
        // A step is cell size plus gap: 2 + 0.5 = 2.5 along x and 3 + 0 = 3 along y. Pick-up 21 is
        // in column 1 of row 1, at (2.5, 3, 0).
        EXPECT_EQ(local, Vector3(float(x) * 2.5f, float(y) * 3.0f, 0)) << i;
        (y == 0 ? rowZero : rowOne)++;
    }
    EXPECT_EQ(rowZero, 20);
    EXPECT_EQ(rowOne, 5);

    spawner->DestroyResources();
    Frames(1);
    EXPECT_TRUE(spawner->Spawned().empty());
    // Spawned is empty once the list is cleared; the child count shows that the objects themselves
    // are gone.
    EXPECT_EQ(grid->GetTransform().ChildCount(), 0u);

    // Coins come at once as one set: 20 Money on at most five pick-ups.
    spawner->SpawnCoins();
    // Adds up the amounts because the set may be split over several pick-ups, and the total has to
    // stay 20.
    int coins = 0;
    for (Component* pickup : spawner->Spawned()) {
        auto* coin = dynamic_cast<economy::Resource*>(pickup);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->Type(), ResourceType::Money);
        EXPECT_EQ(coin->Placement(), "test");
        coins += coin->Amount();
    }
    EXPECT_EQ(coins, 20);
    EXPECT_GE(spawner->Spawned().size(), 1u);
    EXPECT_LE(spawner->Spawned().size(), 5u);
}

TEST_F(ResourceTestSpawnerTest, TransferTestFliesEachTypeAndRemovesBothCollectors) {
    MakeResourceFactory({ResourceType::Wood, ResourceType::Stone});
    // Without a target nothing starts, and a running spawn goes on.
    spawner->SpawnAll();
    // Returns at once for want of a target; the 60 frames below then still bring the second
    // pick-up.
    spawner->TransferTest();
    EXPECT_TRUE(spawner->IsRunning());
    Frames(60);
    EXPECT_EQ(spawner->Spawned().size(), 2u);
    // The refused call must not have added a collector to the spawner either.
    EXPECT_EQ(spawner->GetGameObject().GetComponent<economy::ResourceCollector>(), nullptr);

    // The target had a collector of its own before: it goes too.
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({0, 0, 10});
    target->AddComponent<economy::ResourceCollector>();
    spawner->SetTransferTarget(&target->GetTransform());
    spawner->TransferTest();
    // The collector is there before any frame, since the routine fetches both ahead of its first
    // wait.
    ASSERT_NE(spawner->GetGameObject().GetComponent<economy::ResourceCollector>(), nullptr);
    // Counts the resources in flight. The spawned Wood and Stone are still in the scene and are
    // told apart by their "test" placement; the false argument keeps the inactive templates out.
    auto count = [] {
        int active = 0;
        for (economy::Resource* resource : FindObjectsOfType<economy::Resource>(false))
            if (resource->Placement() != "test") ++active;
        return active;
    };
    EXPECT_EQ(count(), 1);
    Frames(31);
    // The second flight has started by now. The first may or may not have landed, so only a lower
    // bound is checked.
    EXPECT_GE(count(), 1);
    Frames(31 * 2);
    // 93 frames in all cover the two pauses of 30, with some to spare for the collectors to be
    // removed.
    EXPECT_FALSE(spawner->IsRunning());
    EXPECT_EQ(spawner->GetGameObject().GetComponent<economy::ResourceCollector>(), nullptr);
    EXPECT_EQ(target->GetComponent<economy::ResourceCollector>(), nullptr);
}

TEST_F(ResourceTestSpawnerTest, EquipmentCarriesTheTestPlacementAndToolsTheirOwn) {
    auto* equipmentFactory =
        GameObject::Create("Equipment")->AddComponent<equipment::EquipmentResourceFactory>();
    std::vector<Ref<equipment::EquipmentResource>> equipmentTemplates;
    for (const std::string& id : ResourceTestSpawner::EquipmentIds()) {
        auto* pickup = Template<equipment::EquipmentResource>(id);
        pickup->SetType(id);
        // The id is set as both type and ID, so the ID read back from a pick-up tells which
        // template it came from.
        pickup->SetID(id);
        equipmentTemplates.emplace_back(pickup);
    }
    equipmentFactory->SetTemplates(std::move(equipmentTemplates));
    auto* toolFactory = GameObject::Create("Tools")->AddComponent<economy::ToolResourceFactory>();
    std::vector<Ref<economy::ToolResource>> toolTemplates;
    for (UpgradeType type : ResourceTestSpawner::Tools()) {
        auto* tool = Template<economy::ToolResource>(ser::NameOrNumber(type));
        tool->SetType(type);
        toolTemplates.emplace_back(tool);
    }
    toolFactory->SetTemplates(std::move(toolTemplates));

    spawner->SetDelay(0.1f);
    spawner->SpawnSomeEquipment();
    // Four items at 0.1 seconds need 0.4 seconds, well within these 60 frames.
    Frames(60);
    std::vector<std::string> ids;
    for (Component* pickup : spawner->Spawned()) {
        auto* item = dynamic_cast<equipment::EquipmentResource*>(pickup);
        ASSERT_NE(item, nullptr);
        ids.push_back(item->ID());
        EXPECT_EQ(item->Placement(), "test");
        EXPECT_FALSE(item->IsReadyToCollect());
    }
    EXPECT_EQ(ids, ResourceTestSpawner::EquipmentIds());

    // Clears the equipment first, because the loop below expects each spawned pick-up to be a
    // tool.
    spawner->DestroyResources();
    spawner->SpawnTools();
    // Eleven tools at 0.1 seconds take 1.1 seconds, so 60 frames would be too few here.
    Frames(120);
    std::vector<UpgradeType> tools;
    for (Component* pickup : spawner->Spawned()) {
        auto* tool = dynamic_cast<economy::ToolResource*>(pickup);
        ASSERT_NE(tool, nullptr);
        tools.push_back(tool->Type());
        // The spawner passes no placement for tools, so this value comes from the tools' own
        // creation.
        EXPECT_EQ(tool->Placement(), "unlock_inventory_tool");
    }
    EXPECT_EQ(tools, ResourceTestSpawner::Tools());
}

}  // namespace
}  // namespace wf::devconsole
