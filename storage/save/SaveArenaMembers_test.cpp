/*
 * Checks the arena part of the save against designer settings given as JSON text: guaranteed
 * sphere draws, time stamps, shop offers and the rotation of the hub store. The fixture replaces
 * the random source with a fixed number and the tests move the clock by hand, so the expected
 * sequences can be worked out on paper. Steps within a test build on each other, because counters,
 * the demo index and store records live in the save; changing one step shifts the values expected
 * after it.
 */
#include "storage/save/SaveArenaMembers.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/core/DateTimeUtils.h"
#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::EquipmentItemType;
using settings::ResourceType;
using Data = ManadedRandomContainer::Data;

// Rebirth spheres: wood (never drawn by weight, guaranteed every 3 draws), stone; demos fire ring then
// quake; chests from step 5 give 30 stone; hub store: three goods for money, one for an unknown resource,
// two slots.
constexpr const char* ArenaSettingsJson = R"({
    "_arenaSettings": {
        "_sphereRebornData": [{"weight": 0, "period": 3, "range": 0, "resourceType": 1},
                              {"weight": 1, "period": 0, "range": 0, "resourceType": 2}],
        "_abilityDemoList": [12, 16]
    },
    "_offerSettings": {"_chestResourceSets": [{"_step": 5, "_xFactor": 2, "_set": {"_type": 2, "_count": 30}}]},
    "_inventorySettings": {
        "_arenaHubStoreProductSlots": 2,
        "_arenaHubStoreData": [
            {"_resourceType": 1, "_resourceAmount": 10, "_price": {"_type": 0, "_amount": 5},
             "_maxPurchaseLimit": 2, "_period": 1},
            {"_resourceType": 2, "_resourceAmount": 10, "_price": {"_type": 6, "_amount": 5},
             "_maxPurchaseLimit": 1, "_period": 1},
            {"_resourceType": 3, "_resourceAmount": 10, "_price": {"_type": 0, "_amount": 5},
             "_maxPurchaseLimit": 1, "_period": 0},
            {"_resourceType": 4, "_resourceAmount": 10, "_price": {"_type": 0, "_amount": 5},
             "_maxPurchaseLimit": 1, "_period": 2}]
    }
})";

class SaveArenaMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return ArenaSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        ManadedRandomContainer::SetRandomSource([this] { return _random; });
    }
    // Read at the moment of each draw, so assigning it changes the next draw without installing a
    // new source.
    float _random = 0.5f;
};

