// The rules of the upgrade, sell and exchange screens: the row order, the price buttons, the reward
// value, the value texts, what the shop offers and pays, and what the exchanger's slider buys, with the
// zero designer values that must never divide by zero.
#include "progression/ProgressionRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/system/Log.h"

namespace wf::progression {
namespace {

using settings::ResourceSet;
using settings::ResourceType;
using settings::UpgradeType;

TEST(UpgradeRows, LockedTypesComeLastEachGroupInTheGivenOrder) {
    // The locked types sit first and third in the input, so neither leaving the order alone nor
    // reversing it would pass. The set is used for lookup only; its own order plays no part.
    const std::set<UpgradeType> locked = {UpgradeType::PlayerPower, UpgradeType::Pickaxe};
    const std::vector<UpgradeType> order =
        UpgradeDisplayOrder({UpgradeType::PlayerPower, UpgradeType::PlayerHealth, UpgradeType::Pickaxe,
                             UpgradeType::PlayerBagCapacity, UpgradeType::Axe},
                            [&](UpgradeType type) { return locked.contains(type); });
    EXPECT_EQ(order,
              (std::vector<UpgradeType>{UpgradeType::PlayerHealth, UpgradeType::PlayerBagCapacity,
                                        UpgradeType::Axe, UpgradeType::PlayerPower, UpgradeType::Pickaxe}));
}

TEST(UpgradeRows, TheTwoButtonLayoutOnlyForMoneyBelowTheLimit) {
    struct Case {
        bool enabled;
        ResourceSet price;
        bool two;
    };
    // With a limit of 500, 499 and 500 pin the strict comparison. The 10 Wood would pass as a
    // number but isn't Money, and the last case has a low Money price with the video upgrades off.
    for (const Case& c :
         {Case{true, {ResourceType::Money, 499}, true}, Case{true, {ResourceType::Money, 500}, false},
          Case{true, {ResourceType::Wood, 10}, false}, Case{false, {ResourceType::Money, 10}, false}}) {
        SCOPED_TRACE(c.price.Count());
        EXPECT_EQ(UsesTwoButtons(c.enabled, 500, UpgradeMoneyCost(c.price)), c.two);
    }
    EXPECT_EQ(UpgradeMoneyCost({ResourceType::Stone, 3}), std::numeric_limits<int>::max());
}

TEST(UpgradeRows, TheRewardGrowsOneStepPerWholePeriodOfUses) {
    // 9 and 10 uses stand on either side of the first whole period, and 25 shows that a half
    // period adds nothing: 2 steps, not 2.5.
    for (auto [uses, value] : std::vector<std::pair<int, int>>{{0, 100}, {9, 100}, {10, 110}, {25, 120}})
        EXPECT_EQ(UpgradeRewardValue(100, 10, 10, uses), value) << uses;
    EXPECT_EQ(UpgradeRewardValue(100, 10, 0, 50), 100) << "a period below 1 pays the plain amount";
}

TEST(UpgradeRows, DescriptionColoursBothValuesAndMaxIsBoldRed) {
    // The tags are written out rather than taken from the header's constants, so a change to a
    // colour there fails here. 20 must print without decimals.
    EXPECT_EQ(UpgradeDescription(CultureInfo::Invariant(), "{0} > {1}", 20, 30.5f),
              "<color=#f84a58>20</color> > <color=#07ba25>30.5</color>");
    EXPECT_EQ(MaxText("Max"), "<b><color=#F84F5C>Max</color></b>");
}

// A translation whose holes are broken shows as written and the error is logged, instead of failing.
TEST(UpgradeRows, ABrokenFormatTextShowsRaw) {
    int errors = 0;
    // The sink writes to the local counter by reference, so it has to be removed before the test
    // returns. EXPECT macros don't stop the test, so RemoveSink is reached even after a mismatch.
    const int sink = Debug::AddSink([&](const LogRecord& record) {
        if (record.type == LogType::Error) ++errors;
    });
    // Two different breaks: here the first hole is never closed, while the next text is well
    // formed but asks for a third argument when one is given. Each should log one error, which
    // makes the final count 2.
    EXPECT_EQ(UpgradeDescription(CultureInfo::Invariant(), "Level {0 > {1}", 1, 2), "Level {0 > {1}");
    EXPECT_EQ(FormatOrRaw(CultureInfo::Invariant(), "{2}", "Upgrade level", {"1"}), "{2}");
    Debug::RemoveSink(sink);
    EXPECT_EQ(errors, 2);
}

TEST(SellShop, WholeBatchesAtTheUnitPriceAndTheBlackMarketPaysLess) {
    EXPECT_EQ(ShopOfferAmount(47, 10), 40);
    EXPECT_EQ(ShopOfferAmount(9, 10), 0);
    // The rate is a multiplication by 1/10, which a float can't hold exactly, so the comparison
    // allows for rounding. The same factor of 1.5 is passed in both calls to show that it counts
    // only on the black market.
    EXPECT_FLOAT_EQ(ShopUnitRate(30, 10, false, 1.5f), 3);
    EXPECT_FLOAT_EQ(ShopUnitRate(30, 10, true, 1.5f), 2);
    EXPECT_EQ(ShopValueToSell(0.5f, 40), 20);
    EXPECT_EQ(ShopMoneyFor(3, 20), 60);
    EXPECT_EQ(ShopMoneyFor(2, 1), 2);
}

TEST(SellShop, ZeroDesignerValuesNeverDivideByZero) {
    EXPECT_EQ(ShopOfferAmount(47, 0), 47) << "a batch below 1 counts as 1";
    EXPECT_FLOAT_EQ(ShopUnitRate(30, 0, false, 1.5f), 30);
    EXPECT_FLOAT_EQ(ShopUnitRate(30, 10, true, 0), 3) << "a zero factor leaves the price";
    // A NaN rate or slider must end as 0 before the conversion to int, whose result would be
    // undefined.
    EXPECT_EQ(ShopMoneyFor(std::numeric_limits<float>::quiet_NaN(), 10), 0);
    EXPECT_EQ(ShopValueToSell(std::numeric_limits<float>::quiet_NaN(), 10), 0);
}

TEST(ResourceExchanger, SliderBatchesGiveAndReceive) {
    struct Case {
        int have, send, receive;
        float slider;
        int batches, k, give, got;
        float snapped;
        bool notEnough;
    };
    // Columns follow Case: inputs, then batches, k, give, got, the snapped slider and notEnough.
    // Row two holds exactly one batch, so 0.3 snaps to 1. Row three can't pay, yet shows the price
    // of one batch. The two tie rows belong together: rounding halves up would also give 2 for
    // 1.5, but 3 for 2.5.
    const std::vector<Case> cases = {
        {100, 10, 3, 1.0f, 9, 9, 100, 30, 1.0f, false},
        {10, 10, 3, 0.3f, 0, 0, 10, 3, 1.0f, false},
        {5, 10, 3, 0.7f, -1, 0, 10, 3, 0.0f, true},
        {40, 10, 3, 0.5f, 3, 2, 30, 9, 2.0f / 3.0f, false},  // 1.5 goes to the even 2
        {60, 10, 3, 0.5f, 5, 2, 30, 9, 0.4f, false},         // 2.5 goes to the even 2
        {100, 0, 3, 1.0f, -1, 0, 0, 0, 0.0f, true},          // a rate that sends nothing offers nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.have << "/" << c.send << " at " << c.slider);
        const ExchangerAmounts a = ComputeExchangerAmounts(c.have, c.send, c.receive, c.slider);
        EXPECT_EQ(a.batches, c.batches);
        EXPECT_EQ(a.k, c.k);
        EXPECT_EQ(a.give, c.give);
        EXPECT_EQ(a.receive, c.got);
        EXPECT_FLOAT_EQ(a.slider, c.snapped);
        EXPECT_EQ(a.notEnough, c.notEnough);
    }
}

}  // namespace
}  // namespace wf::progression
