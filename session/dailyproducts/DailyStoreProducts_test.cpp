/*
 * Checks the offer selection in two layers. The plain tests call the static helpers and Select
 * with a small hand-made store, so that each expected amount and price can be worked out on paper,
 * and compare whole offer lists in order. The fixture tests then run the mission-start update
 * against an installed test save and settings loaded from JSON, where the state of the save
 * decides whether anything happens. Tables of cases share one loop, with the case name or value
 * shown on failure.
 */
#include "session/dailyproducts/DailyStoreProducts.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::session {
namespace {

using RT = settings::ResourceType;
using Products = DailyStoreProducts;

// An offer cut down to the values the tests compare. The defaulted equality lets EXPECT_EQ compare
// whole vectors, order included.
struct Made {
    RT type;
    int amount;
    RT priceType;
    int price;
    friend bool operator==(const Made&, const Made&) = default;
};

// Keeps the order of the offers, since gem offers before mission offers and the priority order are
// part of what is tested.
std::vector<Made> Summary(const std::vector<Products::Offer>& offers) {
    std::vector<Made> made;
    for (const Products::Offer& offer : offers)
        made.push_back({offer.ResourceType(), offer.ResourceAmount(), offer.PriceResourceType(),
                        offer.PriceResourceAmount()});
    return made;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Made;
// without it a failure would print raw bytes.
void PrintTo(const Made& m, std::ostream* os) {
    *os << "{" << static_cast<int>(m.type) << " x" << m.amount << " for " << m.price << " of "
        << static_cast<int>(m.priceType) << "}";
}

// A store selling wood (10 for 4), stone (10 for 6) and iron (5 for 10), and gems at 3 tickets each.
Products::Pricing StorePricing() {
    // priceOrder stays empty, so Select uses exchange-rate pricing unless a test fills it. The
    // gems are in the shop order but have no exchange rate, so they can be offered only as gem
    // needs.
    Products::Pricing pricing;
    pricing.shopOrder = {RT::Wood,    RT::Stone,    RT::IronOre, RT::Ruby,
                         RT::Emerald, RT::Sapphire, RT::Crystal, RT::Diamond};
    // No lower than the offer counts the tests ask for, so the mission set decides the count
    // unless a test lowers this.
    pricing.maxOfferCount = 6;
    pricing.countMultiplier = 1;
    pricing.gemShopPriceResource = RT::Ticket;
    pricing.gemShopPrice = [](RT) { return 3; };
    pricing.exchangeRates = {{RT::Wood, settings::ResourceExchangeRate::Create(RT::Wood, 10, 4)},
                             {RT::Stone, settings::ResourceExchangeRate::Create(RT::Stone, 10, 6)},
                             {RT::IronOre, settings::ResourceExchangeRate::Create(RT::IronOre, 5, 10)}};
    pricing.iapStoreFactor = 1;
    pricing.gemPrice = 10;
    return pricing;
}

// Holds nothing of any type, so needs reach the pricing undiminished.
const Products::HeldAmount kEmptyBag = [](RT) { return 0; };

TEST(DailyStoreProducts, TheMissionPriorityGoesFirstThenTheShopOrder) {
    struct Case {
        std::vector<RT> shop, set, expected;
    };
    const Case cases[] = {
        {{RT::Wood, RT::IronOre, RT::Stone}, {RT::Stone, RT::Wood}, {RT::Stone, RT::Wood, RT::IronOre}},
        // A priority type the shop does not sell is left out.
        {{RT::Wood, RT::IronOre, RT::Stone}, {RT::Fish, RT::IronOre}, {RT::IronOre, RT::Wood, RT::Stone}},
        {{RT::Wood, RT::Stone}, {}, {RT::Wood, RT::Stone}},
    };
    for (const Case& c : cases) EXPECT_EQ(Products::PriorityOrder(c.shop, c.set), c.expected);
}

TEST(DailyStoreProducts, GragedRoundsUpToTheLeadingDigit) {
    // 101 has the power 100 and becomes (1 + 1) * 100; 999 becomes (9 + 1) * 100, gaining a digit.
    // INT_MAX would round up to 3000000000 and is capped instead.
    const std::pair<int, int> cases[] = {{7, 7},       {57, 60},    {100, 100},        {101, 200},
                                         {1234, 2000}, {0, 0},      {-5, 0},           {1, 1},
                                         {10, 10},     {999, 1000}, {INT_MAX, INT_MAX}};
    for (auto [value, expected] : cases) EXPECT_EQ(Products::GetGraged(value), expected) << value;
}

TEST(DailyStoreProducts, SortedRequirementsFollowThePriorityLessWhatTheBagHolds) {
    const Products::ResourceAmounts needs = {{RT::Wood, 10}, {RT::Stone, 5}, {RT::Fish, 3}};
    // Stone needs 5 and 5 are held, so nothing is left; Wood needs 10, less 2 held, leaves 8.
    const auto held = [](RT type) { return type == RT::Stone ? 5 : 2; };
    const auto sorted = Products::GetSortedResourceRequirements(needs, {RT::Stone, RT::Wood}, held);
    ASSERT_EQ(sorted.size(), 1u) << "stone is covered by the bag, fish is not in the priority";
    EXPECT_EQ(sorted[0].Type(), RT::Wood);
    EXPECT_EQ(sorted[0].Count(), 8);
}

TEST(DailyStoreProducts, ExchangeRatePricing) {
    struct Case {
        const char* name;
        Products::MissionSet set;
        Products::Needs needs;
        RT priceResource;
        std::vector<Made> expected;
    };
    // A set lists offer count, minimum price and priority; the needs list mission, product, cell
    // and gem amounts. The fourth field is the resource the player pays with.
    const Case cases[] = {
        // Wood: minimum 10 x 3 x 10 / 4 = 75, graged 80, priced 4 x 80 / 10 = 32.
        {"a need under the minimum",
         {4, 3, {}},
         {{{RT::Wood, 57}}, {}, {}, {}},
         RT::Money,
         {{RT::Wood, 80, RT::Money, 32}}},
        // Stone: a scaled need of 57 above the minimum of 16 becomes 60, priced 6 x 60 / 10.
        {"a need above the minimum",
         {4, 1, {}},
         {{{RT::Stone, 57}}, {}, {}, {}},
         RT::Money,
         {{RT::Stone, 60, RT::Money, 36}}},
        {"gold prices are divided by the gem price",
         {4, 3, {}},
         {{{RT::Wood, 57}}, {}, {}, {}},
         RT::Gold,
         {{RT::Wood, 80, RT::Gold, 3}}},
        // Iron first; wood's minimum of 25 raises its 20 to 30.
        {"the mission priority orders the offers",
         {4, 1, {RT::IronOre}},
         {{{RT::Wood, 20}, {RT::IronOre, 7}}, {}, {}, {}},
         RT::Money,
         {{RT::IronOre, 7, RT::Money, 14}, {RT::Wood, 30, RT::Money, 12}}},
        {"the sites' needs raise the mission's",
         {4, 1, {}},
         {{{RT::Wood, 20}}, {{RT::Wood, 40}, {RT::Stone, 20}}, {}, {}},
         RT::Money,
         {{RT::Wood, 40, RT::Money, 16}, {RT::Stone, 20, RT::Money, 12}}},
    };
    // No type counts as collected here, so a cell need would be dropped; the cases use mission and
    // product needs only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Summary(Products::Select(StorePricing(), c.set, c.needs, c.priceResource, {}, kEmptyBag)),
                  c.expected);
    }

