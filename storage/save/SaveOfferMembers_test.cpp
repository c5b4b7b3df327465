/*
 * Drives the offer group of a save through its public methods and checks the outcome twice over:
 * by the getters and by the JSON the save writes. The fixture supplies small designer settings and
 * a clock, _now, that stands still until Advance moves it, so every cool-down and pause is tested
 * at an exact second. Deliveries go to a recording double whose text log shows both what was
 * called and in which order. Steps within a test build on each other, because one save, one
 * mission list and one clock carry through it. The purchase and store services are installed
 * through static setters, not on the save itself.
 */
#include "storage/save/SaveOfferMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {
namespace {

using settings::IAPStoreBundleType;
using settings::ResourceType;

// Fountains and the winter pack cool down for 60 s. Three free-or-paid offers: spring (3 cards, 2
// visible, the second card pays with an item, resources and a chest), summer (2 cards, 60 minutes) and a
// broken one that shows more cards than it has.
constexpr const char* OfferSettingsJson = R"({
    "_iapSettings": {"_fountainOfferCooldown": 60, "_iapResourceOfferCooldown": [{"_type": "WinterPack", "_time": 60}]},
    "_freePaidOfferSettings": {"_offerCooldownMinutes": 30, "_offers": [
        {"_offerId": "fp_spring", "_missionLock": "lock_1", "_missionExpiration": "expire_1", "_maxCardsVisible": 2,
         "_offerProducts": {"_cardsContent": [
             {"_paymentKey": "", "_rewards": [{"Resources": [{"Type": "Wood", "Value": 50}]}]},
             {"_paymentKey": "fpoffer1", "_rewards": [
                 {"Resources": [{"Type": "Stone", "Value": 20}], "Equipments": [{"Id": "sword_1", "Rarity": 2, "Level": 3}]},
                 {"Chests": ["wooden"]}]},
             {"_paymentKey": "fpoffer2", "_rewards": [{"Resources": [{"Type": "Gold", "Value": 5}]}]}]}},
        {"_offerId": "fp_summer", "_missionLock": "lock_2", "_durationMinutes": 60, "_maxCardsVisible": 2,
         "_offerProducts": {"_cardsContent": [{"_paymentKey": "fpoffer3"}, {"_paymentKey": "fpoffer4"}]}},
        {"_offerId": "fp_broken", "_maxCardsVisible": 3,
         "_offerProducts": {"_cardsContent": [{"_paymentKey": "fpoffer5"}, {"_paymentKey": "fpoffer6"}]}}
    ]}
})";

// What delivering a card did, in order.
struct RecordingPurchaseServices final : IFreePaidPurchaseServices {
    // Writes into the log of the services that built it, through a reference, so a product must
    // not outlive those services. Clearing the log between steps is fine, since the vector itself
    // stays the same object.
    struct Product final : IRewardProduct {
        Product(std::string name, bool equipment, std::vector<std::string>& log)
            : name(std::move(name)), equipment(equipment), log(log) {}
        // Decides the route of the delivery. In the expected log the sword appears as a "collect"
        // line and has no "give" line, while the products that answer false here appear as "give"
        // lines.
        bool IsEquipment() const override { return equipment; }
        void Give(const std::string& placement) override { log.push_back("give " + name + " " + placement); }
        std::string name;
        bool equipment;
        std::vector<std::string>& log;
    };

    // One log for the services and all their products, so that the order between giving, opening
    // and journaling can be compared as a single list.
    std::vector<std::string> log;

    // Writes the item's level, not its rarity: sword_1 with rarity 2 and level 3 becomes "collect
    // sword_1/3".
    void CollectItem(const EquipmentReward& item, const std::string& placement) override {
        log.push_back("collect " + item.EquipmentID() + "/" + std::to_string(item.Level()) + " " + placement);
    }
    // Builds the products of a single reward bundle in the order the interface asks for, leaving
    // out backpacks and outfits because the test settings grant none. Each Has check comes before
    // the list is dereferenced, so a bundle with chests alone, like the second one of card 1,
    // yields just its chest.
    std::vector<std::shared_ptr<IRewardProduct>> GetRewardProducts(const Rewards& reward) override {
        std::vector<std::shared_ptr<IRewardProduct>> products;
        if (reward.HasEquipments())
            for (const auto& item : *reward.Equipments())
                products.push_back(std::make_shared<Product>(item.EquipmentID(), true, log));
        // The name joins the resource type and the amount, so 20 Stone is logged as "Stone20" and
        // a wrong amount would show up in the comparison.
        if (reward.HasResources())
            for (const auto& pair : *reward.Resources())
                products.push_back(std::make_shared<Product>(
                    ser::NameOrNumber(pair.Type()) + std::to_string(pair.Value()), false, log));
        if (reward.HasChests())
            for (const auto& chest : *reward.Chests())
                products.push_back(std::make_shared<Product>("chest_" + chest, false, log));
        return products;
    }
    void OpenProductContent(const std::string& productId) override { log.push_back("open " + productId); }
    // Logs the number of products, which shows whether the journal gets the whole card or a single
    // bundle. Card 1 of fp_spring has two bundles, sword with Stone and then a chest, so one entry
    // with the count 3 is expected.
    void AddPurchase(const std::string& productId,
                     const std::vector<std::shared_ptr<IRewardProduct>>& products) override {
        log.push_back("journal " + productId + " " + std::to_string(products.size()));
    }
};

class SaveOfferMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return OfferSettingsJson; }

    // Reads the session without asking for an offer, so it can be used between steps without
    // making or replacing one.
    std::string CurrentOfferId() const {
        const auto& session = Offers().FreePaidOfferSessionData();
        return session ? session->OfferId() : "none";
    }
    // Whether the decision that starts offers called back, and with which offer.
    std::string Update() {
        // The start value is no offer id of the settings, so it can remain only if the callback
        // did not run. The lambda captures a local by reference and therefore has to be called
        // before the update returns.
        std::string seen = "no call";
        Offers().UpdateFreePaidOfferState([&](FreePaidSessionData& offer) { seen = offer.OfferId(); });
        return seen;
    }
    // Asks for the offer without starting it, and checks on each use that the returned answer and
    // the callback agree: true with a call, false without one.
    std::string TryGet() {
        std::string seen = "no call";
        const bool ready =
            Offers().TryGetFreePaidOffer([&](FreePaidSessionData& offer) { seen = offer.OfferId(); }, true);
        EXPECT_EQ(ready, seen != "no call");
        return seen;
    }
};

// Pins the two sides of each limit. After exactly 60 seconds the fountain is still blocked, as 60
// is not more than 60, while the store bundle is available. Swapping the comparison in either
// method makes one of the 60 s cases fail.
TEST_F(SaveOfferMembersTest, CoolDownsEndAfterTheirDesignerSeconds) {
    struct Case {
        const char* name;
        double secondsAgo;
        bool available;
    };
    // A fountain needs more than its cool-down; a store bundle is offered again once it has passed.
    const Case fountains[] = {
        {"fountain 59 s", 59, false}, {"fountain 60 s", 60, false}, {"fountain 61 s", 61, true}};
    const Case bundles[] = {{"bundle 59 s", 59, false}, {"bundle 60 s", 60, true}};
    // Each case goes back to this instant and stamps the offer again before advancing, so the time
    // elapsed is that of the case alone and does not add up over the loop.
    const DateTime start = _now;
    for (const Case& c : fountains) {
        _now = start;
        Offers().UpdateLastFountainResourceOfferTime("trader_1");
        Advance(c.secondsAgo);
        EXPECT_EQ(Offers().IsFountainResourceOfferAvailable("trader_1"), c.available) << c.name;
    }
    for (const Case& c : bundles) {
        _now = start;
        Offers().UpdateIAPResourceOfferTime(IAPStoreBundleType::WinterPack);
        Advance(c.secondsAgo);
        EXPECT_EQ(Offers().IsIAPResourceOfferAvailable(IAPStoreBundleType::WinterPack), c.available)
            << c.name;
    }

    // Seen for the first time: available, and stored as never offered.
    EXPECT_TRUE(Offers().IsFountainResourceOfferAvailable("trader_2"));
    // The entry was written by the availability question just above; no update was made for
    // trader_2. Asking is therefore a change to the save.
    EXPECT_EQ(testing::SaveJson(*_save)["_lastFountainResourceOfferTimes"]["trader_2"],
              "0001-01-01T00:00:00.0000000");
    EXPECT_TRUE(Offers().IsFountainResourceOfferAvailable(""));
    // A bundle type without a designer cool-down is always available.
    EXPECT_TRUE(Offers().IsIAPResourceOfferAvailable(IAPStoreBundleType::SwampPack));
    EXPECT_EQ(Offers().GetIAPResourceOfferPurchaseTime(IAPStoreBundleType::DesertPack), DateTime::MinValue());
}

