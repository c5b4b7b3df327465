/*
 * Exercises the store part of the save: daily and rewarded products, bundles, gem packs,
 * new-product marks, offer cool-downs, the VIP screen and the reward step. The fixture supplies
 * designer settings as JSON and installs a recording store, so a test can check three results of
 * an action: the state in the save, the events raised and the calls made to the store. Time is the
 * fixture's _now, which tests move by hand. Configure lays a partial JSON over the settings
 * already in force, so values set earlier in a test still apply after it.
 */
#include "storage/save/SaveStoreMembers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::storage {
namespace {

using settings::IAPStoreBundleType;
using settings::ResourceType;

// Packs are not one-use except the forced gems pack; the small gem pack and the winter pack extend the
// bag by 5; money daily products; three reward-step missions; one VIP-offer mission.
constexpr const char* StoreSettingsJson = R"({
    "_shopSettings": {"_priceInGemsOnly": false},
    "_levelDailyMissionSet": {"_gemsPerVideo": 4},
    "_vipSettings": {"_isVipAvailable": true, "_showVipAfterExpire": true,
                     "_missionsForShowVipOffer": ["vip_mission"]},
    "_iapSettings": {
        "_iapStorePackOneUseEnable": false,
        "_iapStorePackOneUseForced": ["GemsPack"],
        "_bagExtendCapacityProductIds": ["gems_small", "winterpack"],
        "_bagExtensionEveryPurchaseEnable": false,
        "_bagExtendCapacityValue": 5,
        "_shopMoneyCountForRewardedVideo": 150,
        "_shopMoneyRewardedVideoCount": 2,
        "_iAPStoreSettings": {
            "_rewardStepMissions": ["m1", "m2", "m3"],
            "_offerResources": [{"_productId": "oceanoffer", "_cooldown": 3600},
                                {"_productId": "freeoffer", "_cooldown": 0}]}
    }
})";

// A store that records what the save asks of it.
struct RecordingStore final : IStoreServices {
    // One text per call, a verb followed by its arguments, in the order the calls arrive. A single
    // comparison then covers which calls were made, with what, in what order and how often.
    std::vector<std::string> calls;
    bool subscribed = false;
    // True by default, so a test that is not about this answer is not held back by it.
    bool offerShown = true;
    // The callback of the last VIP screen opened, empty until ShowVipStoreScreen runs. A test
    // calls it to play the part of the screen giving its result.
    std::function<void()> pendingResult;

    void TryAddNewPacksBundle(IAPStoreBundleType type, GameSaveData&) override {
        // The enum goes in by name, as in "bundle DesertPack", which keeps the expected lists
        // readable.
        calls.push_back("bundle " + ser::NameOrNumber(type));
    }
    void TryAddNewPacksOffer(const std::string& offerId, GameSaveData&) override {
        calls.push_back("offer " + offerId);
    }
    void TryAddNewDailyProduct(const std::string& containerId, GameSaveData&) override {
        calls.push_back("daily " + containerId);
    }
    void MarkStartedProductsAsNew() override { calls.push_back("started"); }
    bool HasAnySubscription() const override { return subscribed; }
    bool ShouldShowSubscriptionOffer() const override { return offerShown; }
    void ShowVipStoreScreen(const std::string& offerSource, ActionInitiator initiator,
                            std::function<void()> onResult) override {
        calls.push_back("vip " + offerSource + " " + ser::NameOrNumber(initiator));
        // Kept and not run, so a test can look at the save while the screen is still open.
        pendingResult = std::move(onResult);
    }
};

// Gives each test its own recording store. SetStoreServices is static and names no save, so the
// same store also answers for the extra FreshSave objects some tests create.
class SaveStoreMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return StoreSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        _store = std::make_shared<RecordingStore>();
        // Installed anew before each test, which also undoes a test that set the services to null.
        SaveStoreMembers::SetStoreServices(_store);
    }
    std::shared_ptr<RecordingStore> _store;
};

