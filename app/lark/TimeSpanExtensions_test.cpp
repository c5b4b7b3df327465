/*
 * Checks three duration-to-text helpers against one table of spans with the strings expected, then
 * the longest span by itself. The largest unit shown takes up what lies above it and does not
 * wrap, so 100 minutes reads 100:00 in minutes and seconds. Fractions of a second are cut, and a
 * negative span reads as zero.
 */
#include "app/lark/TimeSpanExtensions.h"

#include <gtest/gtest.h>

namespace wf::lark {
namespace {

TEST(LarkTimeSpanExtensions, DurationTexts) {
    struct Case {
        TimeSpan duration;
        const char* hhmmss;
        const char* hhmm;
        const char* mmss;
    };
    // Days count as hours: 2 days 3:04:05 gives 2 × 24 + 3 = 51 hours, or 51 × 60 + 4 = 3064
    // minutes.
    const Case cases[] = {
        {TimeSpan::FromSeconds(3725), "01:02:05", "01:02", "62:05"},
        {TimeSpan::FromSeconds(0.4), "00:00:00", "00:00", "00:00"},
        {TimeSpan::FromSeconds(59.99), "00:00:59", "00:00", "00:59"},
        {TimeSpan(100, 2, 3), "100:02:03", "100:02", "6002:03"},
        {TimeSpan(2, 3, 4, 5), "51:04:05", "51:04", "3064:05"},
        {TimeSpan::FromMinutes(99) + TimeSpan::FromSeconds(59), "01:39:59", "01:39", "99:59"},
        {TimeSpan::FromMinutes(100), "01:40:00", "01:40", "100:00"},
        {TimeSpan::Zero(), "00:00:00", "00:00", "00:00"},
        {TimeSpan::FromSeconds(-90), "00:00:00", "00:00", "00:00"},
        {TimeSpan::FromTicks(TimeSpan::TicksPerHour - 1), "00:59:59", "00:59", "59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHHMMSS(c.duration), c.hhmmss) << c.duration.ToString();
        EXPECT_EQ(ToHHMM(c.duration), c.hhmm) << c.duration.ToString();
        EXPECT_EQ(ToMMSS(c.duration), c.mmss) << c.duration.ToString();
    }
    // The longest duration keeps every hour digit.
    EXPECT_EQ(ToHHMMSS(TimeSpan::MaxValue()), "256204778:48:05");
}

}  // namespace
}  // namespace wf::lark
