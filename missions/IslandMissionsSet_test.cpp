/*
 * Checks, against a save in a temporary folder, what an island's missions set works out from the
 * lists it holds: progress from purchases, resource needs, lookups, focus points and fishing
 * targets. The tests create an island scene through MakeIsland, fill the set's lists by hand as
 * needed, write purchases, stored resources or the current mission into the save, and compare the
 * set's answers. The fixture installs the save and the mission hooks before a test and takes the
 * save away after it. The last test reads the set through the session-side adapters and keeps
 * asking after the set is destroyed.
 */
#include "missions/IslandMissionsSet.h"
#include "missions/IslandSessionSources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/StaticResourceEmitter.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "missions/MissionTarget.h"
#include "missions/MissionWiring.h"
#include "missions/MissionsManager.h"
#include "missions/testing/IslandTestSupport.h"
#include "session/location/Location.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::missions {
namespace {

using island_testing::MakeReceiver;
using island_testing::TestReceiver;
using settings::ResourceSet;
using settings::ResourceType;

// Gives a test an installed save, wired mission hooks and cleared mission assets, all in place
// before its island exists.
class IslandMissionsSetTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The designer data as built in: whether a level's mission list counts purchases comes from it,
        // and another test may have left its own settings behind.
        app::NimboGameSettings<>::ResetForTests();
        // The save has to be installed before the pointer below is taken from it, and before a
        // test creates a set whose calculations read purchases and the current mission.
        _save.Install(_folder.Path());
        save = _save.Save().get();
        WireMissionHooks();
        MissionsManager::ClearMissionAssets();
    }
    // Goes backwards through SetUp: the mission assets and the save rest on the engine fixture, so
    // the fixture is torn down last.
    void TearDown() override {
        MissionsManager::ClearMissionAssets();
        _save.Uninstall();
        EngineTest::TearDown();
    }

    // A new island scene with its level controller and its set.
    IslandMissionsSet* MakeIsland(const std::string& level) {
        // The scene carries the level's name, which the set returns from LevelName as long as no
        // override is set. It becomes the active scene first, so that the objects created next
        // belong to it.
        SceneManager::SetActiveScene(SceneManager::CreateScene(level));
        GameObject::Create("Location")->AddComponent<session::Location>()->SetIntroScene(true);
        return GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
    }
    // Turns a lookup's result into plain ids so that its content and order can be compared in one
    // step. The entries are dereferenced unchecked, so the lookups under test have to leave null
    // receivers out.
    static std::vector<std::string> ProductIds(const std::vector<IslandMissionsSet::Receiver*>& receivers) {
        std::vector<std::string> ids;
        for (auto* receiver : receivers) ids.push_back(receiver->ProductId());
        return ids;
    }

    // Borrowed from _save, so it is usable between SetUp and TearDown.
    storage::GameSaveData* save = nullptr;

private:
    // Declared before _save and therefore destroyed after it: the folder outlasts the save that
    // was installed on it.
    wf::testing::TempDir _folder;
    session::testing::TestSave _save;
};