    // A rate of 5 for 50 makes the minimum decide the amount. The price follows the rounded
    // amount, 50 * 2000 / 5 = 20000, not the minimum of 1234.
    Products::Pricing iron = StorePricing();
    iron.exchangeRates.at(RT::IronOre) = settings::ResourceExchangeRate::Create(RT::IronOre, 5, 50);
    EXPECT_EQ(Summary(Products::Select(iron, {4, 1234, {}}, {{{RT::IronOre, 57}}, {}, {}, {}}, RT::Money, {},
                                       kEmptyBag)),
              (std::vector<Made>{{RT::IronOre, 2000, RT::Money, 20000}}))
        << "a minimum of 10 x 1234 x 5 / 50 = 1234 above the need becomes 2000";
}

// The set asks for 6 offers and three needs are ready, but the smaller designer maximum of 2 stops
// the loop after the second offer.
TEST(DailyStoreProducts, TheCountIsCappedAtTheDesignerMaximum) {
    Products::Pricing pricing = StorePricing();
    pricing.maxOfferCount = 2;
    const Products::Needs needs{{{RT::Wood, 20}, {RT::Stone, 20}, {RT::IronOre, 20}}, {}, {}, {}};
    EXPECT_EQ(Products::Select(pricing, {6, 1, {}}, needs, RT::Money, {}, kEmptyBag).size(), 2u);
}

