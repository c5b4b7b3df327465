/*
 * Checks the store's pure display rules first, then its cards, tabs, popups and purchase handling
 * on real components over a registered save. The StoreRules tests need no scene or save: they feed
 * numbers to static functions and compare the results. The remaining tests share the
 * StoreScreenSaveTest fixture, which resets premium and subscription state and records ticket
 * grants while a test runs. Those tests build a component on a fresh GameObject or from a JSON
 * template, initialize it, then call its completion handlers directly in place of a real shop or
 * ad. Results are read back from the component, the save, or the currency events, where the
 * placement string shows which screen made the grant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "services/localization/LocalizationService.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "store/fulfilment/PurchaseFulfilment.h"
#include "store/offers/ResourceOffers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreProductCards.h"
#include "store/screen/StoreRules.h"
#include "store/screen/StoreScreen.h"
#include "store/screen/StoreSession.h"
#include "store/screen/StoreTestSupport.h"
#include "ui/effects/OutlineScrollHider.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::IAPStoreCoinSettings;
using settings::IAPStoreEventBonus;
using storage::StoreScreenDailyProductDescriptor;

// The expected delays follow rows of three cards: one second per column plus 1.5 seconds per row.
// Index 4 is row 1, column 1, so 1.5 + 1 = 2.5; index 6 opens row 2 at 3, earlier than index 5 at
// 3.5.
TEST(StoreRulesTest, CardFlareDelaysAndFlaresOfAGroup) {
    const float delays[] = {0, 1, 2, 1.5f, 2.5f, 3.5f, 3};
    for (std::size_t i = 0; i < std::size(delays); ++i)
        EXPECT_FLOAT_EQ(StoreRules::CardFlareDelay(0, i), delays[i]) << i;
    // The group's own delay is added to the card's: 0.5 + 2.5 for index 4.
    EXPECT_FLOAT_EQ(StoreRules::CardFlareDelay(0.5f, 4), 3.0f) << "the group's delay comes first";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(StoreRules::CardFlareEnabled(3, i)) << "three cards all flare";
    // With five cards just the last two, the incomplete second row, flare, while a single full row
    // of three flares completely. The rule therefore depends on the group's size as well as the
    // card's index.
    const bool fiveFlare[] = {false, false, false, true, true};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(StoreRules::CardFlareEnabled(5, i), fiveFlare[i]) << i;
}

// Covers several small rules that share no state, so each block here can be read and changed
// independently.
TEST(StoreRulesTest, DailySlotsFlipWaitTabsScrollAndSnapTargets) {
    struct Slots {
        std::size_t products, slots;
    };
    // The slot count is one of two layouts rather than the number of products: 1 and 3 products
    // both give 2 slots, 4 and 7 both give 5. It can be smaller than the product count, so callers
    // can't index slots by product.
    for (Slots c : {Slots{1, 2}, Slots{3, 2}, Slots{4, 5}, Slots{7, 5}})
        EXPECT_EQ(StoreRules::DailySlotCount(c.products), c.slots) << c.products;
    // The wait is a base of 0.75 seconds plus a third of the card's delay: 0.75 + 1.5 / 3 = 1.25.
    EXPECT_FLOAT_EQ(StoreRules::DailyFlipWait(0), 0.75f);
    EXPECT_FLOAT_EQ(StoreRules::DailyFlipWait(1.5f), 1.25f);

    // The first argument says the section is empty, the second that it is the selected one.
    // Emptiness is decided first, so an empty section stays locked even when it is the one to
    // open.
    EXPECT_EQ(StoreRules::InitialTabState(true, true), StoreTabState::Locked) << "an empty section is locked";
    EXPECT_EQ(StoreRules::InitialTabState(false, true), StoreTabState::Selected);
    EXPECT_EQ(StoreRules::InitialTabState(false, false), StoreTabState::Normal);

    struct Scroll {
        float padding, position, content, viewport, y;
    };
    // The target is padding minus position, held between 0 and content minus viewport. 20 + 300 =
    // 320 passes unchanged, 20 - 50 is raised to 0, and 1800 is cut to 2000 - 1000 = 1000. In the
    // last row the content is shorter than the viewport, so the upper limit must not go negative
    // and the result is 0.
    for (Scroll c : {Scroll{20, -300, 2000, 1000, 320}, Scroll{20, 50, 2000, 1000, 0},
                     Scroll{0, -1800, 2000, 1000, 1000}, Scroll{0, -300, 800, 1000, 0}})
        EXPECT_FLOAT_EQ(StoreRules::ClampScroll(c.padding, c.position, c.content, c.viewport), c.y)
            << c.position;

    // These names are the same ones SnapForContainer accepts below, so the two functions have to
    // change together; a renamed container on one side would leave a short player without a place
    // to scroll to.
    EXPECT_EQ(StoreRules::BankContainerFor(settings::ResourceType::Money), "coins");
    EXPECT_EQ(StoreRules::BankContainerFor(settings::ResourceType::Gold), "gems");
    EXPECT_EQ(StoreRules::BankContainerFor(settings::ResourceType::Ticket), "tickets");
    EXPECT_EQ(StoreRules::BankContainerFor(settings::ResourceType::Wood), "")
        << "wood shows the not-enough alert";

    // The empty name is what wood maps to above, and it yields no snap target, so a resource the
    // bank doesn't sell leads nowhere instead of to a default section.
    EXPECT_FALSE(SnapForContainer("").has_value());
    for (const char* bank : {"coins", "gems", "tickets", "scrolls"}) {
        // The optional is dereferenced on the next line, so a missing container has to stop the
        // test here.
        ASSERT_TRUE(SnapForContainer(bank).has_value());
        EXPECT_EQ(SnapForContainer(bank)->Section, StoreSectionType::Bank) << bank;
    }
    EXPECT_EQ(SnapForContainer("vip")->Section, StoreSectionType::Special);
}

// Builds card settings through the same deserializer the settings use, so the tests can write the
// private-style field names as JSON instead of needing setters.
IAPStoreCoinSettings Coins(const std::string& json) {
    IAPStoreCoinSettings coins;
    ser::FromJsonText(json, coins);
    return coins;
}

// Separates three things a coin card decides: the amount it shows, the amount it grants and
// whether it is hidden. An event may change the grant while the shown amount stays at the step's
// 250.
TEST(StoreRulesTest, ACoinCardShowsItsStepAndGrantsTheEventBonus) {
    const IAPStoreCoinSettings coins = Coins(R"({"_productId": "coins1",
        "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 100}, "_amountSteps": [120, 250],
        "_eventsSettings": [{"_eventId": "double", "_bonusType": "Double"},
                            {"_eventId": "plus", "_bonusType": "BonusAmount", "_bonusAmount": 30},
                            {"_eventId": "gone", "_hideProduct": true}]})");
    const int step = coins.GetRewardForStep(2, nullptr).Amount;
    // The step's amount comes from _amountSteps rather than the base reward of 100. Every row
    // below starts from this 250, so a wrong step ends the test before the bonuses are compared.
    ASSERT_EQ(step, 250);
    struct Case {
        const char* eventId;
        bool hasView;
        int shown, granted;
        const char* bonusText;
        bool hidden;
    };
    // Double grants 250 * 2 = 500 without any bonus text. The plus event grants 250 + 30 = 280 and
    // says "+30", but with hasView false it falls back to 250, so the player isn't given a bonus
    // the card can't show. A hidden product keeps its plain amounts and just raises the flag.
    for (const Case& c : {Case{"", true, 250, 250, "", false}, Case{"double", true, 250, 500, "", false},
                          Case{"plus", true, 250, 280, "+30", false},
                          Case{"plus", false, 250, 250, "", false}, Case{"gone", true, 250, 250, "", true}}) {
        SCOPED_TRACE(c.eventId);
        // An empty event id skips the lookup and passes null, which CoinCard treats as no event:
        // shown and granted are equal.
        const IAPStoreEventBonus* bonus = *c.eventId ? coins.GetEventSettings(c.eventId) : nullptr;
        const StoreRules::CoinCardAmounts amounts = StoreRules::CoinCard(step, bonus, c.hasView);
        EXPECT_EQ(amounts.shown, c.shown);
        EXPECT_EQ(amounts.granted, c.granted);
        EXPECT_EQ(amounts.bonusText, c.bonusText);
        EXPECT_EQ(amounts.hidden, c.hidden);
    }
}

// Both switches, enabled and popup, must be on before the limit is looked at; the last two rows
// turn off one at a time with an unlimited count.
TEST(StoreRulesTest, TheNoAdsScreenGateByItsImpressionsLimit) {
    struct Case {
        bool enabled, popup;
        int limit, shown;
        bool show;
    };
    // A limit of -1 means no limit, even after 1000 showings. Otherwise the screen shows while
    // shown is below the limit: with 3, a count of 2 passes and a count of 3 doesn't, and 0 blocks
    // the very first showing.
    for (Case c : {Case{true, true, -1, 0, true}, Case{true, true, -1, 1000, true},
                   Case{true, true, 0, 0, false}, Case{true, true, 3, 2, true}, Case{true, true, 3, 3, false},
                   Case{false, true, -1, 0, false}, Case{true, false, -1, 0, false}})
        EXPECT_EQ(StoreRules::ShouldShowNoAdsScreen(c.enabled, c.popup, c.limit, c.shown), c.show)
            << c.enabled << c.popup << " limit " << c.limit << " shown " << c.shown;
}

// FirstDailyFace takes the current product and the incoming one, either of which may be null, and
// picks what the card displays before any flip.
TEST(StoreRulesTest, TheDailyCardsFirstFace) {
    using Descriptor = StoreScreenDailyProductDescriptor;
    Descriptor current =
        Descriptor::Create(settings::ResourceType::Wood, 100, settings::ResourceType::Money, 50, 0);
    // With a current product and nothing incoming, the face is that product unchanged.
    EXPECT_EQ(StoreRules::FirstDailyFace(&current, nullptr), current);
    EXPECT_TRUE(StoreRules::FirstDailyFace(nullptr, nullptr).Purchased())
        << "a slot with nothing is completed";
    const Descriptor priced =
        Descriptor::Create(settings::ResourceType::Stone, 40, settings::ResourceType::Money, 30, 0);
    // With just an incoming product the face is a purchased version of it: it keeps the Stone type
    // but reads as completed. The descriptor passed in is const, so the result is a separate value
    // and the real product stays unsold.
    const Descriptor first = StoreRules::FirstDailyFace(nullptr, &priced);
    EXPECT_TRUE(first.Purchased()) << "a real new product flips in from the completed face";
    EXPECT_EQ(first.ResourceType(), settings::ResourceType::Stone);
}

// ---- on the sample settings and a save ----

class StoreScreenSaveTest : public ui::testing::PricesTest {
protected:
    // The base SetUp has to run first, since the save and the settings asserted below are expected
    // to exist once it returns. The currency listener is connected last, after the premium and
    // subscription resets, so it records what the test itself does.
    void SetUp() override {
        PricesTest::SetUp();
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        ASSERT_TRUE(settings::GameSettings::Instance());
        // Earlier tests may leave the player premium (a no-ads purchase) or subscribed.
        platform::CorvKit::SetPremium(false);
        IapServiceHelper::CancelSubscription(nullptr);
        currencies = storage::testing::Base(*save).CurrencyChanged.Connect(
            [this](int currency, std::int32_t, std::int32_t delta, const std::string& placement) {
                // Grants of other currencies are dropped, so a test comparing the grants list sees
                // ticket changes alone.
                if (currency == static_cast<int>(storage::Currency::Ticket))
                    grants.emplace_back(delta, placement);
            });
    }
    // The listener's callback captures this fixture, so it is disconnected before the save is
    // released and the base class tears down what it set up.
    void TearDown() override {
        currencies.Disconnect();
        save.reset();
        PricesTest::TearDown();
    }
    storage::SaveStoreMembers& StoreMembers() { return storage::SaveGroup<storage::SaveStoreMembers>(*save); }
    // Counts the journal's entries for one product id. A result of 1 proves that the purchase was
    // written once, not merely that it was written.
    int Journaled(const std::string& productId) {
        return storage::SaveGroup<storage::SaveCoreMembers>(*save)
            .PurchasesJournal()
            .GetProductData(productId)
            .Count();
    }

    std::shared_ptr<storage::GameSaveData> save;
    // Ticket changes in the order they happened, each as the amount added and the placement it was
    // granted under.
    std::vector<std::pair<int, std::string>> grants;
    EventConnection currencies;
};

// Both bundle forms (the bundle screen's lines, the full-screen popup's cards) read a reward through one
// step: what it gives, its icon, its amount and a bag's descriptor; an unknown bag or a typeless resource
// gives nothing (the bag logged under the caller's name).
TEST_F(StoreScreenSaveTest, ABundlesRewardIsItsProductIconAndAmountAndAnUnknownBagGivesNothing) {
    using settings::ResourceType;
    using settings::RewardType;
    // The rewards are brace-initialized as reward type, resource type, id and amount. For a bag or
    // an outfit the id selects the content, and the Money in the second field is just a filler.
    const settings::GameSettings* game = settings::GameSettings::Instance();
    BundleRewardItem bag =
        MakeBundleRewardItem({RewardType::Bag, ResourceType::Money, "backpack_leather", 1}, "Test");
    ASSERT_NE(bag.product, nullptr);
    // The bag's descriptor is filled besides the product, which lets a bundle line show the
    // capacity bonus without a second settings lookup.
    ASSERT_NE(bag.backpack, nullptr);
    EXPECT_EQ(bag.backpack->CapacityBonus(), 5);
    EXPECT_EQ(bag.amount, 1);

    BundleRewardItem wood = MakeBundleRewardItem({RewardType::Resource, ResourceType::Wood, "", 30}, "Test");
    ASSERT_NE(wood.product, nullptr);
    EXPECT_EQ(wood.amount, 30);
    const std::string* icon = game->GetResourceIcon(ResourceType::Wood);
    // Both sides turn a missing icon into an empty string, so the check also holds when the
    // settings name no icon for wood, and fails if just one side has one.
    EXPECT_EQ(wood.icon ? wood.icon->Name() : std::string(), icon ? *icon : std::string());

    // The reward's amount here is 0, yet the item reports 1: the count of an outfit doesn't come
    // from the settings.
    BundleRewardItem outfit =
        MakeBundleRewardItem({RewardType::Outfit, ResourceType::Money, "hood_red", 0}, "Test");
    ASSERT_NE(outfit.product, nullptr);
    EXPECT_EQ(outfit.amount, 1) << "an outfit is one";

    // The capture has to exist before the failing call, as it is what the message is read from.
    // The message begins with the "Popup" passed as the second argument, which tells the two
    // bundle forms apart in a log.
    LogCapture log;
    EXPECT_EQ(MakeBundleRewardItem({RewardType::Bag, ResourceType::Money, "no_such_bag", 1}, "Popup").product,
              nullptr);
    EXPECT_TRUE(log.Contains("Popup: the bundle's bag \"no_such_bag\" is not in the settings."));
    // A resource reward of type None has an amount but nothing to give, so callers must check
    // product for null before using the item.
    EXPECT_EQ(MakeBundleRewardItem({RewardType::Resource, ResourceType::None, "", 5}, "Test").product,
              nullptr);
}

// Stands in for the cloud upload and counts the requests. The fulfilment receives it through
// SetCloudSave, so the test keeps its own shared pointer to read the count afterwards.
struct CountedCloudSave final : IPurchaseCloudSave {
    int uploads = 0;
    void UploadAfterPurchase() override { ++uploads; }
};

// The seller of a no-ads purchase opens its content and writes it to the journal (which asks for the
// offers sync); the live no-ads buttons that hear the same purchase only refresh. A purchase nobody
// opened is opened by the first button that hears it. Either way: one entry at most and one upload.
TEST_F(StoreScreenSaveTest, OneNoAdsPurchaseIsJournaledAndUploadedOnceHoweverManyButtonsHearIt) {
    // The two rows differ in who opens the product: the seller before the buttons hear of it, or
    // the first button itself. The upload count is 1 in both, but the journal entry is written
    // just by the seller's path.
    struct Case {
        const char* name;
        bool sellerOpensIt;
        int journaled;
    } cases[] = {{"sold by a card", true, 1}, {"no seller opened it", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row ends with the player premium. Without this reset the second row's
        // IsPremium check would pass even if no button opened anything.
        platform::CorvKit::SetPremium(false);
        auto fulfilment = std::make_shared<PurchaseFulfilment>();
        auto cloudSave = std::make_shared<CountedCloudSave>();
        fulfilment->SetCloudSave(cloudSave);
        IapService::Instance().SetFulfilment(fulfilment);
        // Each row buys its own product, so the entry journaled for "noads" in the first row can't
        // be counted in the second, which expects 0.
        const std::string productId = c.sellerOpensIt ? "noads" : "noads2";
        std::vector<NoAdsButtonController*> buttons;
        for (int i = 0; i < 3; ++i)
            buttons.push_back(GameObject::Create("NoAdsButton")->AddComponent<NoAdsButtonController>());
        PurchaseProductResult result;
        result.ResultCode = PurchaseProductResultCode::Ok;
        result.ProductId = productId;
        // The buttons react to no-ads products, so both ids must be recognized as such for the
        // rest of the row to mean anything.
        ASSERT_TRUE(NoAdsButtonController::IsNoAdsProductPurchased(result));
        if (c.sellerOpensIt) {
            // The seller's order: open the content first, then journal it with AddPurchase.
            // Afterwards the buttons find the content already open and must not upload again.
            fulfilment->OpenProductContentSafety(productId, IapOperationType::Purchase);
            mailoffers::OffersServiceHelper::AddPurchase(productId);
        }
        // All three buttons receive the same result one after another. In the second row the first
        // one opens the content, and the other two have to notice that and leave the upload count
        // at 1.
        for (NoAdsButtonController* button : buttons) button->OnPurchaseProductComplete(result);
        // IapService is a shared instance that outlives this row, so the row's fulfilment is
        // detached before the next row or test installs its own.
        IapService::Instance().SetFulfilment(nullptr);
        EXPECT_EQ(Journaled(productId), c.journaled);
        EXPECT_EQ(cloudSave->uploads, 1);
        EXPECT_TRUE(platform::CorvKit::IsPremium());
    }
}

// The once-per-save rule rests on the NoAdsTicketsWasAdded flag in the save's store members, not
// on the card. The second GiveReward therefore adds nothing, and the grants list holds a single
// entry of 10 tickets.
TEST_F(StoreScreenSaveTest, TheNoAdsPackGrantsItsRewardsOncePerSave) {
    auto* pack = GameObject::Create("Pack")->AddComponent<StoreScreenNoAdsPack>();
    pack->Initialize(false, 0);
    // The placement is set before the reward is given because the grant is reported under it; the
    // pack itself is shared by screens with different placements.
    pack->SetRewardPlacement(StoreNoAdsPackScreen::kRewardPlacement);
    ASSERT_EQ(pack->Items().size(), 1u) << "the sample pack gives tickets";
    EXPECT_EQ(pack->TicketsText(), "");  // no text view on this card
    pack->GiveReward();
    pack->GiveReward();
    EXPECT_EQ(grants, (std::vector<std::pair<int, std::string>>{{10, "IAPStoreNoAdsPackScreen"}}));
    EXPECT_TRUE(StoreMembers().NoAdsTicketsWasAdded());
}

// An ad impression that records its handler's answer and how many times it was answered.
class FakeContext final : public services::IAdsImpressionHandlerContext {
public:
    explicit FakeContext(std::string placement) : _placement(std::move(placement)) {}
    const std::string& Placement() const override { return _placement; }
    services::AdsImpressionHandlerResult Result() const override { return _result; }
    void SetResult(services::AdsImpressionHandlerResult result) override {
        _result = result;
        // The result starts as Show, so a handler that never answered would look the same as one
        // that answered Show. This count is what tells them apart.
        ++decisions;
    }
    int decisions = 0;

private:
    std::string _placement;
    services::AdsImpressionHandlerResult _result = services::AdsImpressionHandlerResult::Show;
};

// Drives the handler through accepted, declined and blocked impressions on one save, so the saved
// impression count at the end adds up over the whole test.
TEST_F(StoreScreenSaveTest, TheNoAdsScreenComesBeforeInterstitialsByItsLimitAndABuySkipsTheAd) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    std::vector<NoAdsScreenParams> opened;
    bool accept = false;
    // The first callback says which placements have a custom popup, the second opens the no-ads
    // screen. Here the screen closes at once with the value of accept, so the handler has its
    // answer before HandleInterstitialImpression returns and the context can be checked straight
    // away.
    NoAdsScreenImpressionsHandler handler(
        [](const std::string& placement) { return placement == "popup"; },
        [&](NoAdsScreenParams params, std::function<void(NoAdsScreenResult)> closed) {
            opened.push_back(params);
            closed(NoAdsScreenResult{accept});
        });
    auto impression = [&](const std::string& placement) {
        auto context = std::make_shared<FakeContext>(placement);
        handler.HandleInterstitialImpression(context);
        EXPECT_EQ(context->decisions, 1) << "every impression is answered once";
        return context->Result();
    };
    settings->ApplyJsonOverlay(
        R"({"_noAdsScreenSettings": {"_enabled": true, "_impressionsLimit": -1, "_duration": 2}})",
        [](const ser::SerializationError&) {});
    // The player declines each of the four screens, so the interstitial still shows. The "plain"
    // placement also answers Show, but without opening a screen, which is why opened stays at 4.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(impression("popup"), services::AdsImpressionHandlerResult::Show);
    EXPECT_EQ(impression("plain"), services::AdsImpressionHandlerResult::Show);
    EXPECT_EQ(opened.size(), 4u) << "no limit: before every interstitial with a custom popup";
    EXPECT_EQ(opened.front().IapProductId, "noads");
    EXPECT_FLOAT_EQ(opened.front().Duration, 2.0f);
    accept = true;
    EXPECT_EQ(impression("popup"), services::AdsImpressionHandlerResult::Skip) << "bought on the screen";

    // The overlay changes the settings after the handler was built, and the handler obeys the new
    // limit on its next impression, so it must not keep the old value from construction.
    settings->ApplyJsonOverlay(R"({"_noAdsScreenSettings": {"_enabled": true, "_impressionsLimit": 0}})",
                               [](const ser::SerializationError&) {});
    // Earlier openings are cleared so that an empty list proves the zero limit opened nothing.
    opened.clear();
    EXPECT_EQ(impression("popup"), services::AdsImpressionHandlerResult::Show);
    EXPECT_TRUE(opened.empty()) << "a limit of 0 never shows it";
    // Four declined screens and one accepted make 5. The "plain" placement and the impression
    // blocked by the limit aren't counted, since no screen opened for them.
    EXPECT_EQ(storage::SaveGroup<storage::SaveCoreMembers>(*save).NoAdsOfferImpressions(), 5);
}

TEST_F(StoreScreenSaveTest, TheBankMarksTicketsNewOnlyWhileNoAdsDoesNotBlockThem) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    // Looks the id up in the saved list afresh on each call, so it can be used before and after
    // the list is cleared.
    auto marked = [&](const char* id) {
        const std::vector<std::string>& ids =
            StoreMembers().GetStoreSectionNewProductsIds(StoreSectionType::Bank);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // Three settings work together here: the block itself and the two that keep no-ads for sale.
    // The assertion below confirms the sale condition, so a missing tickets mark can be put down
    // to the block.
    settings->ApplyJsonOverlay(
        R"({"_iapSettings": {"_isNoAdsBlockStoreTickets": true, "_isNoAdsAvailable": true, "_storeNoAdsAvailable": true}})",
        [](const ser::SerializationError&) {});
    ASSERT_TRUE(StoreSectionBase::IsNoAdsAvailable(*settings)) << "no-ads still for sale";
    StoreBankSection::MarkStartedProductsAsNew(*settings, *save);
    EXPECT_FALSE(marked("tickets")) << "the tickets group is hidden while no-ads is for sale";
    EXPECT_TRUE(marked("coins"));
    EXPECT_FALSE(marked("gems")) << "gems wait for the dungeon resource";

    // MarkStartedProductsAsNew adds to the saved list, so the list is emptied first; otherwise a
    // mark could be left over from the first pass. Then just the block is switched off and the
    // tickets become eligible.
    StoreMembers().RemoveAllNewProducts(StoreSectionType::Bank);
    settings->ApplyJsonOverlay(R"({"_iapSettings": {"_isNoAdsBlockStoreTickets": false}})",
                               [](const ser::SerializationError&) {});
    StoreBankSection::MarkStartedProductsAsNew(*settings, *save);
    EXPECT_TRUE(marked("tickets"));
}

TEST_F(StoreScreenSaveTest, TheBankStyleOfAnUnknownBlankOrEmptyEventIsTheDefault) {
    auto* handler = GameObject::Create("Style")->AddComponent<StoreStyleHandler>();
    // The "winter" entry is listed but has no style data. It takes the default style just like an
    // event that isn't listed, so finding an entry isn't enough to apply it.
    ser::FromJsonText(R"({"_defaultStyle": {"_bankHeaderLocalizationKey": "store_title_key"},
        "_eventStyles": [{"_eventId": "halloween", "_styleData": {"_bankHeaderLocalizationKey": "halloween_key"}},
                         {"_eventId": "winter"}]})",
                      *handler);
    struct Case {
        const char* eventId;
        const char* headerKey;
    };
    for (Case c :
         {Case{"", "store_title_key"}, Case{"  ", "store_title_key"}, Case{"spring", "store_title_key"},
          Case{"halloween", "halloween_key"}, Case{"winter", "store_title_key"}}) {
        SCOPED_TRACE(c.eventId);
        handler->SetStyle(c.eventId);
        // The handler keeps the id exactly as given, even the two spaces, although the style
        // applied is the default. CurrentEventId thus doesn't tell whether an event style is in
        // use.
        EXPECT_EQ(handler->CurrentEventId(), c.eventId);
        ASSERT_NE(handler->Applied(), nullptr);
        EXPECT_EQ(handler->Applied()->BankHeaderLocalizationKey(), c.headerKey);
    }
}

// Follows one flip on the clock in steps of 0.05 seconds, then pays for the product. The card
// works on the caller's descriptor through a pointer, so next must stay alive as long as the card
// uses it.
TEST_F(StoreScreenSaveTest, ANewDailyProductFlipsInAfterItsWaitAndItsPaymentGrantsIt) {
    using Descriptor = StoreScreenDailyProductDescriptor;
    Descriptor next =
        Descriptor::Create(settings::ResourceType::Stone, 40, settings::ResourceType::Money, 30, 0);
    auto* card = GameObject::Create("Daily")->AddComponent<StoreScreenDailyProduct>();
    card->Initialize(nullptr, &next, 1.5f);  // flips after 0.75 + 1.5 / 3 = 1.25 s
    ASSERT_NE(card->Shown(), nullptr);
    EXPECT_TRUE(card->IsPurchased()) << "the old face first: completed";
    EXPECT_TRUE(card->IsFlipping());
    Frames(22, 0.05f);  // 1.1 s
    // After 22 steps, 1.1 seconds, the wait of 1.25 isn't over, so the old face must still be up.
    EXPECT_NE(card->Shown(), &next);
    // This brings the total to 38 steps, 1.9 seconds, past 1.25 + 0.25 = 1.5, where the card is
    // edge-on and swaps its face. Checking well after that point keeps the test clear of frame
    // rounding.
    Frames(16, 0.05f);  // past the wait and the quarter second to edge-on
    EXPECT_EQ(card->Shown(), &next) << "the new product's face";
    EXPECT_FALSE(card->IsPurchased());
    Frames(10, 0.05f);
    EXPECT_FALSE(card->IsFlipping());

    // The amount held is read first and the grant checked as a difference, so the test doesn't
    // depend on what the save starts with.
    const int stone = Held(settings::ResourceType::Stone);
    card->OnSuccessPurchase();
    EXPECT_EQ(Held(settings::ResourceType::Stone), stone + 40);
    // The purchase is written into the very descriptor passed to Initialize, not into a copy held
    // by the card.
    EXPECT_TRUE(next.Purchased()) << "the save's descriptor records the purchase";
}

TEST_F(StoreScreenSaveTest, AVideoProductCountsItsWatchedVideosDown) {
    using Descriptor = StoreScreenDailyProductDescriptor;
    // The last two arguments are the price, 0, and the number of videos, 2. A product with videos
    // left doesn't count as purchased even though it costs nothing.
    Descriptor video =
        Descriptor::Create(settings::ResourceType::Wood, 25, settings::ResourceType::Money, 0, 2);
    ASSERT_FALSE(video.Purchased());
    auto* card = GameObject::Create("DailyVideo")->AddComponent<StoreScreenDailyProduct>();
    card->Initialize(&video, nullptr, 0);
    const int wood = Held(settings::ResourceType::Wood);
    // The second flag says whether the video was watched, and it alone decides here: the call with
    // (false, false) leaves the count as it was, and both calls that pass true lower it by one.
    card->OnAdImpressionCompleted(false, true);
    EXPECT_EQ(video.RewardedVideoCount(), 1);
    EXPECT_FALSE(card->IsPurchased()) << "one video left";
    card->OnAdImpressionCompleted(false, false);
    EXPECT_EQ(video.RewardedVideoCount(), 1) << "an unwatched video changes nothing";
    card->OnAdImpressionCompleted(true, true);
    EXPECT_EQ(video.RewardedVideoCount(), 0);
    EXPECT_TRUE(card->IsPurchased());
    // The reward comes with each watched video rather than at the end: 2 * 25 = 50 wood.
    EXPECT_EQ(Held(settings::ResourceType::Wood), wood + 50) << "each watched video grants the product";
}

// The items card sells the first listed item the player has none of and that the settings know; a
// purchase stamps the time and makes the card wait an hour; with nothing left to sell it stays, blank.
TEST_F(StoreScreenSaveTest, TheItemsCardSellsTheFirstUnownedKnownItemThenWaitsAnHour) {
    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save);
    inventory.EnsureItemEquipped("bronze_sword", settings::ItemRarity::Common);
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    // The list order is the selling order. The first id isn't in the settings and the second is
    // owned since the line above, so the third is chosen.
    card->Initialize({"no_such_item", "bronze_sword", "iron_cap"}, settings::RewardType::Item, "StoreItems");
    ASSERT_TRUE(card->IsInitialized());
    EXPECT_EQ(card->ItemId(), "iron_cap") << "an unknown id and an owned item are skipped";
    EXPECT_NE(dynamic_cast<const EquipmentProduct*>(card->Reward()), nullptr);
    EXPECT_EQ(card->RewardPlacement(), "StoreItems");
    EXPECT_EQ(card->State(), ItemStoreState::Ready) << "never bought: ready at once";

    // The item is made owned by hand before the purchase is reported. When OnSuccessPurchase
    // refills the card, one id is unknown and two are owned, so nothing remains to sell.
    inventory.EnsureItemEquipped("iron_cap", settings::ItemRarity::Common);
    card->OnSuccessPurchase();
    EXPECT_EQ(card->ItemId(), "") << "nothing left to sell";
    EXPECT_FALSE(card->IsInitialized());
    EXPECT_TRUE(card->GetGameObject().ActiveSelf()) << "only the first fill hides an empty card";
    EXPECT_EQ(card->State(), ItemStoreState::Timer);
    EXPECT_NEAR(card->TimeLeft(), StoreScreenItems::StorePeriodSeconds, 2.0f);
    // The purchase time lives in the save, so the hour's wait would survive the card being
    // rebuilt. The two seconds of slack cover the time the test itself takes.
    EXPECT_LE((DeviceClock::UtcNow() - StoreMembers().LastStoreScreenItemsTime()).TotalSeconds(), 2.0);

    // The hour counts from the saved time; a time in the future or an hour past makes it ready.
    struct Case {
        double agoSeconds;
        ItemStoreState state;
    };
    // The boundary is exact: 3599 seconds still waits and 3600 is ready. The row with -120 puts
    // the saved time two minutes ahead of the clock, and being ready there keeps a player from
    // being locked out after the clock was moved back.
    for (Case c : {Case{600, ItemStoreState::Timer}, Case{3599, ItemStoreState::Timer},
                   Case{3600, ItemStoreState::Ready}, Case{-120, ItemStoreState::Ready},
                   Case{0.5, ItemStoreState::Timer}}) {
        SCOPED_TRACE(c.agoSeconds);
        card->SetDateTimer(DeviceClock::UtcNow().AddSeconds(-c.agoSeconds));
        // The state is worked out by CheckState from the saved time, so it is called before the
        // state and the time left are read.
        card->CheckState();
        EXPECT_EQ(card->State(), c.state);
        if (c.state == ItemStoreState::Timer) {
            // The time left is the hour minus the elapsed whole seconds: 600 seconds ago leaves
            // 3000, and 0.5 floors to 0 and leaves the full hour.
            EXPECT_NEAR(card->TimeLeft(), StoreScreenItems::StorePeriodSeconds - std::floor(c.agoSeconds),
                        2.0f);
        }
    }
}

// Here the first fill finds nothing to sell and deactivates the whole object, unlike a card
// emptied by a purchase, which stays visible.
TEST_F(StoreScreenSaveTest, TheItemsCardHidesForPetsBagsAndWhenNothingIsLeftToSell) {
    // "bronze_sword" is a known item, so the pet and bag cards are hidden because of their reward
    // type and not because of a bad id.
    for (settings::RewardType type : {settings::RewardType::Pet, settings::RewardType::Bag}) {
        auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
        card->Initialize({"bronze_sword"}, type, "StoreItems");
        EXPECT_FALSE(card->IsInitialized());
        EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    }
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    card->Initialize({"no_such_item"}, settings::RewardType::Item, "StoreItems");
    EXPECT_FALSE(card->IsInitialized());
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_EQ(card->State(), ItemStoreState::None) << "an empty card never checks its timer";
}

// The pets' and bags' times are their own: writing the items' kind leaves them alone.
TEST_F(StoreScreenSaveTest, EachCardKindKeepsItsOwnLastPurchaseTime) {
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    card->Initialize({"bronze_sword"}, settings::RewardType::Item, "StoreItems");
    const DateTime pets = StoreMembers().LastStoreScreenPetsTime();
    const DateTime bags = StoreMembers().LastStoreScreenBagsTime();
    const DateTime stamp = DeviceClock::UtcNow().AddSeconds(-42);
    // The card's reward type, Item, selects which of the three saved times is written. The pets'
    // and bags' times were read beforehand so they can be compared unchanged afterwards.
    card->SetDateTimer(stamp);
    EXPECT_EQ(StoreMembers().LastStoreScreenItemsTime(), stamp);
    EXPECT_EQ(StoreMembers().LastStoreScreenPetsTime(), pets);
    EXPECT_EQ(StoreMembers().LastStoreScreenBagsTime(), bags);
    // Reading goes through the same choice of saved time as writing, so the stamp comes back
    // exactly.
    EXPECT_EQ(card->DateTimer(), stamp);
}

TEST_F(StoreScreenSaveTest, TheTicketsPackGrantsItsTickets) {
    const std::vector<settings::IAPStoreCoinSettings>& tickets =
        settings::GameSettings::Instance()->IAPStoreSettings().Tickets();
    ASSERT_FALSE(tickets.empty());
    auto* pack = GameObject::Create("Pack")->AddComponent<StoreScreenTicketPack>();
    pack->Initialize(&tickets.front());
    // The cast has to succeed before the amount can be read, and it also proves that the pack's
    // reward is a resource rather than some other product.
    auto* reward = dynamic_cast<const ResourceProduct*>(pack->Reward());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ResourceType(), settings::ResourceType::Ticket);
    EXPECT_EQ(reward->Amount(), tickets.front().GetReward(nullptr).Amount);
    const int before = storage::SaveGroup<storage::SaveCoreMembers>(*save).GetTickets();
    pack->GiveReward();
    EXPECT_EQ(storage::SaveGroup<storage::SaveCoreMembers>(*save).GetTickets(), before + reward->Amount());

    auto* empty = GameObject::Create("Pack")->AddComponent<StoreScreenTicketPack>();
    // Null settings are accepted and leave the reward null, so code that uses Reward has to check
    // it.
    empty->Initialize(nullptr);
    EXPECT_EQ(empty->Reward(), nullptr) << "a card without settings grants nothing";
}

// The rays turn at their speed on unscaled time and the glow stays between its scales; a disabled shine
// stands still.
TEST_F(StoreScreenSaveTest, TheShineTurnsItsRaysAndPulsesWithinItsScalesWhileEnabled) {
    GameObject* root = GameObject::Create("Shine");
    // The object stays inactive while its images are created and handed over, so the shine is
    // first enabled with all its views in place.
    root->SetActive(false);
    auto make = [root](const char* name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&root->GetTransform(), false);
        return object->AddComponent<Image>();
    };
    Image* back = make("Back");
    Image* front = make("Front");
    Image* rays = make("Rays");
    auto* shine = root->AddComponent<StoreScreenItemShine>();
    shine->SetViews(rays, back, front);
    root->SetActive(true);
    EXPECT_TRUE(shine->IsShining());
    // Rays were created last and would sit at index 2; enabling the shine moved them to 0, where
    // they are drawn before, and so behind, the other two.
    EXPECT_EQ(rays->GetTransform().GetSiblingIndex(), 0) << "behind the picture";
    // The starting values lie outside the expected range on the opposite sides, so the first
    // measured scale replaces both.
    float lowest = 2, highest = 0;
    // 120 ticks of 0.02 seconds make 2.4 seconds, which at 30 degrees a second gives the 72
    // degrees expected below.
    for (int i = 0; i < 120; ++i) {
        Engine::Tick(0.02f);
        lowest = std::min(lowest, shine->BodyScale());
        highest = std::max(highest, shine->BodyScale());
    }
    EXPECT_NEAR(shine->RaysAngle(), 30 * 2.4f, 1.5f);
    EXPECT_GE(lowest, 0.95f - 1e-4f);
    EXPECT_LE(highest, 1.05f + 1e-4f);
    EXPECT_GT(highest - lowest, 0.01f) << "the glow pulses";
    shine->MoveRaysOnTop();
    // Index 2 is the last of the three siblings, so the rays are now drawn over the picture.
    EXPECT_EQ(rays->GetTransform().GetSiblingIndex(), 2);

    root->SetActive(false);
    EXPECT_FALSE(shine->IsShining());
    const float angle = shine->RaysAngle();
    // Time passes with the object inactive, and the angle must be exactly the one read before the
    // tick.
    Engine::Tick(0.1f);
    EXPECT_EQ(shine->RaysAngle(), angle);
}

// The header grows uniformly until it covers the screen's width and reaches its top; the scaler applies the
// size a frame later and settles where the header touches the top.
TEST_F(StoreScreenSaveTest, TheHeaderScalerCoversTheScreenWidthAndReachesItsTop) {
    using wf::testing::UiTest;
    // The screen is 1080 by 1920 around its centre, so its top is at y = 960. A header's top is
    // its anchored y plus half its height: 880 + 80 = 960 in the first case.
    RectTransform& screen = UiTest::MakeRect("Screen", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    struct Case {
        Vector2 size, anchored, expected;
    };
    // The larger of two growth factors is applied to both sides. Case two needs 1080 / 540 = 2 for
    // the width, giving 200 high. In case three the top is at 860, 100 short, so the height
    // becomes 260, the factor 1.625 and the width 1755.
    for (Case c : {Case{{1080, 160}, {0, 880}, {1080, 160}},     // already at the top, full width
                   Case{{540, 100}, {0, 910}, {1080, 200}},      // the width needs the growth
                   Case{{1080, 160}, {0, 780}, {1755, 260}}}) {  // the top needs the growth
        SCOPED_TRACE(c.anchored.y);
        RectTransform& header = UiTest::MakeRect("Header", &screen.GetGameObject(), {0.5f, 0.5f},
                                                 {0.5f, 0.5f}, c.size, c.anchored);
        const Vector2 size = FullScreenHeaderScaler::CoveringSize(header, screen);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);
    }
    RectTransform& header = UiTest::MakeRect("Header", &screen.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {1080, 160}, {0, 780});
    auto* scaler = header.GetGameObject().AddComponent<FullScreenHeaderScaler>();
    scaler->SetScreenRectTransform(&screen);
    EXPECT_EQ(header.SizeDelta().y, 160) << "the size applies a frame later";
    // One sizing adds the missing 100 to the height, but a centred header gains just half of that
    // at its top and reaches 910. Repeated sizing closes the remaining gap by half each time, so
    // the scaler gets 60 ticks to settle.
    for (int i = 0; i < 60; ++i) Engine::Tick(0.02f);
    std::array<Vector3, 4> corners = header.WorldCorners();
    float top = corners[0].y;
    for (const Vector3& corner : corners) top = std::max(top, corner.y);
    EXPECT_NEAR(top, screen.WorldCorners()[1].y, 0.5f) << "the header reaches the screen's top";
    EXPECT_GE(header.SizeDelta().x, 1080);
}

// A locked tab greys its title and every outline of it and shows its lock; leaving the lock gives the title
// back its own colours. Only a Normal tab answers a tap.
constexpr const char* kTab = R"({"name": "Tab", "root": {"name": "StoreTab_Packs",
  "components": [{"type": "RectTransform"},
    {"type": "StoreTabItem", "fields": {"linkedSection": "Packs", "_title": {"$ref": "title"},
      "_lockIcon": {"$ref": "lock"}, "_lockTitleColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1},
      "_lockTitleOutlineColor": {"r": 0.25, "g": 0.25, "b": 0.25, "a": 1}}}],
  "children": [
    {"name": "Title", "components": [{"type": "RectTransform"},
      {"type": "Text", "id": "title", "fields": {"m_Color": {"r": 1, "g": 0.9, "b": 0.2, "a": 1}}},
      {"type": "Outline", "fields": {"m_EffectColor": {"r": 0.1, "g": 0.2, "b": 0.45, "a": 1}}},
      {"type": "Outline", "fields": {"m_EffectColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]},
    {"id": "lock", "name": "Lock", "active": false, "components": [{"type": "RectTransform"}]}]}})";

TEST_F(StoreScreenSaveTest, ALockedTabGreysItsTitleAndOutlinesAndGivesThemBackWhenUnlocked) {
    // The template's "$ref" fields are linked to the objects carrying those ids while it is
    // instantiated, so the tab already has its title and lock here.
    GameObject* object = Instantiate(Template::Parse(kTab, "Tab"));
    ASSERT_NE(object, nullptr);
    auto* tab = object->GetComponent<StoreTabItem>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->LinkedSection(), StoreSectionType::Packs);
    // Children keep the template's order: child 0 is the title, child 1 the lock, which starts
    // inactive.
    GameObject* title = &object->GetTransform().GetChild(0)->GetGameObject();
    ASSERT_NE(title->GetComponent<Text>(), nullptr);
    std::vector<ui::Outline*> outlines = title->GetComponents<ui::Outline>();
    ASSERT_EQ(outlines.size(), 2u);
    // The own colours are read before the tab is locked, since locking overwrites them on the
    // components themselves.
    const Color ownOutline = outlines[0]->EffectColor();
    const Color ownTitle = title->GetComponent<Text>()->GetColor();
    int changes = 0;
    EventConnection counted = tab->StateChanged.Connect([&](StoreTabItem&) { ++changes; });

    // The immediate form changes colours and lock just as SetState does but leaves StateChanged
    // silent, so listeners don't take an initial state for a player's action.
    tab->SetStateImmediate(StoreTabItem::State::Locked);
    EXPECT_EQ(changes, 0) << "the immediate form raises nothing";
    EXPECT_EQ(title->GetComponent<Text>()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    for (ui::Outline* outline : outlines) EXPECT_EQ(outline->EffectColor(), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(object->GetTransform().GetChild(1)->GetGameObject().ActiveSelf()) << "the lock shows";
    tab->OnClick();
    EXPECT_EQ(tab->ActiveState(), StoreTabItem::State::Locked) << "a locked tab ignores a tap";

    tab->SetState(StoreTabItem::State::Normal);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(title->GetComponent<Text>()->GetColor(), ownTitle);
    EXPECT_EQ(outlines[0]->EffectColor(), ownOutline) << "the first outline's colour comes back";
    EXPECT_FALSE(object->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
    // The same call that did nothing while locked now selects the tab and raises the second
    // change. The tap after it finds the tab selected, so the count stays at 2.
    tab->OnClick();
    EXPECT_EQ(tab->ActiveState(), StoreTabItem::State::Selected);
    tab->OnClick();
    EXPECT_EQ(changes, 2) << "tapping the selected tab changes nothing";
}

// A resource offer card: a trader's offer of a single reward takes the single-reward layout, 530 high,
// with the amount as its text; more rewards keep the card's own height. A purchase grants the rewards
// under "IAPStoreResourceOffer" and closes the card as bought.
constexpr const char* kResourceOfferCard = R"({"name": "Card", "root": {"name": "ResourceOfferCard",
  "components": [{"type": "RectTransform", "id": "root-rt", "fields": {"m_SizeDelta": {"x": 600, "y": 400}}},
    {"type": "PurchaseProductButtonModule", "id": "iap"},
    {"type": "ResourceOfferScreenButton", "fields": {"_root": {"$ref": "root-rt"}, "_iapButton": {"$ref": "iap"},
      "_singleRewardText": {"$ref": "amount"}}}],
  "children": [{"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "amount"}]}]}})";

TEST_F(StoreScreenSaveTest, AResourceOfferCardOfOneRewardIsTheTallSingleLayoutAndGrantsUnderItsPlacement) {
    using settings::ResourceType;
    using settings::RewardType;
    // The card's height tells the layouts apart: the template sets 400, which the two-reward case
    // keeps, and the single layout replaces it with 530.
    struct Case {
        std::vector<settings::StoreScreenRewardSettings> rewards;
        bool single;
        float height;
    } cases[] = {
        {{{RewardType::Resource, ResourceType::Money, "", 50}}, true, 530},
        {{{RewardType::Resource, ResourceType::Money, "", 50},
          {RewardType::Resource, ResourceType::Wood, "", 30}},
         false,
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards.size());
        grants.clear();
        GameObject* object = Instantiate(Template::Parse(kResourceOfferCard, "Card"));
        ASSERT_NE(object, nullptr);
        auto* card = object->GetComponent<ResourceOfferScreenButton>();
        ASSERT_NE(card, nullptr);
        // The third argument marks the offer as a trader's. Both rows pass the same one, so the
        // number of rewards is the sole difference between them.
        card->Init("oceanoffer", c.rewards, "offer_traider", "Ocean offer", std::nullopt, false);
        EXPECT_EQ(card->SingleRewardLayout(), c.single);
        EXPECT_FLOAT_EQ(object->GetComponent<RectTransform>()->Size().y, c.height);
        if (c.single) {
            EXPECT_EQ(object->GetTransform().GetChild(0)->GetGameObject().GetComponent<Text>()->GetText(),
                      "50");
        }
        std::vector<bool> closings;
        EventConnection closing =
            card->ClosingInvoked.Connect([&](bool bought) { closings.push_back(bought); });
        std::vector<std::string> placements;
        // Connected after Init, so just the purchase is recorded. The two-reward row also expects
        // a single entry: its money raises this event, and its wood doesn't.
        EventConnection money = storage::testing::Base(*save).CurrencyChanged.Connect(
            [&](int, std::int32_t, std::int32_t, const std::string& placement) {
                placements.push_back(placement);
            });
        PurchaseProductResult result;
        result.ResultCode = PurchaseProductResultCode::Ok;
        result.ProductId = "oceanoffer";
        // Raising the button's own completion event runs the card's handling without a real
        // purchase. The result carries Ok and the offer's product id, as a finished purchase
        // would.
        card->IapButton()->PurchaseCompleted.Invoke(*card->IapButton(), result);
        EXPECT_EQ(placements, std::vector<std::string>{"IAPStoreResourceOffer"});
        EXPECT_EQ(closings, std::vector<bool>{true});
        // Each row creates its own card, so this one is destroyed at once and not left listening
        // while the next row runs.
        Object::DestroyImmediate(object);
    }
}

// A video daily card counts its videos as "{count}: {free}" (the word in lower case); its last video
// turns it to the completed face, captioned "waiting_for_goods_key".
constexpr const char* kDailyCard = R"({"name": "Daily", "root": {"name": "DailyCard",
  "components": [{"type": "RectTransform"},
    {"type": "StoreScreenDailyProduct", "fields": {"_captionText": {"$ref": "caption"},
      "_rewardedVideoCountText": {"$ref": "count"}}}],
  "children": [
    {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text"},
      {"type": "LocalizedTextModule", "id": "caption"}]},
    {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "count"}]}]}})";

TEST_F(StoreScreenSaveTest, AVideoDailyCardReadsItsVideosLeftAndItsCompletedFace) {
    // The text is given in capitals while the expected captions say "free", which shows that the
    // card lowers the case itself.
    testing::UseEnglishTexts({{"free_short_key", "FREE"}});
    StoreScreenDailyProductDescriptor video = StoreScreenDailyProductDescriptor::Create(
        settings::ResourceType::Wood, 25, settings::ResourceType::Money, 0, 2);
    GameObject* object = Instantiate(Template::Parse(kDailyCard, "Daily"));
    ASSERT_NE(object, nullptr);
    auto* card = object->GetComponent<StoreScreenDailyProduct>();
    ASSERT_NE(card, nullptr);
    card->Initialize(&video, nullptr, 0);
    // The counter is filled by Initialize, before any video is watched, and afterwards follows the
    // descriptor's remaining count.
    EXPECT_EQ(card->VideoCountText(), "2: free");
    EXPECT_NE(card->CaptionKey(), StoreScreenDailyProduct::kCompletedKey);
    card->OnAdImpressionCompleted(false, true);
    EXPECT_EQ(card->VideoCountText(), "1: free");
    card->OnAdImpressionCompleted(false, true);
    // The key is compared as a literal here and through kCompletedKey above, so changing the
    // constant alone fails the test.
    EXPECT_EQ(card->CaptionKey(), "waiting_for_goods_key");
    // The card points at the local descriptor, so it is destroyed while that descriptor still
    // exists.
    Object::DestroyImmediate(object);
    // The localization texts are shared by all tests in the process, so the ones set at the top
    // are taken back.
    services::LocalizationService::ResetForTests();
}

}  // namespace
}  // namespace wf::store