// Bought counted receivers x 100 / counted receivers, for the current level; sites without a storage, fruit
// trees and grow emitters do not count. Islands whose mission list counts missions, and islands already
// completed, are left alone (their stored value stays 7).
TEST_F(IslandMissionsSetTest, IslandProgressTable) {
    // One receiver of the table. The storage id is the key of the purchase and the product id is
    // the receiver's name; they differ where a case has to show which of the two decides.
    struct Site {
        std::string storageId;
        std::string productId;
        bool bought;
    };
    // Makes count sites of which the first bought ones are purchased, so sites(7, 3) buys Cell_0
    // to Cell_2 and leaves Cell_3 to Cell_6 open.
    auto sites = [](int count, int bought) {
        std::vector<Site> list;
        for (int i = 0; i < count; ++i)
            list.push_back({"Cell_" + std::to_string(i), "Cell_" + std::to_string(i), i < bought});
        return list;
    };
    // expectedProgress is the value in the save after the calculation, so 7 means that the
    // calculation did not write one.
    struct Case {
        const char* name;
        std::string level;
        std::vector<Site> sites;
        bool completedBefore;
        int expectedProgress;
        bool expectedCompleted;
    };
    // Two plain cells with one bought give 1 x 100 / 2 = 50. Counting the three extra sites as
    // well would give 3 x 100 / 5 = 60, so the case fails if they slip in. The Grow site carries
    // the emitter name in its product id alone, not in its storage id.
    std::vector<Site> mixed = sites(2, 1);
    mixed.push_back({"", "Cell_NoStorage", false});
    mixed.push_back({"FruitTree_1", "FruitTree_1", true});
    mixed.push_back({"Grow_1", "Farm_GrowEmitter_1", true});
    const Case cases[] = {
        {"3 of 7 bought", "DistantIsland_1", sites(7, 3), false, 42, false},
        {"7 of 7 bought", "DistantIsland_2", sites(7, 7), false, 100, true},
        {"uncounted sites left out", "DistantIsland_3", mixed, false, 50, false},
        {"nothing to count", "DistantIsland_4", {}, false, 100, true},
        {"purchase-based mission list", "UndergroundLevel", sites(4, 1), false, 25, false},
        {"mission list counts missions", "Level_2", sites(4, 4), false, 7, false},
        {"island already completed", "DistantIsland_5", sites(4, 1), true, 7, true},
        {"the main island", "Level", sites(4, 1), false, 7, true},
    };
    // The percentage is cut, not rounded: 3 x 100 / 7 is 42.86 and 42 is expected. An island
    // without a counted site ends at 100 and completed, and the main island reads as completed
    // although no case marks it so.
    for (const Case& test : cases) {
        IslandMissionsSet* set = MakeIsland(test.level);
        for (const Site& site : test.sites) {
            // Purchases are kept by storage id, which names the island so the cases share nothing.
            const std::string storageId = site.storageId.empty() ? "" : test.level + "_" + site.storageId;
            set->MutableReceivers().emplace_back(MakeReceiver(site.productId, storageId));
            // An unbought site leaves no trace in the save; the calculation knows it from the
            // receiver list alone.
            if (site.bought) storage::testing::Products(*save).PurchaseProduct(storageId, false);
        }
        // Stored before the calculation, because 7 is a result that none of the counted cases
        // gives and so tells an untouched island from a recalculated one.
        storage::testing::Locations(*save).SetIslandProgressValue(test.level, 7);
        if (test.completedBefore) storage::testing::Locations(*save).IslandWasCompleted(test.level);

        // The call is class-wide and gets no set, so it works on the one that is current, and the
        // receivers and purchases have to be in place by now.
        IslandMissionsSet::CalculatePurchaseBasedLevelProgress();
        EXPECT_EQ(storage::testing::Locations(*save).GetIslandProgressValue(test.level),
                  test.expectedProgress)
            << test.name;
        EXPECT_EQ(storage::testing::Locations(*save).WasIslandCompleted(test.level), test.expectedCompleted)
            << test.name;
        // Destroying the scene's objects takes this set out of the registry before the next case
        // creates its own.
        for (GameObject* root : set->GetGameObject().GetScene()->GetRootGameObjects())
            Object::DestroyImmediate(root);
    }
}

// The registry follows the set's enabled state: it is empty before the island exists, holds the
// set while it is active, and is empty again after deactivation and after destruction.
TEST_F(IslandMissionsSetTest, TheSetIsTheEconomysRegistryWhileEnabled) {
    EXPECT_EQ(economy::IslandReceiverRegistry::Current(), nullptr);
    IslandMissionsSet* set = MakeIsland("DistantIsland_1");
    EXPECT_EQ(economy::IslandReceiverRegistry::Current(), set);
    set->GetGameObject().SetActive(false);
    EXPECT_EQ(economy::IslandReceiverRegistry::Current(), nullptr);
    set->GetGameObject().SetActive(true);
    set->MutableReceivers().emplace_back(MakeReceiver("Cell_1", "Cell_1"));
    storage::testing::Products(*save).PurchaseProduct("Cell_1", false);
    // Called through the economy's base class, which has to forward to the mission side. One
    // counted site, bought, gives 1 x 100 / 1 = 100.
    economy::IslandReceiverRegistry::CalculatePurchaseBasedLevelProgress();
    EXPECT_EQ(storage::testing::Locations(*save).GetIslandProgressValue("DistantIsland_1"), 100)
        << "the class-wide call reaches the set";
    Object::DestroyImmediate(set->gameObject());
    EXPECT_EQ(economy::IslandReceiverRegistry::Current(), nullptr);
}

