/*
 * Follows a payment from the moment the hero stands in a site until the purchase is announced.
 * While the hero stands still, the site's routine moves resources from the hero's bag into the
 * site's deposit tick by tick, in steps that grow from 1 to 10. Filling the price brings XP and an
 * ad request, and Full is raised when the ad ends. A hero is held by one site at a time, so the
 * order in which sites begin their interaction matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/receivers/ReceiverTestSupport.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

// How a building site takes its price from the hero, over the fixture of ReceiverTestSupport.h.
// Purchases made without paying and the locks are in ReceiversPurchases_test.cpp.

namespace wf::economy {
namespace {

using settings::ResourceType;
using testing::ReceiverTest;
using testing::TestSite;

// ---- paying ----

TEST_F(ReceiverTest, APriceOf25IsPaidOneTenTimesThenTenThenFiveAndPurchasedAfterTheAd) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_1");
    int full = 0;
    site->Full.Subscribe([&] { ++full; });
    const int xpBefore = storage::testing::Experience(*_save).XP();

    site->OnBeginInteraction(*hero);
    Frames(180);

    // Ten ticks of 1 make 10, one tick of 10 makes 20, and the last tick is cut from 10 to the 5
    // still missing, so a site never takes more than its price.
    EXPECT_EQ(Deposits(updates), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10, 5}));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 75);
    EXPECT_EQ(updates.back().placement, "player") << "the site's deposit names the bag's placement";
    EXPECT_TRUE(site->JustPurchased);
    EXPECT_FALSE(site->IsReceiving(*hero));
    EXPECT_EQ(storage::testing::Experience(*_save).XP(), xpBefore + 5);
    ASSERT_EQ(ads->requests.size(), 1u);
    // A building site and a land cell ask for different ad placements; the cell's is checked
    // further down.
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_buy_land");
    const auto builds = Events("build");
    ASSERT_EQ(builds.size(), 1u);
    // The pair sits in a JSON string inside the event's JSON, so dump() escapes its quotes; the
    // raw literal therefore looks for the backslashes too.
    EXPECT_NE(builds[0].dump().find(R"(\"Site_1\":\"site\")"), std::string::npos) << builds[0].dump();
    EXPECT_EQ(full, 0) << "Full waits for the ad flow";
    // Payment and Full are two moments. JustPurchased, the XP and the build event are there before
    // the ad ends; Full comes out of finishing it.
    ads->Finish();
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Site_1"))
        << "the owner records the purchase, not the site";
}

// A site paid before this run (its deposit kept in the save, or the save's purchased set holding it) is
// a fresh object with no memory of the purchase: standing in it again must neither take anything nor sell
// it a second time.
TEST_F(ReceiverTest, ASitePaidInAnEarlierRunIsNotSoldAgainWhenTheHeroStandsInIt) {
    struct Case {
        const char* how;
        bool deposit;
        bool recorded;
    };
    // Either trace is enough by itself: a deposit of 25 without a record, or a record without a
    // deposit.
    const Case cases[] = {{"deposit kept", true, false}, {"recorded as bought", false, true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string id = "Paid_" + std::to_string(index++);
        if (c.deposit)
            storage::testing::Storage(*_save).AddResource(id, ResourceType::Wood, 25, "player", false);
        if (c.recorded) storage::testing::Products(*_save).PurchaseProduct(id, false);
        ResourceCollector* hero = MakeHero(100);
        TestSite* site = MakeSite("site", id);
        // The save is filled before the site is enabled, and the site reads as full straight away,
        // without raising anything new.
        site->GetGameObject().SetActive(true);
        ASSERT_TRUE(site->IsFull());
        auto& updates = Record(id);
        int full = 0;
        site->Full.Subscribe([&] { ++full; });
        // Baselines are taken for each case, because the save, the ad requests and the events are
        // shared by the whole loop.
        const int xpBefore = storage::testing::Experience(*_save).XP();
        const std::size_t adsBefore = ads->requests.size();
        const std::size_t buildsBefore = Events("build").size();

        site->OnBeginInteraction(*hero);
        // The same 180 frames in which an unpaid site takes all 25 Wood, so an empty list of
        // updates is not a matter of too little time.
        Frames(180);

        EXPECT_EQ(storage::testing::Experience(*_save).XP(), xpBefore);
        EXPECT_EQ(ads->requests.size(), adsBefore);
        EXPECT_EQ(Events("build").size(), buildsBefore);
        EXPECT_EQ(full, 0);
        EXPECT_FALSE(site->JustPurchased);
        EXPECT_TRUE(updates.empty());
        EXPECT_FALSE(site->IsReceiving(*hero));
        EXPECT_TRUE(hero->IsAvailable(site)) << "the hero is free for the next site";
        site->OnEndInteraction(*hero);
        // Puts the finished site away before the next case makes its own.
        site->GetGameObject().SetActive(false);
    }
}

TEST_F(ReceiverTest, TwoPricesWithTooLittleStoneNeverFillAndLeaveTheShortfall) {
    // The price is 30 Wood and 5 Stone, and the hero has just 3 Stone, so the site can never fill.
    ResourceCollector* hero = MakeHero(100, 3);
    TestSite* site = MakeSite("two_price", "Site_2");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_2");
    site->OnBeginInteraction(*hero);
    Frames(3);  // the first tick
    // Fatal because both entries are indexed next. The types are served in the order of the price,
    // Wood before Stone.
    ASSERT_EQ(updates.size(), 2u) << "one tick serves each type of the price";
    EXPECT_EQ(updates[0].type, ResourceType::Wood);
    EXPECT_EQ(updates[1].type, ResourceType::Stone);
    Frames(600);

    // Running short of one type does not hold up the other: Wood is paid in full while Stone stops
    // at 3 of 5.
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_2", ResourceType::Wood), 30);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_2", ResourceType::Stone), 3);
    EXPECT_EQ(site->GetLeftAmount(ResourceType::Stone), 2);
    EXPECT_EQ(site->GetLeftAmount(ResourceType::Wood), 0);
    EXPECT_FALSE(site->IsFull());
    // The fill counts units over all types, (30 + 3) / (30 + 5), about 0.94; it is not the average
    // of the two types' shares.
    EXPECT_NEAR(site->GetFillAmount(), 33.0f / 35.0f, 1e-5f);
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_TRUE(site->IsReceiving(*hero)) << "the routine keeps ticking while the hero stays";
}

TEST_F(ReceiverTest, WalkingMovesNothingAndLeavingKeepsTheDepositWhileTheStepStartsAgainAtOne) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    auto& updates = Record("Site_1");
    site->OnBeginInteraction(*hero);
    for (int frame = 0; frame < 60; ++frame) {
        // The hero is moved before each frame, the first included, so that no frame finds it
        // standing still; a tick could otherwise fall within the first 3 frames.
        hero->GetTransform().SetPosition(Vector3(0.01f * static_cast<float>(frame + 1), 0, 0));
        Frames(1);
    }
    EXPECT_TRUE(updates.empty()) << "a walking hero pays nothing";

    // Standing still: ten ticks of one, then one of ten.
    for (int frame = 0;
         frame < 200 && storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood) < 20;
         ++frame)
        Frames(1);
    site->OnEndInteraction(*hero);
    const int paid = storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood);
    // The loop above ends at 20, after ten ones and a ten, or gives up after 200 frames; this
    // check tells the two apart.
    ASSERT_EQ(paid, 20);
    Frames(60);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood), paid)
        << "leaving keeps the deposit";

    // Remembers the index of the first update after the return, so the entry can be read without
    // searching.
    const std::size_t before = updates.size();
    site->OnBeginInteraction(*hero);
    Frames(3);
    ASSERT_GT(updates.size(), before);
    // 5 Wood are still missing, so a step carried over from before would take all 5 at once;
    // taking 1 proves that leaving reset it.
    EXPECT_EQ(updates[before].count - updates[before].previous, 1) << "the step starts again at 1";
}

TEST_F(ReceiverTest, OfTwoOverlappingSitesTheFirstToLockTheHeroIsPaidAndTheOtherWaitsForItToFill) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* first = MakeSite("site", "Site_1");
    TestSite* second = MakeSite("Land_Cell", "Cell_1");
    first->GetGameObject().SetActive(true);
    second->GetGameObject().SetActive(true);
    auto& firstUpdates = Record("Site_1");
    auto& secondUpdates = Record("Cell_1");
    // The order of these two calls decides who holds the hero. The second site is not told again
    // later, so it has to keep trying until the hero is released.
    first->OnBeginInteraction(*hero);
    second->OnBeginInteraction(*hero);
    for (int frame = 0; frame < 300 && !first->JustPurchased; ++frame) {
        Frames(1);
        // The frame in which the first site fills is left out, because the hero is released then
        // and the second may be paid within that same frame.
        if (!first->JustPurchased) {
            ASSERT_TRUE(secondUpdates.empty()) << "paid while the first held the hero";
        }
    }
    ASSERT_TRUE(first->JustPurchased);
    // Ten ones, a ten and a five: the overlapping site did not disturb the steps.
    EXPECT_EQ(firstUpdates.size(), 12u);
    Frames(30);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Cell_1", ResourceType::Wood), 2)
        << "released once the first was full";
}

TEST_F(ReceiverTest, CellsRequestTheBuildingAdWithoutABuildEventAndTakeTheirXPFromTheBoxWidth) {
    struct Case {
        float width;
        int xp;
    };
    // The width of 7 itself still counts as small and gives 3 XP; anything just above it, such as
    // 7.01, gives 9.
    const Case cases[] = {{7.0f, 3}, {7.01f, 9}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Emptied for each case, so that exactly one request is expected from each cell.
        ads->requests.clear();
        ResourceCollector* hero = MakeHero(10);
        TestSite* cell = MakeSite("Land_Cell", "Cell_" + std::to_string(index++), c.width);
        cell->GetGameObject().SetActive(true);
        const int xpBefore = storage::testing::Experience(*_save).XP();
        cell->OnBeginInteraction(*hero);
        Frames(30);
        EXPECT_EQ(storage::testing::Experience(*_save).XP(), xpBefore + c.xp);
        ASSERT_EQ(ads->requests.size(), 1u);
        EXPECT_EQ(ads->requests[0].first, "ad_interstitial_build_building");
    }
    // Checked after the loop, so it covers both cells: they are paid and rewarded, yet report no
    // build event.
    EXPECT_TRUE(Events("build").empty());
}

TEST_F(ReceiverTest, WithoutAnAdsServiceAPaidSiteIsFullAtOnce) {
    // Replaces the fixture's ads before the site is made. With no ad to wait for, Full has to
    // follow from the payment itself, so Finish is not called here.
    InstallAds(false);
    ResourceCollector* hero = MakeHero(100);
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    int full = 0;
    site->Full.Subscribe([&] { ++full; });
    site->OnBeginInteraction(*hero);
    Frames(180);
    EXPECT_EQ(full, 1);
}

}  // namespace
}  // namespace wf::economy
