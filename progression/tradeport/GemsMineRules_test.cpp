// The gem mine screen's arithmetic: the timer's text and fill, when the minutes skip is offered, the skip
// prices' inputs and the rows' texts, with designer tables that are empty or cycles of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/serialization/Serialization.h"
#include "progression/tradeport/GemsMineRules.h"

namespace wf::progression {
namespace {

using settings::UpgradeMineType;

TEST(GemsMineRulesTest, TheTimerShowsTheTimeLeftItsFillAndWhichSkipsApply) {
    struct Case {
        float timer, interval;
        const char* text;
        float fill;
        bool hourSkip;  // a 60-minute skip
    };
    const Case cases[] = {
        {0, 7500, "02:05", 0.0f, true},                // 2 h 5 min left of a fresh cycle
        {3600, 7200, "01:00", 0.5f, true},             // exactly the skip's hour left
        {3660, 7200, "00:59", 3660.0f / 7200, false},  // 59 min: only the whole-cycle skip remains
        {9000, 7200, "00:00", 1.0f, false},            // overrun: nothing left, full
        {0, 0, "00:00", 1.0f, false},                  // no cycle (a locked or full mine)
        {-5, 0, "00:00", 1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 600, "00:10", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " of " << c.interval);
        const float left = GemsMineTimeLeft(c.timer, c.interval);
        EXPECT_GE(left, 0.0f);
        EXPECT_EQ(GemsMineTimerText(left), c.text);
        EXPECT_NEAR(GemsMineTimerFill(left, c.interval), c.fill, 1e-5f);
        EXPECT_EQ(GemsMineIntervalSkipOffered(left, 60), c.hourSkip);
    }
}

settings::SpecialMineSettings Tables(const char* json) {
    settings::SpecialMineSettings settings;
    ser::FromJsonText(json, settings);
    return settings;
}

// Production 1..3, Speed 8 h then 6 h, Capacity 10..40.
constexpr const char* kTables = R"({"_resourceType": "Crystal",
  "_productionLevels": [{"_value": 1, "_price": {"_type": "Money", "_count": 0}},
                        {"_value": 2, "_price": {"_type": "Money", "_count": 50}},
                        {"_value": 3, "_price": {"_type": "Gold", "_count": 10}}],
  "_speedLevels": [{"_value": 8, "_price": {"_type": "Money", "_count": 0}},
                   {"_value": 6, "_price": {"_type": "Money", "_count": 70}}],
  "_capacityLevels": [{"_value": 10, "_price": {"_type": "Money", "_count": 0}},
                      {"_value": 40, "_price": {"_type": "Money", "_count": 80}}]})";

TEST(GemsMineRulesTest, ThePriceInputsFollowTheLevelsClampedIntoTheirTables) {
    const settings::SpecialMineSettings tables = Tables(kTables);
    const GemsMinePriceInputs first = GemsMineSkipPriceInputs(tables, 0, 0, 0);
    EXPECT_FLOAT_EQ(first.production, 1);
    EXPECT_FLOAT_EQ(first.capacity, 10);
    EXPECT_FLOAT_EQ(first.maxProduction, 3);
    EXPECT_FLOAT_EQ(first.maxCapacity, 40);
    EXPECT_FLOAT_EQ(first.maxTimeMinutes, 480);
    EXPECT_EQ(first.skipPrice, settings::MineTimeSkipPreset::SkipPrice(480));
    const GemsMinePriceInputs beyond = GemsMineSkipPriceInputs(tables, 9, 9, -3);
    EXPECT_FLOAT_EQ(beyond.production, 3);
    EXPECT_FLOAT_EQ(beyond.maxTimeMinutes, 360);
    EXPECT_FLOAT_EQ(beyond.capacity, 10);

    settings::MineTimeSkipPreset preset;
    ser::FromJsonText(R"({"_mineType": "Crystal", "_skipMinutes": 60, "_resourceType": "Gold", "_x": 0.5,
        "_y": 0.5})",
                      preset);
    // A further-upgraded mine and more minutes make a skip dearer.
    EXPECT_LT(GemsMineSkipPrice(&preset, first, 60), GemsMineSkipPrice(&preset, first, 120));
    EXPECT_LT(GemsMineSkipPrice(&preset, first, 60),
              GemsMineSkipPrice(&preset, GemsMineSkipPriceInputs(tables, 2, 0, 1), 60));
    EXPECT_EQ(GemsMineSkipPrice(nullptr, first, 60), 0);
}

// Tables without levels and a Speed of 0 hours: every input is 0 and the skip costs nothing, never a
// division by zero turned into a price.
TEST(GemsMineRulesTest, EmptyTablesAndAZeroCycleGiveZeroInputsAndAFreeSkip) {
    const settings::SpecialMineSettings empty = Tables(R"({"_resourceType": "Crystal"})");
    const GemsMinePriceInputs none = GemsMineSkipPriceInputs(empty, 2, 2, 2);
    EXPECT_EQ(none.production, 0);
    EXPECT_EQ(none.capacity, 0);
    EXPECT_EQ(none.maxProduction, 0);
    EXPECT_EQ(none.maxTimeMinutes, 0);
    EXPECT_EQ(none.skipPrice, 0);
    const settings::SpecialMineSettings zeroCycle = Tables(R"({"_resourceType": "Crystal",
      "_productionLevels": [{"_value": 0}], "_speedLevels": [{"_value": 0}], "_capacityLevels": [{"_value": 0}]})");
    settings::MineTimeSkipPreset preset;
    ser::FromJsonText(R"({"_mineType": "Crystal", "_skipMinutes": 30, "_x": 1, "_y": 1})", preset);
    for (const settings::SpecialMineSettings* tables : {&empty, &zeroCycle})
        EXPECT_EQ(GemsMineSkipPrice(&preset, GemsMineSkipPriceInputs(*tables, 0, 0, 0), 30), 0);
    EXPECT_EQ(GemsMineLevelValue({}, 5), 0.0f);
}

TEST(GemsMineRulesTest, ARowTellsItsValuesInTheirColoursWithHoursForSpeedOrMax) {
    const CultureInfo& culture = CultureInfo::Invariant();
    EXPECT_EQ(GemsMineRowDescription(culture, "{0} > {1}", UpgradeMineType::Speed, true, 8, 6),
              "<color=#f84a58>8h</color> > <color=#1bc200>6h</color>");
    EXPECT_EQ(GemsMineRowDescription(culture, "{0} > {1}", UpgradeMineType::Production, true, 1.5f, 2),
              "<color=#f84a58>1.5</color> > <color=#1bc200>2</color>");
    EXPECT_EQ(GemsMineRowDescription(culture, "{0} > {1}", UpgradeMineType::Capacity, false, 40, 0),
              "<color=#f84a58>MAX</color>");
}

}  // namespace
}  // namespace wf::progression
