/*
 * Runs the upgrade conditions against a save built from a small settings table. Tests create a
 * condition from JSON fields and a target, usually set some save levels first, call Initialize,
 * then change the save or raise its events and check CurrentValue and WasPerformed. The order
 * matters: what is in the save before Initialize tests the first reading, and what changes
 * afterwards tests the event handlers. Camera focus, template loading and mission costs are
 * checked without initializing a condition. Some state is static (upgrade descriptors, condition
 * sources, the camera's first-start flag), so the code that sets it also resets it.
 */
#include "missions/conditions/UpgradeMissionConditions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/ConditionSources.h"
#include "missions/conditions/EquipmentMissionConditions.h"
#include "session/camera/GameplayCamera.h"
#include "session/camera/ICameraTarget.h"
#include "settings/GameSettings.h"
#include "settings/ResourceSet.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/TradePortRecords.h"

namespace wf::missions {
namespace {

using settings::ResourceType;
using settings::UpgradeType;

// Supplies the settings that the expected numbers below are worked out from; changing a table here
// changes sums, factory matches and home levels in several tests.
class UpgradeConditionsTest : public testing::MissionsTest {
protected:
    // Two factories share PlayerBagCapacity and one has PlayerPower, so a search by upgrade type
    // has both several matches and an entry to reject. PlayerHealth has no factory, which gives
    // the empty case.
    nlohmann::json Settings() const override {
        // The first entry of a level list is index 0, the state before any purchase, so a list of
        // n entries allows n - 1 upgrades: two entries allow one, three allow two. The entries can
        // be empty objects because the tests count them and read nothing from them.
        nlohmann::json levels2 = nlohmann::json::array({nlohmann::json::object(), nlohmann::json::object()});
        nlohmann::json levels3 = nlohmann::json::array(
            {nlohmann::json::object(), nlohmann::json::object(), nlohmann::json::object()});
        return {
            {"_resourceFactoryAndMineSettings",
             {{"_dedicatedFactories",
               {{{"_productId", "Saw"},
                 {"_recieverId", "Factory_Saw"},
                 {"_upgradeType", "PlayerBagCapacity"}},
                {{"_productId", "Mill"},
                 {"_recieverId", "Factory_Mill"},
                 {"_upgradeType", "PlayerBagCapacity"}},
                {{"_productId", "Forge"},
                 {"_recieverId", "Factory_Forge"},
                 {"_upgradeType", "PlayerPower"}}}},
              // Only the sapphire mine has tables: 1 production, 0 speed and 2 capacity upgrades.
              {"_specialMineSettingsPresets",
               {{{"_maxVersion", 1000},
                 {"_settings",
                  {{{"_resourceType", "Sapphire"},
                    {"_productionLevels", levels2},
                    {"_speedLevels", nlohmann::json::array({nlohmann::json::object()})},
                    {"_capacityLevels", levels3}}}}}}}}},
            {"_inventorySettings", {{"_rarityLevelCaps", {{{"_type", "Common"}, {"_value", 10}}}}}},
            {"_xpSettings", {{"_homeProgressDescriptor", {0, 40, 100, 180}}}},
        };
    }
    // The descriptors are bound through a static call, so the binding would outlast the test that
    // made it and keep pointing at that test's save. It is cleared before the base class tears
    // down, and doing so is harmless for tests that bound nothing.
    void TearDown() override {
        storage::SaveProductMembers::BindUpgradeDescriptors(nullptr);
        MissionsTest::TearDown();
    }