TEST(DailyStoreProducts, NeedsTheBagCoversAndCellsOfUncollectedResourcesMakeNoOffer) {
    // Wood 10 is fully covered by the 10 held. Stone is a cell need of a type not collected, so it
    // is dropped before merging. IronOre stays: 10 is above the minimum of 10 * 1 * 5 / 10 = 5 and
    // costs 10 * 10 / 5 = 20.
    const Products::Needs needs{{{RT::Wood, 10}}, {}, {{RT::Stone, 40}, {RT::IronOre, 10}}, {}};
    const auto held = [](RT type) { return type == RT::Wood ? 10 : 0; };
    // The player has collected iron before, never stone.
    const auto offers = Products::Select(StorePricing(), {4, 1, {}}, needs, RT::Money, {RT::IronOre}, held);
    EXPECT_EQ(Summary(offers), (std::vector<Made>{{RT::IronOre, 10, RT::Money, 20}}));
}

// Five gem offers reach kPriceOrderMaxOffers, so the filled price order is passed over. The loop
// tests the count after adding an offer, which is why Wood still gets in as the sixth with a count
// of 5, and Stone does not.
TEST(DailyStoreProducts, FiveGemOffersStillGetOneRatePricedMissionOffer) {
    Products::Pricing pricing = StorePricing();
    pricing.priceOrder = {5, 10, 15};
    const Products::Needs needs{
        {{RT::Wood, 20}, {RT::Stone, 20}},
        {},
        {},
        {{RT::Ruby, 2}, {RT::Emerald, 3}, {RT::Sapphire, 4}, {RT::Crystal, 5}, {RT::Diamond, 1}}};
    // Wood's need of 20 is below the minimum of 10 * 1 * 10 / 4 = 25, which rounds up to 30 and
    // costs 4 * 30 / 10 = 12.
    const auto offers = Products::Select(pricing, {5, 1, {}}, needs, RT::Money, {}, kEmptyBag);
    EXPECT_EQ(Summary(offers), (std::vector<Made>{{RT::Ruby, 2, RT::Ticket, 6},
                                                  {RT::Emerald, 3, RT::Ticket, 9},
                                                  {RT::Sapphire, 4, RT::Ticket, 12},
                                                  {RT::Crystal, 5, RT::Ticket, 15},
                                                  {RT::Diamond, 1, RT::Ticket, 3},
                                                  {RT::Wood, 30, RT::Money, 12}}))
        << "the exchange-rate pricing, not the price order, and only one mission offer";
}

// Two gem offers leave room for three mission needs, which are sorted by value and take the prices
// 5, 10 and 15 in turn. Diamond has no exchange rate, so as a mission need it is filtered out.
TEST(DailyStoreProducts, PriceOrderPricingOffersTheCheapestNeedsFirst) {
    Products::Pricing pricing = StorePricing();
    pricing.priceOrder = {5, 10, 15};
    // Values: wood 100 x 4 x 2 / 10 = 80, stone 10 x 6 x 2 / 10 = 12, iron 10 x 10 x 2 / 5 = 40.
    const Products::Needs needs{{{RT::Wood, 100}, {RT::Stone, 10}, {RT::IronOre, 10}, {RT::Diamond, 0}},
                                {},
                                {},
                                {{RT::Ruby, 1}, {RT::Emerald, 1}}};
    // Stone gets 10 * 5 * 10 / 6 = 83, IronOre 10 * 10 * 5 / 10 = 50 and Wood 10 * 15 * 10 / 4 =
    // 375. Paid in Money, the prices are multiplied by the gem price, so 5 becomes 50.
    auto offers = Products::Select(pricing, {5, 1, {}}, needs, RT::Money, {}, kEmptyBag);
    // Amounts: gem price 10 x price x count / (factor x rate price).
    EXPECT_EQ(Summary(offers), (std::vector<Made>{{RT::Ruby, 1, RT::Ticket, 3},
                                                  {RT::Emerald, 1, RT::Ticket, 3},
                                                  {RT::Stone, 83, RT::Money, 50},
                                                  {RT::IronOre, 50, RT::Money, 100},
                                                  {RT::Wood, 375, RT::Money, 150}}));

    // With a single entry, the second and third mission offers fall back to the last price of the
    // list.
    pricing.priceOrder = {7};
    offers = Products::Select(pricing, {5, 1, {}}, needs, RT::Gold, {}, kEmptyBag);
    // Starts at 2 to skip the Ruby and Emerald offers, which are priced in tickets by the gem
    // shop.
    for (std::size_t i = 2; i < offers.size(); ++i)
        EXPECT_EQ(offers[i].PriceResourceAmount(), 7) << "one price for every mission offer, in gems as is";
}

