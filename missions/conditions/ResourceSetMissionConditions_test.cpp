/*
 * These tests drive the collect, grow, bring, dig and sell conditions through the save's storages,
 * fake sources and small scenes. A typical test fills the bag, creates a condition with its fields
 * and target, calls Initialize with an id and the cached and ignore-previous flags, then changes
 * the save or raises an event and reads CurrentValue and WasPerformed. The camera tests place
 * objects at known distances and compare the Transform that GetCameraFocus returns. The save lives
 * for a whole test, so loops over cases reset the amounts they use and take a fresh id for each
 * case.
 */
#include "missions/conditions/ResourceSetMissionConditions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "economy/boat/PlayerBoat.h"
#include "economy/farms/FarmGrowEmitter.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/production/ProcessingFactories.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/ConditionSources.h"
#include "missions/testing/IslandTestSupport.h"
#include "session/location/Location.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {
namespace {

using settings::ResourceType;

// Owner key of the hero's bag in the save. The bringing test uses a second owner, "Giver_Fisher",
// so amounts under the two keys stay apart.
constexpr const char* kBag = "PlayerStorage";

// Fixture shared by the tests here. It adds a Fish icon to the settings and gives short access to
// the bag, and Arrows counts the hint arrow events of one condition.
class CollectionConditionsTest : public testing::MissionsTest {
protected:
    // Only Fish gets an icon. The bringing test relies on it when it expects the mission icon
    // "Icons/fish" for a price whose first type is Fish.
    nlohmann::json Settings() const override {
        return {{"_resourceViewSettings",
                 {{"_resourceIcons", {{{"_type", "Fish"}, {"_sprite", "Icons/fish"}}}}}}};
    }
    void TearDown() override { MissionsTest::TearDown(); }
    storage::SaveStorageMembers& Bag() { return SaveOf<storage::SaveStorageMembers>(); }
    // The default placement "collect_drop" is an ordinary gain that conditions count. Tests of
    // ignored moves pass their own placement instead.
    void Add(ResourceType type, int count, const std::string& placement = "collect_drop") {
        Bag().AddResource(kBag, type, count, placement, true);
    }
    // Counts the condition's arrow events.
    struct Arrows {
        int updates = 0;
        int hides = 0;
        // The handlers capture this, so an Arrows object has to stay at its address while the
        // condition can still raise events. Tests build it after Initialize, which keeps events
        // raised during the start out of the counts.
        explicit Arrows(MissionCondition& condition) {
            condition.ShouldUpdateHintArrow.Subscribe([this] { ++updates; });
            condition.ShouldHideHintArrow.Subscribe([this] { ++hides; });
        }
    };
};

// Runs one Wood condition per case and checks its value straight after Initialize. With a cached
// state the larger of cache and bag wins: cached 4 and bag 2 give 4, cached 1 and bag 3 give 3.
// Without one the whole bag counts, and 7 against a target of 5 stays 7 and is not cut to the
// target.
TEST_F(CollectionConditionsTest, TheSingleTypeKindCreditsTheBagOrTheLargerCachedValue) {
    struct Case {
        const char* name;
        int inBag;
        int cached;  // -1: no cached state
        bool ignorePrevious;
        int target;
        int expected;
        bool performed;
    };
    const Case cases[] = {
        {"a bag of 7 with target 5", 7, -1, false, 5, 7, true},
        {"the ignore flag counts only later gains", 7, -1, true, 5, 0, false},
        {"a cached 4 with 2 in the bag", 2, 4, false, 10, 4, false},
        {"a cached 1 with 3 in the bag", 3, 1, false, 10, 3, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bag keeps the wood of the previous case, so all of it is taken out first. Otherwise
        // the third case would start with more than its 2 wood and the larger value would no
        // longer be the cached 4.
        Bag().RemoveResource(kBag, ResourceType::Wood, Bag().GetResource(kBag, ResourceType::Wood), "reset");
        Add(ResourceType::Wood, c.inBag);
        // A new id per case keeps the stored state of one case from being read by another.
        const std::string id = "Collect_" + std::to_string(index++);
        // The cached value must be in the save before Initialize, whose third argument tells the
        // condition that a stored state exists.
        if (c.cached >= 0) SaveOf<storage::SaveMissionMembers>().SetMissionStateValue(id, c.cached);
        auto* condition =
            MakeCondition<CollectResourceMissionCondition>({{"_resourceType", "Wood"}}, c.target);
        condition->Initialize(id, nullptr, c.cached >= 0, c.ignorePrevious);
        EXPECT_EQ(condition->CurrentValue(), c.expected);
        EXPECT_EQ(condition->WasPerformed(), c.performed);
    }
}

// Moves between the hero's own containers count for no collection kind and leave the set reference alone;
// an ordinary fall of a set lowers its reference, so what is gathered again counts again.
TEST_F(CollectionConditionsTest, IgnoredPlacementsCountNothingWhileOrdinaryFallsMoveTheSetReference) {
    // Each of these placements marks a move between the hero's own containers, so taking 3 wood
    // out and putting 3 back must leave both kinds of condition at 0.
    for (const char* placement :
         {"container_move", "inventory_screen_drop", "inventory_screen_dropped_resource"}) {
        SCOPED_TRACE(placement);
        auto* single = MakeCondition<CollectResourceMissionCondition>({{"_resourceType", "Wood"}}, 100);
        auto* set =
            MakeCondition<CollectResourceSetMissionCondition>({{"_resourceTypes", {"Wood", "Stone"}}}, 100);
        // Both start with the ignore flag, so wood left in the bag by an earlier pass does not
        // count and a value other than 0 could come only from the moves below.
        single->Initialize(std::string("S_") + placement, nullptr, false, true);
        set->Initialize(std::string("T_") + placement, nullptr, false, true);
        Bag().RemoveResource(kBag, ResourceType::Wood, 3, placement);
        Add(ResourceType::Wood, 3, placement);
        EXPECT_EQ(single->CurrentValue(), 0);
        EXPECT_EQ(set->CurrentValue(), 0);
        // Both conditions stop listening before the next placement is tried, so each pass is
        // judged by its own pair.
        single->DeInitialize();
        set->DeInitialize();
    }

    // The second half uses an ordinary placement. After the start the 5 stone fall by 4, then 3
    // stone and 2 wood come in. The fall lowers the reference by 4, so both gains count and give
    // 5; measured from the starting total, the net change would be only 1.
    Add(ResourceType::Stone, 5);
    auto* set =
        MakeCondition<CollectResourceSetMissionCondition>({{"_resourceTypes", {"Wood", "Stone"}}}, 100);
    set->Initialize("T_fall", nullptr, false, true);
    Bag().RemoveResource(kBag, ResourceType::Stone, 4, "receiver");
    Add(ResourceType::Stone, 3);
    Add(ResourceType::Wood, 2);
    EXPECT_EQ(set->CurrentValue(), 5) << "3 stone gathered again and 2 wood";
}

// Checks that a set started without a stored state or the ignore flag takes the bag's total, that
// the total stops at the largest int, and that types outside the set are left out.
TEST_F(CollectionConditionsTest, ASetWithoutProgressTakesTheBagAndItsTotalSaturates) {
    // With 10 epic orbs on top, the plain sum would pass the int range by 5. The total has to stop
    // at the maximum instead of wrapping to a negative number.
    const int large = std::numeric_limits<int>::max() - 5;
    Add(ResourceType::OrbRare, large);
    Add(ResourceType::OrbEpic, 10);
    // The target is the largest int as well, so the condition is performed only if the total lands
    // exactly on that limit.
    auto* orbs =
        MakeCondition<CollectOrbsMissionCondition>(nlohmann::json::object(), std::numeric_limits<int>::max());
    EXPECT_EQ(orbs->Total(), std::numeric_limits<int>::max());
    orbs->Initialize("Orbs", nullptr, false, false);
    EXPECT_EQ(orbs->CurrentValue(), std::numeric_limits<int>::max());
    EXPECT_TRUE(orbs->WasPerformed());

    // The runes are eight: the katana and hammer runes are left out.
    Add(ResourceType::RuneWeaponKatana, 4);
    Add(ResourceType::RuneCape, 2);
    auto* runes = MakeCondition<CollectRunesMissionCondition>(nlohmann::json::object(), 10);
    runes->Initialize("Runes", nullptr, false, false);
    EXPECT_EQ(runes->CurrentValue(), 2);
}

// A fake farm: planted trees that grow ready.
class FakePlants : public IPlantSource {
public:
    Event<ResourceType> ready;
    Event<ResourceType>& PlantedReady() override { return ready; }
    Transform* NearestUnpaidPlant(ResourceType, const Vector3&) override { return nullptr; }
};

// Four plants are reported to a condition that wants 2 cherries. Wood changes nothing, each of the
// two cherries that count raises an update, and the third cherry, coming after completion, raises
// the hide.
TEST_F(CollectionConditionsTest, ThePlantThatCompletesTheConditionMovesTheArrowOnAndLaterPlantsHideIt) {
    auto plants = std::make_shared<FakePlants>();
    ConditionSources sources;
    sources.plants = plants;
    // The sources are set before the condition is initialized, so that it finds the fake when it
    // subscribes.
    SetConditionSources(sources);
    auto* condition =
        MakeCondition<GrowTreeEmitterMissionCondition>({{"TrackedEmitterResourceType", "Cherry"}}, 2);
    condition->Initialize("Plant", nullptr, false, true);
    Arrows arrows(*condition);
    plants->ready.Invoke(ResourceType::Wood);
    EXPECT_EQ(condition->CurrentValue(), 0) << "another tree";
    plants->ready.Invoke(ResourceType::Cherry);
    plants->ready.Invoke(ResourceType::Cherry);
    EXPECT_TRUE(condition->WasPerformed());
    EXPECT_EQ(arrows.updates, 2);
    EXPECT_EQ(arrows.hides, 0) << "the completing plant raises the update, not the hide";
    plants->ready.Invoke(ResourceType::Cherry);
    EXPECT_EQ(arrows.hides, 1);
}

// A farm plot at x on the ground whose grown tree of the type has one part of wood left.
std::string GrownPlot(const std::string& name, int x, const std::string& type) {
    return R"({"name": ")" + name + R"(", "root": {"name": ")" + name + R"(", "position": [)" +
           std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "FarmGrowEmitter", "fields": {"_resourceMineContainerId": ")" +
           name +
           R"(", "_isStartReady": true, "_unlockOnTimerComplete": {"$ref": "tree"}}}],
             "children": [{"name": "Tree", "components": [{"type": "FarmTreeResourceEmitter", "id": "tree",
               "fields": {"_type": ")" +
           type + R"(", "_parts": [{"_object": {"$ref": "part"}}]}}],
               "children": [{"id": "part", "name": "Part"}]}]}})";
}

