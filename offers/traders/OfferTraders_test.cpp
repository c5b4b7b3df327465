/*
 * Drives the special offer, resource and gems traders through simulated purchases and time,
 * checking when each stands in the scene and when it may offer. The fixture replaces the device
 * clock with its own counter. A test therefore builds traders, changes the save or the settings,
 * moves the counter and runs frames, and only then looks at the result. The first test needs no
 * scene and checks the queued action alone, using a handler that keeps the completion callback.
 */
#include "offers/traders/OfferTraders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::offers {
namespace {

using settings::IAPStoreBundleType;

// What the queued offer asks of a handler that is not a scene object.
struct RecordingHandler final : SpecialOfferTraderCallbackHandler {
    void ShowSpecialOffer(const std::string&, ActionInitiator) override {}
    void ShowSpecialOffer(const std::string& source, ActionInitiator initiator, Callback callback) override {
        sources.push_back(source);
        initiators.push_back(initiator);
        // Kept rather than called, so the test decides when the offer's screen "closes" and can
        // look at the action before and after that moment.
        pending = std::move(callback);
    }
    void ShowButton() override {}
    void HideButton() override {}

    std::vector<std::string> sources;
    std::vector<ActionInitiator> initiators;
    Callback pending;
};

// The save and the built-in designer settings with only StarterPackNew one-use (forced).
class OfferTraderTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // The lambda reads now at every query, so changing the field moves the clock without a new
        // override. It captures the fixture, which is why TearDown has to clear it.
        DeviceClock::SetOverride([this] { return now; });
        Configure(R"({"_iapSettings": {"_iapStorePackOneUseEnable": false}})");
    }
    void TearDown() override {
        // A test may have destroyed its trader already: only the live ones go.
        for (const Ref<GameObject>& object : _objects)
            if (object) Object::DestroyImmediate(object.Get());
        // Cleared after the traders are destroyed, so anything they do while going away still sees
        // the test's time.
        DeviceClock::ClearOverride();
        PricesTest::TearDown();
    }
    // The object is switched off while it is put together, so the trader first becomes active with
    // its product id and view already set. Adding the component to an active object would let it
    // start without them.
    ResourceOfferTraderTrigger* MakeResourceTrader(const std::string& productId) {
        GameObject* object = GameObject::Create("ResourceTrader");
        object->SetActive(false);
        GameObject* view = GameObject::Create("View");
        view->GetTransform().SetParent(&object->GetTransform());
        auto* trader = object->AddComponent<ResourceOfferTraderTrigger>();
        trader->SetProductId(productId);
        trader->SetViewBase(&view->GetTransform());
        object->SetActive(true);
        _objects.emplace_back(object);
        return trader;
    }
    GemsOfferTraderTrigger* MakeGemsTrader() {
        GameObject* object = GameObject::Create("GemsTrader");
        object->SetActive(false);
        GameObject* view = GameObject::Create("View");
        view->GetTransform().SetParent(&object->GetTransform());
        auto* trader = object->AddComponent<GemsOfferTraderTrigger>();
        trader->SetViewBase(&view->GetTransform());
        object->SetActive(true);
        _objects.emplace_back(object);
        return trader;
    }
    // Assembled while inactive, like the other two kinds, but what this trader shows and hides is
    // the Character child given to SetTrader.
    SpecialOfferTraderTrigger* Make(IAPStoreBundleType type) {
        GameObject* object = GameObject::Create("Trader");
        object->SetActive(false);
        GameObject* character = GameObject::Create("Character");
        character->GetTransform().SetParent(&object->GetTransform());
        auto* trader = object->AddComponent<SpecialOfferTraderTrigger>();
        trader->SetBundleType(type);
        trader->SetTrader(character);
        object->SetActive(true);
        _objects.emplace_back(object);
        return trader;
    }
    static void Configure(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
    }
    static storage::SaveStoreMembers& Store() { return *storage::SaveGroup<storage::SaveStoreMembers>(); }
    // Both halves are needed: the trigger must consider itself active, and the character object
    // must really be switched on.
    static bool Shown(const SpecialOfferTraderTrigger& trader) {
        return trader.IsActive() && trader.Trader()->ActiveSelf();
    }
    // The counter has ten million steps to the second, so Seconds(2) adds 20,000,000. This moves
    // only the clock; traders are given frames afterwards to react to it.
    void Seconds(double seconds) { now += static_cast<std::int64_t>(seconds * 10'000'000.0); }

    std::int64_t now = 639'000'000'000'000'000;

private:
    std::vector<Ref<GameObject>> _objects;
};

TEST(SpecialOfferTraderOfferActionTest, ItWaitsForTheScreenToCloseAndCompletesOnce) {
    RecordingHandler handler;
    SpecialOfferTraderOfferAction action(handler, nullptr, "fountain", ActionInitiator::User);
    EXPECT_EQ(action.Type(), session::GameSessionActionType::SpecialOfferTraderOffer);
    EXPECT_TRUE(action.AllowMultipleAction()) << "several traders' offers may wait at once";
    action.Execute();
    // Comparing the whole list also proves that Execute asked the handler exactly once.
    ASSERT_EQ(handler.sources, std::vector<std::string>{"fountain"});
    EXPECT_EQ(handler.initiators.front(), ActionInitiator::User);
    EXPECT_FALSE(action.IsCompleted()) << "the queue waits while the offer's screen is open";
    ASSERT_TRUE(handler.pending);
    handler.pending();
    EXPECT_TRUE(action.IsCompleted());
}

