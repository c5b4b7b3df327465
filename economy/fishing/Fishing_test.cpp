// Fishing places fill their school one fish per frame and remember the uncaught kinds; the fishing
// trigger takes only fish the fisher level allows; a caught fish's amount grows with the rod and always
// goes into the bag.
#include "economy/fishing/Fishing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::economy {
namespace {

using settings::ResourceType;

// The expected numbers below come from here. Fish1 counts 2 and grows with the rod, Fish2 counts 1
// without a bonus, Fish3 needs level 3. Fish2 has no entry in _fishSettings, so it shows the
// defaults. The revive time of 8 belongs to Fish and decides how long a fished-out place stays
// empty.
constexpr const char* kSettings = R"({"_resourceEmitterParameters": {
    "_resourceEmitterSettings": [{"_resourceType": "Fish", "_reviveTime": 8}],
    "_fishCountSettings": [{"_type": "Fish1", "_count": 2, "_toolBonus": "FishingRod"},
                           {"_type": "Fish2", "_count": 1}, {"_type": "Fish3", "_count": 1}],
    "_fishSettings": [{"_type": "Fish1", "_level": 0, "_catchTime": 0.5},
                      {"_type": "Fish3", "_level": 3, "_catchTime": 2}]}})";

// The trigger hooks are the volumes' own; the tests reach them without physics.
class TestPlace : public FishingPlace {
public:
    using FishingPlace::OnBeginInteraction;
    using FishingPlace::OnEndInteraction;
};

// The using-declarations only make protected hooks public. Calls stay virtual, so what runs is the
// trigger's real behaviour.
class TestTrigger : public PlayerFishingTrigger {
public:
    using BaseFishingTrigger::IsValid;
    using BaseFishingTrigger::OnBeginInteraction;
};

// IsValid is named from the base because FishingTrigger does not override it; the begin and end
// hooks are named from FishingTrigger, which does.
class TestBoatTrigger : public FishingTrigger {
public:
    using BaseFishingTrigger::IsValid;
    using FishingTrigger::OnBeginInteraction;
    using FishingTrigger::OnEndInteraction;
};

class TestInfo : public FishingInfoTrigger {
public:
    using FishingInfoTrigger::IsValid;
    using FishingInfoTrigger::OnBeginInteraction;
};

class FishingTest : public testing::StorageTest {
protected:
    // The base fixture comes first because the rest builds on it. The settings file has to be in
    // place before a test creates fish, since their level and amount come from it.
    void SetUp() override {
        StorageTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it.
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        Resources::SetRoot(_resources.Path());
        // A fixed seed makes the random draws repeat from run to run.
        Random::InitState(5);
        // FishResource::Create takes its fish from this factory and returns none without it, so
        // the factory and one template for each kind must exist before a test body runs.
        auto* factory = GameObject::Create("Fish")->AddComponent<FishResourceFactory>();
        factory->SetTemplates({MakeFish(FishResourceType::Fish1, ResourceType::Fish),
                               MakeFish(FishResourceType::Fish2, ResourceType::Fish2),
                               MakeFish(FishResourceType::Fish3, ResourceType::Fish3)});
    }
    // Undoes SetUp in reverse, with the base fixture last, so the next test does not start with
    // these settings or this resource root.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        StorageTest::TearDown();
    }

    // Builds a factory template on an inactive root, so the components are wired before they could
    // be enabled. The kind and the resource type are separate enums: kind Fish1 is paired with the
    // resource type Fish.
    static FishResource* MakeFish(FishResourceType kind, ResourceType type) {
        GameObject* root = Inactive("Fish " + std::to_string(int(kind)));
        GameObject* mesh = GameObject::Create("Mesh", &root->GetTransform());
        auto* resource = root->AddComponent<Resource>();
        resource->SetType(type);
        resource->SetMeshRoot(&mesh->GetTransform());
        auto* swim = root->AddComponent<FishResourceBehaviour>();
        swim->SetMesh(mesh);
        // The same swimming component is given to the pick-up here and to the fish below, so both
        // drive one behaviour and one mesh.
        resource->SetAlternativeResourceBehaviour(swim);
        auto* fish = root->AddComponent<FishResource>();
        fish->SetType(kind);
        fish->SetResource(resource);
        fish->SetResourceBehaviour(swim);
        return fish;
    }

    // The count is set while the object is still inactive, so the place is already configured when
    // it is enabled.
    TestPlace* MakePlace(int fishCount = FishingPlace::kDefaultFishCount) {
        GameObject* object = Inactive("FishingPlace");
        auto* place = object->AddComponent<TestPlace>();
        place->SetFishCount(fishCount);
        object->SetActive(true);
        return place;
    }

    PlayerFisher* MakeFisher() { return GameObject::Create("Fisher")->AddComponent<PlayerFisher>(); }

    // The storage is set before activation. Its name matters: the tests read the credited amounts
    // back from "PlayerStorage".
    ResourceCollector* MakeCollector() {
        GameObject* object = Inactive("Hero");
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetResourceStorage(MakeStorage("PlayerStorage"));
        object->SetActive(true);
        return collector;
    }

    // Counts live fish by kind, skipping empty references and inactive fish. A kind with no fish
    // gets no entry at all, not a zero, which matters when two of these maps are compared.
    static std::map<FishResourceType, int> Kinds(const std::vector<Ref<FishResource>>& school) {
        std::map<FishResourceType, int> kinds;
        for (const Ref<FishResource>& fish : school)
            if (fish && fish->gameObject()->ActiveInHierarchy()) ++kinds[fish->Type()];
        return kinds;
    }

    wf::testing::TempDir _resources;
};

