/*
 * Drives the purchase, placement and collection conditions against a test save and checks when
 * each one completes. A test builds a condition from JSON fields and a target, calls Initialize,
 * then changes the save or fires a receiver's Full event and reads the value back. State that
 * exists before Initialize tests what a condition credits at its start, and state changed
 * afterwards tests its subscriptions, so the order of the calls is part of each test. Receivers
 * are scene objects whose flag and event are set by hand, while the save groups are changed
 * through their own methods.
 */
#include "missions/conditions/BuildingMissionConditions.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/testing/IslandTestSupport.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {
namespace {

// Supplies the settings that conditions look up by id: one farm and two home products. An id left
// out of them is a case of its own, as Ghost shows in the home tests.
class BuildingConditionsTest : public testing::MissionsTest {
protected:
    // The farm's maximum of 3 splits the animal test: a target of 3 meets it, a target of 2 stays
    // below it.
    nlohmann::json Settings() const override {
        return {{"_farmSettings", {{"_farmDescriptors", {{{"_farmId", "Farm_Sheep"}, {"_maxCount", 3}}}}}},
                {"_homeSettings",
                 {{"_homePartContentDescriptors", {{{"_id", "Sofa"}}, {{"_id", "Lamp"}}}},
                  {"_homePartEconomyDescriptors", {{{"_id", "Sofa"}}, {{"_id", "Lamp"}}}}}}};
    }
    // A link whose interactable object is the receiver.
    IslandMissionLink* LinkTo(Component& receiver) {
        // The condition reaches its receiver through the link's objects, so a test with more
        // receivers appends them here before Initialize.
        auto* link = GameObject::Create("Link")->AddComponent<IslandMissionLink>();
        link->InteractableObjects().emplace_back(&receiver.GetGameObject());
        return link;
    }
};

// Covers a fresh start, where bought cells are credited, and a restored one, where they are not.
TEST_F(BuildingConditionsTest, AnyPurchaseAsksOnlyForTheCellsLeftAndCreditsBoughtOnesAtTheStart) {
    auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
    std::vector<island_testing::TestReceiver*> cells;
    for (const char* id : {"Cell_A", "Cell_B", "Cell_C"}) {
        cells.push_back(island_testing::MakeReceiver(id, ""));
        set->MutableReceivers().emplace_back(cells.back());
    }
    // Only the flags are set and no Full event fires, so these two purchases can be found only by
    // reading the cells' state.
    cells[0]->full = true;
    cells[1]->full = true;

    auto* condition = MakeCondition<AnyPurchaseMissionCondition>({{"_productId", "Cell_"}}, 2);
    // Three cells less two full ones leaves 1, which replaces the asked target of 2. The target is
    // read before Initialize, so the cells must be in the set by then.
    EXPECT_EQ(condition->TargetValue(), 1) << "one cell can still be bought";
    condition->Initialize("Cells", nullptr, false, false);
    EXPECT_EQ(condition->CurrentValue(), 1);
    EXPECT_TRUE(condition->WasPerformed()) << "the first bought cell met completes it";

    // With a restored value every candidate is watched and only new purchases count.
    auto* restored = MakeCondition<AnyPurchaseMissionCondition>({{"_productId", "Cell_"}}, 5);
    // Plays the part of saved progress and has to come before Initialize, which treats a condition
    // with a value differently from a fresh one.
    restored->SetCurrentValue(1);
    restored->Initialize("Cells2", nullptr, false, false);
    // Cells A and B are full but are not credited again, so the restored 1 stands.
    EXPECT_EQ(restored->CurrentValue(), 1);
    EXPECT_TRUE(cells[2]->IsLockedByTutorial);
    // The flag is set before the event so that a listener reading the receiver's state finds it
    // full.
    cells[2]->full = true;
    cells[2]->Full.Invoke();
    EXPECT_EQ(restored->CurrentValue(), 2);
    restored->DeInitialize();
    // The lock belongs to the running condition; if DeInitialize left it, the cell would stay
    // locked after the mission.
    EXPECT_FALSE(cells[2]->IsLockedByTutorial);
}

TEST_F(BuildingConditionsTest, AnAnimalTargetAtTheFarmMaximumCompletesAtOnceElseTheFarmCounts) {
    auto& farm = SaveOf<storage::SaveFarmMembers>();
    // No animals have been saved yet, so the value of 3 checked below is the target itself and not
    // a count.
    auto* atMax = MakeCondition<PurchaseAnimalMissionCondition>({{"_farmProductId", "Farm_Sheep"}}, 3);
    atMax->Initialize("A1", nullptr, false, true);
    EXPECT_TRUE(atMax->WasPerformed());
    EXPECT_EQ(atMax->CurrentValue(), 3);

    // The saved count of 1 is picked up at the start, the other farm's 5 is ignored, and the
    // change to 2 reaches the target.
    farm.SetAnimalCount("Farm_Sheep", 1);
    auto* counting = MakeCondition<PurchaseAnimalMissionCondition>({{"_farmProductId", "Farm_Sheep"}}, 2);
    counting->Initialize("A2", nullptr, false, true);
    EXPECT_EQ(counting->CurrentValue(), 1);
    farm.SetAnimalCount("Farm_Goat", 5);
    EXPECT_EQ(counting->CurrentValue(), 1) << "another farm";
    farm.SetAnimalCount("Farm_Sheep", 2);
    EXPECT_TRUE(counting->WasPerformed());
}

TEST_F(BuildingConditionsTest, HomePurchasesCompleteByIdOrOnTheFirstPurchaseForABlankIdAndMarkTheMission) {
    auto& home = SaveOf<storage::SaveHomeMembers>();
    // Bought before any condition starts: it completes the Lamp case from the save, but must not
    // complete the blank one.
    home.PurchaseHomeProduct("Lamp");
    struct Case {
        const char* productId;
        bool atStart;
    };
    int index = 0;
    // Blank waits for a later purchase, Sofa is known but not bought, Lamp is already bought, and
    // Ghost has no settings entry and counts as done.
    for (const Case c : {Case{"", false}, Case{"Sofa", false}, Case{"Lamp", true}, Case{"Ghost", true}}) {
        SCOPED_TRACE(c.productId);
        auto* condition =
            MakeCondition<PurchaseHomeProductMissionCondition>({{"_productId", c.productId}}, 1);
        condition->Initialize("H" + std::to_string(index++), nullptr, false, true);
        EXPECT_EQ(condition->WasPerformed(), c.atStart);
        // The flag is up even in the cases that completed at the start, and it is DeInitialize,
        // not completion, that takes it down.
        EXPECT_TRUE(home.HomeProductMissionActive());
        condition->DeInitialize();
        EXPECT_FALSE(home.HomeProductMissionActive());
    }

    // The id is a single space, so blank covers whitespace as well as the empty string used above.
    auto* blank = MakeCondition<PurchaseHomeProductMissionCondition>({{"_productId", " "}}, 1);
    auto* sofa = MakeCondition<PurchaseHomeProductMissionCondition>({{"_productId", "Sofa"}}, 1);
    blank->Initialize("H_blank", nullptr, false, true);
    sofa->Initialize("H_sofa", nullptr, false, true);
    home.PurchaseHomeProduct("Chair");
    EXPECT_TRUE(blank->WasPerformed()) << "any purchase after the start";
    EXPECT_FALSE(sofa->WasPerformed());
    home.PurchaseHomeProduct("Sofa");
    EXPECT_TRUE(sofa->WasPerformed());
}

TEST_F(BuildingConditionsTest, TheXPUnlockLocksTheIslandXPUntilItsProductIsBought) {
    auto& experience = SaveOf<storage::SaveExperienceMembers>();
    auto* site = island_testing::MakeReceiver("Unlock_Level_Progress_Pier", "");
    auto* condition =
        MakeCondition<PurchaseXPUnlockMissionCondition>({{"_productId", "Unlock_Level_Progress_Pier"}}, 1);
    condition->Initialize("X1", LinkTo(*site), false, true);
    // While the product is not bought the save holds its id as the lock.
    EXPECT_EQ(experience.LockXPProduct(), std::optional<std::string>("Unlock_Level_Progress_Pier"));
    EXPECT_FALSE(condition->WasPerformed());
    site->full = true;
    site->Full.Invoke();
    EXPECT_TRUE(condition->WasPerformed());
    // Completion alone lifts the lock; DeInitialize has not been called.
    EXPECT_EQ(experience.LockXPProduct(), std::nullopt);

    // A product bought before the start leaves no lock.
    auto* bought = island_testing::MakeReceiver("Unlock_Level_Progress_Bridge", "");
    bought->full = true;
    auto* done =
        MakeCondition<PurchaseXPUnlockMissionCondition>({{"_productId", "Unlock_Level_Progress_Bridge"}}, 1);
    done->Initialize("X2", LinkTo(*bought), false, true);
    EXPECT_TRUE(done->WasPerformed());
    EXPECT_EQ(experience.LockXPProduct(), std::nullopt);
}

TEST_F(BuildingConditionsTest, SeveralLinkProductsCountTheBoughtOnesAndMoveTheArrowOnUntilTheTarget) {
    auto* first = island_testing::MakeReceiver("Fence_1", "");
    auto* second = island_testing::MakeReceiver("Fence_2", "");
    auto* link = LinkTo(*first);
    link->InteractableObjects().emplace_back(&second->GetGameObject());
    // Set before Initialize, where the condition decides whether to lock the receivers.
    link->SetLockInteractableObjects(false);
    first->full = true;
    auto* condition = MakeCondition<MultyPurchaseMissionCondition>(nlohmann::json::object(), 2);
    int updates = 0;
    // The one expected update is raised inside Initialize, for the fence already bought, so
    // subscribing later would miss it.
    condition->ShouldUpdateHintArrow.Subscribe([&] { ++updates; });
    condition->Initialize("Fences", link, false, true);
    EXPECT_EQ(condition->CurrentValue(), 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(second->IsLockedByTutorial) << "the link does not ask for the lock";
    second->full = true;
    second->Full.Invoke();
    EXPECT_TRUE(condition->WasPerformed());
    EXPECT_EQ(updates, 1) << "no arrow move once the target is met";
}

TEST_F(BuildingConditionsTest, PlacingAHomeProductCountsARoomsObjectAPlacementOrAProductWithoutEconomy) {
    auto& home = SaveOf<storage::SaveHomeMembers>();
    const storage::HomeRoomContainer::PlacedObject lamp{"Lamp", {}};
    // The lamp is written straight into the room's data with no placement reported, so its case
    // passes only if the rooms' contents are read at the start.
    home.GetRoom(settings::HomeRoomType::LeftRoom).SetRoomData(std::span(&lamp, 1), "", "");
    struct Case {
        const char* productId;
        bool atStart;
    };
    int index = 0;
    // Keeps the conditions in case order, so index 2 is Sofa and index 3 is the blank id, the two
    // still waiting.
    std::vector<PlaceHomeProductMissionCondition*> running;
    for (const Case c : {Case{"Lamp", true}, Case{"Ghost", true}, Case{"Sofa", false}, Case{"", false}}) {
        SCOPED_TRACE(c.productId);
        auto* condition = MakeCondition<PlaceHomeProductMissionCondition>({{"_productId", c.productId}}, 1);
        condition->Initialize("Place" + std::to_string(index++), nullptr, false, true);
        EXPECT_EQ(condition->WasPerformed(), c.atStart);
        running.push_back(condition);
    }
    home.PlacedHomeProduct("Sofa");
    EXPECT_TRUE(running[2]->WasPerformed());
    EXPECT_TRUE(running[3]->WasPerformed()) << "a blank id takes any placement";

    // The home store's list is read once at the start; an empty list is done.
    SaveOf<storage::SaveProductMembers>().PurchaseProduct("Store_Chair", false);
    // One bought id is enough: Store_Table is never bought, yet the first list passes through
    // Store_Chair.
    for (const auto& [ids, done] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"Store_Table", "Store_Chair"}, true}, {{"Store_Table"}, false}, {{}, true}}) {
        auto* store = MakeCondition<PurchaseHomeStorePlaceMissionCondition>({{"_productIds", ids}}, 1);
        store->Initialize("Store" + std::to_string(index++), nullptr, false, true);
        EXPECT_EQ(store->WasPerformed(), done) << ids.size();
    }
}

