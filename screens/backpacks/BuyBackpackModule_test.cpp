/*
 * Drives the purchase block through a popup built in code, with a scripted local store, a fake
 * ticket button and a real price button. SetUp loads five backpacks through remote config, wires
 * the buttons and starts recording. Each test then calls Init for a backpack, triggers its button
 * and compares the recorded grants with the save. The fixture's lists only grow during a test, so
 * later expectations include the entries of earlier steps.
 */
#include "screens/backpacks/BuyBackpackModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapService.h"
#include "store/purchase/PurchaseTestSupport.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PricesTestSupport.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

// Stands in for the game's reaction to a shortfall and keeps each request as text, so a test can
// compare type, missing amount and source in one string.
struct RecordingNotEnough final : settings::INotEnoughFlow {
    void Something(ResourceType type, int count, const std::string& source, HintCallback) override {
        // The type is written as its number: 300 missing Money from "unknown" becomes "0 300
        // unknown".
        asked.push_back(std::to_string(int(type)) + " " + std::to_string(count) + " " + source);
    }
    std::vector<std::string> asked;
};

// Backpacks of every way to pay: a store product (with a price besides), the ads rotation, an own video
// flag, a price only, and nothing at all.
class BuyBackpackModuleTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // bag_rotation has no video flag of its own and is sold by video only because _adsOrder
        // lists it, whereas bag_video relies on its flag alone. Together they cover both routes to
        // a rewarded video.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_backpackSettings": {
            "_backpacks": [
              {"_id": "bag_store", "_capacityBonus": 7, "_iap": "backpack1", "_price": {"Type": "Money", "Value": 300}},
              {"_id": "bag_rotation", "_capacityBonus": 4},
              {"_id": "bag_video", "_capacityBonus": 3, "_availableForVideo": true},
              {"_id": "bag_priced", "_capacityBonus": 5, "_price": {"Type": "Money", "Value": 500}},
              {"_id": "bag_gift", "_capacityBonus": 9}],
            "_defaultBackpack": "bag_gift", "_adsOrder": ["bag_rotation"]}})");
        // Installed before any price is pressed, so a shortfall is recorded here.
        settings::NotEnough::SetFlow(&notEnough);
        GameObject* popup = GameObject::Create("Popup");
        // Each button gets its own object, because the block shows and hides whole objects and the
        // tests read ActiveSelf on each of them.
        GameObject* iapObject = Child(*popup, "IapButton");
        iapObject->AddComponent<ui::NimboButton>();
        iap = iapObject->AddComponent<PurchaseProductButtonModule>();
        iap->SetContents(Child(*iapObject, "Loading"), Child(*iapObject, "Ready"),
                         Child(*iapObject, "Complete"), nullptr);
        // The popup buys through the purchase service, over a store that sells the backpack.
        platform::purchasing::LocalStore::Options options;
        options.catalogue = nlohmann::json::parse(R"({"products": [
            {"id": "backpack1", "type": "consumable", "price": 2.99, "priceText": "$2.99"}]})");
        // The fixture and the service share this store, which lets Buy script the outcome of a
        // purchase that the service will make.
        store = std::make_shared<platform::purchasing::LocalStore>(options);
        service =
            std::make_unique<store::IapService>(store, std::make_shared<store::testing::RecordingSupport>());
        // Records the request rather than the result, so cancelled and duplicate purchases are
        // listed too.
        service->PurchaseProductIntended.Subscribe([this](const std::string& id) { asked.push_back(id); });
        store::IapConfig config;
        config.AddProduct("backpack1", platform::purchasing::ProductType::Consumable);
        service->ReleaseUnfinishedTransactions();
        service->Run(config);
        iap->SetService(service.get());
        video = Child(*popup, "VideoButton")->AddComponent<ui::testing::FakeTicketButton>();
        GameObject* priceObject = Child(*popup, "PriceButton");
        priceObject->AddComponent<ui::NimboButton>();
        price = priceObject->AddComponent<ui::ResourceButtonModule>();
        module = popup->AddComponent<BuyBackpackModule>();
        // The buttons must be set before Init: the base binds its handlers only to buttons it
        // already has, and without a handler no payment would reach the module.
        module->SetButtons(iap, video, price);
        // One entry per grant, repeats included, which is how a double grant would show up.
        module->ProductWasPurchased.Subscribe(
            [this](const BackpackProduct& product) { purchased.push_back(product.BackpackId()); });
    }
    void TearDown() override {
        service.reset();
        // The flow is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        settings::NotEnough::SetFlow(nullptr);
        PricesTest::TearDown();
    }
    static GameObject* Child(GameObject& parent, const char* name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        return object;
    }
    // The id must be one of those loaded in SetUp, since the lookup result is dereferenced without
    // a check.
    static const settings::BackpackDescriptor& Backpack(const char* id) {
        return *settings::GameSettings::Instance()->Backpacks().GetDescriptor(id);
    }
    static std::shared_ptr<storage::SaveBackpackMembers> Bags() {
        return storage::SaveGroup<storage::SaveBackpackMembers>();
    }

    RecordingNotEnough notEnough;
    // The player presses the buy button once it is ready, and the store's dialog is answered.
    void Buy(platform::purchasing::LocalStore::Outcome outcome) {
        Frames(2);
        // The answer has to be queued before the click, because the click starts the purchase that
        // consumes it.
        store->Script({outcome});
        iap->Button()->onClick.Invoke();
        Frames(2);
    }

    std::shared_ptr<platform::purchasing::LocalStore> store;
    std::unique_ptr<store::IapService> service;
    // Product ids the service was asked to buy, in order, whatever the outcome.
    std::vector<std::string> asked;
    PurchaseProductButtonModule* iap = nullptr;
    ui::testing::FakeTicketButton* video = nullptr;
    ui::ResourceButtonModule* price = nullptr;
    BuyBackpackModule* module = nullptr;
    std::vector<std::string> purchased;
};

