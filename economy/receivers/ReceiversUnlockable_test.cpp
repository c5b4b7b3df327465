/*
 * Follows a paid site to what it makes visible: the object it builds and the other sites its
 * product unlocks. An UnlockableByResource sits on an owner object and joins a site to the object
 * it shows; it reacts when the site becomes full, or on enable when the save already holds the
 * purchase. The ad has to be finished before a fresh purchase shows its result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "app/core/NimboGameSettings.h"
#include "app/save/NimboGameSaveData.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

// What a paid site shows: the object it builds, after a restart too, and the products it unlocks, over the
// fixture of ReceiverTestSupport.h.

namespace wf::economy {
namespace {

using testing::ReceiverTest;
using testing::TestSite;

// ---- unlockable objects ----

TEST_F(ReceiverTest, ABuiltObjectIsRecordedAndAfterARestartShowsAtOnceWithoutXPOrAnAd) {
    // The island: a site and the house it builds, hidden until paid.
    auto build = [this](const std::string& name) {
        // Both islands use the storage id "Site_1", so the second one finds the purchase that the
        // first left in the save.
        TestSite* site = MakeSite("site", "Site_1");
        GameObject* house = GameObject::Create(name + " house");
        // The owner stays inactive until the receiver and the object are set, so the component is
        // not enabled half wired.
        GameObject* owner = Inactive(name);
        auto* unlockable = owner->AddComponent<UnlockableByResource>();
        unlockable->SetReceiver(site);
        unlockable->SetObject(house);
        site->GetGameObject().SetActive(true);
        owner->SetActive(true);
        return std::pair{site, house};
    };
    ResourceCollector* hero = MakeHero(100);
    auto [site, house] = build("First");
    EXPECT_FALSE(house->ActiveSelf());
    site->OnBeginInteraction(*hero);
    // Long enough for the whole price to be paid; the house still waits for the ad to finish on
    // the next line.
    Frames(180);
    ads->Finish();
    EXPECT_TRUE(house->ActiveSelf());
    EXPECT_FALSE(site->GetGameObject().ActiveSelf());
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    // Read after the purchase, so it already holds the reward; a second reward after the restart
    // would show as a difference.
    const int xp = storage::testing::Experience(*_save).XP();

    // A restart: the save is written to its file and read back, and the island is built anew.
    app::NimboGameSaveData::Save();
    ReloadSave();
    // Fatal, because without the record in the reloaded save the second island would be an
    // ordinary unpaid one.
    ASSERT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    // Drops the request of the first purchase, so that the empty list below speaks for the rebuilt
    // island alone.
    ads->requests.clear();
    auto [again, rebuilt] = build("Second");
    // The hero does not step into the new site; the saved purchase alone has to show the house and
    // hide the site.
    Frames(2);
    EXPECT_TRUE(rebuilt->ActiveSelf());
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(storage::testing::Experience(*_save).XP(), xp);
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(ReceiverTest, AnUnlockableShowsTheProductsItUnlocksOnlyOncePaidAndLeavesPaidOnesAlone) {
    // The gate locks a and b, and each of the three costs 1 Wood. The file is written before the
    // settings are reset and before the sites are made, so that the sites work from these prices.
    std::ofstream(_resources.Path() / "GameSettings.json") << R"({"_productsSettings":
        {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
            {"_id": "gate", "_price": [{"_type": "Wood", "_count": 1}], "_lockedProducts": ["a", "b"]},
            {"_id": "a", "_price": [{"_type": "Wood", "_count": 1}]},
            {"_id": "b", "_price": [{"_type": "Wood", "_count": 1}]}]}]}})";
    app::NimboGameSettings<>::ResetForTests();
    TestSite* gate = MakeSite("gate", "Gate_1");
    TestSite* a = MakeSite("a", "A_1");
    TestSite* b = MakeSite("b", "B_1");
    storage::testing::Products(*_save).PurchaseProduct("B_1", false);
    registry.receivers = {gate, a, b};
    IslandReceiverRegistry::Install(&registry);
    b->GetGameObject().SetActive(true);
    // Both dependants are active before the owner is enabled, so a being hidden afterwards is the
    // unlockable's doing, while b keeps its state because it was paid.
    a->GetGameObject().SetActive(true);
    GameObject* owner = Inactive("Gate owner");
    auto* unlockable = owner->AddComponent<UnlockableByResource>();
    unlockable->SetReceiver(gate);
    unlockable->SetObject(GameObject::Create("Gate"));
    gate->GetGameObject().SetActive(true);
    owner->SetActive(true);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf()) << "a paid dependant is left as it is";
    // A forced purchase goes through the ad as well, so the request is finished before a is
    // expected to return.
    gate->ForcePurchase();
    ads->Finish();
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::economy
