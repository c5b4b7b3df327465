/*
 * Checks the storage component as a front for amounts kept in the save under its entity id. Calls
 * go through the component, and the results are compared with the save itself and with the updates
 * that Record collects for that id. The cases cover capacity and forced credits, removal, the
 * player's own storage, a changing id, a missing id or save, and the recount on enable.
 */
#include "economy/storages/ResourceStorage.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/save/NimboGameSaveData.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/system/Log.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

class ResourceStorageTest : public testing::StorageTest {};

TEST_F(ResourceStorageTest, ForwardsToTheSavedStorageWithItsPlacement) {
    ResourceStorage* storage = MakeStorage("Pile-1", "pile_drop");
    auto& updates = Record("Pile-1");
    storage->SetResourceLimit(10);

    EXPECT_EQ(storage->AddResource(Wood, 4), 4);
    // 4 of 10 are taken, so only 6 of the 9 fit, and the return value is the amount really stored.
    EXPECT_EQ(storage->AddResource(Stone, 9, std::string("quest_reward")), 6);  // clamped to the free place
    EXPECT_EQ(storage->AddResource(Stone, 5, std::nullopt, true), 5);           // forced past the capacity
    // A negative count is not a removal: it stores nothing and raises no update, which is why only
    // 3 updates are expected below.
    EXPECT_EQ(storage->AddResource(Wood, -3), 0);

    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("Pile-1", Wood), 4);
    EXPECT_EQ(storage->GetResource(Stone), 11);
    EXPECT_EQ(storage->GetResourcesTotal(), 15);
    EXPECT_EQ(storage->GetResourceLimit(), 10);
    // The total of 15 exceeds the capacity of 10 by 5, but the free place is reported as 0, not as
    // -5.
    EXPECT_EQ(storage->GetAvailablePlace(Wood), 0);
    EXPECT_EQ(storage->GetResourceTypes(), (std::vector<settings::ResourceType>{Wood, Stone}));
    EXPECT_EQ(storage->GetResources().at(Stone), 11);
    ASSERT_EQ(updates.size(), 3u);
    // A call without a placement reports the storage's own; one given with the call replaces it
    // for that update only.
    EXPECT_EQ(updates[0].placement, "pile_drop");
    EXPECT_EQ(updates[1].placement, "quest_reward");
    EXPECT_EQ(updates[2].placement, "pile_drop");

    storage->ClearStorage();
    EXPECT_EQ(storage->GetResourcesTotal(), 0);
    EXPECT_EQ(storage->GetResource(Wood), 0);
    EXPECT_EQ(updates.size(), 3u);  // clearing raises nothing
}

TEST_F(ResourceStorageTest, RemovingTakesAtMostWhatIsHeldAndReportsTheRequestedCount) {
    ResourceStorage* storage = MakeStorage("Pile-2", "pile_take");
    auto& updates = Record("Pile-2");
    storage->AddResource(Wood, 3);
    std::vector<std::pair<settings::ResourceType, int>> removed;
    storage->OnResourcesRemoved.Subscribe(
        [&removed](settings::ResourceType t, int n) { removed.emplace_back(t, n); });

    // Only 3 are held. The removed event still carries the requested 5, while the saved update
    // goes from 3 to 0.
    storage->RemoveResource(Wood, 5);
    // Takes nothing from the empty storage, yet the removed event fires with 1; the save raises no
    // update.
    storage->RemoveResource(Wood, 1, std::string("sold"));

    EXPECT_EQ(storage->GetResource(Wood), 0);
    EXPECT_EQ(removed, (std::vector<std::pair<settings::ResourceType, int>>{{Wood, 5}, {Wood, 1}}));
    ASSERT_EQ(updates.size(), 2u);  // the add and the one removal that took something
    EXPECT_EQ(updates[1].count, 0);
    EXPECT_EQ(updates[1].previous, 3);
    EXPECT_EQ(updates[1].placement, "pile_take");
}

