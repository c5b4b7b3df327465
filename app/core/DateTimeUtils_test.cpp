/*
 * Pins the conversion between dates and 32-bit Unix seconds at its edges, near the epoch and at
 * both ends of the range, and the cutting of ticks to a multiple.
 */
#include "app/core/DateTimeUtils.h"

#include <gtest/gtest.h>

namespace wf::app {
namespace {

TEST(DateTimeUtils, UnixTimestampsTruncateTowardZeroAndSaturate) {
    struct Case {
        DateTime date;
        std::int32_t seconds;
    };
    // The second and third rows lie 0.5 s and 1.5 s before the epoch: truncation gives 0 and -1,
    // where rounding down would give -1 and -2. 03:14:07 on 2038-01-19 is the last second that
    // fits, so 03:14:08 must saturate to the same number.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 10, 0, DateTimeKind::Utc), 10},
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0},
        {DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc), -1},
        {DateTime(2023, 5, 6, 7, 8, 9, 999), 1683356889},  // the kind is ignored
        {DateTime(2038, 1, 19, 3, 14, 7, 0, DateTimeKind::Utc), 2147483647},
        {DateTime(2038, 1, 19, 3, 14, 8, 0, DateTimeKind::Utc), 2147483647},
        {DateTime::MaxValue(), 2147483647},
        {DateTime::MinValue(), -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUtils::ToUnixTimestamp(c.date), c.seconds) << c.date.ToIsoString();
}

TEST(DateTimeUtils, FromUnixTimestampIsUtc) {
    EXPECT_EQ(DateTimeUtils::FromUnixTimestamp(0), DateTimeUtils::Epoch());
    EXPECT_EQ(DateTimeUtils::FromUnixTimestamp(0).Kind(), DateTimeKind::Utc);
    const DateTime latest = DateTimeUtils::FromUnixTimestamp(2147483647);
    EXPECT_EQ(latest.ToIsoString(), "2038-01-19T03:14:07.0000000Z");
    EXPECT_EQ(DateTimeUtils::FromUnixTimestamp(-86400).ToIsoString(), "1969-12-31T00:00:00.0000000Z");
}

TEST(DateTimeUtils, TrimCutsTicksKeepingTheKind) {
    const DateTime date(2024, 3, 4, 12, 34, 56, 789, DateTimeKind::Local);
    // Cutting to a second drops the 789 ms; cutting to a minute, below, drops the 56 s as well.
    const DateTime trimmed = DateTimeUtils::Trim(date, TimeSpan::TicksPerSecond);
    EXPECT_EQ(trimmed, DateTime(2024, 3, 4, 12, 34, 56, 0));
    // Checked apart, so the test does not depend on whether equality compares kinds.
    EXPECT_EQ(trimmed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTimeUtils::Trim(date, TimeSpan::TicksPerMinute), DateTime(2024, 3, 4, 12, 34, 0, 0));
    EXPECT_EQ(DateTimeUtils::Trim(date, 0), date);
}

}  // namespace
}  // namespace wf::app