// Per type the largest need over the active receivers, not the sum; what a storage holds is taken off.
TEST_F(IslandMissionsSetTest, ProductRequirementsKeepTheLargestNeedPerType) {
    // Wood is asked for as 30 and 50 and must come out as 50, not 80. Stone stays at 10 because
    // the receiver asking for 500 is inactive. Iron ore is 50 less the 45 already stored, so 5.
    // Gold is 20 less 20, and a need of zero gets no entry at all.
    IslandMissionsSet* set = MakeIsland("DistantIsland_1");
    auto add = [set](TestReceiver* receiver) { set->MutableReceivers().emplace_back(receiver); };
    add(MakeReceiver("House_1", "House_1", {{ResourceType::Wood, 30}, {ResourceType::Stone, 10}}));
    add(MakeReceiver("House_2", "House_2", {{ResourceType::Wood, 50}}));
    add(MakeReceiver("Tower_1", "Tower_1", {{ResourceType::IronOre, 50}}));
    add(MakeReceiver("House_3", "House_3", {{ResourceType::Stone, 500}}, false));
    add(MakeReceiver("House_4", "House_4", {{ResourceType::Gold, 20}}));
    storage::testing::Storage(*save).AddResource("Tower_1", ResourceType::IronOre, 45, "test", true);
    storage::testing::Storage(*save).AddResource("House_4", ResourceType::Gold, 20, "test", true);

    const IslandMissionsSet::ResourceAmounts all =
        set->CalculateProductResourceRequirements([](const std::string&) { return true; });
    EXPECT_EQ(all, (IslandMissionsSet::ResourceAmounts{
                       {ResourceType::Wood, 50}, {ResourceType::Stone, 10}, {ResourceType::IronOre, 5}}))
        << "inactive House_3 and the paid-up Gold are left out";

    // The filter picks receivers before the largest need is taken, so without Tower_1 the iron ore
    // disappears while wood and stone stay as they were.
    const IslandMissionsSet::ResourceAmounts houses = set->CalculateProductResourceRequirements(
        [](const std::string& id) { return id.starts_with("House"); });
    EXPECT_EQ(houses,
              (IslandMissionsSet::ResourceAmounts{{ResourceType::Wood, 50}, {ResourceType::Stone, 10}}));
}

// The built-in templates: Level_1_mission_1 collects 4 wood, Level_1_mission_2 buys a site it does not name;
// the designer data asks 30 iron ore and 2 sapphires for Level_2_mission_3, which has no template.
TEST_F(IslandMissionsSetTest, MissionCostsComeFromTheTemplateConditionAndTheDesignerRequirements) {
    IslandMissionsSet* set = MakeIsland("DistantIsland_1");
    // The scene is a distant island while the missions asked for belong to the main level, so the
    // set has to be told which level's missions to use.
    set->SetMissionLevelOverride("Level");
    using Sets = std::vector<ResourceSet>;
    EXPECT_EQ(IslandMissionsSet::CalculateMissionCost("Level", "Level_1_mission_1"),
              (Sets{{ResourceType::Wood, 4}}));
    // Capturing starts before the failing lookup, because the logged error is part of what is
    // expected.
    LogCapture log;
    EXPECT_TRUE(IslandMissionsSet::CalculateMissionCost("Level", "Level_2_mission_3").empty())
        << "no template, no designer extras either";
    EXPECT_TRUE(log.Contains("Can't find mission Level:Level_2_mission_3"));

    storage::testing::Missions(*save).SetCurrentMission("Level_1_mission_1");
    EXPECT_EQ(set->CalculateMissionResourceRequirements(),
              (IslandMissionsSet::ResourceAmounts{{ResourceType::Wood, 4}}));
    // A purchase condition that names no site has no price to look up, so the result is empty and
    // not an error.
    storage::testing::Missions(*save).SetCurrentMission("Level_1_mission_2");
    EXPECT_TRUE(set->CalculateMissionResourceRequirements().empty());
    // The same mission gave no cost above for want of a template, yet its gems are still found, so
    // the gem needs do not depend on the template.
    storage::testing::Missions(*save).SetCurrentMission("Level_2_mission_3");
    EXPECT_EQ(set->CalculateGemRequirements(),
              (IslandMissionsSet::ResourceAmounts{{ResourceType::Sapphire, 2}}))
        << "iron ore is no gem";
}