TEST_F(FishingTest, AFisherComingInFillsTheSchoolOneFishPerFrame) {
    struct Case {
        int fishCount;
        std::map<FishResourceType, int> kinds;
    };
    // The collection holds 3 + 10 + 2 = 15 fish. A count of 20 leaves 5 over, which all become
    // Fish2: 10 + 5 = 15.
    const Case cases[] = {
        {15, {{FishResourceType::Fish1, 3}, {FishResourceType::Fish2, 10}, {FishResourceType::Fish3, 2}}},
        // Beyond the collection every extra fish is a Fish2.
        {20, {{FishResourceType::Fish1, 3}, {FishResourceType::Fish2, 15}, {FishResourceType::Fish3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fishCount);
        TestPlace* place = MakePlace(c.fishCount);
        PlayerFisher* fisher = MakeFisher();
        place->OnBeginInteraction(*fisher);
        EXPECT_EQ(fisher->InteractionCounter, 1);
        // The first fish is there as soon as the target enters, before a frame has run, so the
        // size equals the loop counter. For 15 fish the loop checks sizes 1 to 14 and its last
        // frame brings the fifteenth.
        for (int frame = 1; frame < c.fishCount; ++frame) {
            ASSERT_EQ(static_cast<int>(place->FishSchool().size()), frame);
            Frames(1);
        }
        // The school is already full here; the extra frames show that spawning stops at the count.
        Frames(3);
        EXPECT_EQ(Kinds(place->FishSchool()), c.kinds);
        place->OnEndInteraction(*fisher);
        EXPECT_EQ(fisher->InteractionCounter, 0);
        EXPECT_TRUE(place->FishSchool().empty()) << "the school goes with the fisher";
        // Removed at once so that this case's place and fisher are gone before the next case
        // begins.
        GameObject::DestroyImmediate(place->gameObject());
        GameObject::DestroyImmediate(fisher->gameObject());
    }
}

TEST_F(FishingTest, ComingBackBringsBackTheUncaughtFishAndAFishedOutPlaceWaitsTheReviveTime) {
    TestPlace* place = MakePlace();
    PlayerFisher* fisher = MakeFisher();
    ResourceCollector* hero = MakeCollector();
    place->OnBeginInteraction(*fisher);
    Frames(20);
    std::map<FishResourceType, int> uncaught = Kinds(place->FishSchool());
    // The front fish is fetched anew in each pass because a collected fish leaves the school.
    // Collecting directly goes around the trigger, so neither a rod nor a fisher level is needed.
    for (int i = 0; i < 4; ++i) {
        FishResource* fish = place->FishSchool().front().Get();
        // A kind that reaches zero is erased because Kinds leaves such kinds out. If both Fish3
        // were caught, the entry would go from 2 to 1 to gone, and the maps could still be equal.
        if (--uncaught[fish->Type()] == 0) uncaught.erase(fish->Type());
        fish->GetResource()->Collect(*hero);
    }
    // Thirty frames would be ample for a refill at one fish per frame, so 15 - 4 = 11 shows that a
    // partly fished place is not topped up.
    Frames(30);
    EXPECT_EQ(place->FishSchool().size(), 11u);
    place->OnEndInteraction(*fisher);
    EXPECT_TRUE(place->FishSchool().empty());
    EXPECT_EQ(place->FishSchoolSet().size(), 11u) << "the uncaught kinds are remembered";

    place->OnBeginInteraction(*fisher);
    // Eleven remembered fish at one per frame fit into these fifteen frames.
    Frames(15);
    EXPECT_EQ(Kinds(place->FishSchool()), uncaught);

    // The rest caught: no fish until the revive time of Fish (8 s) has passed, then a full school.
    const std::vector<Ref<FishResource>> rest = place->FishSchool();
    // Walks a copy, because each catch removes a fish from the place's own vector and would
    // invalidate a loop over it.
    for (const Ref<FishResource>& fish : rest) fish->GetResource()->Collect(*hero);
    // At sixty frames a second this is 7 s, still short of the 8 s. The 90 frames further down
    // bring it to 8.5 s, and the last half second, 30 frames, is enough to spawn all fifteen.
    Frames(60 * 7);
    EXPECT_TRUE(place->FishSchool().empty());
    Frames(60 * 1 + 30);
    EXPECT_EQ(place->FishSchool().size(), 15u);
}

TEST_F(FishingTest, AFishAboveTheFisherLevelShowsALockAndIsNotTakenUntilTheLevelIsUnlocked) {
    // Level 2 lies between the two fish used here: Fish1 is below it and Fish3, at level 3, is
    // above it.
    SaveOf<storage::SaveFarmMembers>().UnlockFisherLevel(2);
    ResourceCollector* hero = MakeCollector();
    GameObject* volumes = Inactive("Volumes");
    auto* trigger = volumes->AddComponent<TestTrigger>();
    trigger->SetResourceCollector(hero);
    auto* info = volumes->AddComponent<TestInfo>();
    volumes->SetActive(true);
    FishResource* strong = FishResource::Create(FishResourceType::Fish3, {}, "fishing_place");
    FishResource* weak = FishResource::Create(FishResourceType::Fish1, {}, "fishing_place");
    ASSERT_TRUE(strong && weak);
    EXPECT_EQ(strong->Level(), 3);
    // The weak fish is within the fisher level, so the missing rod is the only reason for this
    // refusal.
    EXPECT_FALSE(trigger->IsValid(*weak)) << "without a rod nothing is taken";
    SaveOf<storage::SaveProductMembers>().UnlockUpgrade(settings::UpgradeType::FishingRod);

    // The rod is unlocked now, so this refusal comes from the level alone.
    EXPECT_FALSE(trigger->IsValid(*strong));
    EXPECT_TRUE(trigger->IsValid(*weak));
    ASSERT_TRUE(info->IsValid(*strong));
    EXPECT_FALSE(info->IsValid(*weak));
    // The sign cannot be made yet and the fish must not count as showing one; otherwise the second
    // call below, with the factory present, could not be told from the first.
    info->OnBeginInteraction(*strong);
    EXPECT_FALSE(strong->InfoShown()) << "without the scene's lock factory no sign shows";
    GameObject* sign = Inactive("FishLock");
    auto* text = sign->AddComponent<Text>();
    auto* lock = sign->AddComponent<session::FishLock>();
    lock->SetTextView(text);
    GameObject::Create("FishLocks")->AddComponent<session::FishLockFactory>()->SetTemplate(lock);
    info->OnBeginInteraction(*strong);
    ASSERT_TRUE(strong->InfoShown());
    ASSERT_NE(strong->GetFishLock(), nullptr);
    EXPECT_EQ(strong->GetFishLock()->TextView()->GetText(), "3") << "the sign reads the fish's level";
    EXPECT_TRUE(strong->GetFishLock()->gameObject()->ActiveInHierarchy());

    // No receiver is set; the unlock is called directly instead of waiting for one to fill. It
    // takes the level from the kind, so Fish3 raises the fisher from 2 to 3.
    auto* upgrade = GameObject::Create("Upgrade")->AddComponent<FisherUpgrade>();
    upgrade->SetFishResourceType(FishResourceType::Fish3);
    upgrade->UnlockFisherLevel();
    EXPECT_EQ(SaveOf<storage::SaveFarmMembers>().FisherLevel(), 3);
    // The same fish and triggers are asked again, which shows that the level is read at the time
    // of the question and not kept from before.
    EXPECT_TRUE(trigger->IsValid(*strong));
    EXPECT_FALSE(info->IsValid(*strong));
}

TEST_F(FishingTest, ACaughtFishGivesItsCountPlusTheRodLessOneEvenIntoAFullBag) {
    struct Case {
        FishResourceType kind;
        float rod;
        int credited;
        ResourceType type;
    };
    const Case cases[] = {
        {FishResourceType::Fish1, 3, 4, ResourceType::Fish},   // 2 + 3 - 1
        {FishResourceType::Fish1, 1, 2, ResourceType::Fish},   // 2 + 1 - 1
        {FishResourceType::Fish2, 3, 1, ResourceType::Fish2},  // no tool bonus
    };
    session::GameplayData* gameplay = MakeGameplayData();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The expected amounts are absolute. Without clearing, the second case would read 4 + 2 =
        // 6 instead of 2.
        storage::testing::Storage(*_save).ClearStorage("PlayerStorage");
        // Set before the fish is created, because the pick-up's amount is worked out from the
        // rod's value.
        gameplay->FishingRod().SetValue(c.rod);
        ResourceCollector* hero = MakeCollector();
        // With no free place an ordinary pick-up would have nowhere to go; the fish is credited
        // because its flags ignore the available place.
        hero->SetResourceLimit(0);  // a full bag
        auto* trigger = GameObject::Create("Trigger")->AddComponent<TestTrigger>();
        trigger->SetResourceCollector(hero);
        FishResource* fish = FishResource::Create(c.kind, {0, 0, 1}, "fishing_place");
        ASSERT_NE(fish, nullptr);
        Frames(1);
        trigger->OnBeginInteraction(*fish);
        // Ten frames are about 0.17 s, less than the 0.5 s catch of Fish1 and the 1 s of Fish2.
        Frames(10);
        EXPECT_FALSE(fish->GetResource()->WasCollected()) << "the catch takes its time";
        // Brings the total to 160 frames, about 2.7 s, which covers the longer catch of 1 s and
        // the way to the collector.
        Frames(150);
        EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", c.type), c.credited);
        EXPECT_FALSE(fish->gameObject()->ActiveSelf()) << "the fish went back to its pool";
        GameObject::DestroyImmediate(trigger->gameObject());
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

// The boat's trigger catches like the hero's and shows the caught fish's model in the boat for half a
// second; a second catch within that time keeps its own model up for its own half second.
TEST_F(FishingTest, TheBoatShowsTheModelOfTheCaughtFishForHalfASecond) {
    SaveOf<storage::SaveProductMembers>().UnlockUpgrade(settings::UpgradeType::FishingRod);
    ResourceCollector* hero = MakeCollector();
    // The boat stays inactive until the fish set is assigned, because the trigger hides the models
    // when it is enabled and needs the set for that.
    GameObject* boat = Inactive("Boat");
    GameObject* models[2] = {GameObject::Create("Fish1Model", &boat->GetTransform()),
                             GameObject::Create("Fish2Model", &boat->GetTransform())};
    auto* set = boat->AddComponent<FishSet>();
    set->SetElements({{ResourceType::Fish, Ref<GameObject>(models[0])},
                      {ResourceType::Fish2, Ref<GameObject>(models[1])}});
    auto* trigger = boat->AddComponent<TestBoatTrigger>();
    trigger->SetResourceCollector(hero);
    trigger->SetFishSet(set);
    boat->SetActive(true);
    EXPECT_FALSE(models[0]->ActiveSelf()) << "nothing shown when the trigger is enabled";
    EXPECT_FALSE(models[1]->ActiveSelf());

    FishResource* first = FishResource::Create(FishResourceType::Fish1, {0, 0, 1}, "fishing_place");
    FishResource* second = FishResource::Create(FishResourceType::Fish2, {0, 0, 1}, "fishing_place");
    ASSERT_TRUE(first && second);
    Frames(1);
    ASSERT_TRUE(trigger->IsValid(*first));
    trigger->OnBeginInteraction(*first);
    trigger->OnEndInteraction(*first);
    EXPECT_TRUE(models[0]->ActiveSelf());
    EXPECT_EQ(set->Shown(), ResourceType::Fish);
    // The first model has now been up for 20/60 s, about 0.33 s, so its timer is still running
    // when the second catch replaces it.
    Frames(20, 1.0f / 60);  // a third of a second: the second fish comes out
    trigger->OnBeginInteraction(*second);
    trigger->OnEndInteraction(*second);
    EXPECT_FALSE(models[0]->ActiveSelf()) << "one model at a time";
    EXPECT_TRUE(models[1]->ActiveSelf());
    // The first catch is now 35/60 s old, about 0.58 s, but the second only 0.25 s. A hide that
    // ignored which catch it belongs to would take down the wrong model here.
    Frames(15, 1.0f / 60);  // past the first catch's half second
    EXPECT_TRUE(models[1]->ActiveSelf()) << "the first catch's timer does not hide the second";
    // Now the second catch is 35/60 s old as well, past its own half second.
    Frames(20, 1.0f / 60);
    EXPECT_FALSE(models[1]->ActiveSelf());
    // Compared as a number because -1 stands for no kind shown and is not a named resource type.
    EXPECT_EQ(int(set->Shown()), -1);
}

// A special place spawns its whole collection, one fish per frame, tells of a caught fish and replaces it
// at once.
TEST_F(FishingTest, ASpecialPlaceNeverRunsOut) {
    GameObject* object = Inactive("SpecialPlace");
    auto* place = object->AddComponent<SpecialFishingPlace>();
    place->SetFishCollection({settings::FishResourceSet::Create(FishResourceType::Fish1, 2),
                              settings::FishResourceSet::Create(FishResourceType::Fish3, 1)});
    // No fishing target ever enters: the place starts to fill on its own.
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(place->Fish().size(), 1u);
    // Five frames have run in all, yet the school stops at 2 + 1 = 3.
    Frames(4);
    ASSERT_EQ(place->Fish().size(), 3u);
    ResourceCollector* hero = MakeCollector();
    // The collection is spawned in its order, so the last fish is the single Fish3, and its
    // replacement can be recognised by kind.
    FishResource* caught = place->Fish().back().Get();
    ASSERT_EQ(caught->Type(), FishResourceType::Fish3);
    std::vector<FishResourceType> heard;
    std::size_t swimmingWhenHeard = 0;
    // The handler records the school's size during the event. It reads 2, so the caught fish has
    // already left and the new one has not yet joined.
    EventConnection caughtHandler = place->FishCaught.Connect([&](SpecialFishingPlace&, FishResource& fish) {
        heard.push_back(fish.Type());
        swimmingWhenHeard = place->Fish().size();
    });
    // No frame runs between this call and the checks, so removal, event and replacement all happen
    // inside it.
    caught->GetResource()->Collect(*hero);
    EXPECT_EQ(heard, std::vector<FishResourceType>{FishResourceType::Fish3});
    EXPECT_EQ(swimmingWhenHeard, 2u) << "the catch is told before its replacement comes";
    ASSERT_EQ(place->Fish().size(), 3u);
    EXPECT_EQ(place->Fish().back()->Type(), FishResourceType::Fish3);
    // The replacement must be another object, not the caught fish put back into the school.
    EXPECT_NE(place->Fish().back().Get(), caught);
}

// The hero's pick-up zone waits for every fish it reaches, caught or not. When the game saves (going to
// the background, quitting) the collector takes at once what is on its way to it: a fish still swimming
// is not, and only the caught one goes into the bag.
TEST_F(FishingTest, SavingTakesOnlyTheCaughtFishNotThoseSwimmingNearby) {
    ResourceCollector* hero = MakeCollector();
    auto* trigger = GameObject::Create("Trigger")->AddComponent<TestTrigger>();
    trigger->SetResourceCollector(hero);
    FishResource* swimming = FishResource::Create(FishResourceType::Fish2, {0, 0, 2}, "fishing_place");
    FishResource* caught = FishResource::Create(FishResourceType::Fish2, {0, 0, 1}, "fishing_place");
    ASSERT_TRUE(swimming && caught);
    Frames(1);
    // Only the collector hears of this fish; no catch is begun for it.
    hero->OnBeginInteraction(*swimming->GetResource());  // the pick-up zone's report
    trigger->OnBeginInteraction(*caught);
    // Seventy frames are about 1.17 s, so the catch of the nearer fish is over.
    Frames(70);  // Fish2 has no descriptor: a catch of 1 s
    hero->CompleteDeliveries();
    // A Fish2 is worth 1 without a tool bonus, so a total of 1 means the swimming fish was not
    // credited; taking both would give 2.
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Fish2), 1);
    EXPECT_FALSE(swimming->GetResource()->WasCollected());
    EXPECT_TRUE(hero->IsCollectingResource(*swimming->GetResource())) << "still waited for";
}

}  // namespace
}  // namespace wf::economy