TEST_F(BuildingConditionsTest, ABlueprintAndAPortalStoneCountFromTheSaveAndTheSlotsStorage) {
    auto& products = SaveOf<storage::SaveProductMembers>();
    auto* blueprint = MakeCondition<CollectBlueprintMissionCondition>({{"_blueprint", "Museum_Statue"}}, 1);
    blueprint->Initialize("B1", nullptr, false, true);
    EXPECT_FALSE(blueprint->WasPerformed());
    products.PurchaseBlueprintProduct("Museum_Vase");
    EXPECT_FALSE(blueprint->WasPerformed());
    products.PurchaseBlueprintProduct("Museum_Statue");
    EXPECT_TRUE(blueprint->WasPerformed());

    // The second argument names the slot's storage, the one the stones are added to below. The
    // full flag stays false, so completion here comes from the storage and not from a purchase.
    auto* slot = island_testing::MakeReceiver("PortalSlot", "PortalSlot_Storage");
    auto* stone = MakeCondition<SetPortalStoneMissionCondition>({{"_resourceType", "PortalStoneGreen"}}, 1);
    stone->Initialize("S1", LinkTo(*slot), false, true);
    EXPECT_EQ(stone->CurrentValue(), 0);
    auto& storages = SaveOf<storage::SaveStorageMembers>();
    storages.AddResource("PortalSlot_Storage", settings::ResourceType::PortalStoneRed, 1, "portal", true);
    EXPECT_FALSE(stone->WasPerformed()) << "another stone";
    storages.AddResource("PortalSlot_Storage", settings::ResourceType::PortalStoneGreen, 1, "portal", true);
    EXPECT_TRUE(stone->WasPerformed());

    // Starts after the green stone is in, so no further event comes and the storage has to be read
    // during Initialize.
    auto* again = MakeCondition<SetPortalStoneMissionCondition>({{"_resourceType", "PortalStoneGreen"}}, 1);
    again->Initialize("S2", LinkTo(*slot), false, true);
    EXPECT_TRUE(again->WasPerformed()) << "the slot already holds its stone";
}

}  // namespace
}  // namespace wf::missions