TEST_F(SaveOfferMembersTest, OfferTimesIgnoreBlankIdsAndAnnounceChanges) {
    std::vector<std::string> packs;
    std::vector<ResourceType> resources;
    Offers().LastResourcePackOfferTimeWasChanged.Subscribe(
        [&](const std::string& id) { packs.push_back(id); });
    Offers().LastResourceOfferTimeWasChanged.Subscribe([&](ResourceType type) { resources.push_back(type); });

    EXPECT_EQ(Offers().GetLastResourcePackOfferTime("  "), DateTime::MinValue());
    Offers().SetLastResourcePackOfferTime("", _now);
    Offers().InitializeLastResourcePackOfferTime(" ");
    // Reading, setting and initializing with blank ids, whether empty or made of spaces, must all
    // leave the map without an entry.
    EXPECT_EQ(testing::SaveJson(*_save)["_lastResourcePackOfferTimes"], nlohmann::json::object());

    EXPECT_EQ(Offers().GetLastResourcePackOfferTime("pack_wood"), DateTime::MinValue());  // stored as never
    EXPECT_EQ(testing::SaveJson(*_save)["_lastResourcePackOfferTimes"].size(), 1u);
    Offers().SetLastResourcePackOfferTime("pack_wood", _now);
    EXPECT_EQ(Offers().GetLastResourcePackOfferTime("pack_wood"), _now);
    // The kind is checked apart from the value, because the time has to come back marked as UTC
    // and not merely with the same clock reading.
    EXPECT_EQ(Offers().GetLastResourcePackOfferTime("pack_wood").Kind(), DateTimeKind::Utc);
    Offers().SetLastResourceOfferTime(ResourceType::Fish, _now);
    EXPECT_EQ(Offers().GetLastResourceOfferTime(ResourceType::Fish), _now);
    // This read also stores the minimum date for Stone, which is why two entries are counted below
    // although just Fish was set.
    EXPECT_EQ(Offers().GetLastResourceOfferTime(ResourceType::Stone), DateTime::MinValue());
    // One event for each explicit set. The entries that the getters stored for pack_wood and Stone
    // on first sight raised nothing, so listeners do not mistake a first look for a taken offer.
    EXPECT_EQ(packs, std::vector<std::string>{"pack_wood"});
    EXPECT_EQ(resources, std::vector{ResourceType::Fish});
    EXPECT_EQ(testing::SaveJson(*_save)["_lastResourceOfferTimes"].size(), 2u);

    Offers().ChangeResourceOfferBlocker(ResourceType::Fish, 3);
    // Goes below zero on purpose: 3 - 5 gives -2 and is kept, as the counter has no lower bound. A
    // type without a counter reads as 0.
    Offers().ChangeResourceOfferBlocker(ResourceType::Fish, -5);
    EXPECT_EQ(Offers().GetResourceOfferBlocker(ResourceType::Fish), -2);
    EXPECT_EQ(Offers().GetResourceOfferBlocker(ResourceType::Wood), 0);
    Offers().ResourceOffer().IncreaseLevelIndex(ResourceType::Fish);
    EXPECT_EQ(testing::SaveJson(*_save)["_resourceOffer"],
              nlohmann::json::parse(R"({"_levels": {"Fish": 1}})"));
}

TEST_F(SaveOfferMembersTest, ShownOffersAreListedOnceAndASpecialOfferIsMarkedNewOnce) {
    // Records just the packs offers; the other methods are there to satisfy the interface and do
    // nothing.
    struct Store final : IStoreServices {
        std::vector<std::string> offers;
        void TryAddNewPacksBundle(IAPStoreBundleType, GameSaveData&) override {}
        void TryAddNewPacksOffer(const std::string& offerId, GameSaveData&) override {
            offers.push_back(offerId);
        }
        void TryAddNewDailyProduct(const std::string&, GameSaveData&) override {}
        void MarkStartedProductsAsNew() override {}
        bool HasAnySubscription() const override { return false; }
        bool ShouldShowSubscriptionOffer() const override { return false; }
        void ShowVipStoreScreen(const std::string&, ActionInitiator, std::function<void()>) override {}
    };
    auto store = std::make_shared<Store>();
    SaveStoreMembers::SetStoreServices(store);
    // The second "spring" tests duplicates and " " tests blank ids. All three lists get the same
    // input, so one expected list serves them all.
    for (const char* id : {"spring", "spring", " ", "autumn"}) {
        Offers().SpecialOfferWasShown(id);
        Offers().TimeOfferWasShown(id);
        Offers().MarkRemoteOfferAsShown(id);
    }
    const std::vector<std::string> shown = {"spring", "autumn"};
    EXPECT_EQ(Offers().SpecialOffersWereShown(), shown);
    EXPECT_EQ(Offers().TimeOffersWereShown(), shown);
    EXPECT_EQ(Offers().ShownRemoteOffers(), shown);
    // Two notifications also prove that listing timed and remote offers does not reach the store;
    // otherwise the same ids would appear here more than once.
    EXPECT_EQ(store->offers, shown);

    Offers().WasShownOnEnable(IAPStoreBundleType::FoodPack);
    // The string argument selects the product overload, whose set is separate from the one for
    // bundle types.
    Offers().WasShownOnEnable("oceanoffer");
    EXPECT_FALSE(Offers().CanShowOnEnable(IAPStoreBundleType::FoodPack));
    EXPECT_TRUE(Offers().CanShowOnEnable(IAPStoreBundleType::TreesPack));
    EXPECT_FALSE(Offers().CanShowOnEnable("oceanoffer"));
    EXPECT_TRUE(Offers().CanShowOnEnable("seaoffer"));
}