    storage::SaveTradePortMembers& Port() { return SaveOf<storage::SaveTradePortMembers>(); }
};

// A building's upgrade zone as the island lists it.
class TestDedicatedZone final : public Component, public IDedicatedUpgradeControl {
public:
    // The zone answers with its own object's transform, so a test can tell from the returned
    // pointer which zone was picked.
    Transform& ZoneTransform() override { return GetTransform(); }
    std::string Id() const override { return id; }
    std::string id;
};

// The focus is found by comparing the condition's id with the ids of the zones registered on the
// island; without a match the caller's default target comes back.
TEST_F(UpgradeConditionsTest, ADedicatedUpgradeLooksAtTheIslandsZoneOfItsBuilding) {
    // The set has to exist and hold its zones before GetCameraFocus is called, since the zones are
    // looked up through the island.
    auto* set = GameObject::Create("Island")->AddComponent<IslandMissionsSet>();
    GameObject* fallback = GameObject::Create("Fallback");
    std::vector<TestDedicatedZone*> zones;
    for (const char* id : {"House_A", "House_B"}) {
        auto* zone = GameObject::Create(std::string("Zone_") + id)->AddComponent<TestDedicatedZone>();
        zone->id = id;
        set->MutableDedicatedUpgradeControlHandlers().emplace_back(zone);
        zones.push_back(zone);
    }
    // A link component joins the two zones in the list, so the search runs over entries of mixed
    // types. It sits on the fallback object, whose transform is also the default target.
    set->MutableDedicatedUpgradeControlHandlers().emplace_back(fallback->AddComponent<IslandMissionLink>());
    struct Case {
        const char* id;
        Transform* focus;
    };
    // House_B is the second zone registered, so returning simply the first one would fail. House_C
    // has no zone and must give the default.
    for (const Case& c :
         {Case{"House_B", &zones[1]->GetTransform()}, Case{"House_C", &fallback->GetTransform()}}) {
        SCOPED_TRACE(c.id);
        // The condition is not initialized here: its id is enough to find the focus.
        auto* condition = MakeCondition<DedicatedUpgradeMissionCondition>(
            {{"_id", c.id}, {"_upgradeType", "PlayerPower"}}, 2);
        EXPECT_EQ(condition->GetCameraFocus(&fallback->GetTransform()), c.focus);
    }
}

// Containers hold zero-based indexes while targets are level numbers, so the value is index + 1.
// Index 2 gives value 3 and meets target 3; index 1 gives 2 and does not; index 0 already meets
// target 1.
TEST_F(UpgradeConditionsTest, ADedicatedUpgradeCountsLevelNumbersAndForcingSetsTheLevel) {
    struct Case {
        int levelIndex;
        int target;
        bool performedAtOnce;
    };
    for (const Case c : {Case{2, 3, true}, Case{1, 3, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.levelIndex);
        // The id contains both numbers so that each case gets a container of its own and no level
        // carries over from the case before.
        const std::string id = "House_" + std::to_string(c.levelIndex) + "_" + std::to_string(c.target);
        // The level is set before Initialize, so a case performed at once was completed by the
        // first reading and not by a later change.
        Port().GetDedicatedUpgradeLevelContainer(id, UpgradeType::PlayerPower).SetLevelIndex(c.levelIndex);
        auto* condition = MakeCondition<DedicatedUpgradeMissionCondition>(
            {{"_id", id}, {"_upgradeType", "PlayerPower"}}, c.target);
        condition->Initialize("D_" + id, nullptr, false, true);
        EXPECT_EQ(condition->CurrentValue(), c.levelIndex + 1);
        EXPECT_EQ(condition->WasPerformed(), c.performedAtOnce);
        condition->ForceComplete();
        // Forcing target 3 from index 1 must write index 2, that is target - 1. In the cases
        // already performed the index stays put: max(2, 2) = 2 and max(0, 0) = 0.
        EXPECT_EQ(Port().GetDedicatedUpgradeLevelContainer(id, UpgradeType::PlayerPower).LevelIndex(),
                  c.performedAtOnce ? std::max(c.levelIndex, c.target - 1) : c.target - 1);
        EXPECT_TRUE(condition->WasPerformed());
    }
}

TEST_F(UpgradeConditionsTest, AnyDedicatedFactoryStartsFromTheHighestIndexThenCompletesOnAnyChange) {
    // The forge has another upgrade type and is left out.
    Port().GetDedicatedUpgradeLevelContainer("Factory_Forge", UpgradeType::PlayerPower).SetLevelIndex(5);
    // The saw stays at index 0, so the highest matching index is 1. Had the forge been counted,
    // the value would start at 5 and the second condition, with target 4, would be complete from
    // the start.
    Port().GetDedicatedUpgradeLevelContainer("Factory_Mill", UpgradeType::PlayerBagCapacity).SetLevelIndex(1);
    auto* atOnce =
        MakeCondition<UpgradeAnyDedicatedFactoryMissionCondition>({{"UpgradeType", "PlayerBagCapacity"}}, 1);
    atOnce->Initialize("F1", nullptr, false, true);
    EXPECT_TRUE(atOnce->WasPerformed());
    EXPECT_EQ(atOnce->CurrentValue(), 1);

    // Target 4 lies above the starting value 1, which keeps the condition open and lets the next
    // change show its effect.
    auto* later =
        MakeCondition<UpgradeAnyDedicatedFactoryMissionCondition>({{"UpgradeType", "PlayerBagCapacity"}}, 4);
    later->Initialize("F2", nullptr, false, true);
    EXPECT_EQ(later->CurrentValue(), 1) << "the at-once calls of the containers are not changes";
    EXPECT_FALSE(later->WasPerformed());
    // The saw rises from 0 to 1, which does not even exceed the mill's level. The value still
    // jumps from 1 to 4, because a change counts as reaching the target and its size is ignored.
    Port().GetDedicatedUpgradeLevelContainer("Factory_Saw", UpgradeType::PlayerBagCapacity).SetLevelIndex(1);
    EXPECT_EQ(later->CurrentValue(), 4) << "whatever the new level";
    EXPECT_TRUE(later->WasPerformed());

    // No factory in the settings has PlayerHealth, so the condition has no container to read or to
    // raise.
    auto* none =
        MakeCondition<UpgradeAnyDedicatedFactoryMissionCondition>({{"UpgradeType", "PlayerHealth"}}, 2);
    none->Initialize("F3", nullptr, false, true);
    none->ForceComplete();
    EXPECT_EQ(none->CurrentValue(), 0) << "without matching factories forcing does nothing";
}

// Gives the camera something to follow; no expectation reads its distance or position.
class CameraTarget : public Component, public session::ICameraTarget {
public:
    float Distance() const override { return 10; }
    Vector3 Position() const override { return GetTransform().Position(); }
};

// Three things hold back a level equal to the target: the delay, the shown info and a followed
// target. The steps below supply them one at a time, and the value stays at 1 until the last is
// there.
TEST_F(UpgradeConditionsTest,
       TheTradePortTargetWaitsForTheDelayTheInfoAndTheCameraWhileOtherIndexesApplyAtOnce) {
    // The flag is static, so it is set before the camera is created and again at the end, to leave
    // the same state for other tests.
    session::GameplayCamera::SetFirstStart(false);
    auto* camera = GameObject::Create("GameplayCamera")->AddComponent<session::GameplayCamera>();
    auto* condition = MakeCondition<UpgradeTradePortProductionMissionCondition>({{"_delay", 0.5}}, 2);
    condition->Initialize("T1", nullptr, false, true);
    EXPECT_EQ(condition->CurrentValue(), 0);
    Port().PortProduction().SetLevelIndex(1);
    EXPECT_EQ(condition->CurrentValue(), 1) << "below the target: at once";

    // Index 2 equals the target, so the value is not applied in this call but left to the waiting
    // routine, which needs frames to advance.
    Port().PortProduction().SetLevelIndex(2);
    Frames(40);  // past the delay, but the info was never shown
    EXPECT_EQ(condition->CurrentValue(), 1);
    Port().SetTradePortInfoWasShown(true);
    Frames(5);
    EXPECT_EQ(condition->CurrentValue(), 1) << "the camera follows nothing";
    // With the delay over and the info shown, the followed target is the last missing condition; a
    // few frames then let the routine notice it.
    camera->SetTarget(GameObject::Create("Hero")->AddComponent<CameraTarget>());
    Frames(3);
    EXPECT_EQ(condition->CurrentValue(), 2);
    EXPECT_TRUE(condition->WasPerformed());

    // Jumping past the target completes without waiting.
    Port().SetTradePortInfoWasShown(false);
    // Back to index 0, so that the next condition does not start at its target of 2.
    Port().PortProduction().SetLevelIndex(0);
    auto* jump = MakeCondition<UpgradeTradePortProductionMissionCondition>({{"_delay", 5.0}}, 2);
    jump->Initialize("T2", nullptr, false, true);
    // The index goes from 0 to 3 and skips 2. No frame runs before the check, so neither the 5
    // second delay nor the hidden info can have been waited for.
    Port().PortProduction().SetLevelIndex(3);
    EXPECT_TRUE(jump->WasPerformed());
    session::GameplayCamera::SetFirstStart(false);
}

// At the start the sum of bought levels is compared with the possible sum; afterwards any rise of
// the sum completes the condition.
TEST_F(UpgradeConditionsTest, DiamondMinesCompleteAtOnceOnlyWithEveryLevelBoughtElseOnTheNextUpgrade) {
    auto& farm = SaveOf<storage::SaveFarmMembers>();
    // Production 1 plus capacity 1 gives a current sum of 2.
    farm.SpecialMineProduction().SetLevelIndex(ResourceType::Sapphire, 1);
    farm.SpecialMineCapacity().SetLevelIndex(ResourceType::Sapphire, 1);
    auto* partly = MakeCondition<DiamondMinesLevelMissionCondition>(nlohmann::json::object(), 1);
    // The sapphire lists have 2, 1 and 3 entries, so 1 + 0 + 2 = 3 upgrades are possible. The
    // other diamond types have no tables and add nothing.
    EXPECT_EQ(partly->PossibleSum(), 3);
    partly->Initialize("G1", nullptr, false, true);
    EXPECT_FALSE(partly->WasPerformed()) << "some upgrades bought before the start are not enough";
    // Ruby speed is already 0, so the sum stays at 2. The condition must compare sums and not take
    // each call as an upgrade.
    farm.SpecialMineSpeed().SetLevelIndex(ResourceType::Ruby, 0);  // no rise
    EXPECT_FALSE(partly->WasPerformed());
    // Emerald speed goes from 0 to 1 and the sum from 2 to 3. An upgrade of any of the listed
    // diamond types counts, even one without a level table.
    farm.SpecialMineSpeed().IncreaseLevelIndex(ResourceType::Emerald);
    EXPECT_TRUE(partly->WasPerformed()) << "any diamond-mine upgrade after the start";

    // Sapphire is now fully bought with 1 + 0 + 2, and the emerald level from above still counts,
    // so the sum of 4 covers the possible 3 and the new condition completes during Initialize.
    farm.SpecialMineCapacity().SetLevelIndex(ResourceType::Sapphire, 2);
    auto* all = MakeCondition<DiamondMinesLevelMissionCondition>(nlohmann::json::object(), 1);
    all->Initialize("G2", nullptr, false, true);
    EXPECT_TRUE(all->WasPerformed());
}

// A fake production source: the island's resource-mine grade and its changes.
class FakeProduction : public IProductionSource {
public:
    // The grade and the event are independent here: setting the grade raises nothing, so a test
    // can offer a starting grade and a later change separately.
    int grade = 0;
    Event<int> changed;
    int ResourceMinesGradeLevel() const override { return grade; }
    Event<int>& ResourceMinesGradeLevelChanged() override { return changed; }
};

// The grade check completes when the grade reaches the target, never when the target merely exceeds it.
TEST_F(UpgradeConditionsTest, ResourceMineGradesCompleteWhenTheGradeReachesTheTarget) {
    auto production = std::make_shared<FakeProduction>();
    production->grade = 1;
    ConditionSources sources;
    sources.production = production;
    // The sources are shared by all conditions and must be in place before Initialize, which reads
    // the grade and connects to the event.
    SetConditionSources(sources);
    auto* condition = MakeCondition<SetResourceMinesGradesLevelMissionCondition>(nlohmann::json::object(), 3);
    condition->Initialize("R1", nullptr, false, true);
    EXPECT_FALSE(condition->WasPerformed()) << "grade 1 of 3";
    // The check is called directly, without the event, to show that a value below the target
    // leaves the condition open.
    condition->CheckResourceMinesGradeLevelChanged(2);
    EXPECT_FALSE(condition->WasPerformed()) << "grade 2 of 3";
    // The grade field is still 1, so the resulting value of 3 comes from the event's argument and
    // not from a second reading of the source.
    production->changed.Invoke(3);
    EXPECT_TRUE(condition->WasPerformed());
    EXPECT_EQ(condition->CurrentValue(), 3);

    // Grade 4 is past target 3 before the start, so the first reading alone must complete the
    // condition: reaching means at least, not exactly.
    production->grade = 4;
    auto* atOnce = MakeCondition<SetResourceMinesGradesLevelMissionCondition>(nlohmann::json::object(), 3);
    atOnce->Initialize("R2", nullptr, false, true);
    EXPECT_TRUE(atOnce->WasPerformed());

    // Empty sources take the fake away, which sets up the case without production and also leaves
    // nothing behind for later tests.
    SetConditionSources({});
    auto* unfed = MakeCondition<SetResourceMinesGradesLevelMissionCondition>(nlohmann::json::object(), 1);
    unfed->Initialize("R3", nullptr, false, true);
    EXPECT_FALSE(unfed->WasPerformed()) << "without mines nothing completes it";
}

// The value is the highest item level seen, limited to the target: level 7 against target 5 gives
// 5, and against target 9 gives 7.
TEST_F(UpgradeConditionsTest, AnItemLevelIsCappedAtTheTargetAndLowerUpgradesKeepTheValue) {
    auto& inventory = SaveOf<storage::SaveInventoryMembers>();
    auto item = [](const std::string& id, int level) {
        return std::make_shared<storage::EquipmentItem>(id, settings::ItemRarity::Common, level);
    };
    inventory.CollectItem(item("sword", 7), "drop", true);
    auto* capped = MakeCondition<UpgradeLevelEquipmentMissionCondition>(nlohmann::json::object(), 5);
    capped->Initialize("E1", nullptr, false, true);
    EXPECT_EQ(capped->CurrentValue(), 5);
    EXPECT_TRUE(capped->WasPerformed());

    auto* rising = MakeCondition<UpgradeLevelEquipmentMissionCondition>(nlohmann::json::object(), 9);
    rising->Initialize("E2", nullptr, false, true);
    EXPECT_EQ(rising->CurrentValue(), 7);
    // Neither this axe nor the later sword is put into the inventory. The upgrade event is raised
    // with them directly, so the condition has to judge the item it is handed.
    auto low = item("axe", 3);
    inventory.UpgradeEquipmentEvent(*low);
    EXPECT_EQ(rising->CurrentValue(), 7) << "a lower item keeps the value";
    // Level 10 is above the earlier 7 and is cut to the target, min(10, 9) = 9.
    auto high = item("sword", 10);
    inventory.UpgradeEquipmentEvent(*high);
    EXPECT_EQ(rising->CurrentValue(), 9);
}

// A condition for one collector type reads the workers present at the start, while the any-type
// kind takes the total at the start as its baseline and completes when it grows.
TEST_F(UpgradeConditionsTest, WorkersOfOneTypeAreReadAtOnceAndTheAnyTypeKindWaitsForARiseOfTheTotal) {
    using settings::AIResourceCollectorType;
    storage::SettlementWorkerContainer& workers = Port().GetSettlementWorkerContainer("Level");
    auto* anyType = MakeCondition<AssignWorkerMissionCondition>({{"_anyType", true}}, 1);
    auto* stone = MakeCondition<AssignWorkerMissionCondition>({{"_collectorType", "StoneCollector"}}, 1);
    // Added before Initialize on purpose: the any-type condition must not count this worker,
    // although its target is just 1.
    workers.AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    anyType->Initialize("W1", nullptr, false, true);
    stone->Initialize("W2", nullptr, false, true);
    EXPECT_FALSE(anyType->WasPerformed()) << "nothing read at the start";
    EXPECT_FALSE(stone->WasPerformed());
    // The total rises from 1 to 2, which completes the any-type condition. The stone condition
    // sees another wood collector and stays open.
    workers.AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    EXPECT_TRUE(anyType->WasPerformed()) << "the first rise of the total";
    EXPECT_FALSE(stone->WasPerformed());
    workers.AddSettlementWorker(AIResourceCollectorType::StoneCollector);
    EXPECT_TRUE(stone->WasPerformed());

    auto* present = MakeCondition<AssignWorkerMissionCondition>({{"_collectorType", "WoodCollector"}}, 1);
    present->Initialize("W3", nullptr, false, true);
    EXPECT_TRUE(present->WasPerformed()) << "a worker of the type already works";
}

// Every kind is read from a template by its type name; an unknown kind is logged and its mission skipped.
TEST_F(UpgradeConditionsTest, MissionTemplatesNameTheirKindAndAnUnknownKindSkipsTheMission) {
    // Each name must match the type name a condition is serialized under, since templates store it
    // as text. A renamed condition class makes its entry fail here, and saved templates using the
    // old name would no longer load.
    for (const char* kind : {"GetUpgradeMissionCondition",
                             "CollectTridentMissionCondition",
                             "DedicatedUpgradeMissionCondition",
                             "DedicatedFactoryUpgradeMissionCondition",
                             "DedicatedWorkerUpgradeMissionCondition",
                             "UpgradeAnyDedicatedFactoryMissionCondition",
                             "UpgradeTradePortProductionMissionCondition",
                             "DiamondMinesLevelMissionCondition",
                             "SetResourceMinesGradesLevelMissionCondition",
                             "UpgradePlayerLevelMissionCondition",
                             "UpgradeHomeMissionCondition",
                             "UpgradeEquipmentMissionCondition",
                             "UpgradeLevelEquipmentMissionCondition",
                             "UpgradeLevelEquipmentTypesMissionCondition",
                             "AscendEquipmentMissionCondition",
                             "AscendEquipmentTypesMissionCondition",
                             "AssignWorkerMissionCondition",
                             "CollectDiamondResourceMissionCondition",
                             "CollectShellResourceMissionCondition",
                             "CollectStaticEmmitedResourceMissionCondition",
                             "CollectResourceSetMissionCondition",
                             "CollectOrbsMissionCondition",
                             "CollectRunesMissionCondition",
                             "CollectFishMissionCondition",
                             "DigResourceSetMissionCondition",
                             "DigFossilSetMissionCondition",
                             "CollectGrowingTreeEmitterCondition",
                             "DigHoleMissionCondition",
                             "GrowTreeEmitterMissionCondition",
                             "SellResourceMissionCondition",
                             "SellResourceSetMissionCondition",
                             "BringResourcesMissionCondition",
                             "PurchaseXPUnlockMissionCondition",
                             "MultyPurchaseMissionCondition",
                             "SetPortalStoneMissionCondition",
                             "PurchaseAnimalMissionCondition",
                             "UpgradeBigBuildingMissionCondition",
                             "CollectBlueprintMissionCondition",
                             "PurchaseHomeProductMissionCondition",
                             "PlaceHomeProductMissionCondition",
                             "PurchaseHomeStorePlaceMissionCondition"}) {
        SCOPED_TRACE(kind);
        WriteTemplate("Kinds", kind, testing::MissionTemplate(kind, kind));
        Mission* asset = MissionsManager::GetMissionAsset<Mission>("Kinds", kind);
        // ASSERT leaves the test at once, so a template that failed to load is not dereferenced on
        // the next line.
        ASSERT_NE(asset, nullptr);
        ASSERT_NE(asset->Condition(), nullptr);
    }

    // The good and the bad template share one island, to show that skipping one mission leaves its
    // neighbour usable.
    WriteTemplate("Level", "M_Unknown",
                  testing::MissionTemplate("M_Unknown", "FlyToTheMoonMissionCondition"));
    WriteTemplate("Level", "M_Known",
                  testing::MissionTemplate("M_Known", "UpgradePlayerLevelMissionCondition"));
    // The capture has to begin before the query below, because the template is read, and the
    // unknown kind logged, during that query and not when it was written.
    LogCapture log;
    EXPECT_FALSE(_manager->HasMissionTemplate("Level", "M_Unknown"));
    EXPECT_TRUE(log.Contains("FlyToTheMoonMissionCondition"));
    EXPECT_TRUE(_manager->HasMissionTemplate("Level", "M_Known"));
}

// While an upgrade mission runs, upgrading its type pays the tutorial XP; performing or stopping ends that.
TEST_F(UpgradeConditionsTest, AnUpgradeMissionFollowsTheTypesLevelAndHoldsTheTutorialUpgradeTypeUntilDone) {
    // Upgrade levels are read through descriptors that need a save to work on. TearDown removes
    // this binding.
    storage::SaveProductMembers::BindUpgradeDescriptors(Save());
    auto& experience = SaveOf<storage::SaveExperienceMembers>();
    auto& products = SaveOf<storage::SaveProductMembers>();
    // Expectations are relative to the level the save starts with, so they hold whatever that
    // level is.
    const int start = products.GetLevel(UpgradeType::PlayerPower);
    // Two levels above the start leaves one step in between, where the value has risen but the
    // tutorial type must still be held.
    auto* condition = MakeCondition<GetUpgradeMissionCondition>({{"_upgradeType", "PlayerPower"}}, start + 2);
    condition->Initialize("U1", nullptr, false, true);
    EXPECT_EQ(condition->CurrentValue(), start);
    EXPECT_EQ(experience.TutorialUpgradeType(), UpgradeType::PlayerPower);
    products.AddLevel(UpgradeType::PlayerHealth);
    EXPECT_EQ(condition->CurrentValue(), start) << "another type";
    products.AddLevel(UpgradeType::PlayerPower);
    EXPECT_EQ(condition->CurrentValue(), start + 1);
    EXPECT_EQ(experience.TutorialUpgradeType(), UpgradeType::PlayerPower);
    products.AddLevel(UpgradeType::PlayerPower);
    EXPECT_TRUE(condition->WasPerformed());
    EXPECT_EQ(experience.TutorialUpgradeType(), UpgradeType::None);

    // Target 50 is far out of reach, so it is DeInitialize and not completion that releases the
    // tutorial type.
    auto* stopped = MakeCondition<GetUpgradeMissionCondition>({{"_upgradeType", "PlayerHealth"}}, 50);
    stopped->Initialize("U2", nullptr, false, true);
    EXPECT_EQ(experience.TutorialUpgradeType(), UpgradeType::PlayerHealth);
    stopped->DeInitialize();
    EXPECT_EQ(experience.TutorialUpgradeType(), UpgradeType::None);
}

TEST_F(UpgradeConditionsTest, TheHomeLevelAndPlayerLevelKindsReadTheSaveAndFollowItsEvents) {
    // The home level 3 and the condition's target 1 are different numbers: the value is a yes or
    // no that turns to 1 once the home level is reached, while the task text shows 3.
    auto* home = MakeCondition<UpgradeHomeMissionCondition>({{"_upgradeToLevel", 3}}, 1);
    EXPECT_EQ(home->DescriptionTargetValue(), 3) << "the task shows the home level";
    home->Initialize("H1", nullptr, false, true);
    EXPECT_FALSE(home->WasPerformed());
    auto& homeSave = SaveOf<storage::SaveHomeMembers>();
    // Searches for the smallest XP that gives level 3, so the test does not depend on how the
    // progress table is turned into levels. The limit of 10000 ends the loop if no XP does; the
    // assertions below then catch it.
    int level3XP = 0;
    while (settings::GameSettings::Instance()->GetLevelForHomeXP(level3XP) < 3 && level3XP < 10000)
        ++level3XP;
    // One XP short of the threshold checks the last value that must not complete the condition.
    homeSave.SetHomeXp(level3XP - 1);
    ASSERT_LT(homeSave.HomeXPLevel(), 3);
    EXPECT_FALSE(home->WasPerformed());
    homeSave.SetHomeXp(level3XP);
    ASSERT_GE(homeSave.HomeXPLevel(), 3);
    EXPECT_TRUE(home->WasPerformed());
    // The value is 1 and not 3, as it counts the goal reached and not the level.
    EXPECT_EQ(home->CurrentValue(), 1);

    auto* player = MakeCondition<UpgradePlayerLevelMissionCondition>(nlohmann::json::object(), 4);
    player->Initialize("P1", nullptr, false, true);
    EXPECT_EQ(player->CurrentValue(), SaveOf<storage::SaveCoreMembers>().PlayerXPLevel());
    // The event is raised by hand with level 4 and no XP is added, so this checks the handler
    // alone.
    SaveOf<storage::SaveExperienceMembers>().PlayerLevelUpdated.Invoke(4);
    EXPECT_TRUE(player->WasPerformed());
}

// The island's mission cost reads the first type of the set kinds, the single type, and prices a home
// upgrade in money from the home XP of its target level.
TEST_F(UpgradeConditionsTest, MissionCostsReadTheSetKindsAndPriceAHomeUpgradeInMoney) {
    using Costs = std::vector<std::pair<ResourceType, int>>;
    // Writes a one-mission template, asks for its cost and flattens each resource set to a type
    // and count pair, so that a failed comparison covers both. Every call needs its own id,
    // because the id names the template.
    auto costOf = [&](const std::string& id, const std::string& kind, const nlohmann::json& fields) {
        WriteTemplate("Costs", id, testing::MissionTemplate(id, kind, fields));
        Costs costs;
        for (const settings::ResourceSet& set : IslandMissionsSet::CalculateMissionCost("Costs", id))
            costs.emplace_back(set.Type(), set.Count());
        return costs;
    };
    // The cost takes the first listed type with the full target count: 7 fish, and no wood.
    EXPECT_EQ(costOf("Sell", "SellResourceSetMissionCondition",
                     {{"_resourceTypes", {"Fish", "Wood"}}, {"_targetValue", 7}}),
              (Costs{{ResourceType::Fish, 7}}));
    EXPECT_EQ(costOf("Set", "CollectResourceSetMissionCondition",
                     {{"_resourceTypes", {"Stone", "Wood"}}, {"_targetValue", 9}}),
              (Costs{{ResourceType::Stone, 9}}));
    EXPECT_EQ(
        costOf("Fish", "CollectFishMissionCondition", {{"_resourceTypes", {"Tuna"}}, {"_targetValue", 2}}),
        (Costs{{ResourceType::Tuna, 2}}));
    // An empty type list has no first entry, so the cost is empty rather than an entry with some
    // default type.
    EXPECT_EQ(costOf("EmptySet", "CollectResourceSetMissionCondition",
                     {{"_resourceTypes", nlohmann::json::array()}}),
              Costs{});
    EXPECT_EQ(
        costOf("Wood", "CollectResourceMissionCondition", {{"_resourceType", "Wood"}, {"_targetValue", 4}}),
        (Costs{{ResourceType::Wood, 4}}));
    // The XP is taken from the settings and must be positive; with 0 the expected price would be 0
    // and would prove little.
    const int homeXP = settings::GameSettings::Instance()->GetHomeXPForLevel(3);
    ASSERT_GT(homeXP, 0);
    // The price is the home XP of level 3 times 100. The target value of 3 does not enter into it,
    // unlike in the resource kinds above, where it is the count.
    EXPECT_EQ(
        costOf("UpgradeHome_3", "UpgradeHomeMissionCondition", {{"_upgradeToLevel", 3}, {"_targetValue", 3}}),
        (Costs{{ResourceType::Money, homeXP * 100}}));
}

}  // namespace
}  // namespace wf::missions