// Remote configuration can set a rate's count or price, the store factor or the gem price to 0: those
// cannot price an offer and are left out with an error, where they divided by zero before.
TEST(DailyStoreProducts, RatesAndFactorsThatCannotPriceAnOfferAreLeftOutWithAnError) {
    // `spoil` is a plain function pointer, so the lambdas in the table must not capture anything.
    // `priceOrder` selects which of the two pricing paths the spoiled value meets.
    struct Case {
        const char* name;
        void (*spoil)(Products::Pricing&);
        bool priceOrder;
        std::vector<RT> offered;
    };
    // A bad rate removes only its own resource, so the other one is still offered. A bad store
    // factor or gem price removes every rate-priced offer, and with no gem needs the list is
    // empty.
    const Case cases[] = {
        {"a rate counting 0 units, price order",
         [](Products::Pricing& p) {
             p.exchangeRates.at(RT::Wood) = settings::ResourceExchangeRate::Create(RT::Wood, 0, 4);
         },
         true,
         {RT::Stone}},
        {"a rate counting 0 units, exchange rate",
         [](Products::Pricing& p) {
             p.exchangeRates.at(RT::Wood) = settings::ResourceExchangeRate::Create(RT::Wood, 0, 4);
         },
         false,
         {RT::Stone}},
        {"a free rate",
         [](Products::Pricing& p) {
             p.exchangeRates.at(RT::Stone) = settings::ResourceExchangeRate::Create(RT::Stone, 10, 0);
         },
         false,
         {RT::Wood}},
        {"a store factor of 0", [](Products::Pricing& p) { p.iapStoreFactor = 0; }, false, {}},
        {"a gem price of 0", [](Products::Pricing& p) { p.gemPrice = 0; }, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Products::Pricing pricing = StorePricing();
        if (c.priceOrder) pricing.priceOrder = {5};
        c.spoil(pricing);
        // Created before Select runs, so that the error logged during the selection is captured.
        LogCapture log;
        const auto offers = Products::Select(
            pricing, {4, 3, {}}, {{{RT::Wood, 20}, {RT::Stone, 20}}, {}, {}, {}}, RT::Gold, {}, kEmptyBag);
        std::vector<RT> offered;
        for (const auto& offer : offers) {
            offered.push_back(offer.ResourceType());
            // A bad value must not slip through as an offer of nothing, so the amounts are checked
            // as well as the types.
            EXPECT_GT(offer.ResourceAmount(), 0);
        }
        EXPECT_EQ(offered, c.offered);
        EXPECT_TRUE(log.Contains("cannot price an offer"));
    }
}

// The limits of the conversion are tested first on their own, then through Select.
TEST(DailyStoreProducts, AmountsBeyondTheIntRangeSaturate) {
    EXPECT_EQ(Products::TruncateToInt(1e20f), INT_MAX);
    EXPECT_EQ(Products::TruncateToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Products::TruncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Products::TruncateToInt(12.9f), 12);
    Products::Pricing pricing = StorePricing();
    // The tiny factor makes the minimum 10 * 3 * 10 / (1e-30 * 4), about 7.5e31. That is clamped
    // to INT_MAX, and rounding it up must not push it past the range again.
    pricing.iapStoreFactor = 1e-30f;
    const auto offers =
        Products::Select(pricing, {4, 3, {}}, {{{RT::Wood, 20}}, {}, {}, {}}, RT::Money, {}, kEmptyBag);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].ResourceAmount(), INT_MAX);
}

// ---- the mission-start update, on the save and the designer data ----

