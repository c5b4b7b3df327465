/*
 * Drives a three-stage monument through its purchases and checks the save, the visible parts, the
 * receiver's price and the recorded actions after each step. The tests share one cycle: enabling
 * the building switches the receiver off, about a second later it comes back with the next stage's
 * price, and a full receiver counts a purchase and starts the cycle again. Some tests write
 * deposits straight into the save and raise the receiver's events by hand, while one lets a hero
 * pay. The remaining ones cover the construction part and a product id without a descriptor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/AppHost.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/MultyStageTestSupport.h"
#include "services/ads/AdsService.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;
using testing::MultyStageTest;

TEST_F(MultyStageTest, WithOneStageBoughtTheBuildingShowsItAndAsksTheSecondPriceASecondAfterEnable) {
    MakeCounterFactory();
    Build(1);
    // The receiver goes first, so that the check below sees the building's enable switch it off,
    // and not a receiver that was never on.
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_EQ(building->PurchasedStages(), 1);
    EXPECT_EQ(receiver->TotalStages(), 3);
    EXPECT_FALSE(On(stageParts[0]));
    EXPECT_TRUE(On(stageParts[1]));
    EXPECT_FALSE(On(stageParts[2]));
    EXPECT_FALSE(ReceiverOn()) << "switched off at enable";

    // Frames 58 and 62 bracket the delay: at sixty frames a second they fall at about 0.97 s and
    // 1.03 s.
    Frames(58);
    EXPECT_FALSE(ReceiverOn());
    Frames(4);  // 1 s
    ASSERT_TRUE(ReceiverOn());
    const std::vector<settings::ResourceSet> second{{Stone, 5}, {Wood, 2}};
    EXPECT_EQ(receiver->ResourceSets(), second);
    // The sum over the resource types: 5 stone + 2 wood.
    EXPECT_EQ(receiver->ResourcesRequired(), 7);
    EXPECT_EQ(receiver->Counters().size(), 2u) << "the counters of the second price";
    EXPECT_FALSE(receiver->IsFull());
}

TEST_F(MultyStageTest, PayingAStageCountsItResetsTheSiteAndRunsTheActionsUntilTheLastStaysOff) {
    MakeCounterFactory();
    Build(1);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    Frames(62);
    ASSERT_TRUE(ReceiverOn());

    // Exactly the second price, stored under the product id, which is where the receiver counts
    // its deposits.
    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Stone, 5, "test");
    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 2, "test");
    ASSERT_TRUE(receiver->IsFull());
    receiver->InvokeFull();  // the purchase's ad flow has ended
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 2);
    // The action is told the new purchase count, not the index of the stage just paid: the second
    // purchase reports 2.
    EXPECT_EQ(action->stages, std::vector<int>{2});
    EXPECT_EQ(receiver->GetResourcesTotal(), 0) << "the site's storage starts the next stage empty";
    EXPECT_TRUE(receiver->Counters().empty());
    EXPECT_FALSE(ReceiverOn());
    EXPECT_TRUE(On(stageParts[2]));
    EXPECT_FALSE(On(stageParts[1]));
    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    EXPECT_EQ(receiver->ResourceSets(), (std::vector<settings::ResourceSet>{{Wood, 30}}));
    ASSERT_EQ(receiver->Counters().size(), 1u);
    // The label shows the whole 30 because the storage was emptied with the previous stage; wood
    // left over would have lowered it.
    EXPECT_EQ(Label(**receiver->Counters().begin()), "30");

    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 30, "test");
    receiver->InvokeFull();
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 3);
    EXPECT_EQ(action->stages, (std::vector<int>{2, 3}));
    // About twice the reopening delay, so a receiver that is merely waiting to come back would be
    // caught.
    Frames(120);
    EXPECT_FALSE(ReceiverOn()) << "every stage is bought";
    EXPECT_TRUE(receiver->ResourceSets().empty());
    // With no price left nothing is missing, so an empty price counts as full. IsFull alone
    // therefore does not tell that a stage was just paid.
    EXPECT_TRUE(receiver->IsFull());
}

TEST_F(MultyStageTest, TheHeroPaysStageAfterStageWithoutAnAdsServiceAndTheBuildingGrows) {
    // A host whose container has no ads service.
    app::AppHost::ResetForTests();
    // Both resets come before the new host is attached, since a later reset would take that host
    // away again.
    services::AdsService::ResetForTests();
    auto host = std::make_shared<app::testing::ContainerOnlyHost>();
    app::AppHost::AttachAppHost(host);
    MakeCounterFactory();
    ResourceCollector* hero = MakeHero(100, 10);
    Build(0);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    receiver->OnBeginInteraction(*hero);
    // The first stage costs 10 wood, so the bag goes from 100 to 90; the remaining frames leave
    // room for the purchase to follow.
    Frames(90);  // ten ticks of one

    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 1)
        << "Full came at once, without ads";
    EXPECT_EQ(action->stages, std::vector<int>{1});
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Wood), 90);
    EXPECT_TRUE(On(stageParts[1]));
    EXPECT_FALSE(ReceiverOn());

    Frames(62);
    ASSERT_TRUE(ReceiverOn());
    EXPECT_EQ(receiver->Counters().size(), 2u);
    receiver->OnBeginInteraction(*hero);  // the hero is still inside the reopened volume
    Frames(90);
    EXPECT_EQ(SaveOf<storage::SaveProductMembers>().GetMultyStageProductPurchasesCount("Monument-1"), 2);
    EXPECT_EQ(action->stages, (std::vector<int>{1, 2}));
    // The second price takes 5 of the 10 stone and 2 of the 90 wood, leaving 5 and 88.
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Stone), 5);
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", Wood), 88);
    EXPECT_TRUE(On(stageParts[2]));
}

TEST_F(MultyStageTest, AConstructionPartFollowsOnlyTheFirstDepositAfterEnable) {
    Build(0);
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_FALSE(On(scaffold)) << "nothing deposited";
    EXPECT_TRUE(On(stageParts[0]));

    SaveOf<storage::SaveStorageMembers>().AddResource("Monument-1", Wood, 1, "test");
    // The deposit was written directly to the save, so the test raises the receiver's event
    // itself.
    receiver->ResourceReceived.Invoke();
    EXPECT_TRUE(On(scaffold)) << "shown from the first deposit";

    // Later deposits are not followed until the next enable.
    SaveOf<storage::SaveStorageMembers>().ClearStorage("Monument-1");
    receiver->ResourceReceived.Invoke();
    // The storage is empty again, yet the part stays: it does not look at the storage a second
    // time.
    EXPECT_TRUE(On(scaffold));
    // Off and on runs the enable logic anew, which reads the now empty storage and hides the part.
    building->GetGameObject().SetActive(false);
    building->GetGameObject().SetActive(true);
    EXPECT_FALSE(On(scaffold));
}

TEST_F(MultyStageTest, WithoutADescriptorTheBuildingHasNoStagesAndTheReceiverStaysOff) {
    Build(0);
    // Changed before anything is active, so the first enable already looks up the unknown id.
    receiver->SetProductId("unknown_monument");
    receiver->GetGameObject().SetActive(true);
    building->GetGameObject().SetActive(true);
    EXPECT_EQ(receiver->TotalStages(), 0);
    // No purchases are saved for this id either, so the building still shows its part for count 0.
    EXPECT_TRUE(On(stageParts[0]));
    Frames(120);
    EXPECT_FALSE(ReceiverOn());
    EXPECT_TRUE(receiver->ResourceSets().empty());
}

}  // namespace
}  // namespace wf::economy