// A draw raises the counter of an entry it passes over and puts the drawn entry's counter back to
// 0. With period 3 the counter of entry 0 runs 1, 2 and the third draw picks it. In the last case
// the early window opens at 10 * (1 - 0.3) = 7, so the eighth draw gives entry 0 and the ninth
// falls back to the weights.
TEST_F(SaveArenaMembersTest, TheManagedDrawGuaranteesAnEntryOnceItsCounterReachesItsPeriod) {
    const struct {
        std::vector<Data> sequence;
        float random;
        std::vector<int> draws;
    } cases[] = {
        // Weight alone would always give 1; entry 0 is due every third draw.
        {{{0, 3, 0}, {1, 0, 0}}, 0.5f, {1, 1, 0, 1, 1, 0}},
        // Equal weights, no periods: the weights alone decide.
        {{{1, 0, 0}, {1, 0, 0}}, 0.9f, {1, 1, 1}},
        {{{1, 0, 0}, {1, 0, 0}}, 0.1f, {0, 0, 0}},
        // Entry 0 (period 10, range 0.3) is preferred over a drawn entry above it once past 7 draws.
        {{{0, 10, 0.3f}, {1, 0, 0}}, 0.5f, {1, 1, 1, 1, 1, 1, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        // A new container per case keeps the counters of one case out of the next.
        ManadedRandomContainer container;
        _random = c.random;
        std::vector<int> draws;
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            draws.push_back(container.GetNext(std::span<const Data>(c.sequence)));
        EXPECT_EQ(draws, c.draws);
    }
    ManadedRandomContainer container;
    const std::vector<Data> sequence{{0, 3, 0}, {1, 0, 0}};
    // The three draws are 1, 1, 0: entry 0 was just drawn and stands at 0, entry 1 has missed one
    // draw. Index 7 has no entry and reads as 0.
    for (int i = 0; i < 3; ++i) container.GetNext(std::span<const Data>(sequence));
    EXPECT_EQ(container.GetCounter(0), 0);
    EXPECT_EQ(container.GetCounter(1), 1);
    EXPECT_EQ(container.GetCounter(7), 0);
}

// The counter is the period less the draws already missed: 3 - 0 = 3 at first, 3 - 1 = 2 after one
// stone. Two stones make the third draw wood, although its weight is 0.
TEST_F(SaveArenaMembersTest, SphereDrawsFollowTheDesignerChances) {
    EXPECT_EQ(Arena().GetSphereRebornCounter(ResourceType::Wood), 3);
    EXPECT_EQ(Arena().GetNextSphereReborn(), ResourceType::Stone);
    EXPECT_EQ(Arena().GetSphereRebornCounter(ResourceType::Wood), 2);
    EXPECT_EQ(Arena().GetNextSphereReborn(), ResourceType::Stone);
    EXPECT_EQ(Arena().GetNextSphereReborn(), ResourceType::Wood);
    EXPECT_EQ(Arena().GetSphereRebornCounter(ResourceType::Fish), 0);
    EXPECT_EQ(Arena().GetNextSphereDrop(), ResourceType::None);  // no drop chances
}

TEST_F(SaveArenaMembersTest, StampsVisitsAndSmallProgressValues) {
    EXPECT_EQ(Arena().GetLastOrbsShardsRewardedTime(4), app::DateTimeUtils::Epoch());
    Arena().SetLastOrbsShardsRewardedTime(4, _now);
    EXPECT_EQ(Arena().GetLastOrbsShardsRewardedTime(4), _now);
    Arena().SetLastHealthPotionsRewardedTime(_now.AddMilliseconds(700));
    EXPECT_EQ(Arena().LastHealthPotionsRewardedTime(), _now);  // whole seconds
    // The two "never" values differ: a shard slot is kept as a number of seconds and reads as 1970
    // when unset, while an arena visit is kept as a DateTime and reads as the minimum date.
    EXPECT_EQ(Arena().GetArenaLastVisitDate("arena_1"), DateTime::MinValue());
    EXPECT_EQ(Arena().GetArenaVisitCount("arena_1"), 0);
    Arena().SetArenaVisitCount("arena_1", 3);
    EXPECT_EQ(Arena().GetArenaVisitCount("arena_1"), 3);

    std::vector<settings::AbilityAttackType> demos;
    // Two demos are configured, so the third read wraps round to the first.
    for (int i = 0; i < 3; ++i) demos.push_back(Arena().GetNextAbilityDemo());
    EXPECT_EQ(demos, (std::vector<settings::AbilityAttackType>{settings::AbilityAttackType::FireRing,
                                                               settings::AbilityAttackType::Quake,
                                                               settings::AbilityAttackType::FireRing}));
    // The save starts below step 5, the only step with a set in the JSON above, so the answer is
    // fallback content that this JSON does not give.
    EXPECT_EQ(Arena().GetChestResourceSet().Type(), ResourceType::Money);
    EXPECT_EQ(Arena().GetChestResourceSet().Count(), 50);
    EXPECT_EQ(Arena().GetChestResourceSet().XFactor(), 3);
    // Step 9 has no set of its own; the set of step 5 still covers it.
    Arena().SetChestCollectStep(9);
    EXPECT_EQ(Arena().GetChestResourceSet().Type(), ResourceType::Stone);
    EXPECT_EQ(Arena().GetChestResourceSet().Count(), 30);
}

TEST_F(SaveArenaMembersTest, ShopOffersIgnoreBlankItems) {
    EXPECT_FALSE(Arena().ShopItemsWasOffered(EquipmentItemType::Weapon));
    EXPECT_FALSE(Arena().GetLastOfferedShopItem(EquipmentItemType::Weapon).has_value());
    Arena().InitializeShopInventoryItemType(EquipmentItemType::Weapon);
    // Initializing the type stores an empty item, so the answer changes from no value to an empty
    // string. Callers have to tell these two apart.
    EXPECT_EQ(Arena().GetLastOfferedShopItem(EquipmentItemType::Weapon), "");
    for (const char* blank : {"", "  ", "\t"})
        Arena().SetLastOfferedShopItem(EquipmentItemType::Weapon, blank);
    EXPECT_EQ(Arena().GetLastOfferedShopItem(EquipmentItemType::Weapon), "");
    Arena().SetLastOfferedShopItem(EquipmentItemType::Weapon, "sword");
    EXPECT_EQ(Arena().GetLastOfferedShopItem(EquipmentItemType::Weapon), "sword");
    EXPECT_FALSE(Arena().IsRandomOfferedShopItem(EquipmentItemType::Cape));
    Arena().SetRandomOfferedShopItem(EquipmentItemType::Cape, true);
    EXPECT_TRUE(Arena().IsRandomOfferedShopItem(EquipmentItemType::Cape));
}

// Follows two slots through expiry, selling out and a change of settings. Good 1 is passed over
// throughout the first part because its price resource is unknown, which leaves three goods for
// two slots and so one candidate whenever a slot falls free.
TEST_F(SaveArenaMembersTest, HubStoreProductsStayWhileValidAndAreReplacedByTheLeastShown) {
    // Goods 0, 2 and 3 are priced in money; good 1 in fish, which the player does not know.
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData().size(), 4u);
    EXPECT_EQ(Arena().GetArenaHubStoreActiveProductsIdx(), (std::vector<int>{0, 2}));
    const std::int32_t start = app::DateTimeUtils::ToUnixTimestamp(_now);
    // Being put in a slot is what starts a period, so the stamp equals the time of the first read.
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData()[0].PeriodStartTime(), start);

    const struct {
        double advanceSeconds;
        int purchasesOf0;
        std::vector<int> shown;
    } steps[] = {
        {86'399, 1, {0, 2}},  // a Day product is valid until t + 86,400 s; one of two purchases made
        {1, 0, {3, 2}},       // expired: the free good shown least often (3) takes its slot
        {0, 0, {3, 2}},
    };
    // The clock moves and the purchases are booked before the read, because reading the active
    // indexes is what replaces invalid goods. At 86,399 s good 0 has one second left; one second
    // later its slot goes to good 3, shown 0 times so far. The last step checks that reading again
    // changes nothing.
    for (const auto& step : steps) {
        Advance(step.advanceSeconds);
        for (int i = 0; i < step.purchasesOf0; ++i)
            Arena().GetArenaHubStorePurchaseData(0)->TrackNewPurchase();
        EXPECT_EQ(Arena().GetArenaHubStoreActiveProductsIdx(), step.shown) << step.advanceSeconds;
    }
    // The replaced good's period was reset; the Unlimited good 2 stays until sold out.
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData()[0].PeriodStartTime(), 0);
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData()[0].PurchaseCount(), 0);
    // Good 2 has a limit of 1, so a single purchase ends its stay. Good 0 is the only free one and
    // returns to the second slot, its showings now 2: the count survives the period reset that
    // cleared its start and purchases.
    Arena().GetArenaHubStorePurchaseData(2)->TrackNewPurchase();
    EXPECT_EQ(Arena().GetArenaHubStoreActiveProductsIdx(), (std::vector<int>{3, 0}));
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData()[0].SellsCount(), 2);

    // More goods in the settings: the records start again and the first valid goods are shown.
    Configure(R"({"_inventorySettings": {"_arenaHubStoreData": [
        {"_price": {"_type": 6}}, {"_price": {"_type": 0}}, {"_price": {"_type": 0}},
        {"_price": {"_type": 0}}, {"_price": {"_type": 0}}]}})");
    // Five goods against four stored records discards the old ones, including the showings counted
    // so far.
    EXPECT_EQ(Arena().GetArenaHubStorePurchasesData().size(), 5u);
    EXPECT_EQ(Arena().GetArenaHubStoreActiveProductsIdx(), (std::vector<int>{1, 2}));
    // Goods 1 and 2 are on show and good 0 has an unknown price, so a request for five yields just
    // two; the list is not padded.
    EXPECT_EQ(Arena().GetNextFreeArenaHubStoreIdxs(5), (std::vector<int>{3, 4}));
}

// The lengths are whole days of 86,400 s: 7 make 604,800, 30 make 2,592,000 and 360 make
// 31,104,000. The unlisted period 9 gets the same length as 0.
TEST_F(SaveArenaMembersTest, SalePeriodsLastADayAWeekThirtyOrThreeHundredSixtyDays) {
    const struct {
        int period;
        int seconds;
    } cases[] = {{0, 31'104'000}, {1, 86'400}, {2, 604'800}, {3, 2'592'000}, {9, 31'104'000}};
    for (const auto& c : cases) {
        settings::TimeLimitedResourceStoreData good;
        ser::FromJsonText(R"({"_period": )" + std::to_string(c.period) + "}", good);
        EXPECT_EQ(good.GetSellTime(), c.seconds) << c.period;
    }
    // Never more slots than goods.
    EXPECT_EQ(Settings().ArenaHubStoreProductSlots(), 2);
    // Nine slots are asked for, but the four goods of the fixture's settings cap the answer at 4.
    Configure(R"({"_inventorySettings": {"_arenaHubStoreProductSlots": 9}})");
    EXPECT_EQ(Settings().ArenaHubStoreProductSlots(), 4);
}

}  // namespace
}  // namespace wf::storage