TEST_F(BuyBackpackModuleTest, EachBackpackSellsByItsOneWayToPay) {
    struct Case {
        const char* id;
        bool forSale;
        PurchaseType type;
    };
    const Case cases[] = {
        {"bag_store", true, PurchaseType::IAP},  // the price is ignored
        {"bag_rotation", true, PurchaseType::RewardedVideo},
        {"bag_video", true, PurchaseType::RewardedVideo},
        {"bag_priced", true, PurchaseType::Resource},
        {"bag_gift", false, PurchaseType::None},
    };
    for (const Case& c : cases) {
        // Returns the type to None between cases. Without it the refused bag_gift, which changes
        // nothing, would still report Resource from bag_priced and fail its expectation.
        module->Disable();
        EXPECT_EQ(module->Init(Backpack(c.id), "backpack_collection"), c.forSale) << c.id;
        EXPECT_EQ(module->Type(), c.type) << c.id;
        EXPECT_EQ(iap->GetGameObject().ActiveSelf(), c.type == PurchaseType::IAP) << c.id;
        EXPECT_EQ(video->GetGameObject().ActiveSelf(), c.type == PurchaseType::RewardedVideo) << c.id;
        EXPECT_EQ(price->GetGameObject().ActiveSelf(), c.type == PurchaseType::Resource) << c.id;
        if (c.forSale) {
            EXPECT_EQ(module->Product().BackpackId(), c.id);
        }
    }
    // The last accepted case was bag_priced, so that product is still stored after bag_gift was
    // refused.
    EXPECT_NE(module->Product().BackpackId(), "bag_gift") << "a backpack not for sale touches nothing";
    module->Init(Backpack("bag_store"), "backpack_collection");
    EXPECT_EQ(iap->ProductId(), "backpack1");
    module->Init(Backpack("bag_video"), "backpack_collection");
    // The first value names the ad placement and is the same for every backpack; the second is the
    // popup's placement given to Init.
    EXPECT_EQ(video->placements, std::make_pair(std::string("ad_rewarded_backpack_collection"),
                                                std::string("backpack_collection")));
}