// The camera goes to the nearest plot whose tree of the type still has wood; felling it moves the arrow
// on and the next look finds the other plot.
TEST_F(CollectionConditionsTest, TheGrowingTreeKindPointsAtTheNearestGrownTreeOfItsType) {
    GameObject* near = Instantiate(Template::Parse(GrownPlot("NearPlot", 4, "Wood"), "NearPlot"));
    GameObject* far = Instantiate(Template::Parse(GrownPlot("FarPlot", 9, "Wood"), "FarPlot"));
    Instantiate(Template::Parse(GrownPlot("StonePlot", 1, "Stone"), "StonePlot"));
    // Lets the new plots run for two frames before the condition looks for grown trees.
    Frames(2);
    auto* condition = MakeCondition<CollectGrowingTreeEmitterCondition>({{"_resourceType", "Wood"}}, 4);
    condition->Initialize("Harvest", nullptr, false, true);
    Arrows arrows(*condition);
    GameObject* fallback = GameObject::Create("Fallback");
    EXPECT_EQ(condition->GetCameraFocus(&fallback->GetTransform()), &near->GetTransform());
    auto* nearTree = near->GetComponentInChildren<economy::FarmTreeResourceEmitter>();
    // The tree must still have health here, because the later check that the near plot is found
    // again depends on a standing tree.
    ASSERT_GT(nearTree->Health(), 0.0f);
    auto* collector = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    // The event is raised directly, without any damage to the tree. The condition drops its
    // selected emitter and raises one update, and since the tree still stands the next look
    // selects the same plot again.
    nearTree->Collected.Invoke(*nearTree, *collector);
    EXPECT_EQ(condition->SelectedEmitter(), nullptr);
    EXPECT_EQ(arrows.updates, 1);
    EXPECT_EQ(arrows.hides, 0);
    EXPECT_EQ(condition->GetCameraFocus(&fallback->GetTransform()), &near->GetTransform())
        << "its tree still stands";
    // Immediate destruction takes the plot away before the next line looks, with no frame needed
    // in between.
    Object::DestroyImmediate(near);
    EXPECT_EQ(condition->GetCameraFocus(&fallback->GetTransform()), &far->GetTransform());
    Object::DestroyImmediate(far);
    EXPECT_EQ(condition->GetCameraFocus(&fallback->GetTransform()), &fallback->GetTransform())
        << "no grown tree of the type: the default target";
}

