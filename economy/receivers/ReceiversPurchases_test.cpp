/*
 * Checks how building sites become bought without the hero's payment, and what holds a payment
 * back. The tests act either on a site or on the products group of the save, then compare the
 * site's events and flags with what the save holds, since both must tell the same story. Deposits
 * and purchases are kept under a storage id such as "Site_1", while "site" names the product, so
 * two sites of one product stay apart. Steps that take time advance through Frames; the rest is
 * checked right after the call, with no frame between.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/pickups/BlueprintResourceView.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

// A site bought without the hero paying (forced, on first enable, by the save) and the locks that keep it
// from taking the price (a blueprint, an unpaid parent), over the fixture of ReceiverTestSupport.h.

namespace wf::economy {
namespace {

using settings::ResourceType;
using testing::ReceiverTest;
using testing::TestSite;

// ---- forced purchases and locks ----

TEST_F(ReceiverTest, AForcedPurchaseForGoodCannotBeRevertedAndAPlainOneCan) {
    struct Case {
        bool forGood;
        bool revertable;
    };
    // Bought for good, the site keeps its record and its 25 Wood through UnPurchase; bought
    // plainly, it goes back to 0 Wood and raises Empty once.
    const Case cases[] = {{true, false}, {false, true}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forGood);
        // The ids differ (Forced_0, Forced_1) because the first case leaves its deposit and record
        // in the save, and a second site under the same id would start out paid.
        const std::string id = "Forced_" + std::to_string(index++);
        TestSite* site = MakeSite("site", id);
        site->GetGameObject().SetActive(true);
        int empty = 0;
        site->Empty.Subscribe([&] { ++empty; });
        // No hero exists in this test: forcing writes the whole price of 25 into the site's
        // deposit itself, so the site reads as filled and not merely as recorded.
        site->ForcePurchase(c.forGood);
        EXPECT_EQ(storage::testing::Storage(*_save).GetResource(id, ResourceType::Wood), 25);
        EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased(id));
        site->UnPurchase();
        EXPECT_EQ(storage::testing::Products(*_save).IsProductPurchased(id), !c.revertable);
        EXPECT_EQ(empty, c.revertable ? 1 : 0);
        EXPECT_EQ(storage::testing::Storage(*_save).GetResource(id, ResourceType::Wood),
                  c.revertable ? 0 : 25);
        EXPECT_EQ(site->JustPurchased, !c.revertable);
    }
}

TEST_F(ReceiverTest, ASiteWaitsForItsBlueprintThenTakesItBeforeThePrice) {
    ResourceCollector* hero = MakeHero(100);
    // The blueprint's view flies from the hero to the site; the forge has no template of its own.
    GameObject* viewObject = Inactive("Blueprint view");
    auto* viewTemplate = viewObject->AddComponent<BlueprintResourceView>();
    viewTemplate->SetType("Default");
    auto* views = GameObject::Create("Blueprint views")->AddComponent<BlueprintResourceViewFactory>();
    views->SetTemplates({viewTemplate});
    TestSite* forge = MakeSite("forge", "Forge_1");
    forge->GetGameObject().SetActive(true);
    auto& updates = Record("Forge_1");
    int used = 0;
    forge->BlueprintUsed.Subscribe([&] { ++used; });
    // Enabling the site without its blueprint leaves it uninitialized with a fill of 0;
    // initialization follows later, when the blueprint is bought.
    EXPECT_TRUE(forge->IsLockedByBlueprint());
    EXPECT_FALSE(forge->IsInitialized());
    EXPECT_EQ(forge->GetFillAmount(), 0.0f);
    // The hero steps in while the site is still locked and OnBeginInteraction is not called again
    // below, so the site has to keep the waiting hero and start by itself once the lock goes.
    forge->OnBeginInteraction(*hero);
    Frames(60);
    EXPECT_TRUE(updates.empty()) << "nothing is paid before the blueprint is owned";

    // The blueprint is bought by product id, not by the storage id "Forge_1". The site reacts
    // inside this call, as the next line checks it before a frame has run.
    storage::testing::Products(*_save).PurchaseBlueprintProduct(
        "forge");  // bought elsewhere while the site is enabled
    EXPECT_TRUE(forge->IsInitialized());
    Frames(10);
    // A fatal check, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(views->ActiveProducts().size(), 1u);
    EXPECT_EQ(views->ActiveProducts().front()->Type(), "Default");
    Frames(25);  // the hop lasts half a second
    EXPECT_TRUE(views->ActiveProducts().empty()) << "the view is back in its pool";
    // The save marks the blueprint as used before BlueprintUsed is raised: here the mark is set
    // while the event count is still 0. Code that needs the moment of arrival must listen to the
    // event and not read the mark.
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductBlueprintUsed("forge"));
    EXPECT_EQ(used, 0) << "the blueprint is still flying in";
    EXPECT_TRUE(updates.empty());
    Frames(55);
    EXPECT_EQ(used, 1);
    // The 3 Wood are the forge's whole price, and they are taken only after the blueprint has
    // arrived.
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Forge_1", ResourceType::Wood), 3);
    EXPECT_TRUE(forge->JustPurchased);
}

TEST_F(ReceiverTest, APurchaseOnFirstEnableHappensOncePerStorageId) {
    TestSite* gift = MakeSite("site", "Gift_1");
    // Set before the object is activated, since the gift is made during the first enable.
    gift->SetPurchasedOnFirstEnable(true);
    gift->GetGameObject().SetActive(true);
    EXPECT_TRUE(gift->IsFull());
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Gift_1"));
    // Unlike a purchase forced for good, a gift can be undone; both the fill and the record go.
    gift->UnPurchase();
    EXPECT_FALSE(gift->IsFull()) << "a reverted gift is not given again";
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Gift_1"));
}

TEST_F(ReceiverTest, TheSavesForcedPurchaseAndItsRevertGoThroughTheScenesSite) {
    TestSite* site = MakeSite("site", "Site_1");
    site->GetGameObject().SetActive(true);
    int empty = 0;
    site->Empty.Subscribe([&] { ++empty; });
    // The call is made on the save, yet the site ends up with JustPurchased set and an ad
    // requested, which shows that the save hands the purchase to the site standing in the scene.
    storage::testing::Products(*_save).ForcePurchaseProduct("site", "Site_1", false);
    EXPECT_TRUE(site->JustPurchased) << "the site made the purchase itself";
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("Site_1", ResourceType::Wood), 25);
    // Hiding the site first gives the ActiveSelf check below its meaning: only the revert can have
    // shown it again. It also proves that an inactive site still raises Empty.
    site->GetGameObject().SetActive(false);  // hidden by its owner once built

    storage::testing::Products(*_save).RevertProductPurchaseForce("site", "Site_1", false);
    EXPECT_FALSE(storage::testing::Products(*_save).IsProductPurchased("Site_1"));
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(site->JustPurchased);
    EXPECT_TRUE(site->GetGameObject().ActiveSelf()) << "shown again for paying";

    // A receiver id with no site in the scene is still bought by the save alone.
    storage::testing::Products(*_save).ForcePurchaseProduct("site", "Elsewhere_1", false);
    // With no site to go through, the purchase is just recorded; the ad count stays at the 1 left
    // by Site_1.
    EXPECT_TRUE(storage::testing::Products(*_save).IsProductPurchased("Elsewhere_1"));
    EXPECT_EQ(ads->requests.size(), 1u);
}

TEST_F(ReceiverTest, AnUnpaidParentLocksTheSiteUntilItIsFull) {
    ResourceCollector* hero = MakeHero(100);
    TestSite* parent = MakeSite("site", "Site_1");
    TestSite* hut = MakeSite("hut", "Hut_1");
    // The test never hands the hut its parent directly. The registry lists both sites and is
    // installed before either is enabled, so it is in place when the locks are first worked out.
    registry.receivers = {parent, hut};
    IslandReceiverRegistry::Install(&registry);
    parent->GetGameObject().SetActive(true);
    hut->GetGameObject().SetActive(true);
    int allParents = 0;
    hut->AllParentsFull.Subscribe([&] { ++allParents; });
    EXPECT_TRUE(hut->IsLockedByParent);
    hut->OnBeginInteraction(*hero);
    EXPECT_FALSE(hut->IsReceiving(*hero)) << "a locked site takes nothing";

    // The record comes first and Full second, so whoever handles Full already finds the parent
    // bought. The hut is then unlocked and initialized within InvokeFull, without waiting for a
    // frame.
    storage::testing::Products(*_save).PurchaseProduct("Site_1", false);
    parent->InvokeFull();
    EXPECT_FALSE(hut->IsLockedByParent);
    EXPECT_EQ(allParents, 1);
    EXPECT_TRUE(hut->IsInitialized());
}

}  // namespace
}  // namespace wf::economy