TEST_F(SaveOfferMembersTest, TimeLimitedBundlesKeepTheirFirstRecordAndTheirExpiredMark) {
    Offers().AddIAPTimeLimitedOffer(IAPStoreBundleType::SwampPack);
    // The count of 2 marks this record, so that the next add of the same type can be seen to keep
    // it. A replaced record would read 0 again.
    Offers().GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount = 2;
    Offers().AddIAPTimeLimitedOffer(IAPStoreBundleType::SwampPack);
    Offers().AddIAPTimeLimitedOffer(IAPStoreBundleType::SakuraPack);
    EXPECT_EQ(Offers().GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount, 2);
    // The view refers to the save's own map and holds no copy, so it follows later changes and
    // must not be used after the save is gone. Its order is that of the enum values, since the map
    // is sorted by key, not the order of adding.
    const auto limited = Offers().GetLimitedOffers();
    EXPECT_EQ(std::vector(limited.begin(), limited.end()),
              (std::vector{IAPStoreBundleType::SwampPack, IAPStoreBundleType::SakuraPack}));

    Offers().SetIAPTimeLimitedBundleExpired(IAPStoreBundleType::SwampPack);
    Offers().RemoveIAPTimeLimitedOffer(IAPStoreBundleType::SwampPack);
    EXPECT_EQ(Offers().GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack), nullptr);
    // The expired mark lives in a set of its own, so it outlasts the record and can still tell
    // that the bundle has run out.
    EXPECT_TRUE(Offers().IsIAPTimeLimitedBundleExpired(IAPStoreBundleType::SwampPack));
    EXPECT_EQ(std::ranges::distance(limited), 1);  // the view is live
    EXPECT_EQ(testing::SaveJson(*_save)["_timeLimitedOffers"], nlohmann::json::parse(R"({
        "SakuraPack": {"isActive": false, "startOfferTime": "0001-01-01T00:00:00.0000000", "offersCount": 0}})"));

    // Indexing creates the override entry for offer12 when it is absent, so no separate add is
    // needed.
    Offers().OffersEquipmentOverrides()["offer12"].Overrides().emplace_back("sword_1", "sword_2");
    EXPECT_EQ(testing::SaveJson(*_save)["_offersEquipmentOverrides"], nlohmann::json::parse(R"({
        "offer12": {"_overrides": [{"_originalString": "sword_1", "_newString": "sword_2"}]}})"));
    Offers().CleanOfferOverrides("offer12");
    EXPECT_TRUE(Offers().OffersEquipmentOverrides().empty());
}

// Walks one save through the whole chain: waiting for the mission, ready, running, completed,
// pausing, expired, passed over and back to the first offer. Each step depends on the clock and
// the session left by the step before, so adding or moving an Advance shifts all the later limits.
TEST_F(SaveOfferMembersTest, TheOfferChainStartsWhenReadyAndPausesBetweenOffers) {
    // A new save: the first offer is made but waits for its lock mission.
    EXPECT_EQ(CurrentOfferId(), "none");
    EXPECT_EQ(Update(), "no call");
    EXPECT_EQ(CurrentOfferId(), "fp_spring");
    EXPECT_FALSE(Offers().FreePaidOfferSessionData()->IsActive());

    Missions().SetMissionCompletedInternal("lock_1");
    EXPECT_EQ(TryGet(), "fp_spring");  // ready, but only UpdateFreePaidOfferState starts it
    EXPECT_FALSE(Offers().FreePaidOfferSessionData()->IsActive());
    EXPECT_EQ(Update(), "fp_spring");
    // Copies the shared pointer, which keeps this session alive after the chain puts the next one
    // in its place.
    const auto spring = Offers().FreePaidOfferSessionData();
    EXPECT_TRUE(spring->IsActive());
    EXPECT_EQ(spring->StartTime(), _now);
    // fp_spring names no duration in the settings above, so the default of 2880 minutes, which is
    // two days, applies.
    EXPECT_EQ(spring->EndTime(), _now.AddMinutes(2880));

    // Completed: the next offer waits out the pause of 30 minutes.
    spring->Complete();
    // Unlocks the summer offer beforehand, leaving the pause as the one thing that can hold it
    // back.
    Missions().SetMissionCompletedInternal("lock_2");
    // This call notices the completed session, replaces it with fp_summer and sets the next start.
    // With completion at 12:00 the next start is 12:30, so the new offer is current but not yet
    // ready.
    EXPECT_EQ(TryGet(), "no call");
    EXPECT_EQ(CurrentOfferId(), "fp_summer");
    EXPECT_EQ(Offers().NextFreePaidOfferStartTime(), _now.AddMinutes(30));
    Advance(29 * 60);
    EXPECT_EQ(Update(), "no call");
    // Reaches exactly 30 minutes, and the offer is ready: the end of the pause counts as over. The
    // failed update a minute earlier did not extend it either.
    Advance(60);
    EXPECT_EQ(TryGet(), "fp_summer");
    EXPECT_EQ(Update(), "fp_summer");

    // Expired after its 60 minutes: dropped without completing. The broken offer (fewer cards than it
    // shows) is passed over with a logged error rather than holding the chain; past the last offer and
    // 30 minutes after the end, the chain starts again from the first offer that qualifies.
    Advance(60 * 60);
    // Exactly 60 minutes after the start the session already counts as expired, so the end time
    // itself no longer belongs to the offer.
    EXPECT_TRUE(Offers().FreePaidOfferSessionData()->IsExpired());
    EXPECT_EQ(Update(), "no call");
    EXPECT_EQ(CurrentOfferId(), "fp_broken");
    // More than the 30 minutes of the pause, so that a missing call in the next update is due to
    // the broken offer and not to the pause.
    Advance(31 * 60);
    {
        LogCapture log;
        EXPECT_EQ(Update(), "no call");
        EXPECT_TRUE(log.Contains("fp_broken"));
    }
    // Passing over the broken offer leaves no session and takes an update of its own. The
    // following update begins again with fp_spring and starts it at the same instant, so the
    // skipped offer brought no new pause.
    EXPECT_EQ(CurrentOfferId(), "none");
    EXPECT_EQ(Update(), "fp_spring");
    EXPECT_TRUE(Offers().FreePaidOfferSessionData()->IsActive());

    // An offer the designer data no longer lists is replaced by the first one that qualifies.
    Configure(R"({"_freePaidOfferSettings": {"_offers": [
        {"_offerId": "fp_autumn", "_missionExpiration": "lock_1", "_maxCardsVisible": 1,
         "_offerProducts": {"_cardsContent": [{"_paymentKey": "fpoffer7"}]}},
        {"_offerId": "fp_winter", "_missionLock": "lock_1", "_maxCardsVisible": 1, "_offerProducts": {"_cardsContent": [{"_paymentKey": ""}]}}]}})");
    // fp_autumn comes first in the list but is skipped, as its expiration mission lock_1 is
    // completed. The same mission unlocks fp_winter. The running spring session is replaced
    // although its time is not up, and the new one starts within this call.
    EXPECT_EQ(Update(), "fp_winter");
}

