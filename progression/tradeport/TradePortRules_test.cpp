// The trade port screens' arithmetic: the card states, the lit segments of a capacity bar (zero levels or
// segments give defined values, never a division by zero), the waiting screen's fill with a zero
// delivery time, the reward counts and the workers counter.
#include "progression/tradeport/TradePortRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace wf::progression {
namespace {

TEST(TradePortRulesTest, OnlyTheNextShipIsForSaleAndTheBoughtOnesUpgrade) {
    struct Case {
        int index, bought;
        ShipCardState state;
    };
    for (const Case& c : {Case{0, 0, ShipCardState::Buy}, Case{1, 0, ShipCardState::Locked},
                          Case{2, 0, ShipCardState::Locked}, Case{0, 1, ShipCardState::Upgrade},
                          Case{1, 1, ShipCardState::Buy}, Case{1, 2, ShipCardState::Upgrade}})
        EXPECT_EQ(TradeShipCardState(c.index, c.bought), c.state) << c.index << " of " << c.bought;
}

TEST(TradePortRulesTest, SegmentsFollowTheLevelRoundedHalfToEven) {
    struct Case {
        int segments, level, levels, lit;
    };
    for (const Case& c : {Case{5, 0, 3, 2}, Case{5, 1, 3, 3}, Case{5, 2, 3, 5}, Case{4, 3, 8, 2},
                          Case{4, 0, 1, 4}, Case{0, 1, 3, 0}, Case{5, 7, 3, 5}})
        EXPECT_EQ(ActiveSegments(c.segments, CapacityProgress(c.level, c.levels)), c.lit)
            << c.segments << " segments, level " << c.level << " of " << c.levels;
}

// A designer table of no levels has nothing left to buy: a full bar, not a NaN cast to an integer.
TEST(TradePortRulesTest, NoLevelsOrANanFillGiveDefinedBars) {
    EXPECT_EQ(CapacityProgress(0, 0), 1.0f);
    EXPECT_EQ(ActiveSegments(5, CapacityProgress(0, 0)), 5);
    EXPECT_EQ(ActiveSegments(5, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(TradePortRulesTest, TheWaitingFillIsZeroWithoutADeliveryTime) {
    EXPECT_FLOAT_EQ(WaitingProgress(150, 600), 0.25f);
    EXPECT_FLOAT_EQ(WaitingProgress(700, 600), 700.0f / 600.0f);
    EXPECT_EQ(WaitingProgress(30, 0), 0.0f);
    EXPECT_EQ(WaitingProgress(30, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(TradePortRulesTest, CountsAndDescriptions) {
    EXPECT_EQ(RewardCountText(999), "x999");
    EXPECT_EQ(RewardCountText(1500), "x1K");
    EXPECT_EQ(WorkersCountText(0), "0");
    EXPECT_EQ(WorkersCountText(5), "15");
    EXPECT_EQ(CapacityDescription(CultureInfo::Invariant(), "Capacity: {0} -> {1}", 4, 20.5f),
              "Capacity: <color=#f84a58>4</color> -> <color=#1bc200>20.5</color>");
    EXPECT_EQ(CapacityDescription(CultureInfo::Invariant(), "Capacity {0", 4, 20), "Capacity {0")
        << "a broken translation shows as written";
}

}  // namespace
}  // namespace wf::progression
