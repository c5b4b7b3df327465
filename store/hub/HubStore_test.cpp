/*
 * Drives one HubStoreItem through purchases, period timers and a refused payment, on a clock that
 * the tests move by hand. The fixture builds the item's object tree and counts its three events. A
 * test then gives the item a product parsed from JSON together with the fixture's purchase record,
 * presses the buy button or runs frames, and reads the texts, the bag and the counters. The record
 * is passed by pointer, so what a purchase writes there is still present at the next Init of the
 * same test.
 */
#include "store/hub/HubStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/DateTimeUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::ResourceType;
using settings::TimeLimitedResourceStoreData;

TimeLimitedResourceStoreData Product(const std::string& json) {
    TimeLimitedResourceStoreData data;
    ser::FromJsonText(json, data);
    return data;
}

// A hub store item built in code over a buy button that pays from the hero's bag.
class HubStoreItemTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // The lambda reads the fixture's now at each call, so adding to now moves the device clock
        // at once. It holds this, which is why TearDown has to clear it before the fixture goes
        // away.
        DeviceClock::SetOverride([this] { return now; });
        auto* button = MakeButton<ui::NimboButton>("HubStoreBuy");
        auto* price = button->gameObject()->AddComponent<ui::ResourceButtonModule>();
        GameObject* object = GameObject::Create("HubStoreItem", &canvas->GetTransform());
        // Kept inactive while the parts are created, so the item is activated with SetParts
        // already done.
        object->SetActive(false);
        auto* root = object->AddComponent<CanvasGroup>();
        amount = GameObject::Create("Amount", &object->GetTransform())->AddComponent<wf::Text>();
        limit = GameObject::Create("Limit", &object->GetTransform())->AddComponent<wf::Text>();
        GameObject* timerObject = GameObject::Create("Timer", &object->GetTransform());
        auto* timerText = timerObject->AddComponent<wf::Text>();
        timer = timerObject->AddComponent<ui::TimerController>();
        timer->SetTimerText(timerText);
        availability = GameObject::Create("Availability", &object->GetTransform())
                           ->AddComponent<services::LocalizedTextModule>();
        item = object->AddComponent<HubStoreItem>();
        item->SetParts(root, price, amount, limit, timer, availability);
        object->SetActive(true);
        item->Bought.Subscribe([this](HubStoreItem&) { ++bought; });
        item->NotEnoughResources.Subscribe([this](HubStoreItem&) { ++short_; });
        item->TimerEnded.Subscribe([this](HubStoreItem&) { ++ended; });
    }
    void TearDown() override {
        DeviceClock::ClearOverride();
        PricesTest::TearDown();
    }
    // Calls the click handler directly, so a purchase needs no pointer input and no frame.
    void Buy() { item->PriceButton()->OnClick(); }

    // In ticks of 100 nanoseconds: 10,000,000 make one second, the factor used where a test moves
    // the clock.
    std::int64_t now = 639'000'000'000'000'000;
    storage::TimeLimitedPurchaseData save;
    HubStoreItem* item = nullptr;
    wf::Text* amount = nullptr;
    wf::Text* limit = nullptr;
    ui::TimerController* timer = nullptr;
    services::LocalizedTextModule* availability = nullptr;
    // The underscore is needed because short is a C++ keyword.
    int bought = 0, short_ = 0, ended = 0;
};

TEST_F(HubStoreItemTest, TheLimitTextFollowsThePurchasesUntilTheLimitIsReached) {
    // An amount of one hides the amount text, so its expected string stays empty and is not
    // compared.
    struct Case {
        int amount, limit;
        bool amountShown;
        const char* amountText;
    } cases[] = {{1, 3, false, ""}, {5, 3, true, "x5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        item->Init(0,
                   Product(R"({"_resourceType": "OrbRare", "_resourceAmount": )" + std::to_string(c.amount) +
                           R"(, "_price": {"_type": "Gold", "_amount": 10}, "_maxPurchaseLimit": 3})"),
                   &save, "hub_exchange_store");
        EXPECT_EQ(amount->GetGameObject().ActiveSelf(), c.amountShown);
        if (c.amountShown) {
            EXPECT_EQ(amount->GetText(), c.amountText);
        }
    }
    // Assigned in place, so the pointer that Init received still leads to this record. The item
    // keeps the product of the last case: 5 orbs for 10 gold, at most 3 times. Three purchases
    // therefore leave 100 - 30 = 70 gold and give 15 orbs.
    save = {};
    Hold(ResourceType::Gold, 100);
    bought = 0;
    EXPECT_EQ(limit->GetText(), "0/3");
    Buy();
    Buy();
    EXPECT_EQ(limit->GetText(), "2/3");
    EXPECT_TRUE(item->IsAvailablePurchases());
    Buy();
    EXPECT_EQ(limit->GetText(), "3/3");
    EXPECT_FALSE(item->IsAvailablePurchases());
    EXPECT_EQ(bought, 3);
    EXPECT_EQ(Held(ResourceType::Gold), 70);
    EXPECT_EQ(Held(ResourceType::OrbRare), 15);

    item->Init(1, Product(R"({"_resourceType": "OrbRare", "_maxPurchaseLimit": 0})"), &save,
               "hub_exchange_store");
    EXPECT_FALSE(limit->GetGameObject().ActiveSelf()) << "a limit of 0 shows no limit text";
    EXPECT_FALSE(item->IsAvailablePurchases());
}