// Covers the 24-hour limit, the tutorial id that bypasses it, and the move of the current list
// into the previous one.
TEST_F(SaveStoreMembersTest, DailyProductsAreReplacedOnceADayOrForAnotherTutorial) {
    std::vector<ResourceType> updates;
    Store().StoreScreenDailyProductsUpdated.Subscribe([&](ResourceType type) { updates.push_back(type); });

    // An empty list changes nothing and raises nothing.
    EXPECT_TRUE(Store().CanUpdateDailyProducts("tutorial_1"));
    Store().UpdateDailyProducts("tutorial_1", {});
    EXPECT_TRUE(Store().StoreScreenDailyProducts().empty());
    // The id handed in with the empty list is not kept either, so the save still counts as never
    // updated.
    EXPECT_EQ(Store().StoreScreenDailyProductsTutorialId(), "");
    EXPECT_TRUE(updates.empty());

    // The arguments are resource, amount, price resource, price and number of rewarded videos: 20
    // stone for 40 money and no video.
    const auto stone =
        StoreScreenDailyProductDescriptor::Create(ResourceType::Stone, 20, ResourceType::Money, 40, 0);
    const auto fish =
        StoreScreenDailyProductDescriptor::Create(ResourceType::Fish, 5, ResourceType::Money, 10, 1);
    Store().UpdateDailyProducts("tutorial_1", {stone, fish});
    EXPECT_EQ(Store().StoreScreenDailyProducts(), (std::vector{stone, fish}));
    EXPECT_EQ(Store().StoreScreenDailyUpdateTime(), _now);
    // One event covers the whole list and carries the type of its first product: two products go
    // in and only Stone comes out.
    EXPECT_EQ(updates, std::vector{ResourceType::Stone});
    // The store, unlike the event, hears of each product separately, in list order.
    EXPECT_EQ(_store->calls, (std::vector<std::string>{"daily Stone", "daily Fish"}));

    struct Case {
        const char* tutorialId;
        double hoursLater;
        bool canUpdate;
    };
    // The limit is inclusive: with the same tutorial id 23 hours is too early and 24 is enough. A
    // different id lifts the wait at once, and an empty id counts as different from "tutorial_1".
    const Case cases[] = {{"tutorial_1", 0, false},
                          {"tutorial_1", 23, false},
                          {"tutorial_1", 24, true},
                          {"tutorial_2", 0, true},
                          {"", 23.99, true}};
    // The cases are offsets from this fixed moment. Adding them to _now itself would pile up the
    // hours from case to case.
    const DateTime updated = _now;
    for (const Case& c : cases) {
        _now = updated.AddHours(c.hoursLater);
        EXPECT_EQ(Store().CanUpdateDailyProducts(c.tutorialId), c.canUpdate)
            << c.tutorialId << " " << c.hoursLater;
    }

    // The next list pushes the current one into the previous one.
    Store().UpdateDailyProducts("tutorial_2", {fish});
    // The whole replaced list moves over, not just the products that are missing from the new one.
    EXPECT_EQ(Store().PreviousStoreScreenDailyProducts(), (std::vector{stone, fish}));
    EXPECT_EQ(Store().StoreScreenDailyProductsTutorialId(), "tutorial_2");
    EXPECT_EQ(updates, (std::vector{ResourceType::Stone, ResourceType::Fish}));
}

