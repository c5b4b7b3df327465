/*
 * Checks the history caches with small whole numbers: partly filled, full, wrapped, cleared and
 * built with an invalid length.
 */
#include "app/lark/HistoryCache.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wf::lark {
namespace {

TEST(LarkHistoryCache, AveragesOverEverySlot) {
    FloatHistoryCache cache(4);
    EXPECT_FLOAT_EQ(cache.GetAverage(), 0.0f);
    cache.Append(8);
    EXPECT_FLOAT_EQ(cache.GetAverage(), 2.0f);  // the empty slots count as zero
    for (int i = 0; i < 3; ++i) cache.Append(8);
    EXPECT_FLOAT_EQ(cache.GetAverage(), 8.0f);
    // The write position has wrapped to slot 0, so the average is (4 + 8 + 8 + 8) / 4 = 7.
    cache.Append(4);  // over the oldest 8
    EXPECT_FLOAT_EQ(cache.GetAverage(), 7.0f);
    EXPECT_FLOAT_EQ(cache.History()[0], 4.0f);
    cache.Append(4);
    cache.Append(4);
    cache.Append(4);
    // Lands in slot 0 again, giving (0 + 4 + 4 + 4) / 4 = 3.
    cache.Append(0);  // wrapped a second time
    EXPECT_FLOAT_EQ(cache.GetAverage(), 3.0f);

    cache.Clear();
    EXPECT_FLOAT_EQ(cache.GetAverage(), 0.0f);
    // Clear also resets the write position, so this goes to slot 0 and the average is 2 / 4.
    cache.Append(2);
    EXPECT_FLOAT_EQ(cache.History()[0], 2.0f);
    EXPECT_FLOAT_EQ(cache.GetAverage(), 0.5f);
}

TEST(LarkHistoryCache, VectorForms) {
    Vector2HistoryCache flat(2);
    flat.Append({2, 4});
    EXPECT_EQ(flat.GetAverage(), Vector2(1, 2));
    flat.Append({4, 0});
    // Replaces {2, 4}, leaving {0, 2} and {4, 0}.
    flat.Append({0, 2});
    EXPECT_EQ(flat.GetAverage(), Vector2(2, 1));

    Vector3HistoryCache space(1);
    space.Append({1, 2, 3});
    // With one slot, each append replaces the whole history.
    space.Append({3, 2, 1});
    EXPECT_EQ(space.GetAverage(), Vector3(3, 2, 1));
    space.Clear();
    EXPECT_EQ(space.GetAverage(), Vector3(0, 0, 0));

    HistoryCache<Vector2>& base = flat;
    EXPECT_EQ(base.GetAverage(), Vector2(2, 1));  // through the abstract base
}

TEST(LarkHistoryCache, NeedsAtLeastOneSlot) {
    EXPECT_THROW(FloatHistoryCache(0), std::invalid_argument);
    EXPECT_THROW(Vector3HistoryCache(-1), std::invalid_argument);
}

}  // namespace
}  // namespace wf::lark