TEST_F(SaveOfferMembersTest, TheOfferRunsOnlyWhereAndWhenTheGameAllowsIt) {
    // Meets the lock mission up front, so that location, network and switch are the only things
    // that vary between the cases.
    Missions().SetMissionCompletedInternal("lock_1");
    struct Case {
        const char* name;
        // Empty stands for no current level at all, which is a valid state for the offer, unlike
        // the listed kinds of places.
        std::optional<LocationKind> location;
        NetworkReachability network;
        bool enabled;
        bool valid;
    };
    const auto lan = NetworkReachability::ReachableViaLocalAreaNetwork;
    const Case cases[] = {
        {"an island", LocationKind{.island = true}, lan, true, true},
        {"no level", std::nullopt, NetworkReachability::ReachableViaCarrierDataNetwork, true, true},
        {"offline", LocationKind{.island = true}, NetworkReachability::NotReachable, true, false},
        {"switched off", LocationKind{.island = true}, lan, false, false},
        {"home", LocationKind{.home = true}, lan, true, false},
        {"hub", LocationKind{.hub = true}, lan, true, false},
        {"arena", LocationKind{.arena = true}, lan, true, false},
        {"raid hub", LocationKind{.raidHub = true}, lan, true, false},
        {"battle zone", LocationKind{.battleZone = true}, lan, true, false},
        {"intro", LocationKind{.introScene = true}, lan, true, false},
        {"boss zone", LocationKind{.bossZone = true}, lan, true, false},
    };
    for (const Case& c : cases) {
        PlayIn(c.location);
        Application::SetInternetReachability(c.network);
        // Changes just the switch. The offers of the fixture's settings stay in force, as the
        // valid cases still find fp_spring after this call.
        Configure(std::string(R"({"_freePaidOfferSettings": {"_isEnabled": )") +
                  (c.enabled ? "true" : "false") + "}}");
        EXPECT_EQ(Offers().IsGameStateValidForFreePaidOffer(), c.valid) << c.name;
        // The same save serves all cases. TryGet does not start the offer, so an earlier valid
        // case leaves no running session behind that could sway a later one.
        EXPECT_EQ(TryGet(), c.valid ? "fp_spring" : "no call") << c.name;
    }
}

