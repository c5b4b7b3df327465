/*
 * Drives the numeric helpers with fixed inputs whose results can be worked out by hand, aiming at
 * ties, signs and the ends of the int range. The saturating operations and integer rounding run
 * from tables, and a failing row prints its inputs, since a loop reports the same source line for
 * each row. Scalar float results go through gtest's comparison within 4 ULPs.
 */
#include "app/lark/NumericExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace wf::lark {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(LarkNumericExtensions, SaturatingArithmetic) {
    struct Case {
        int (*op)(int, int);
        int a, b, expected;
    };
    // 46341 squared is 2147488281, past the int range, while 46340 squared is 2147395600 and fits,
    // so the negative rows with them straddle the lower limit. In the row 0 minus kMin the exact
    // result is kMax + 1.
    const Case cases[] = {
        {SafePlus, kMax, 1, kMax},
        {SafePlus, kMin, -1, kMin},
        {SafePlus, kMax, -1, kMax - 1},
        {SafePlus, 40, 2, 42},
        {SafeMinus, kMin, 1, kMin},
        {SafeMinus, kMax, -1, kMax},
        {SafeMinus, 0, kMin, kMax},
        {SafeMinus, 10, 3, 7},
        // An overflowing product gives the largest int, also when the exact product is negative.
        {SafeMultiply, -65536, 65536, kMax},
        {SafeMultiply, 65536, 65536, kMax},
        {SafeMultiply, -46341, 46341, kMax},
        {SafeMultiply, -46340, 46340, -2147395600},
        {SafeMultiply, -7, 6, -42},
    };
    for (const Case& c : cases) EXPECT_EQ(c.op(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(LarkNumericExtensions, RoundToRoundsHalvesToEven) {
    struct Case {
        int value, n, expected;
    };
    // 7 to 2 is 3.5 steps and goes to 4, 5 to 2 is 2.5 and goes to 2. 2147483641 has no exact
    // float, so its row fails if rounding passes through one.
    const Case cases[] = {
        {25, 10, 20},   {35, 10, 40},   {26, 10, 30}, {24, 10, 20},     {-25, 10, -20},
        {-35, 10, -40}, {-26, 10, -30}, {15, 5, 15},  {7, 2, 8},        {5, 2, 4},
        {25, -10, 20},  {0, 10, 0},     {13, 0, 13},  {kMax, 10, kMax}, {2147483641, 10, 2147483640},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTo(c.value, c.n), c.expected) << c.value << " to " << c.n;

    EXPECT_FLOAT_EQ(RoundTo(25.0f, 10), 20.0f);
    EXPECT_FLOAT_EQ(RoundTo(35.0f, 10), 40.0f);
    EXPECT_FLOAT_EQ(RoundTo(2.6f, 1), 3.0f);
    // -1.5 steps of 5 ties between -1 and -2, and -2 is the even one.
    EXPECT_FLOAT_EQ(RoundTo(-7.5f, 5), -10.0f);
    EXPECT_FLOAT_EQ(RoundTo(3.3f, 0), 3.3f);
}

TEST(LarkNumericExtensions, CutTruncatesTowardZero) {
    EXPECT_FLOAT_EQ(Cut(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(Cut(-1.239f, 2), -1.23f);
    EXPECT_FLOAT_EQ(Cut(1.999f, 0), 1.0f);
    EXPECT_FLOAT_EQ(Cut(5e9f, 0), 5e9f);  // beyond the int range, still whole
}

TEST(LarkNumericExtensions, ClampFamily) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    // min is checked first, so an inverted range gives min for values below it.
    EXPECT_EQ(Clamp(0, 5, 3), 5);
    EXPECT_DOUBLE_EQ(Clamp(2.5, 0.0, 1.0), 1.0);
    EXPECT_EQ(ClampMin(-1, 0), 0);
    EXPECT_EQ(ClampMin(7, 0), 7);
    EXPECT_EQ(ClampMax(9, 4), 4);
    EXPECT_EQ(ClampMax(-9, 4), -9);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_DOUBLE_EQ(Clamp01(0.25), 0.25);
    // NaN orders below every number.
    EXPECT_FLOAT_EQ(Clamp01(std::nanf("")), 0.0f);
    // Strings are totally ordered too, and skip the NaN test.
    EXPECT_EQ(Clamp(std::string("m"), std::string("a"), std::string("f")), "f");
}

TEST(LarkNumericExtensions, EvenAndOdd) {
    EXPECT_TRUE(IsEven(0));
    EXPECT_TRUE(IsEven(-4));
    EXPECT_TRUE(IsOdd(-3));
    // kMin is even, as its only set bit is the highest, so kMin + 1 is odd.
    EXPECT_TRUE(IsOdd(kMin + 1));
    EXPECT_FALSE(IsOdd(kMin));
    EXPECT_TRUE(IsOdd(std::int64_t(9)));
}

TEST(LarkNumericExtensions, Map) {
    EXPECT_FLOAT_EQ(Map(5.0f, 0, 10, 0, 100), 50.0f);  // short form
    EXPECT_FLOAT_EQ(Map(0.0f, 0, 0, 0, 1), 0.0f);      // no division by the empty source range
    EXPECT_FLOAT_EQ(Map(5.0f, 0, 10, 10, 20), 15.0f);
    EXPECT_FLOAT_EQ(Map(15.0f, 10, 20, 0, 1), 0.5f);
    // 2 is halfway through 1 to 3; the reversed destination maps it to 10 - 20 / 2 = 0.
    EXPECT_FLOAT_EQ(Map(2.0f, 1, 3, 10, -10), 0.0f);
    EXPECT_DOUBLE_EQ(Map(3.0, 0, 4, 0, 2), 1.5);
}

TEST(LarkNumericExtensions, ToVectors) {
    EXPECT_EQ(ToVector2(2.0f), Vector2(2, 2));
    EXPECT_EQ(ToVector3(-1.0f), Vector3(-1, -1, -1));
    EXPECT_EQ(ToVector4(0.5f), Vector4(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace wf::lark
