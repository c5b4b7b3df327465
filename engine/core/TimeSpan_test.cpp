/*
 * Pins down the values, texts and exception types of the time interval, including both ends of its
 * range. Larger groups of cases are tables that pair an input with the expected ticks, text or
 * empty result, and a loop checks each row. The constant form is also parsed again, which ties the
 * formatter and the parser together.
 */
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

TEST(TimeSpan, ComponentsTruncateTowardsZero) {
    TimeSpan t(1, 2, 3, 4, 5);
    // Builds the total from days down to milliseconds, 93,784,005 ms in all, independently of the
    // constructor's own formula.
    EXPECT_EQ(t.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    // Every component of the negated span is negative, since quotient and remainder both keep the
    // sign of the tick count.
    TimeSpan n = -t;
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.Minutes(), -3);
    EXPECT_EQ(n.Seconds(), -4);
    EXPECT_EQ(n.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 2).TotalMilliseconds(), 2000.0);
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);  // clamped to whole ms
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
}

TEST(TimeSpan, FromDoubleTruncatesToWholeTicks) {
    struct Case {
        TimeSpan value;
        std::int64_t ticks;
    };
    // The negative case tells truncation from flooring: -1.00000005 s is -10,000,000.5 ticks and
    // must give -10,000,000, not one less. A third of an hour works because the product rounds to
    // exactly 12,000,000,000 in double before the cast.
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(1.99999), 19999},   {TimeSpan::FromMilliseconds(1.5), 15000},
        {TimeSpan::FromSeconds(0.1234567891), 1234567}, {TimeSpan::FromSeconds(-1.00000005), -10000000},
        {TimeSpan::FromSeconds(2.5), 25000000},         {TimeSpan::FromMinutes(0.5), 300000000},
        {TimeSpan::FromHours(1.0 / 3), 12000000000},    {TimeSpan::FromDays(1.5), 1296000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Ticks(), c.ticks);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // The product with the ticks per day is too large even for a double and becomes infinite, so
    // the range check must refuse infinity of either sign.
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(-1e300), std::overflow_error);
}

TEST(TimeSpan, ArithmeticAndOverflow) {
    TimeSpan a = TimeSpan::FromSeconds(90), b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
    EXPECT_EQ(a - b, TimeSpan::FromMinutes(1));
    EXPECT_EQ((b - a).Duration(), TimeSpan::FromMinutes(1));
    EXPECT_LT(b, a);
    EXPECT_GT(a, TimeSpan::Zero());
    EXPECT_DOUBLE_EQ(a / b, 3.0);
    // Products round to the nearest tick, halves to even.
    EXPECT_EQ((TimeSpan(3) * 0.5).Ticks(), 2);
    // 2.5 must go down to 2 while 3.5 in the next line goes up to 4; rounding halves upwards would
    // pass the second and fail the first.
    EXPECT_EQ((TimeSpan(5) * 0.5).Ticks(), 2);
    EXPECT_EQ((0.5 * TimeSpan(7)).Ticks(), 4);
    EXPECT_EQ((TimeSpan(10) / 4.0).Ticks(), 2);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() * 2.0, std::overflow_error);
    EXPECT_THROW(TimeSpan(1) * std::nan(""), std::invalid_argument);
    EXPECT_THROW(TimeSpan(1) / 0.0, std::overflow_error);
}

TEST(TimeSpan, ConstantText) {
    struct Case {
        TimeSpan value;
        const char* text;
    };
    // The last two rows share all digits but the final one, 7 against 8. MinValue has no positive
    // counterpart, so it exercises the unsigned negation in both formatting and parsing.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {-TimeSpan::FromMinutes(90), "-01:30:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.ToString("c"), c.text);
        // The constant form reads back.
        EXPECT_EQ(TimeSpan::TryParse(c.text), c.value) << c.text;
    }
}

TEST(TimeSpan, StandardAndCustomFormats) {
    TimeSpan t = TimeSpan(1, 2, 3, 4, 500);
    struct Case {
        TimeSpan value;
        const char* format;
        const char* text;
    };
    // "ss\\.FFF" keeps its point at a whole second because an escaped character is plain text, and
    // F drops only its own digits. "ff" on 1,234,567 ticks gives "12", cut and not rounded. The
    // rows with "g" and "G" expect a current culture with a point and a plain minus.
    const Case cases[] = {
        {t, "g", "1:2:03:04.5"},
        {t, "G", "1:02:03:04.5000000"},
        {TimeSpan(0, 0, 5, 6, 0), "g", "0:05:06"},
        {-TimeSpan(0, 1, 0, 0, 0), "g", "-1:00:00"},
        {t, "hh\\:mm\\:ss", "02:03:04"},
        {t, "hh':'mm", "02:03"},
        {t, "%d", "1"},
        {t, "dd\\.hh", "01.02"},
        {t, "ddd", "001"},
        {t, "%h", "2"},
        {t, "fff", "500"},
        {t, "FFF", "5"},
        {TimeSpan(0, 0, 1), "ss\\.FFF", "01."},
        {TimeSpan(0, 0, 1), "FFFFFFF", ""},
        {TimeSpan(1234567), "fffffff", "1234567"},
        {TimeSpan(1234567), "ff", "12"},
        {-TimeSpan(0, 0, 5, 6, 0), "mm\\:ss", "05:06"},  // custom formats carry no sign
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    // The culture changes the decimal separator only; the colons are fixed.
    EXPECT_EQ(t.ToString("g", CultureInfo::GetCulture("de-DE")), "1:2:03:04,5");
    // "x", "%" and the lone backslash are one character long, so they fail as unknown standard
    // formats before the custom pattern is read. "hh:mm" fails on its bare colon, and the long
    // runs exceed the limits for their specifiers.
    for (const char* bad : {"hh:mm", "hhh", "ffffffff", "ddddddddd", "x", "'open", "%", "\\"})
        EXPECT_THROW(t.ToString(bad), FormatException) << bad;
}

TEST(TimeSpan, TryParse) {
    struct Case {
        const char* text;
        std::optional<TimeSpan> expected;
    };
    // The refused rows sit close to accepted ones: "1.2" has dotted days but no minutes, "01:02.5"
    // has a fraction without seconds, and "10675200" is one day beyond the largest whole day
    // count. "1:2:3:4:5" fails because the fifth number is left unread.
    const Case cases[] = {
        {"1", TimeSpan(1, 0, 0, 0)},
        {"01:02", TimeSpan(1, 2, 0)},
        {"1:2", TimeSpan(1, 2, 0)},
        {"01:02:03", TimeSpan(1, 2, 3)},
        {"1.02:03:04", TimeSpan(1, 2, 3, 4)},
        {"1.02:03", TimeSpan(1, 2, 3, 0)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4)},
        {"00:00:01.5", TimeSpan::FromSeconds(1.5)},
        {"00:00:00.0000001", TimeSpan(1)},
        {"-00:00:01", -TimeSpan(0, 0, 1)},
        {"-2", -TimeSpan(2, 0, 0, 0)},
        {"  12:00:00\t", TimeSpan(12, 0, 0)},
        {"24:00:00", std::nullopt},
        {"00:60:00", std::nullopt},
        {"00:00:60", std::nullopt},
        {"1.2", std::nullopt},
        {"01:02.5", std::nullopt},
        {"00:00:00.12345678", std::nullopt},
        {"00:00:00.", std::nullopt},
        {"10675200", std::nullopt},
        {"1:2:3:4:5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1:", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSpan::TryParse(c.text), c.expected) << c.text;
    EXPECT_THROW(TimeSpan::Parse("nope"), FormatException);
}

}  // namespace
}  // namespace wf
