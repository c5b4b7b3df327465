/*
 * Checks range arithmetic, membership, random draws and the JSON form of both range types.
 * Expected ranges are compared whole with ==, so a float result must match exactly, which the
 * halves used here allow. The random test seeds the shared engine source itself, so its draws
 * repeat from run to run.
 */
#include "app/lark/MinMax.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"

namespace wf::lark {
namespace {

TEST(LarkMinMax, Operators) {
    EXPECT_EQ(MinMax(0.5f, 1.5f) * 2, MinMax(1, 3));
    EXPECT_EQ(2 * MinMax(0.5f, 1.5f), MinMax(1, 3));
    EXPECT_EQ(MinMax(1, 3) / 2, MinMax(0.5f, 1.5f));
    EXPECT_EQ(MinMax(1, 3) + MinMax(0.5f, -1), MinMax(1.5f, 2));

    EXPECT_EQ(MinMaxInt(7, 9) / 2, MinMaxInt(3, 4));
    EXPECT_EQ(MinMaxInt(-7, 9) / 2, MinMaxInt(-3, 4));  // toward zero
    EXPECT_EQ(MinMaxInt(2, 3) * 4, MinMaxInt(8, 12));
    // Bounds are multiplied one by one and not reordered, so a negative factor leaves Min above
    // Max.
    EXPECT_EQ(-1 * MinMaxInt(2, 3), MinMaxInt(-2, -3));
    EXPECT_EQ(MinMaxInt(1, 2) + MinMaxInt(10, 20), MinMaxInt(11, 22));
    // Unchecked arithmetic wraps rather than failing.
    EXPECT_EQ(MinMaxInt(0, std::numeric_limits<int>::max()) + MinMaxInt(0, 1),
              MinMaxInt(0, std::numeric_limits<int>::min()));
    EXPECT_THROW(MinMaxInt(1, 2) / 0, std::domain_error);
    // Only Min overflows here; 0 / -1 is fine, so one bound is enough to throw.
    EXPECT_THROW(MinMaxInt(std::numeric_limits<int>::min(), 0) / -1, std::overflow_error);
}

TEST(LarkMinMax, Membership) {
    const MinMax range(1, 4);
    EXPECT_TRUE(range.Contains(1.0f));
    EXPECT_TRUE(range.Contains(4));
    EXPECT_FALSE(range.Contains(4.01f));
    EXPECT_TRUE(IsInRange(2.5f, range));
    EXPECT_FALSE(IsInRange(0, range));

    const MinMaxInt ints(3, 5);
    EXPECT_TRUE(ints.Contains(5));
    // 5 equals Max, which counts only while includeMax is true.
    EXPECT_FALSE(ints.Contains(5, true, false));
    EXPECT_TRUE(ints.Contains(3));
    EXPECT_FALSE(ints.Contains(3, false));
    EXPECT_TRUE(ints.Contains(4.5f, false, false));
    EXPECT_FALSE(ints.Contains(5.5f));

    // A float is truncated before the test: 4.7 is inside 1 to 4, -0.9 is 0.
    const MinMaxInt oneToFour(1, 4);
    EXPECT_TRUE(IsInRange(4.7f, oneToFour));
    // 4.7 becomes 4, which equals the excluded Max.
    EXPECT_FALSE(IsInRange(4.7f, oneToFour, true, false));
    EXPECT_FALSE(IsInRange(0.9f, oneToFour));
    EXPECT_TRUE(IsInRange(-0.9f, MinMaxInt(0, 0)));
    // 3e10 saturates to the largest int; as floats it and Max are both 2147483648.
    EXPECT_TRUE(IsInRange(3e10f, MinMaxInt(0, std::numeric_limits<int>::max())));
    EXPECT_TRUE(IsInRange(4, oneToFour));
    EXPECT_FALSE(IsInRange(4, oneToFour, true, false));
}

TEST(LarkMinMax, RandomBetweenIncludesBothBounds) {
    wf::Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int value = MinMaxInt(3, 5).RandomBetween();
        EXPECT_TRUE(value >= 3 && value <= 5) << value;
        seen.insert(value);
        float f = MinMax(-0.5f, 0.5f).RandomBetween();
        EXPECT_TRUE(f >= -0.5f && f <= 0.5f) << f;
    }
    // 500 draws over three values make a missing one very unlikely, so this shows that 5 is
    // reachable as well as 3.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(MinMaxInt(7, 7).RandomBetween(), 7);
}

TEST(LarkMinMax, SerializesUnderMinAndMax) {
    EXPECT_EQ(ser::ToJson(MinMax(0.5f, 2)), nlohmann::json::parse(R"({"Min":0.5,"Max":2.0})"));
    MinMaxInt amounts(1, 1);
    // The JSON has no Min, so the 1 already in amounts must survive.
    ser::FromJson(nlohmann::json::parse(R"({"Max":9})"), amounts);
    EXPECT_EQ(amounts, MinMaxInt(1, 9));
    EXPECT_EQ(ser::ToJsonText(MinMaxInt(-2, 3)), R"({"Min":-2,"Max":3})");
}

}  // namespace
}  // namespace wf::lark