TEST_F(OfferTraderTest, TheOfferOfATraderDestroyedBeforeItsTurnCompletesAtOnce) {
    SpecialOfferTraderTrigger* trader = Make(IAPStoreBundleType::WinterPack);
    // The trader is passed both as the handler and as the second argument, where the test above
    // passes nullptr. Once it is destroyed the handler can no longer call back, so the action must
    // finish inside Execute or it would never complete.
    SpecialOfferTraderOfferAction action(*trader, trader, "offer_traider", ActionInitiator::Game);
    Object::DestroyImmediate(&trader->GetGameObject());
    action.Execute();
    EXPECT_TRUE(action.IsCompleted());
}

TEST_F(OfferTraderTest, ABoughtOneUseBundleHidesItsTraderForGoodAndAnotherBundleStaysForSale) {
    SpecialOfferTraderTrigger* starter = Make(IAPStoreBundleType::StarterPackNew);
    SpecialOfferTraderTrigger* winter = Make(IAPStoreBundleType::WinterPack);
    Frames(10);
    EXPECT_TRUE(Shown(*starter));
    EXPECT_TRUE(Shown(*winter));
    EXPECT_TRUE(starter->IsAvailable()) << "the first tenth of a second has passed";

    // Both packs are recorded as bought in the same way, so the different outcomes below come from
    // the settings of each bundle and not from the purchase.
    Store().StoreBundleWasPurchased(IAPStoreBundleType::StarterPackNew);
    Store().StoreBundleWasPurchased(IAPStoreBundleType::WinterPack);
    Frames(10);
    EXPECT_FALSE(Shown(*starter)) << "StarterPackNew is forced one-use";
    EXPECT_FALSE(starter->IsAvailable());
    EXPECT_TRUE(Shown(*winter)) << "WinterPack may be bought again and has no cooldown";
    // Created after the purchase, so it cannot have witnessed it and has to learn of it from the
    // save.
    SpecialOfferTraderTrigger* again = Make(IAPStoreBundleType::StarterPackNew);
    Frames(10);
    EXPECT_FALSE(Shown(*again)) << "a trader made later (the next start) stays hidden too";

    Configure(R"({"_iapSettings": {"_iapStorePackOneUseEnable": true}})");
    // The pack is bought again after the switch, so the test makes no claim that the setting alone
    // hides a trader already standing.
    Store().StoreBundleWasPurchased(IAPStoreBundleType::WinterPack);
    Frames(10);
    EXPECT_FALSE(Shown(*winter)) << "with every pack one-use";
}

TEST_F(OfferTraderTest, ABundleWithACooldownHidesItsTradersUntilTheCooldownHasPassed) {
    Configure(R"({"_iapSettings": {"_iapResourceOfferCooldown": [{"_type": "WinterPack", "_time": 3600}]}})");
    // Proves that the JSON entry was read; without it, a cooldown that never arrived would show up
    // below as a puzzling visibility failure.
    ASSERT_EQ(settings::GameSettings::Instance()->GetIAPResourceOfferCooldown(IAPStoreBundleType::WinterPack),
              3600.0f);
    Seconds(7200);  // the type was never offered: its last time is the minimum date
    SpecialOfferTraderTrigger* first = Make(IAPStoreBundleType::WinterPack);
    SpecialOfferTraderTrigger* second = Make(IAPStoreBundleType::WinterPack);
    Frames(10);
    ASSERT_TRUE(Shown(*first));
    ASSERT_TRUE(Shown(*second));

    Store().StoreBundleWasPurchased(IAPStoreBundleType::WinterPack);
    Frames(10);
    EXPECT_FALSE(Shown(*first));
    EXPECT_FALSE(Shown(*second)) << "the cooldown is the bundle type's, so both traders hide";
    EXPECT_TRUE(first->IsBlockedByCooldown());
    // One second short of the 3600; the two seconds added later bring the total to 3601, so the
    // limit is bracketed without relying on the exact moment of equality.
    Seconds(3599);
    Frames(10);
    EXPECT_FALSE(Shown(*first));
    Seconds(2);
    Frames(10);
    EXPECT_TRUE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
    EXPECT_TRUE(first->IsAvailable());
}