TEST_F(SaveOfferMembersTest, ValidatingTheCardsCompletesFinishedOffersAndKeepsTheWindowInside) {
    struct Case {
        const char* offer;
        int lastEntryPurchased;
        int firstCardIdx;
        bool valid;
        bool completed;
        int lastEntryAfter;
        int firstCardAfter;
    };
    // fp_spring has 3 cards and shows 2, so the last card has index 2 and the window may begin at
    // 3 - 2 = 1 at most. A last entry of 5 is pulled back to 2 and completes the offer; a window
    // starting at 2 is pulled back to 1. For fp_broken and fp_gone the answer is false and the
    // indexes stay as they were.
    const Case cases[] = {
        {"fp_spring", -1, 0, true, false, -1, 0},  {"fp_spring", 1, 1, true, false, 1, 1},
        {"fp_spring", 2, 1, true, true, 2, 1},   // every card taken
        {"fp_spring", 5, 1, true, true, 2, 1},   // past the last card
        {"fp_spring", 0, 2, true, false, 0, 1},  // the window ran past the last card
        {"fp_broken", -1, 0, false, false, -1, 0}, {"fp_gone", -1, 0, false, false, -1, 0},
    };
    int completions = 0;
    FreePaidSessionData::OnCompleted.Subscribe([&](FreePaidSessionData&) { ++completions; });
    for (const Case& c : cases) {
        FreePaidSessionData session;
        // Loading the session from JSON allows states that taking cards in order would not
        // produce, such as a last entry beyond the final card.
        ser::FromJsonText(R"({"_offerID": ")" + std::string(c.offer) +
                              R"(", "_isActive": true, "_lastEntryPurchased": )" +
                              std::to_string(c.lastEntryPurchased) + R"(, "_firstCardIdx": )" +
                              std::to_string(c.firstCardIdx) + "}",
                          session);
        // The counter runs on over all cases, so each case compares with its own starting count.
        // Completion has to be announced exactly once, and not at all for the others.
        const int before = completions;
        EXPECT_EQ(session.ValidateIndexes(), c.valid) << c.offer << " " << c.lastEntryPurchased;
        EXPECT_EQ(session.IsCompleted(), c.completed) << c.offer << " " << c.lastEntryPurchased;
        EXPECT_EQ(session.IsActive(), !c.completed) << c.offer << " " << c.lastEntryPurchased;
        EXPECT_EQ(completions - before, c.completed ? 1 : 0);
        EXPECT_EQ(session.LastEntryPurchased(), c.lastEntryAfter) << c.offer << " " << c.lastEntryPurchased;
        EXPECT_EQ(session.FirstCardIndex(), c.firstCardAfter) << c.offer << " " << c.lastEntryPurchased;
    }
}

TEST_F(SaveOfferMembersTest, PaidCardsAreDeliveredJournaledAndRemovedUnlessUnknown) {
    auto first = std::make_shared<FreePaidPurchaseData>("fp_spring", 1, "fpoffer1");
    auto second = std::make_shared<FreePaidPurchaseData>("fp_spring", 1, "fpoffer1");  // the same card again
    auto outOfRange = std::make_shared<FreePaidPurchaseData>("fp_spring", 7, "fpoffer1");
    auto unknownOffer = std::make_shared<FreePaidPurchaseData>("fp_gone", 0, "fpoffer1");
    auto otherProduct = std::make_shared<FreePaidPurchaseData>("fp_spring", 2, "fpoffer2");
    // The order here is the age of the records, which decides the one to deliver. outOfRange sits
    // between the two good ones, so the second delivery has to step over it.
    for (const auto& record : {first, outOfRange, second, unknownOffer, otherProduct})
        Offers().AddFreePaidLoot(record);

    // Before the inventory and the store exist nothing can be delivered: every record stays.
    {
        // Nothing has been installed at this point, and the setter is static, so this part relies
        // on no services being left in place when the test begins.
        LogCapture log;
        Offers().CompleteFreePaidPurchase("fpoffer1");
        EXPECT_TRUE(log.Contains("fpoffer1"));
        EXPECT_EQ(Offers().UnCompletedFreePaidPurchases().size(), 5u);
    }

    // One delivered transaction pays for one card: the oldest record it can deliver. The second record
    // of the same card (a purchase cancelled while the game was gone left it) stays for a transaction
    // of its own, and so do the records that name nothing.
    auto services = std::make_shared<RecordingPurchaseServices>();
    SaveOfferMembers::SetFreePaidPurchaseServices(services);
    Offers().CompleteFreePaidPurchase("fpoffer1");
    const std::vector<std::string> oneCard = {
        "collect sword_1/3 freepaid_offer_id_fp_spring", "give Stone20 freepaid_offer_id_fp_spring",
        "give chest_wooden freepaid_offer_id_fp_spring", "open fpoffer1", "journal fpoffer1 3"};
    EXPECT_EQ(services->log, oneCard);
    // Shared pointers compare by address, so this checks which objects are left and not merely
    // records of equal content.
    EXPECT_EQ(Offers().UnCompletedFreePaidPurchases(), (std::vector<std::shared_ptr<FreePaidPurchaseData>>{
                                                           outOfRange, second, unknownOffer, otherProduct}));
    services->log.clear();
    // outOfRange is now the oldest record for fpoffer1, but card 7 does not exist among the 3
    // cards. It is skipped and kept, and the second record is delivered in full.
    Offers().CompleteFreePaidPurchase("fpoffer1");
    EXPECT_EQ(services->log, oneCard);
    EXPECT_EQ(Offers().UnCompletedFreePaidPurchases(),
              (std::vector<std::shared_ptr<FreePaidPurchaseData>>{outOfRange, unknownOffer, otherProduct}));

    // A record is removed only as that very object; an equal copy is not it.
    Offers().RemoveFreePaidLoot(std::make_shared<FreePaidPurchaseData>(*otherProduct));
    EXPECT_EQ(Offers().UnCompletedFreePaidPurchases().size(), 3u);
    services->log.clear();
    // A product without any record gives no reward, and its content is neither opened nor
    // journaled here.
    Offers().CompleteFreePaidPurchase("nothing_pending");
    EXPECT_TRUE(services->log.empty());
}