// Follows the camera through the stages of fishing: no boat gives the default target, a waiting
// boat gives its spawn point, and a sailing boat gives a fishing place. It also checks that
// boarding hides the arrow once, however often the event comes.
TEST_F(CollectionConditionsTest, TheFishKindPointsAtTheWaitingBoatAndBoardingItHidesTheArrowOnce) {
    Transform* fallback = &GameObject::Create("Default")->GetTransform();
    auto* fish = MakeCondition<CollectFishMissionCondition>({{"_resourceTypes", {"Fish"}}}, 3);
    EXPECT_EQ(fish->GetCameraFocus(fallback), fallback) << "an island without a boat";

    // The boat's factory with its template, and the spawn point that makes the island's boat.
    GameObject* factoryObject = GameObject::Create("PlayerBoatFactory");
    auto* factory = factoryObject->AddComponent<economy::PlayerBoatFactory>();
    GameObject* boatTemplate = GameObject::Create("Boat", &factoryObject->GetTransform());
    // The template stays inactive because it only serves as the pattern for the island's boat.
    boatTemplate->SetActive(false);
    auto* templateBoat = boatTemplate->AddComponent<economy::PlayerBoat>();
    // The fisher child decides whether the boat counts as active. The test later switches this
    // child on to stand for the hero sailing.
    templateBoat->SetFisher(GameObject::Create("Fisher", &boatTemplate->GetTransform()), nullptr);
    factory->SetTemplate(templateBoat);
    GameObject* pointObject = GameObject::Create("BoatSpawnPoint");
    auto* point = pointObject->AddComponent<economy::PlayerBoatSpawnPoint>();
    SetConditionSources({});
    // The condition finds the boat through the island's set, so the spawn point is registered
    // there before Initialize runs.
    IslandMissionsSet::Instance()->SetPlayerBoatSpawnPoint(point);

    fish->Initialize("Fish", nullptr, false, true);
    Arrows arrows(*fish);
    economy::PlayerBoat* boat = point->GetPlayerBoat();
    ASSERT_NE(boat, nullptr);
    EXPECT_FALSE(boat->Active());
    EXPECT_EQ(fish->GetCameraFocus(fallback), &pointObject->GetTransform()) << "the boat waits at its point";
    // Boarding is reported twice on purpose. The second report must not raise another hide.
    boat->PlayerGotOnBoat.Invoke();
    boat->PlayerGotOnBoat.Invoke();
    EXPECT_EQ(arrows.hides, 1) << "only the first boarding";

    // Sailing: the nearest place with the condition's fish, unless a place switches itself on.
    GameObject::Create("Location")->AddComponent<session::Location>()->SetIntroScene(true);
    // Switching the child on by name turns the waiting boat into a sailing one without playing the
    // boarding.
    boat->GetGameObject().FindChild("Fisher")->SetActive(true);
    ASSERT_TRUE(boat->Active());
    // Makes a fishing place at x with 3 fish of one kind and adds it to the island's list. The
    // object is switched off before the component is added, so the places are inactive and still
    // have to be found by the condition.
    auto place = [](const char* name, float x, settings::FishResourceType type) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform().SetPosition({x, 0, 0});
        auto* component = object->AddComponent<economy::FishingPlace>();
        component->SetFishCollection({settings::FishResourceSet::Create(type, 3)});
        IslandMissionsSet::Instance()->MutableFishingPlaces().emplace_back(component);
        return component;
    };
    // This place at 2 is much closer than the one at 30, but its fish is not the condition's, so
    // distance alone must not decide.
    place("Near, other fish", 2, settings::FishResourceType::Fish3);
    GameObject* far = &place("Far", 30, settings::FishResourceType::Fish1)->GetGameObject();
    EXPECT_EQ(fish->GetCameraFocus(fallback), &far->GetTransform()) << "the nearest place of its fish";
    economy::FishingPlace* home = place("Home", 50, settings::FishResourceType::Fish2);
    // At 50 this place is farther than the one at 30. It is chosen because a place that switches
    // itself on goes before the nearest one.
    home->SetEnableOnAwake(true);
    EXPECT_EQ(fish->GetCameraFocus(fallback), &home->GetTransform()) << "a place that switches itself on";
}