// A mask matches anywhere in the product id, as in Farm_House, and respects case, which leaves out
// house_2. The null entry at the end of the list has to be skipped by every lookup here.
TEST_F(IslandMissionsSetTest, ReceiverLookupsKeepListOrderAndCompareExactly) {
    IslandMissionsSet* set = MakeIsland("DistantIsland_1");
    for (const char* id : {"House_1", "Farm_House", "house_2", "House_12", "Tower"})
        set->MutableReceivers().emplace_back(MakeReceiver(id, std::string("id_") + id));
    set->MutableReceivers().emplace_back(nullptr);

    using Ids = std::vector<std::string>;
    EXPECT_EQ(ProductIds(set->EnumerateResourceReceiversByMask("House")),
              (Ids{"House_1", "Farm_House", "House_12"}));
    EXPECT_EQ(set->GetResourceReceiverByMask("House")->ProductId(), "House_1");
    EXPECT_EQ(set->GetResourceReceiverByMask("Castle"), nullptr);
    // House_1 and House_12 both fit two of the masks, House_1 and _1, and must still appear once.
    // Tower comes last although its mask comes first, since the receiver list sets the order.
    EXPECT_EQ(ProductIds(set->EnumerateResourceReceiversByMasks({"Tower", "House_1", "_1"})),
              (Ids{"House_1", "House_12", "Tower"}))
        << "each receiver once, in list order";
    // By name the whole id has to match, so House_12 is not returned here although the mask lookup
    // finds it.
    EXPECT_EQ(ProductIds(set->EnumerateResourceReceiversByName("House_1")), (Ids{"House_1"}));
    EXPECT_EQ(set->GetResourceReceiverByName("house_1"), nullptr) << "case-sensitive";
    // The order of the names asked for does not matter either, and a name without a receiver is
    // passed over.
    EXPECT_EQ(ProductIds(set->EnumerateResourceReceiversFrom({"Tower", "house_2", "Nothing"})),
              (Ids{"house_2", "Tower"}));
    EXPECT_EQ(set->GetResourceReceiverFrom("Farm_House")->ProductId(), "Farm_House");
    // The storage ids were given an id_ prefix above, so this lookup cannot succeed by comparing
    // product ids.
    EXPECT_EQ(set->GetResourceReceiverById("id_House_12")->ProductId(), "House_12");
    EXPECT_EQ(set->GetResourceReceiverById("House_12"), nullptr) << "by storage id, not product id";
}

// A link is found by the name of its object; of two with the same name the first in the list wins,
// and an empty name finds none.
TEST_F(IslandMissionsSetTest, LinksLevelNameAndFocusPointsByExactClass) {
    IslandMissionsSet* set = MakeIsland("DistantIsland_8");
    EXPECT_EQ(set->LevelName(), "DistantIsland_8");
    set->SetMissionLevelOverride("Level");
    EXPECT_EQ(set->LevelName(), "Level");

    auto* first = GameObject::Create("Build_Pier")->AddComponent<IslandMissionLink>();
    auto* duplicate = GameObject::Create("Build_Pier")->AddComponent<IslandMissionLink>();
    set->MissionLinks() = {Ref<IslandMissionLink>(first), Ref<IslandMissionLink>(duplicate)};
    EXPECT_EQ(set->GetLink("Build_Pier"), first);
    EXPECT_EQ(set->GetLink(""), nullptr);
    EXPECT_EQ(set->GetLink("Build_Tower"), nullptr);

    auto* plain = GameObject::Create("Plain")->AddComponent<session::LocationFocusPoint>();
    auto* factoryPoint = GameObject::Create("Factory")->AddComponent<session::ResourceFactoryFocusPoint>();
    // The factory point stands first in the list and is a LocationFocusPoint too. A test by
    // convertibility would return it for the base type as well, so expecting plain alone pins the
    // comparison to the exact class.
    set->MutableFocusPoints() = {Ref<session::LocationFocusPoint>(factoryPoint),
                                 Ref<session::LocationFocusPoint>(plain)};
    EXPECT_EQ(set->GetFocusPointsByType<session::LocationFocusPoint>(),
              std::vector<session::LocationFocusPoint*>{plain});
    EXPECT_EQ(set->GetFocusPointsByType<session::ResourceFactoryFocusPoint>(),
              std::vector<session::ResourceFactoryFocusPoint*>{factoryPoint});
}

