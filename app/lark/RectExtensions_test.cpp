/*
 * Compares the four edges after scaling about the centre and about given pivots, which shows
 * position and size at once.
 */
#include "app/lark/RectExtensions.h"

#include <gtest/gtest.h>

namespace wf::lark {
namespace {

void ExpectRect(const Rect& actual, float xMin, float yMin, float xMax, float yMax) {
    EXPECT_FLOAT_EQ(actual.xMin(), xMin);
    EXPECT_FLOAT_EQ(actual.yMin(), yMin);
    EXPECT_FLOAT_EQ(actual.xMax(), xMax);
    EXPECT_FLOAT_EQ(actual.yMax(), yMax);
}

TEST(LarkRectExtensions, ScaleSizeBy) {
    const Rect rect(2, 4, 4, 2);  // x 2..6, y 4..6, centre (4, 5)
    ExpectRect(ScaleSizeBy(rect, 2), 0, 3, 8, 7);
    ExpectRect(ScaleSizeBy(rect, 0.5f), 3, 4.5f, 5, 5.5f);
    // The pivot is the minimum corner, so that corner stays put and 4 by 2 grows to 8 by 4.
    ExpectRect(ScaleSizeBy(rect, 2, Vector2(2, 4)), 2, 4, 10, 8);
    ExpectRect(ScaleSizeBy(rect, 3, Vector2(0, 0)), 6, 12, 18, 18);
    // A scale of 1 must change nothing, however distant the pivot.
    ExpectRect(ScaleSizeBy(rect, 1, Vector2(100, -3)), 2, 4, 6, 6);
}

}  // namespace
}  // namespace wf::lark