// A fake fishing island: its ready oyster bed and its special fishing place.
class FakeFishing : public IFishingSource {
public:
    Transform* bed = nullptr;
    Transform* special = nullptr;
    Transform* NearestReadyStaticEmitter(ResourceType type, const Vector3&) override {
        return type == ResourceType::Oyster ? bed : nullptr;
    }
    Transform* SpecialFishPlace(const Vector3&) override { return special; }
};

// Oysters must lead to the ready bed, while Tuna and Salmon, which have no bed, must lead to the
// special place. The last two checks cover a missing bed and a default target that is already
// given.
TEST_F(CollectionConditionsTest, OnTheFishingIslandOystersGoToAReadyBedAndOtherFishToTheSpecialPlace) {
    auto fishing = std::make_shared<FakeFishing>();
    fishing->bed = &GameObject::Create("OysterBed")->GetTransform();
    fishing->special = &GameObject::Create("SpecialFishPlace")->GetTransform();
    ConditionSources sources;
    sources.fishing = fishing;
    SetConditionSources(sources);
    Transform* fallback = &GameObject::Create("Fallback")->GetTransform();

    // The active scene is switched before the Location and the conditions are created, so every
    // look below happens on the fishing island.
    SceneManager::SetActiveScene(SceneManager::CreateScene("DistantIsland_46_Fishing"));
    GameObject::Create("Location")->AddComponent<session::Location>()->SetIntroScene(true);
    struct Case {
        const char* type;
        Transform* expected;
    };
    for (const Case c :
         {Case{"Oyster", fishing->bed}, Case{"Tuna", fishing->special}, Case{"Salmon", fishing->special}}) {
        SCOPED_TRACE(c.type);
        auto* condition = MakeCondition<CollectResourceMissionCondition>({{"_resourceType", c.type}}, 5);
        // The default target is null here, so whatever comes back was found through the fishing
        // source.
        EXPECT_EQ(condition->GetCameraFocus(nullptr), c.expected);
    }
    // The source is shared with the condition code, so clearing the pointer is enough to make the
    // bed unavailable to the next lookup.
    fishing->bed = nullptr;
    auto* noBed = MakeCondition<CollectResourceMissionCondition>({{"_resourceType", "Oyster"}}, 5);
    EXPECT_EQ(noBed->GetCameraFocus(nullptr), nullptr) << "no ready bed: the default target";
    // The special place is still set, yet the fallback comes back: for Tuna, a default target goes
    // before the special place.
    EXPECT_EQ(MakeCondition<CollectResourceMissionCondition>({{"_resourceType", "Tuna"}}, 5)
                  ->GetCameraFocus(fallback),
              fallback)
        << "a default target without an emitter is kept";
}