// A purchase grants once per payment; a failed one, or a duplicate of an earlier transaction (no new
// payment for a consumable), grants nothing.
TEST_F(BuyBackpackModuleTest, ARealMoneyPurchaseGrantsOncePerPayment) {
    using Outcome = platform::purchasing::LocalStore::Outcome;
    ASSERT_TRUE(module->Init(Backpack("bag_store"), "backpack_collection"));
    // Taken as a baseline so the test checks the change in earned space and not an absolute
    // amount.
    const int earnedBefore = Bags()->PlayerBackpackEarnSpace();
    Buy(Outcome::Cancel);
    EXPECT_TRUE(purchased.empty());
    EXPECT_FALSE(Bags()->IsBackpackOwned("bag_store"));

    Buy(Outcome::Success);
    EXPECT_EQ(purchased, std::vector<std::string>{"bag_store"});
    EXPECT_TRUE(Bags()->IsBackpackOwned("bag_store"));
    EXPECT_TRUE(Bags()->IsBackpackNewlyOwned("bag_store"));
    // The 7 is bag_store's _capacityBonus, added once by the successful payment.
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earnedBefore + 7);

    Buy(Outcome::Duplicate);
    EXPECT_EQ(purchased, std::vector<std::string>{"bag_store"});
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earnedBefore + 7);
    // Cancel, Success and Duplicate each reached the service, so the two attempts without a grant
    // were real purchase attempts and not ignored clicks.
    EXPECT_EQ(asked, (std::vector<std::string>(3, "backpack1")));

    // Set up a second time, the block still grants once per payment.
    module->Init(Backpack("bag_store"), "backpack_collection");
    Buy(Outcome::Success);
    // One grant came before and one now. If the second Init had added a handler instead of
    // replacing the old one, this purchase would count twice and the size would be 3.
    EXPECT_EQ(purchased.size(), 2u);
}

TEST_F(BuyBackpackModuleTest, ASpentTicketGrantsLikeAWatchedVideoAndAnUnwatchedOneGrantsNothing) {
    ASSERT_TRUE(module->Init(Backpack("bag_rotation"), "backpack_collection"));
    // The arguments are isTicket and isWatched, and only the second decides the grant.
    video->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_TRUE(purchased.empty());
    video->TicketAdUseCompleted.Invoke(true, true);
    EXPECT_EQ(purchased, std::vector<std::string>{"bag_rotation"});
    EXPECT_TRUE(Bags()->IsBackpackOwned("bag_rotation"));

    ASSERT_TRUE(module->Init(Backpack("bag_video"), "backpack_collection"));
    // Watched without a ticket: the grant is the same as with one.
    video->TicketAdUseCompleted.Invoke(false, true);
    EXPECT_EQ(purchased, (std::vector<std::string>{"bag_rotation", "bag_video"}));
}

TEST_F(BuyBackpackModuleTest, APriceIsPaidFromTheBagAndAShortfallStartsTheNotEnoughReaction) {
    ASSERT_TRUE(module->Init(Backpack("bag_priced"), "backpack_collection"));
    // Holding 200 against a price of 500 leaves 300 missing, the amount expected in the recorded
    // request. The held 200 must stay untouched.
    Hold(ResourceType::Money, 200);
    price->OnClick();
    EXPECT_TRUE(purchased.empty());
    EXPECT_EQ(notEnough.asked, std::vector<std::string>{"0 300 unknown"});
    EXPECT_EQ(Held(ResourceType::Money), 200);

    // Hold sets the amount rather than adding to it: 800 less 500 leaves the 300 expected below,
    // while 200 plus 800 less 500 would leave 500.
    Hold(ResourceType::Money, 800);
    price->OnClick();
    EXPECT_EQ(purchased, std::vector<std::string>{"bag_priced"});
    EXPECT_EQ(Held(ResourceType::Money), 300);
    EXPECT_TRUE(Bags()->IsBackpackOwned("bag_priced"));
}

}  // namespace
}  // namespace wf::screens