// A product starts out purchased when its price is 0 and it asks for no videos; either a price or
// a video keeps it open.
TEST_F(SaveStoreMembersTest, AProductThatCostsNothingIsPurchasedAtOnce) {
    struct Case {
        int videos;
        int price;
        bool purchased;
    };
    // A video count of -1 behaves like 0, so the rule is "no videos left" and not "exactly 0".
    for (const Case& c : {Case{0, 0, true}, Case{-1, 0, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        const auto product = StoreScreenDailyProductDescriptor::Create(
            ResourceType::Wood, 10, ResourceType::Money, c.price, c.videos);
        EXPECT_EQ(product.Purchased(), c.purchased) << c.videos << " videos, price " << c.price;
    }
    // The placeholder takes no arguments and has fixed contents, 100 wood at a price of 50. It is
    // purchased despite that price, so the flag is set directly and not derived from the price.
    const auto placeholder = StoreScreenDailyProductDescriptor::CreatePurchased();
    EXPECT_TRUE(placeholder.Purchased());
    EXPECT_EQ(placeholder.ResourceType(), ResourceType::Wood);
    EXPECT_EQ(placeholder.ResourceAmount(), 100);
    EXPECT_EQ(placeholder.PriceResourceAmount(), 50);
}

// The rewarded product is built from the designer settings alone, so the update takes no
// arguments. It has its own update time and its own previous slot.
TEST_F(SaveStoreMembersTest, TheRewardedProductIsTheDailyResourceForTheDesignerVideos) {
    std::vector<ResourceType> updates;
    Store().StoreScreenDailyProductsUpdated.Subscribe([&](ResourceType type) { updates.push_back(type); });
    EXPECT_TRUE(Store().CanUpdateRewardedDailyProduct());  // none yet

    Store().UpdateRewardedDailyProduct();
    ASSERT_NE(Store().StoreScreenRewardedDailyProduct(), nullptr);
    // 150 money and 2 videos come from the shop settings. The price is 0, but the two videos still
    // to watch keep the product from counting as purchased.
    EXPECT_EQ(*Store().StoreScreenRewardedDailyProduct(),
              StoreScreenDailyProductDescriptor::Create(ResourceType::Money, 150, ResourceType::Money, 0, 2));
    // The first update has nothing to push back, so the previous slot stays null.
    EXPECT_EQ(Store().PreviousStoreScreenRewardedDailyProduct(), nullptr);
    // Blocked from the moment of the update until a full 24 hours have passed, as for the daily
    // list.
    EXPECT_FALSE(Store().CanUpdateRewardedDailyProduct());
    Advance(24 * 3600);
    EXPECT_TRUE(Store().CanUpdateRewardedDailyProduct());

    // Priced in gems, the product is gems per video; the old one becomes the previous one.
    Configure(R"({"_shopSettings": {"_priceInGemsOnly": true}})");
    // Sets the old product apart from a newly built one, which would have 2 videos. Finding 0 in
    // the previous slot below proves that this very state was carried over.
    Store().StoreScreenRewardedDailyProduct()->SetRewardedVideoCount(0);
    Store().UpdateRewardedDailyProduct();
    EXPECT_EQ(Store().StoreScreenRewardedDailyProduct()->ResourceType(), ResourceType::Gold);
    // The amount is _gemsPerVideo from the base settings, which the partial configuration above
    // left in place.
    EXPECT_EQ(Store().StoreScreenRewardedDailyProduct()->ResourceAmount(), 4);
    ASSERT_NE(Store().PreviousStoreScreenRewardedDailyProduct(), nullptr);
    EXPECT_EQ(Store().PreviousStoreScreenRewardedDailyProduct()->RewardedVideoCount(), 0);
    // For the rewarded product the event carries None and not the product's resource. Listeners
    // can tell it from a daily list update, which carries the type of its first product.
    EXPECT_EQ(updates, (std::vector{ResourceType::None, ResourceType::None}));
    EXPECT_EQ(_store->calls, (std::vector<std::string>{"daily Money", "daily Gold"}));
    EXPECT_EQ(Store().StoreScreenDailyRewardedUpdateTime(), _now);
}

// Separates two records of a purchase: the bought mark, which depends on the one-use settings, and
// the purchase time and full list, which are written either way.
TEST_F(SaveStoreMembersTest, BundlesCountAsBoughtOnlyWhenOneUseButEveryPurchaseIsRecorded) {
    std::vector<IAPStoreBundleType> bought;
    int bagChanges = 0;
    Store().StoreBundleWasPurchase.Subscribe([&](IAPStoreBundleType type) { bought.push_back(type); });
    Store().ExtendedBagCapacityChanged.Subscribe([&] { ++bagChanges; });

    struct Case {
        IAPStoreBundleType type;
        bool countsAsBought;
        const char* productId;
    };
    // GemsPack counts as bought through the forced list although one-use is switched off in
    // general. StarterPack expects an empty product id, which is appended to the full list like
    // the others.
    const Case cases[] = {{IAPStoreBundleType::WinterPack, false, "winterpack"},
                          {IAPStoreBundleType::GemsPack, true, "gemspack"},  // forced one-use
                          {IAPStoreBundleType::StarterPack, false, ""}};
    for (const Case& c : cases) {
        // Gives each purchase its own time, so a time left over from the bundle before would fail
        // the check.
        Advance(10);
        Store().StoreBundleWasPurchased(c.type);
        EXPECT_EQ(Store().IsStoreBundleTypeWasPurchased(c.type), c.countsAsBought) << c.productId;
        EXPECT_EQ(Offers().GetIAPResourceOfferPurchaseTime(c.type), _now) << c.productId;
        EXPECT_EQ(Store().StorePurchasesFullList().back(), c.productId);
    }
    EXPECT_EQ(bought, (std::vector{IAPStoreBundleType::WinterPack, IAPStoreBundleType::GemsPack,
                                   IAPStoreBundleType::StarterPack}));
    // The event is raised for each bundle bought, even though only "winterpack" is among the
    // products that extend the bag.
    EXPECT_EQ(bagChanges, 3);

    // With every pack one-use, a bought bundle stays bought.
    Configure(R"({"_iapSettings": {"_iapStorePackOneUseEnable": true}})");
    Store().StoreBundleWasPurchased(IAPStoreBundleType::WinterPack);
    // The same pack was bought in the loop without being marked. Only the changed setting makes
    // this second purchase count.
    EXPECT_TRUE(Store().IsStoreBundleTypeWasPurchased(IAPStoreBundleType::WinterPack));
}

// Buys the same gem pack twice under both values of the setting and compares the full list, the
// events and the resulting capacity.
TEST_F(SaveStoreMembersTest, AGemPackBoughtTwiceIsListedOnceUnlessEveryPurchaseExtendsTheBag) {
    struct Case {
        bool everyPurchaseExtends;
        std::vector<std::string> purchases;
        int bagChanges;
        int capacity;
    };
    // Capacity is 5 for each listed entry of an extending product: one entry gives 1 * 5 = 5, two
    // entries give 2 * 5 = 10.
    const Case cases[] = {{false, {"gems_small"}, 1, 5}, {true, {"gems_small", "gems_small"}, 2, 10}};
    for (const Case& c : cases) {
        // The setting stays in force from one case to the next, so both values are written out
        // explicitly.
        Configure(std::string(R"({"_iapSettings": {"_bagExtensionEveryPurchaseEnable": )") +
                  (c.everyPurchaseExtends ? "true" : "false") + "}}");
        // A new save for each case keeps the purchases of the first out of the lists of the
        // second.
        testing::FreshSave save;
        std::vector<std::string> gems;
        int bagChanges = 0;
        testing::Store(save).StoreGemsWasPurchased.Subscribe(
            [&](const std::string& id) { gems.push_back(id); });
        testing::Store(save).ExtendedBagCapacityChanged.Subscribe([&] { ++bagChanges; });

        testing::Store(save).StoreGoldWasPurchased("gems_small");
        testing::Store(save).StoreGoldWasPurchased("gems_small");
        // A blank id is ignored: it adds no list entry and raises neither event, as the counts
        // below show.
        testing::Store(save).StoreGoldWasPurchased("  ");
        EXPECT_EQ(testing::Store(save).StorePurchasesFullList(), c.purchases) << c.everyPurchaseExtends;
        EXPECT_EQ(bagChanges, c.bagChanges) << c.everyPurchaseExtends;
        EXPECT_EQ(testing::Store(save).CalculateIapExtendedBagCapacity(), c.capacity)
            << c.everyPurchaseExtends;
        // The purchase event follows each purchase, also in the first case, where the second one
        // adds nothing to the full list.
        EXPECT_EQ(gems, (std::vector<std::string>{"gems_small", "gems_small"}));
        EXPECT_TRUE(testing::Store(save).IsStoreGoldWasPurchased("gems_small"));
        EXPECT_FALSE(testing::Store(save).IsStoreGoldWasPurchased(" "));
        // The gold list holds the id once in both cases; only the full list can repeat it. The key
        // is checked as the save spells it.
        EXPECT_EQ(testing::SaveJson(save)["_storePurchasesdGolds"], nlohmann::json::array({"gems_small"}));
    }

    // Products that do not extend the bag add nothing; an extension below 1 gives nothing at all.
    Store().StorePurchaseAdded("noads");
    EXPECT_EQ(Store().CalculateIapExtendedBagCapacity(), 0);
    Store().StorePurchaseAdded("winterpack");
    // One extending product adds 5, while "noads", recorded just before, adds nothing.
    EXPECT_EQ(Store().CalculateIapExtendedBagCapacity(), 5);
    Configure(R"({"_iapSettings": {"_bagExtendCapacityValue": 0}})");
    // "winterpack" is still recorded, yet the capacity falls to 0. It is worked out from the
    // current settings on each request and not stored with the purchase.
    EXPECT_EQ(Store().CalculateIapExtendedBagCapacity(), 0);
}

// Marks form a list per section in which repeats count. Each removal takes one copy, and the
// section itself goes with its last copy.
TEST_F(SaveStoreMembersTest, NewProductMarksArePerSectionAndTheLastRemovalDropsTheSection) {
    std::vector<StoreSectionType> changes;
    Store().StoreNewProductsStateChanged.Subscribe(
        [&](StoreSectionType section) { changes.push_back(section); });

    Store().AddStoreNewProduct(StoreSectionType::Packs, "winterpack");
    Store().AddStoreNewProduct(StoreSectionType::Packs, "winterpack");
    Store().AddStoreNewProduct(StoreSectionType::Bank, "coins1");
    EXPECT_EQ(Store().GetStoreSectionNewProductsIds(StoreSectionType::Packs),
              (std::vector<std::string>{"winterpack", "winterpack"}));
    // Sections are written by name, and the repeated id appears twice.
    EXPECT_EQ(testing::SaveJson(*_save)["_storeNewProducts"],
              (nlohmann::json{{"Bank", {"coins1"}}, {"Packs", {"winterpack", "winterpack"}}}));

    Store().RemoveNewProduct(StoreSectionType::Packs, "winterpack");
    // One of the two copies was removed, so the product still counts as new.
    EXPECT_TRUE(Store().IsNewStoreProduct(StoreSectionType::Packs, "winterpack"));
    Store().RemoveNewProduct(StoreSectionType::Packs, "unknown");  // still raised
    Store().RemoveNewProduct(StoreSectionType::Packs, "winterpack");
    // The second copy is gone and the section with it, which is why the next removal finds no list
    // and raises nothing.
    EXPECT_FALSE(Store().IsStoreSectionHasAnyNewProduct(StoreSectionType::Packs));
    Store().RemoveNewProduct(StoreSectionType::Packs, "winterpack");  // no list: nothing
    EXPECT_TRUE(Store().IsStoreHasAnyNewProduct());
    Store().RemoveAllNewProducts(StoreSectionType::Bank);
    // Clearing a section that is no longer there raises nothing.
    Store().RemoveAllNewProducts(StoreSectionType::Bank);
    EXPECT_FALSE(Store().IsStoreHasAnyNewProduct());
    EXPECT_TRUE(Store().GetStoreSectionNewProductsIds(StoreSectionType::Bank).empty());
    // Seven events: three additions, three removals from Packs (the unknown id included) and one
    // clearing of Bank. The removal and the clearing that found no section are absent.
    EXPECT_EQ(changes, (std::vector{StoreSectionType::Packs, StoreSectionType::Packs, StoreSectionType::Bank,
                                    StoreSectionType::Packs, StoreSectionType::Packs, StoreSectionType::Packs,
                                    StoreSectionType::Bank}));
}

// Both actions work on the change only: repeating them neither raises the event nor calls the
// store again.
TEST_F(SaveStoreMembersTest, OpeningTheStoreAndMakingBundlesAvailableAskTheStoreOnce) {
    int opened = 0;
    Store().StoreBecomeAvailable.Subscribe([&] { ++opened; });
    Store().SetIsStoreAvailable(true);
    Store().SetIsStoreAvailable(true);
    Store().SetIsStoreAvailable(false);
    // Only the step from closed to open counts; the second true and the closing raise nothing.
    EXPECT_EQ(opened, 1);

    Store().StoreBundleBecomeAvailable(IAPStoreBundleType::None);
    Store().StoreBundleBecomeAvailable(IAPStoreBundleType::DesertPack);
    Store().StoreBundleBecomeAvailable(IAPStoreBundleType::DesertPack);
    // "started" comes from the first opening of the store. None is skipped, and the repeated
    // DesertPack does not reach the store a second time.
    EXPECT_EQ(_store->calls, (std::vector<std::string>{"started", "bundle DesertPack"}));
    EXPECT_TRUE(Store().IsStoreBundleTypeAvailable(IAPStoreBundleType::DesertPack));
    EXPECT_FALSE(Store().IsStoreBundleTypeAvailable(IAPStoreBundleType::SwampPack));
    Configure(R"({"_iapSettings": {"_iapStoreShowAllPacks": true}})");
    // SwampPack was not made available in this save; the setting alone answers for it.
    EXPECT_TRUE(Store().IsStoreBundleTypeAvailable(IAPStoreBundleType::SwampPack));
}

// A record is kept only for an offer that the settings list with a cool-down above 0, and a second
// purchase renews it instead of adding another.
TEST_F(SaveStoreMembersTest, AResourceOfferCooldownKeepsOneRecordPerProduct) {
    EXPECT_EQ(Store().TryGetResourceOfferPurchaseTime("oceanoffer"), std::nullopt);
    EXPECT_TRUE(testing::SaveJson(*_save)["_resourceOfferPurchaseTimes"].is_null());  // made on first use

    Store().SetResourceOfferCooldown("oceanoffer");
    // Moves the clock between the two purchases, so the check below can tell a renewed time from
    // the first one.
    Advance(30);
    Store().SetResourceOfferCooldown("oceanoffer");
    Store().SetResourceOfferCooldown("freeoffer");  // no cool-down
    Store().SetResourceOfferCooldown("unknown");
    Store().SetResourceOfferCooldown(" ");
    // One record remains after five calls: "oceanoffer" was renewed, while "freeoffer" has a
    // cool-down of 0, "unknown" is not in the settings and the last id is blank.
    ASSERT_EQ(Store().ResourceOfferPurchaseTimes().size(), 1u);
    EXPECT_EQ(Store().TryGetResourceOfferPurchaseTime("oceanoffer"), _now);
    EXPECT_EQ(testing::SaveJson(*_save)["_resourceOfferPurchaseTimes"][0]["OfferName"], "oceanoffer");

    Store().ResetOfferPurchaseTime("oceanoffer");
    EXPECT_EQ(Store().TryGetResourceOfferPurchaseTime("oceanoffer"), std::nullopt);
    Store().SetResourceOfferCooldown("oceanoffer");
    Store().ResetOfferCooldowns();
    EXPECT_TRUE(Store().ResourceOfferPurchaseTimes().empty());
}

// The screen is due in every case here; only the location and the store's answer differ. If it
// cannot open, the caller's callback must still run, or the caller would wait for a result that
// does not come.
TEST_F(SaveStoreMembersTest, TheVipScreenOpensOnlyOnAnIslandWhenItIsDue) {
    struct Case {
        const char* name;
        std::optional<LocationKind> location;
        bool offerShown;
        bool screen;
    };
    // No value stands for no level being played, and a default LocationKind is a location that is
    // not an island.
    const Case cases[] = {
        {"no level", std::nullopt, true, false},
        {"a cave", LocationKind{}, true, false},
        {"an island", LocationKind{.island = true}, true, true},
        {"subscription offer not shown", LocationKind{.island = true}, false, false},
    };
    for (const Case& c : cases) {
        testing::FreshSave save;
        // The recording store is shared by the cases, unlike the save, so its log has to be
        // emptied.
        _store->calls.clear();
        _store->offerShown = c.offerShown;
        PlayIn(c.location);
        testing::Store(save).SetNeedToShowVipScreen(true);
        int called = 0;
        testing::Store(save).TryShowVipScreen("hud", ActionInitiator::User, [&] { ++called; });
        if (c.screen) {
            EXPECT_EQ(_store->calls, std::vector<std::string>{"vip hud User"}) << c.name;
            // While the screen is open the callback is held back; it runs only when the screen
            // reports its result.
            EXPECT_EQ(called, 0) << c.name;
            _store->pendingResult();
            EXPECT_EQ(called, 1) << c.name;
            EXPECT_FALSE(testing::Store(save).NeedToShowVipScreen()) << c.name;
        } else {
            EXPECT_TRUE(_store->calls.empty()) << c.name;
            EXPECT_EQ(called, 1) << c.name;  // at once
            // The request survives a failed try, so the screen can still open at a later one.
            EXPECT_TRUE(testing::Store(save).NeedToShowVipScreen()) << c.name;
        }
    }
}

// A lapse is noticed by comparing two values: the VIP status remembered in the save and the
// store's present answer, which stays false throughout this test.
TEST_F(SaveStoreMembersTest, ALapsedSubscriptionAsksForTheVipScreenAgain) {
    PlayIn(LocationKind{.island = true});
    int shown = 0;
    Store().VipOfferShown.Subscribe([&] { ++shown; });
    EXPECT_FALSE(Store().WasVipOfferShown());
    Store().VipOfferWasShown();
    EXPECT_EQ(shown, 1);
    Store().MarkVipAsBought();
    // The save now remembers a subscription that the store does not confirm, which is the state of
    // a lapsed one.
    EXPECT_TRUE(Store().LastSessionVipStatus());

    // The subscription lapsed: the screen is due and opens.
    Store().TryShowVipScreen("hud", ActionInitiator::Game, nullptr);
    EXPECT_EQ(_store->calls, std::vector<std::string>{"vip hud Game"});
    // The remembered status has been brought in line with the store. Without that, each later try
    // would find the same lapse again.
    EXPECT_FALSE(Store().LastSessionVipStatus());
    // The request is down although pendingResult has not been run, so it does not wait for the
    // screen's result.
    EXPECT_FALSE(Store().NeedToShowVipScreen());
    // Once seen lapsed, it is not asked for again.
    Store().TryShowVipScreen("hud", ActionInitiator::Game, nullptr);
    EXPECT_EQ(_store->calls.size(), 1u);

    // The first VIP-offer mission completed counts as the offer shown.
    testing::FreshSave fresh;
    // "vip_mission" is listed in _missionsForShowVipOffer of the settings above.
    testing::Missions(fresh).SetMissionCompletedInternal("vip_mission");
    EXPECT_TRUE(testing::Store(fresh).WasVipOfferShown());
}

// Completing a listed mission makes the screen due, unless the player already has a subscription.
TEST_F(SaveStoreMembersTest, AVipOfferMissionAsksForTheScreenWithoutASubscription) {
    struct Case {
        const char* mission;
        bool subscribed;
        bool need;
    };
    for (const Case& c : {Case{"vip_mission", false, true}, Case{"vip_mission", true, false},
                          Case{"other_mission", false, false}}) {
        testing::FreshSave save;
        _store->subscribed = c.subscribed;
        testing::Missions(save).SetMissionCompleted(c.mission);
        EXPECT_EQ(testing::Store(save).NeedToShowVipScreen(), c.need) << c.mission << " " << c.subscribed;
    }
    // Without a store no subscription can be active.
    SaveStoreMembers::SetStoreServices(nullptr);
    // Created after the services were removed, so the mission completes with no store to ask, and
    // the screen becomes due.
    testing::FreshSave save;
    testing::Missions(save).SetMissionCompleted("vip_mission");
    EXPECT_TRUE(testing::Store(save).NeedToShowVipScreen());
    int called = 0;
    testing::Store(save).TryShowVipScreen("hud", ActionInitiator::User, [&] { ++called; });
    // The caller's callback runs even with no store to show the screen.
    EXPECT_EQ(called, 1);
}

// The first read computes the step from the completed missions and keeps it; later completions
// show only after a recalculation or in a newly loaded save.
TEST_F(SaveStoreMembersTest, TheRewardStepIsComputedOncePerLoadThenOnlyOnRequest) {
    Missions().SetMissionCompletedInternal("m1");
    EXPECT_EQ(Store().StoreScreenRewardStep(), 1);
    Missions().SetMissionCompletedInternal("m2");
    // "m2" is completed but the kept value is returned, so the step does not move until it is
    // asked to.
    EXPECT_EQ(Store().StoreScreenRewardStep(), 1);
    Store().RecalculateStoreScreenRewardStep();
    EXPECT_EQ(Store().StoreScreenRewardStep(), 2);

    testing::FreshSave loaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), loaded);
    // The step is worked out again from the missions that came with the save: both are completed,
    // which gives 2.
    EXPECT_EQ(testing::Store(loaded).StoreScreenRewardStep(), 2);
    // Being derived, the step is left out of the JSON.
    EXPECT_FALSE(testing::SaveJson(loaded).contains("_storeScreenRewardStep"));
}