// A fake quest giver registry: one giver keeping the brought resources in its storage.
class FakeGiver : public IQuestGiver {
public:
    std::string owner;
    economy::LimitedResourceReceiverBase* receiver = nullptr;
    Transform* place = nullptr;
    const std::string& Owner() const override { return owner; }
    economy::LimitedResourceReceiverBase* Receiver() const override { return receiver; }
    Transform* GiverTransform() const override { return place; }
};
// Gives the same giver for every mission. While the pointer is empty it stands for a giver that
// has not appeared yet.
class FakeGivers : public IQuestGiverRegistry {
public:
    std::shared_ptr<FakeGiver> giver;
    std::shared_ptr<IQuestGiver> TryGetInstance(const MissionBase&) override { return giver; }
};

// Starts the same condition twice, first without a giver and then with one. The target is the sum
// of the giver's price, 6 fish and 2 wood, which makes 8, and the progress is what lies in the
// giver's own storage.
TEST_F(CollectionConditionsTest, BringingResourcesFollowsTheGiversStorageAgainstItsPrice) {
    auto givers = std::make_shared<FakeGivers>();
    ConditionSources sources;
    sources.questGivers = givers;
    SetConditionSources(sources);
    WriteTemplate("Quests", "Bring", testing::MissionTemplate("Bring", "BringResourcesMissionCondition"));
    // The condition is taken from a real mission because the registry is asked by mission, and
    // because the icon that depends on the price is read from the mission.
    Mission* mission = Mission::Create("Quests", "Bring", nullptr);
    ASSERT_NE(mission, nullptr);
    auto* condition = dynamic_cast<BringResourcesMissionCondition*>(mission->Condition());
    ASSERT_NE(condition, nullptr);
    Transform* fallback = &GameObject::Create("Fallback")->GetTransform();

    condition->Initialize("Bring", nullptr, false, true);
    EXPECT_EQ(condition->GetCameraFocus(fallback), fallback) << "no giver: nothing counted";
    // The first start has to be undone before the condition is initialized again with a giver
    // present.
    condition->DeInitialize();

    givers->giver = std::make_shared<FakeGiver>();
    givers->giver->owner = "Giver_Fisher";
    givers->giver->receiver = island_testing::MakeReceiver(
        "Fisher", "Giver_Fisher",
        {settings::ResourceSet(ResourceType::Fish, 6), settings::ResourceSet(ResourceType::Wood, 2)});
    givers->giver->place = &givers->giver->receiver->GetTransform();
    // These 3 fish are stored before the start and still count, although the ignore flag is set:
    // the giver's storage itself is the measure of progress.
    Bag().AddResource("Giver_Fisher", ResourceType::Fish, 3, "quest_bring", true);
    condition->Initialize("Bring", nullptr, false, true);
    EXPECT_EQ(condition->TargetValue(), 8);
    EXPECT_EQ(condition->CurrentValue(), 3);
    EXPECT_EQ(condition->ResourceType(), ResourceType::Fish);
    ASSERT_NE(mission->Icon(), nullptr) << "the icon of the first price type";
    EXPECT_EQ(mission->Icon()->Name(), "Icons/fish");
    EXPECT_EQ(condition->GetCameraFocus(fallback), givers->giver->place);
    // The storage goes from 3 to 6 and the condition takes the new amount as its value. Adding
    // that amount to the old value would give 9.
    Bag().AddResource("Giver_Fisher", ResourceType::Fish, 3, "quest_bring", true);
    EXPECT_EQ(condition->CurrentValue(), 6) << "the reported new amount";
}