// winteroffer has a cooldown of 3600 s in the built-in settings.
TEST_F(OfferTraderTest, AResourceTraderComesBackAnHourAfterThePurchaseAlsoAfterARestart) {
    Store().SetResourceOfferCooldown("winteroffer");  // what the offer's card does on a purchase
    ASSERT_TRUE(Store().TryGetResourceOfferPurchaseTime("winteroffer").has_value());
    ResourceOfferTraderTrigger* trader = MakeResourceTrader("winteroffer");
    Frames(2);
    EXPECT_FALSE(trader->IsActive()) << "bought a moment ago";
    Seconds(1800);
    // Destroying the trader discards whatever it counted in memory. The waits add up to 1800 +
    // 1799 = 3599 seconds and then 3601, so the new trader passes only if it measures from the
    // stored purchase time.
    Object::DestroyImmediate(&trader->GetGameObject());
    trader = MakeResourceTrader("winteroffer");  // the next start, half an hour later
    Frames(2);
    EXPECT_FALSE(trader->IsActive());
    Seconds(1799);
    Frames(2);
    EXPECT_FALSE(trader->IsActive());
    // The time must stay stored while the trader is hidden, or another restart would bring it back
    // early.
    EXPECT_TRUE(Store().TryGetResourceOfferPurchaseTime("winteroffer").has_value());
    Seconds(2);
    Frames(2);
    EXPECT_TRUE(trader->IsActive());
    EXPECT_FALSE(Store().TryGetResourceOfferPurchaseTime("winteroffer").has_value())
        << "the stored purchase time goes once the trader is back";
}

TEST_F(OfferTraderTest, AResourceTraderWithoutACooldownOrWithoutAnOfferNeverHides) {
    Store().SetResourceOfferCooldown("oceanoffer");  // a cooldown of 0 stores nothing
    ResourceOfferTraderTrigger* ocean = MakeResourceTrader("oceanoffer");
    ResourceOfferTraderTrigger* unknown = MakeResourceTrader("nosuchoffer");
    Frames(2);
    EXPECT_TRUE(ocean->IsActive());
    EXPECT_FALSE(unknown->GetGameObject().ActiveSelf())
        << "an offer without settings switches its trader off";
    bool called = false;
    // The trader's object is already off here, yet the callback must still run, because a queued
    // action waits for it.
    unknown->ShowSpecialOffer("offer_traider", ActionInitiator::User, [&] { called = true; });
    EXPECT_TRUE(called) << "a queued offer of a trader without an offer completes at once";
}

// The built-in gems window: open 480 minutes, then closed for 720.
TEST_F(OfferTraderTest, TheGemsTraderStandsWhileTheWindowIsOpenAndABuyHidesItUntilTheNextWindow) {
    GemsOfferTraderTrigger* closed = MakeGemsTrader();
    EXPECT_FALSE(closed->GetGameObject().ActiveSelf())
        << "no cave was left yet: the gems offer is not active";

    storage::SaveGroup<storage::SaveWorldMembers>()->SetIsDungeonStoreResourceAvailable(true);
    // A second trader is made after the flag is set; the test does not expect the first one to
    // switch itself on.
    GemsOfferTraderTrigger* trader = MakeGemsTrader();
    ASSERT_TRUE(trader->GetGameObject().ActiveSelf());
    // Standing and offering are separate states: the object is already active while the trader is
    // still blocked.
    EXPECT_TRUE(trader->IsBlocked());
    EXPECT_FALSE(trader->IsAvailable()) << "a tenth of a second passes before it offers";
    Frames(10);
    EXPECT_TRUE(trader->IsActive());
    EXPECT_TRUE(trader->IsAvailable());

    // Raises the purchase event directly, with no store involved.
    Store().StoreGemsWasPurchased.Invoke("gold1");
    Frames(2);
    EXPECT_FALSE(trader->IsActive());
    EXPECT_FALSE(trader->IsAvailable());
    // The clock stands still between Seconds calls, so after two frames the full 720 * 60 = 43,200
    // seconds are still left. The checks below look at 43,199 and 43,201.
    EXPECT_FLOAT_EQ(trader->TimeToShow(), 720 * 60.0f) << "the window moves GemsOfferPeriod minutes ahead";
    Seconds(720 * 60 - 1);
    Frames(2);
    EXPECT_FALSE(trader->IsActive());
    Seconds(2);
    Frames(2);
    EXPECT_TRUE(trader->IsActive()) << "the next window has opened";
    EXPECT_FLOAT_EQ(trader->TimeToShow(), 0.0f);
}

TEST_F(OfferTraderTest, AGemsTraderWithoutAGemsOfferNeverOffers) {
    // The condition that keeps the gems trader away in the previous test is met first, which
    // leaves the unknown product id as the reason for hiding.
    storage::SaveGroup<storage::SaveWorldMembers>()->SetIsDungeonStoreResourceAvailable(true);
    Configure(R"({"_iapSettings": {"_iAPStoreGoldId": "nosuchgems"}})");
    GemsOfferTraderTrigger* trader = MakeGemsTrader();
    Frames(10);
    EXPECT_FALSE(trader->IsActive());
    EXPECT_FALSE(trader->IsAvailable());
    bool called = false;
    trader->ShowSpecialOffer("offer_traider", ActionInitiator::User, [&] { called = true; });
    EXPECT_TRUE(called) << "a queued offer of a trader without a gems offer completes at once";
}

}  // namespace
}  // namespace wf::offers