// The island's own fishing source reads the set's lists: the nearest static emitter of the type with a
// pick-up lying ready, the nearest special fishing place; the fish place target is the first place that
// switches itself on.
TEST_F(IslandMissionsSetTest, TheIslandsFishingSourceAndTargetsReadTheSetsLists) {
    IslandMissionsSet* set = MakeIsland("DistantIsland_46_Fishing");
    // Stops the test here if there is no source, since it is dereferenced below.
    ASSERT_TRUE(set->Sources().fishing);
    auto* pickups = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
    pickups->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Oyster)});
    // The object is inactive while its position and type are set, so the emitter starts up with
    // them already in place. For a bed without a pick-up the type is changed to the wanted one
    // after activation, which leaves an emitter of the right type with nothing lying ready.
    auto staticEmitter = [&](ResourceType type, Vector3 at, bool withPickup) {
        GameObject* object = GameObject::Create("Bed");
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* emitter = object->AddComponent<economy::StaticResourceEmitter>();
        emitter->SetResourceType(withPickup ? type : ResourceType::Shell);  // no Shell template: none ready
        object->SetActive(true);
        if (!withPickup) emitter->SetResourceType(type);
        set->MutableStaticResourceEmitters().emplace_back(emitter);
        return emitter;
    };
    staticEmitter(ResourceType::Oyster, {9, 0, 0}, true);
    auto* near = staticEmitter(ResourceType::Oyster, {4, 0, 0}, true);
    staticEmitter(ResourceType::Oyster, {1, 0, 0}, false);  // nearest, but nothing lies ready
    IFishingSource& fishing = *set->Sources().fishing;
    // Seen from the origin the beds lie at 9, 4 and 1. The one at 1 has nothing ready, so the one
    // at 4 is the answer.
    EXPECT_EQ(fishing.NearestReadyStaticEmitter(ResourceType::Oyster, Vector3::zero), &near->GetTransform());
    EXPECT_EQ(fishing.NearestReadyStaticEmitter(ResourceType::Pearl, Vector3::zero), nullptr);

    // Puts both kinds of fishing place on one object and never activates it, so the lookups below
    // have to work from the set's lists and the flag, not from active objects.
    auto place = [&](Vector3 at, bool enableOnAwake) {
        GameObject* object = GameObject::Create("Place");
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* fishingPlace = object->AddComponent<economy::FishingPlace>();
        fishingPlace->SetEnableOnAwake(enableOnAwake);
        set->MutableFishingPlaces().emplace_back(fishingPlace);
        auto* special = object->AddComponent<economy::SpecialFishingPlace>();
        set->MutableSpecialFishingPlaces().emplace_back(special);
        return object;
    };
    EXPECT_EQ(MissionTarget::GetFishPlace(), nullptr);
    place({20, 0, 0}, false);
    GameObject* first = place({30, 0, 0}, true);
    GameObject* second = place({3, 0, 0}, true);
    // List order decides here, not distance: the place at 20 lacks the flag, and the one at 30 was
    // added before the one at 3.
    EXPECT_EQ(MissionTarget::GetFishPlace(), &first->GetTransform());
    // Here distance decides and the flag plays no part. From the bed at 4 the places are 16, 26
    // and 1 away, so the one at 3 wins; from 29 they are 9, 1 and 26 away, so the one at 30 does.
    EXPECT_EQ(MissionTarget::GetSpecialFishPlace(near->GetTransform()), &second->GetTransform());
    EXPECT_EQ(fishing.SpecialFishPlace({29, 0, 0}), &first->GetTransform());
}

}  // namespace
}  // namespace wf::missions

namespace wf::missions {
namespace {

// What the session reads of the island: the types its sites ask for (for the counters) and what is still
// missing (for the store's daily products); a set that is gone answers nothing.
TEST_F(IslandMissionsSetTest, TheSessionReadsTheIslandsContentAndNeedsWhileTheSetLives) {
    IslandMissionsSet* set = MakeIsland("DistantIsland_1");
    set->MutableReceivers().emplace_back(
        MakeReceiver("House_1", "House_1", {{ResourceType::Wood, 30}, {ResourceType::Stone, 10}}));
    set->MutableReceivers().emplace_back(MakeReceiver("Cell_1", "Cell_1", {{ResourceType::IronOre, 5}}));
    // The types come in receiver order and, within a receiver, in price order, which is why the
    // expected list can be compared as it stands.
    const auto content = CounterContent(*set);
    EXPECT_TRUE(content.hasMissionsSet);
    EXPECT_EQ(content.resources,
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone, ResourceType::IronOre}));

    IslandStoreRequirements island(*set);
    EXPECT_EQ(island.LevelName(), "DistantIsland_1");
    EXPECT_EQ(island.ProductResourceRequirements(
                  [](const std::string& id) { return id.find("Cell") != std::string::npos; }),
              (IslandMissionsSet::ResourceAmounts{{ResourceType::IronOre, 5}}));
    // The adapter outlives its set from here on and has to answer with empty values, not reach for
    // the destroyed object.
    Object::DestroyImmediate(set->gameObject());
    EXPECT_EQ(island.LevelName(), "");
    EXPECT_TRUE(island.ProductResourceRequirements([](const std::string&) { return true; }).empty());
}

}  // namespace
}  // namespace wf::missions