// The hole count goes from 3 at the start to 4 and then 5. Without flags the value follows the
// count, 3 and then 5. With the ignore flag it measures from 3, so it goes from 0 to 2. With a
// cached state it keeps the restored 1.
TEST_F(CollectionConditionsTest, DugHolesCountTheSavesHoleCountByTheFlags) {
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    struct Case {
        const char* name;
        bool cached;
        bool ignorePrevious;
        int afterStart;
        int afterTwoMore;
    };
    int index = 0;
    for (const Case c : {Case{"the save's count", false, false, 3, 5}, Case{"later holes", false, true, 0, 2},
                         Case{"the restored value stays", true, false, 1, 1}}) {
        SCOPED_TRACE(c.name);
        const std::string id = "Dig_" + std::to_string(index++);
        // The count goes back to 3 for each case, because the previous case left it at 5.
        missions.SetCollectedHoleCount(3);
        missions.SetMissionStateValue(id, 1);
        auto* condition = MakeCondition<DigHoleMissionCondition>(nlohmann::json::object(), 10);
        condition->Initialize(id, nullptr, c.cached, c.ignorePrevious);
        EXPECT_EQ(condition->CurrentValue(), c.afterStart);
        missions.SetCollectedHoleCount(4);
        missions.SetCollectedHoleCount(5);
        EXPECT_EQ(condition->CurrentValue(), c.afterTwoMore);
        // Disconnects the condition, so the reset to 3 in the next pass does not reach it.
        condition->DeInitialize();
    }
}