TEST_F(ResourceStorageTest, PlayerStorageGivesCurrenciesAndZeroPlaceTypesUnlimitedPlace) {
    ResourceStorage* bag = MakeStorage(std::string(ResourceStorage::PlayerStorageName));
    bag->SetResourceLimit(5);
    // Fills the bag, so that the types below can only get place by being exempt from the capacity.
    bag->AddResource(Wood, 5);
    const int unlimited = std::numeric_limits<int>::max();
    EXPECT_EQ(bag->GetAvailablePlace(Wood), 0);
    EXPECT_EQ(bag->GetAvailablePlace(Money), unlimited);
    EXPECT_EQ(bag->GetAvailablePlace(FossilCommon), unlimited);
    EXPECT_EQ(bag->GetAvailablePlace(Diamond), unlimited);
    EXPECT_EQ(bag->AddResource(Money, 70), 70);
    // Money added to the player's storage ends up as a currency of the game save.
    EXPECT_EQ(SaveOf<app::NimboGameSaveData>().GetCurrency(static_cast<int>(storage::Currency::Money)), 70);
}

TEST_F(ResourceStorageTest, FollowsItsEntityIdAtCallTime) {
    ResourceStorage* storage = MakeStorage("QuestA");
    storage->AddResource(Wood, 2);
    // A new id only redirects later calls. The 2 units stay under QuestA and are not carried over
    // to QuestB.
    storage->EntityId()->SetId("QuestB");
    storage->AddResource(Wood, 7);
    EXPECT_EQ(storage->Id(), "QuestB");
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("QuestA", Wood), 2);
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("QuestB", Wood), 7);
}

TEST_F(ResourceStorageTest, WithoutEntityIdOrSaveReadsEmptyAndChangesNothing) {
    GameObject* object = Inactive("Bare");
    auto* bare = object->AddComponent<ResourceStorage>();
    object->SetActive(true);
    LogCapture log;
    EXPECT_EQ(bare->AddResource(Wood, 3), 0);
    bare->RemoveResource(Wood, 1);
    EXPECT_EQ(bare->GetResource(Wood), 0);
    EXPECT_EQ(bare->GetResourceLimit(), 0);
    EXPECT_TRUE(bare->GetResources().empty());
    EXPECT_TRUE(log.Contains("has no storage id"));
    // The calls without an id must not leave an entry under an empty key in the save.
    EXPECT_TRUE(SaveOf<storage::SaveStorageMembers>().ResourceStorages().find("") ==
                SaveOf<storage::SaveStorageMembers>().ResourceStorages().end());

    ResourceStorage* named = MakeStorage("Orphan");
    // With the save gone, a storage that has an id must also return 0 instead of failing.
    app::NimboGameSaveData::ResetForTests();
    _save.reset();
    EXPECT_EQ(named->AddResource(Wood, 3), 0);
    EXPECT_EQ(named->GetAvailablePlace(Wood), 0);
}

TEST_F(ResourceStorageTest, RecalculatesOnEnableWhenAsked) {
    // Planted directly in the save, because the component's AddResource ignores negative counts.
    SaveOf<storage::SaveStorageMembers>().GetStorage("Pen-1").ChangeResource(Sheep, -4, "broken");
    SaveOf<storage::SaveStorageMembers>().GetStorage("Pen-1").ChangeResource(Wool, 3, "old");
    // Recording starts after the planting, so the list holds only what enabling a storage raises.
    auto& updates = Record("Pen-1");

    ResourceStorage* plain = MakeStorage("Pen-1");
    plain->GetGameObject().SetActive(true);
    EXPECT_TRUE(updates.empty());

    // Shares the saved storage of the plain one; only the recount flag differs.
    ResourceStorage* recounting = MakeStorage("Pen-1");
    recounting->SetRecalculateOnEnable(true);
    recounting->GetGameObject().SetActive(true);
    EXPECT_EQ(recounting->GetResource(Sheep), 0);
    // The negative Sheep amount becomes 0 and the 3 Wool stay, so the total is 3 and not -4 + 3 =
    // -1.
    EXPECT_EQ(recounting->GetResourcesTotal(), 3);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].placement, "recalculate_resources");
}

}  // namespace
}  // namespace wf::economy