// Pins the stored form of the group: key spelling, defaults and number or name for enums. Existing
// saves are read by these keys, so a renamed member would lose its value.
TEST_F(SaveStoreMembersTest, TheGroupsMembersAreStoredUnderTheirKeysWithTheirDefaults) {
    const nlohmann::json fresh = testing::SaveJson(*_save);
    // Both date forms mean the minimum time, but the daily product times end in Z and the others
    // do not. Null and empty lists are distinct too: the offer times stay null until first used.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "_storeScreenRewardedDailyProduct": null, "_previousStoreScreenRewardedDailyProduct": null,
        "_storeScreenDailyProducts": [], "_previousStoreScreenDailyProducts": [],
        "_storeScreenDailyUpdateTime": "0001-01-01T00:00:00.0000000Z", "_storeScreenDailyProductsTutorialId": "",
        "_storeScreenDailyRewardedUpdateTime": "0001-01-01T00:00:00.0000000Z", "_storeNewProducts": {},
        "_storeLockedBundleTypes": [], "_storeStartedMissions": [], "_isStoreAvailable": false,
        "_goldOfferStartTime": "0001-01-01T00:00:00.0000000", "_iapOfferType": null,
        "_iapOfferTime": "0001-01-01T00:00:00.0000000", "_iapMissionId": null, "_resourceOfferPurchaseTimes": null,
        "_storeTutorialWasShown": false, "_noAdsTicketsWasAdded": false, "_noAdsForceAfterRateAppWasShown": false,
        "_storeAvailableBundles": [], "_storePurchasesdBundles": [], "_storePurchasesdGolds": [],
        "_storePurchasesFullList": [], "_lastStoreScreenItemsTime": "0001-01-01T00:00:00.0000000",
        "_lastStoreScreenPetsTime": "0001-01-01T00:00:00.0000000", "_lastStoreScreenBagsTime": "0001-01-01T00:00:00.0000000",
        "_vipOffernWasShown": false, "_lastSessionVipStatus": false, "_needToShowVipScreen": false})");
    // Compares the listed keys only, so members of other groups in the same JSON do not matter.
    for (const auto& [key, value] : expected.items()) {
        // Stops the test here, because at() on a missing key would throw.
        ASSERT_TRUE(fresh.contains(key)) << key;
        EXPECT_EQ(fresh.at(key), value) << key;
    }

    // A daily product writes its types by name and its video count twice; either key reads it.
    Store().UpdateDailyProducts(
        "t", {StoreScreenDailyProductDescriptor::Create(ResourceType::Stone, 20, ResourceType::Gold, 3, 2)});
    Store().StoreBundleBecomeAvailable(IAPStoreBundleType::FoodPack);
    EXPECT_EQ(testing::SaveJson(*_save)["_storeScreenDailyProducts"][0], nlohmann::json::parse(R"({
        "_resourceType": "Stone", "_resourceAmount": 20, "_priceResourceType": "Gold",
        "_priceResourceAmount": 3, "_rewardedVideoCount": 2, "_purchased": false, "RewardedVideoCount": 2})"));
    // Bundle types are stored as numbers, 10 for FoodPack, unlike the resource types above, which
    // are stored by name.
    EXPECT_EQ(testing::SaveJson(*_save)["_storeAvailableBundles"], nlohmann::json::array({10}));
    testing::FreshSave read;
    testing::ReadSaveJsonText(
        R"({"_storeScreenDailyProducts": [{"_resourceType": 2, "RewardedVideoCount": 7}]})", read);
    ASSERT_EQ(testing::Store(read).StoreScreenDailyProducts().size(), 1u);
    // The resource type was given as the number 2, so reading accepts numbers as well as the names
    // that writing produces.
    EXPECT_EQ(testing::Store(read).StoreScreenDailyProducts()[0].ResourceType(), ResourceType::Stone);
    // Only the second key was present in the text; it is enough to restore the count.
    EXPECT_EQ(testing::Store(read).StoreScreenDailyProducts()[0].RewardedVideoCount(), 7);
}

}  // namespace
}  // namespace wf::storage