// A paid card delivered after a restart is taken: the running session moves past it (its window
// slides while cards lie beyond it, the last card completes it), so the player is not asked to pay again.
// A card that is not the next one to take, or of another offer, leaves the session alone.
TEST_F(SaveOfferMembersTest, ADeliveredPaidCardMovesTheRunningSessionPastIt) {
    Missions().SetMissionCompletedInternal("lock_1");
    EXPECT_EQ(Update(), "fp_spring");
    const auto session = Offers().FreePaidOfferSessionData();
    session->TakeCard(0);  // the free first card was claimed: the window slides to cards 1 and 2
    EXPECT_EQ(session->FirstCardIndex(), 1);
    auto services = std::make_shared<RecordingPurchaseServices>();
    SaveOfferMembers::SetFreePaidPurchaseServices(services);
    // Counting begins after the free card was taken, so just the changes caused by deliveries are
    // counted.
    int updates = 0;
    const EventConnection updated = FreePaidSessionData::OnOfferUpdated.Connect([&] { ++updates; });

    struct Case {
        const char* name;
        const char* offer;
        int card;
        const char* product;
        int lastAfter;
        int firstAfter;
        bool completed;
    };
    // The cases build on one session, so their order matters. It starts with card 0 taken. The
    // summer card and card 2 leave it there, since card 1 is next. Card 1 then moves it to 1 while
    // the window stays at 1, the furthest start for 3 cards with 2 shown. Now card 2 is the next
    // one, and the same purchase that was ignored before completes the offer.
    const Case cases[] = {
        {"another offer's card", "fp_summer", 1, "fpoffer4", 0, 1, false},
        {"a card further on", "fp_spring", 2, "fpoffer2", 0, 1, false},
        {"the next card, the window at the end", "fp_spring", 1, "fpoffer1", 1, 1, false},
        {"the last card", "fp_spring", 2, "fpoffer2", 2, 1, true},
    };
    for (const Case& c : cases) {
        Offers().AddFreePaidLoot(std::make_shared<FreePaidPurchaseData>(c.offer, c.card, c.product));
        Offers().CompleteFreePaidPurchase(c.product);
        EXPECT_EQ(session->LastEntryPurchased(), c.lastAfter) << c.name;
        EXPECT_EQ(session->FirstCardIndex(), c.firstAfter) << c.name;
        EXPECT_EQ(session->IsCompleted(), c.completed) << c.name;
    }
    // Two of the four deliveries moved the session, and each raised one update. All four records
    // are gone nevertheless: a purchase is delivered whether or not the session moves.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(Offers().UnCompletedFreePaidPurchases().empty());
}

// The session's own answers: whether the popup may open by itself (the close button at 12:00 allows it
// again at 12:05; a new session allows it at once; a completed one never), whether the next card is free,
// and the time left.
TEST_F(SaveOfferMembersTest, TheSessionTellsAutoOpeningTheNextCardAndTheTimeLeft) {
    Missions().SetMissionCompletedInternal("lock_1");
    EXPECT_EQ(Update(), "fp_spring");
    // A reference into the session that the save holds, valid as long as the save keeps this one;
    // an update that replaced the offer would end it.
    FreePaidSessionData& session = *Offers().FreePaidOfferSessionData();
    EXPECT_TRUE(session.IsCanAutoShow());
    EXPECT_TRUE(session.IsCurrentCardFree());
    EXPECT_EQ(session.TimeLeft(), TimeSpan::FromMinutes(2880));

    session.SetShown();
    EXPECT_EQ(session.LastShownTime(), _now);
    // The steps add up: 0 s, then 299 s, then 1 s more makes 300 s, the five minutes after which
    // the popup may open again. The limit itself already counts as passed.
    for (const auto& [seconds, may] : {std::pair{0.0, false}, {299.0, false}, {1.0, true}}) {
        Advance(seconds);
        EXPECT_EQ(session.IsCanAutoShow(), may) << seconds;
    }

    session.UpdateSession(0, 1, 1);  // the next card pays
    EXPECT_FALSE(session.IsCurrentCardFree());
    // With card 2 as the last one taken, the next index would be 3, past the end of the 3 cards.
    // The answer is false instead of a read beyond the list.
    session.UpdateSession(2, 1, 1);  // no card left
    EXPECT_FALSE(session.IsCurrentCardFree());
    session.Complete();
    EXPECT_FALSE(session.IsCanAutoShow());
    Advance(2880 * 60);
    // The time left is not held at zero: with five minutes already gone, another 2880 minutes lead
    // past the end and the result turns negative.
    EXPECT_LT(session.TimeLeft(), TimeSpan());
}