// Selling a set counts the falls of its bag total; the reference is kept in the save, so a restarted
// mission goes on from where it was.
TEST_F(CollectionConditionsTest, SellingASetCountsFallsFromAReferenceKeptInTheSave) {
    Add(ResourceType::Fish, 10);
    auto* selling = MakeCondition<SellResourceSetMissionCondition>({{"_resourceTypes", {"Fish", "Tuna"}}}, 6);
    selling->Initialize("Sell", nullptr, false, true);
    Bag().RemoveResource(kBag, ResourceType::Fish, 4, "sell");
    Add(ResourceType::Tuna, 1);
    EXPECT_EQ(selling->CurrentValue(), 4) << "a gain only moves the reference";
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetMissionAdditionalStateValue("Sell"), 7);
    selling->DeInitialize();

    Bag().RemoveResource(kBag, ResourceType::Fish, 3, "gift");  // while the mission is not running
    auto* restarted =
        MakeCondition<SellResourceSetMissionCondition>({{"_resourceTypes", {"Fish", "Tuna"}}}, 6);
    // The new condition object starts without progress, so the value reached before is put back by
    // hand. The id "Sell" is what links it to the stored reference.
    restarted->SetCurrentValue(4);
    restarted->Initialize("Sell", nullptr, false, true);
    EXPECT_EQ(restarted->CurrentValue(), 7) << "the fall from the stored reference counts";
    EXPECT_TRUE(restarted->WasPerformed());
}

// Without an emitter a collect mission's camera goes to the nearest factory that makes its type; an idle
// one only when the condition counts idle factories.
TEST_F(CollectionConditionsTest, WithoutAnEmitterTheCameraGoesToAFactoryOfTheType) {
    GameObject::Create("Location")->AddComponent<session::Location>()->SetIntroScene(true);
    SetConditionSources({});
    GameObject* object = GameObject::Create("Sawmill");
    // The factory object is switched off before the component is added, which makes it the idle
    // factory that these checks need.
    object->SetActive(false);
    auto* sawmill = object->AddComponent<economy::ResourceProcessingFactory>();
    // Wood goes in and WoodenPlank comes out. The lookup matches the product, so the condition
    // asks for planks.
    sawmill->SetStorages(ResourceType::Wood, nullptr, ResourceType::WoodenPlank, nullptr, nullptr);
    Transform* focus = &GameObject::Create("Sawmill focus")->GetTransform();
    // The focus is a separate object, which shows that the camera gets the factory's camera target
    // and not the factory's own transform.
    sawmill->SetCameraTarget(focus);
    IslandMissionsSet::Instance()->MutableFactories().emplace_back(sawmill);

    auto* planks = MakeCondition<CollectResourceMissionCondition>(
        {{"_resourceType", "WoodenPlank"}, {"_includeInactiveFactories", true}}, 3);
    EXPECT_EQ(planks->GetCameraFocus(nullptr), focus);
    auto* activeOnly = MakeCondition<CollectResourceMissionCondition>({{"_resourceType", "WoodenPlank"}}, 3);
    EXPECT_EQ(activeOnly->GetCameraFocus(nullptr), nullptr) << "an idle factory only when idle ones count";
    auto* bricks = MakeCondition<CollectResourceMissionCondition>(
        {{"_resourceType", "StoneBrick"}, {"_includeInactiveFactories", true}}, 3);
    EXPECT_EQ(bricks->GetCameraFocus(nullptr), nullptr) << "no factory: the default target";
}

}  // namespace
}  // namespace wf::missions