TEST_F(HubStoreItemTest, AWeeklyProductCountsDownFromItsPeriodStartAndAnUnlimitedOneShowsNoTimer) {
    save.SelectForStore();  // the period starts now
    item->Init(0, Product(R"({"_resourceType": "OrbRare", "_period": "Week"})"), &save, "hub_exchange_store");
    Frames(1);
    EXPECT_TRUE(timer->GetGameObject().ActiveSelf());
    EXPECT_EQ(availability->Key(), HubStoreItem::kAvailableForKey);
    // Seven days of 86,400 seconds make 604,800; the tolerance of one second allows for the frame
    // that has run.
    EXPECT_NEAR(timer->LastTime().TotalSeconds(), 604'800, 1.0);

    item->Init(0, Product(R"({"_resourceType": "OrbRare", "_period": "Unlimited"})"), &save,
               "hub_exchange_store");
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
    EXPECT_EQ(availability->Key(), HubStoreItem::kAvailableKey);
    EXPECT_EQ(ended, 0);

    // The period still starts where SelectForStore put it, so 86,398 seconds of the day's 86,400
    // are used up. The three seconds added further down put the clock one second past the end.
    now += (86'400LL - 2) * 10'000'000;  // two seconds before a daily product's period ends
    item->Init(0, Product(R"({"_resourceType": "OrbRare", "_period": "Day"})"), &save, "hub_exchange_store");
    Frames(2);
    EXPECT_EQ(ended, 0);
    now += 3LL * 10'000'000;
    // Enough frames for the timer to notice the end, and many more after it, so a count of exactly
    // one also shows that the event is not repeated.
    Frames(120);
    EXPECT_EQ(ended, 1) << "the countdown reached zero";
}

TEST_F(HubStoreItemTest, APriceThePlayerCannotPayPaysAndCreditsNothing) {
    item->Init(0, Product(R"({"_resourceType": "OrbRare", "_price": {"_type": "Gold", "_amount": 50},
                           "_maxPurchaseLimit": 2})"),
               &save, "hub_exchange_store");
    // One gold below the price of 50, the closest amount that must still be refused.
    Hold(ResourceType::Gold, 49);
    Buy();
    EXPECT_EQ(short_, 1);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Held(ResourceType::Gold), 49);
    EXPECT_EQ(Held(ResourceType::OrbRare), 0);
    // A refused purchase must not use up one of the two allowed.
    EXPECT_EQ(save.PurchaseCount(), 0);
}

// The product used to be added only as far as the bag had room, after the price was paid in full.
TEST_F(HubStoreItemTest, APaidProductGoesInWholeEvenIntoAFullBag) {
    const int places = 20;
    storage::SaveGroup<storage::SaveStorageMembers>()->SetResourcesLimit("PlayerStorage", places);
    // Fills the wood to its limit of 20 before buying, so there is no room left for any of the 5
    // that the product gives; the expected 25 lies above the limit.
    Hold(ResourceType::Wood, places);
    Hold(ResourceType::Gold, 10);
    item->Init(
        0,
        Product(R"({"_resourceType": "Wood", "_resourceAmount": 5, "_price": {"_type": "Gold", "_amount": 10},
                           "_maxPurchaseLimit": 1})"),
        &save, "hub_exchange_store");
    Buy();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Held(ResourceType::Gold), 0);
    EXPECT_EQ(Held(ResourceType::Wood), places + 5);
}

}  // namespace
}  // namespace wf::store
