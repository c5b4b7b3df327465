/*
 * Covers receivers whose rules differ from a plain building site: one bounded by the free room in
 * a storage, one sold repeatedly at a rising price, and one whose price is handed to it at run
 * time. The last test follows the animation that a cell's Full event starts. Components are wired
 * to their storage or receiver before their object is activated, since enabling puts them to work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/receivers/ReceiverTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

// The other paying points (a deposit point, an endless and a multipurpose receiver) and a paid land
// cell's rise, over the fixture of ReceiverTestSupport.h.

namespace wf::economy {
namespace {

using settings::ResourceSet;
using settings::ResourceType;
using testing::ReceiverTest;
using testing::TestDepositPoint;
using testing::TestSite;

// ---- variants ----

TEST_F(ReceiverTest, ADepositPointFillsOnlyTheFreePlaceOnePerTick) {
    ResourceCollector* hero = MakeHero(30);
    ResourceStorage* storage = MakeStorage("Depot", "depot");
    GameObject* object = &storage->GetGameObject();
    auto* point = object->AddComponent<TestDepositPoint>();
    point->SetResourceStorage(storage);
    object->SetActive(true);
    // The limit and not the hero's purse ends the filling: 5 of the 30 Wood fit, in five ticks of
    // one, and 25 stay with the hero.
    storage->SetResourceLimit(5);
    auto& updates = Record("Depot");
    point->OnBeginInteraction(*hero);
    // A plain site makes its 12 deposits within 180 frames, so 120 leave room for more than five
    // ticks; the filling stops because the storage is full.
    Frames(120);
    EXPECT_EQ(Deposits(updates), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 25);
    point->OnEndInteraction(*hero);
    EXPECT_FALSE(point->IsReceiving(*hero));
}

TEST_F(ReceiverTest, AnEndlessProductCountsItsPurchasesAndShowsTheNextPrice) {
    GameObject* object = &MakeStorage("Beacon_1")->GetGameObject();
    auto* beacon = object->AddComponent<EndlessResourceReceiver>();
    beacon->SetProductId("beacon");
    beacon->SetResourceStorage(object->GetComponent<ResourceStorage>());
    object->SetActive(true);
    const int first = beacon->ResourcesRequired();
    beacon->MarkPurchased();
    // The next price is read after both calls: MarkPurchased records the sale, and ResetState
    // readies the receiver for another round.
    beacon->ResetState();
    const int second = beacon->ResourcesRequired();
    beacon->MarkPurchased();
    beacon->ResetState();
    // Two purchases read back as 1, not 2, and the price now asked is the one the settings give
    // for that 1. Keep the two in step when changing either.
    EXPECT_EQ(storage::testing::Products(*_save).GetEndlessProductPurchasesCount("Beacon_1"), 1);
    const auto price =
        settings::GameSettings::Instance()->ProductsSettings().GetEndlessProductPrice("beacon", 1);
    // The price is optional, so it must be known to exist before it is dereferenced.
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(beacon->ResourceSets().front().Count(), price->front().Count());
    EXPECT_LT(first, second);
    EXPECT_LT(second, beacon->ResourcesRequired());
}

TEST_F(ReceiverTest, AMultipurposeReceiverGivenTwoSetsNeedsTheirSumAndAsksForTwoCounters) {
    std::vector<ResourceType> counters;
    LimitedResourceReceiverBase::ViewHooks().createCounter = [&](ResourceType type,
                                                                 LimitedResourceReceiverBase&) {
        // Only the request is recorded; returning null means the receiver has to work without a
        // counter view.
        counters.push_back(type);
        return nullptr;
    };
    GameObject* object = &MakeStorage("Quest_1")->GetGameObject();
    auto* receiver = object->AddComponent<MultipurposeResourceReceiver>();
    receiver->SetResourceStorage(object->GetComponent<ResourceStorage>());
    object->SetActive(true);
    EXPECT_TRUE(receiver->IsFull()) << "an empty price is full at once";
    // The sets are added while the object is inactive, and the second enable picks them up: 10
    // Wood and 4 Stone make 14. The first enable had no price and asked for no counter, hence
    // exactly two entries below.
    object->SetActive(false);
    receiver->ResetState();
    receiver->AddResourceSets({ResourceSet(ResourceType::Wood, 10), ResourceSet(ResourceType::Stone, 4)});
    object->SetActive(true);
    EXPECT_EQ(receiver->ResourcesRequired(), 14);
    EXPECT_FALSE(receiver->IsFull());
    EXPECT_EQ(counters, (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone}));
}

TEST_F(ReceiverTest, APaidLandCellRisesFromBelowWhileGrowingFromFlat) {
    TestSite* cell = MakeSite("Land_Cell", "Cell_1", 7.0f);
    GameObject* land = Inactive("Land");
    land->GetTransform().SetPosition(Vector3(3, 0, 4));
    auto* rise = land->AddComponent<CellUnlockVfx>();
    rise->SetReceiver(cell);
    land->SetActive(true);
    // Raises Full directly, without a payment. The starting pose is checked before a frame has
    // run: the land must be flat and 2 below its place at once, or it would be seen at full size
    // for a moment.
    cell->InvokeFull();
    EXPECT_EQ(land->GetTransform().LocalScale(), Vector3(1, 0, 1));
    EXPECT_FLOAT_EQ(land->GetTransform().Position().y, -2.0f);
    Frames(30);
    EXPECT_NEAR(land->GetTransform().LocalScale().y, 1.0f, 1e-4f);
    // The rise ends at the height the land had before the event, here 0, and x keeps its 3.
    EXPECT_NEAR(land->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(land->GetTransform().Position().x, 3.0f);
}

}  // namespace
}  // namespace wf::economy