// Fixes the stored form of the group. The literals are the keys and defaults of the save, so
// renaming a key or changing a default breaks this test before it reaches saves that were already
// written.
TEST_F(SaveOfferMembersTest, TheGroupsMembersAreStoredUnderTheirKeysWithTheirDefaults) {
    const nlohmann::json fresh = testing::SaveJson(*_save);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "_lastResourcePackOfferTimes": {}, "_resourceOffer": {"_levels": {}}, "_resourcePackOffer": {"_levels": {}},
        "_lastResourceOfferTimes": {}, "_resourceOfferBlockers": {}, "_lastFountainResourceOfferTimes": {},
        "_specialOffersWereShown": [], "_timeOffersWereShown": [], "_lastIAPResourceOfferTimes": {},
        "_iapResourceOfferShown": [], "_iapResourceOfferProductShown": [], "_timeLimitedOffers": {},
        "_timeLimitedExpiredOffers": [], "_shownRemoteOffers": [], "_offersEquipmentOverrides": {},
        "_freePaidOfferSessionData": null, "_nextFreePaidOfferStartTime": "0001-01-01T00:00:00.0000000",
        "_uncompletedFreePaidPurchases": [],
        "_backpackActiveOfferTimeContainer": {"_activeMap": {}}, "_backpackOfferTimeContainer": {"_activeMap": {}},
        "_backpackCooldownOfferTimeContainer": {"_activeMap": {}},
        "_characterActivePetOfferTimeContainer": {"_activeMap": {}},
        "_characterPetOfferTimeContainer": {"_activeMap": {}},
        "_characterPetCooldownOfferTimeContainer": {"_activeMap": {}},
        "_playerActiveBoostOfferTimeContainer": {"_activeMap": {}},
        "_playerBoostOfferTimeContainer": {"_activeMap": {}},
        "_playerBoostCooldownOfferTimeContainer": {"_activeMap": {}}})");
    // Goes through the expected keys alone, because the JSON is that of the whole save and may
    // hold members of other groups. The presence check stops the test at a missing key, where at()
    // would throw.
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(fresh.contains(key)) << key;
        EXPECT_EQ(fresh.at(key), value) << key;
    }

    // Enum keys are written by name and backpack ids as plain strings. 12.5 and 3.0 have exact
    // float values, so the comparison with the parsed JSON needs no tolerance.
    Offers().PlayerBoostCooldownOfferTimeContainer().ActiveMap()[settings::UpgradeType::Axe] = 12.5f;
    Offers().BackpackOfferTimeContainer().ActiveMap()[storage::BackpackOfferId{"bag_fox"}] = 3.0f;
    Offers().AddFreePaidLoot(std::make_shared<FreePaidPurchaseData>("fp_spring", 2, "fpoffer2"));
    // Makes the first offer without starting it. That is why both times below are the maximum
    // date, the last entry is -1 for no card taken, and the session is not active.
    FreePaidSessionData::CreateOffer(*_save);
    const nlohmann::json written = testing::SaveJson(*_save);
    EXPECT_EQ(written["_playerBoostCooldownOfferTimeContainer"],
              nlohmann::json::parse(R"({"_activeMap": {"Axe": 12.5}})"));
    EXPECT_EQ(written["_backpackOfferTimeContainer"],
              nlohmann::json::parse(R"({"_activeMap": {"bag_fox": 3.0}})"));
    EXPECT_EQ(
        written["_uncompletedFreePaidPurchases"],
        nlohmann::json::parse(R"([{"_productId": "fpoffer2", "_offerId": "fp_spring", "_lootId": 2}])"));
    EXPECT_EQ(written["_freePaidOfferSessionData"], nlohmann::json::parse(R"({
        "_lastEntryPurchased": -1, "_lastColorIndex": 0, "_firstCardIdx": 0, "_isWasShown": false,
        "_isActive": false, "_isCompleted": false, "_cardPurchaseData": {},
        "_startTime": "9999-12-31T23:59:59.9999999", "_endTime": "9999-12-31T23:59:59.9999999",
        "_lastShownTime": "0001-01-01T00:00:00.0000000", "_offerID": "fp_spring"})"));
}

}  // namespace
}  // namespace wf::storage