constexpr const char* kDailySettings = R"({
    "_levelDailyMissionSet": {"_enabled": true, "_minOfferPrice": 1, "_priceOrder": [],
        "_list": [{"_level": "Island_A", "_sets": [{"_mission": "m1", "_offerCount": 3}]}]},
    "_iapSettings": {"_shopResourceOrder": ["Wood", "Stone"]},
    "_shopSettings": {"_iapStoreFactor": 1, "_gemPrice": 10,
        "_storeResourceExchanges": [{"_type": "Wood", "_count": 10, "_price": 4}]}})";

// An island whose only need is the mission's. The filter is ignored and the product, cell and gem
// needs are empty, so the expected offer depends on `mission` alone. The level name must match the
// one in kDailySettings, or no data set is found.
class Island final : public IIslandRequirements {
public:
    // Public and not const, so a test can change the need between two updates.
    ResourceAmounts mission = {{RT::Wood, 20}};
    std::string LevelName() const override { return "Island_A"; }
    ResourceAmounts MissionResourceRequirements() const override { return mission; }
    ResourceAmounts ProductResourceRequirements(const ProductFilter&) const override { return {}; }
    ResourceAmounts GemRequirements() const override { return {}; }
};

// Sets up a test save and fresh settings for each test. The settings are a process-wide instance,
// so they are destroyed both before and after a test to keep the JSON values from reaching another
// one.
class DailyStoreProductsUpdateTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before kDailySettings is applied, which would otherwise land on top of
        // values left from earlier.
        settings::GameSettings::DestroyInstance();
        _save.Install(_data.Path());
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kDailySettings);
    }
    void TearDown() override {
        // The save is uninstalled and the settings dropped while the engine fixture is still up;
        // its own teardown comes last.
        _save.Uninstall();
        settings::GameSettings::DestroyInstance();
        EngineTest::TearDown();
    }
    static storage::SaveStoreMembers& Store() {
        return testing::TestSave::SaveOf<storage::SaveStoreMembers>();
    }
    // Fetches the save members and settings anew on each call, so a change made through Store() is
    // seen by the next update.
    void Update(const std::string& mission, const IIslandRequirements* island) {
        Products::UpdateStoreScreenDailyProducts(mission, island, Store(),
                                                 testing::TestSave::SaveOf<storage::SaveStorageMembers>(),
                                                 *settings::GameSettings::Instance());
    }

    // Members are destroyed in reverse order, so the directory in `_data` goes before `_save`;
    // TearDown has uninstalled the save by then.
    testing::TestSave _save;

private:
    wf::testing::TempDir _data;
};

// Walks one save through the guards in turn: store closed, no island, a due update, then two
// updates that must leave the selection alone. Each step builds on the state the former one left,
// so their order matters.
TEST_F(DailyStoreProductsUpdateTest, AMissionStartHandsItsOffersToTheSaveWhenTheStoreIsOpenAndDue) {
    Island island;
    Update("m1", &island);
    EXPECT_TRUE(Store().StoreScreenDailyProducts().empty()) << "the store is not open yet";
    EXPECT_EQ(Store().StoreScreenRewardedDailyProduct(), nullptr);

    Store().SetIsStoreAvailable(true);
    // The store is open now, so only the missing island can stop the update, and it does so before
    // the rewarded product is refreshed.
    Update("m1", nullptr);
    EXPECT_EQ(Store().StoreScreenRewardedDailyProduct(), nullptr)
        << "a level without an island changes nothing";

    // The need of 20 is raised to the minimum of 10 * 1 * 10 / 4 = 25 and rounded to 30. That
    // costs 4 * 30 / 10 = 12, and divided by the gem price of 10 it becomes 1 Gold.
    Update("m1", &island);
    EXPECT_EQ(Summary(Store().StoreScreenDailyProducts()),
              (std::vector<Made>{{RT::Wood, 30, RT::Gold, 1}}));
    EXPECT_NE(Store().StoreScreenRewardedDailyProduct(), nullptr);
    EXPECT_EQ(Store().StoreScreenDailyProductsTutorialId(), "m1");

    // The same mission again within a day keeps the selection; a mission without a data set too.
    island.mission = {{RT::Wood, 200}};
    // A new selection would offer 200 Wood, so an unchanged 30 shows that none was stored.
    Update("m1", &island);
    // kDailySettings has a set for "m1" only, so this mission has no data to select from.
    Update("m2", &island);
    EXPECT_EQ(Summary(Store().StoreScreenDailyProducts()),
              (std::vector<Made>{{RT::Wood, 30, RT::Gold, 1}}));
}

}  // namespace
}  // namespace wf::session
