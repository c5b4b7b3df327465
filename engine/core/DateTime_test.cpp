/*
 * Pins down the observable behaviour of DateTime with GoogleTest: construction and range checks,
 * calendar arithmetic, Unix time, ISO text and format strings. Each test builds its own values and
 * shares no state, so the tests can run in any order. Because DateTime equality looks at ticks
 * alone, an EXPECT_EQ on two values says nothing about their kind, and the tests check Kind()
 * separately where it matters. The larger groups are tables of cases run by one loop, which prints
 * the input of a failing row.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/NumberFormat.h"

namespace wf {
namespace {

TEST(DateTime, ComponentsFromTicks) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 730119 days separate 0001-01-01 from 2000-01-01, and 730119 * 864000000000 ticks per day
    // gives this number.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
    DateTime d(2024, 2, 29, 13, 14, 15, 16, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 14);
    EXPECT_EQ(d.Second(), 15);
    EXPECT_EQ(d.Millisecond(), 16);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // January's 31 days plus 29 in February: the day of year counts from 1, not 0.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    // The line above would pass even if Date() dropped the kind, so the kind needs its own check.
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 14, 15, 16));
    EXPECT_EQ(DateTime(2023, 1, 2).DayOfWeek(), DayOfWeek::Monday);
    // Tick 0 is a Monday, which is why DayOfWeek() adds 1 to the day count before taking it modulo
    // 7: (0 + 1) % 7 = 1.
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    // MaxTicks is the last tick of its day, one short of the next midnight.
    EXPECT_EQ(max.TimeOfDay().Ticks(), TimeSpan::TicksPerDay - 1);
    // Every day of a leap-cycle boundary year maps back to itself.
    for (int year : {1600, 1700, 1900, 2000, 2100}) {
        // 1600 and 2000 are leap years through the 400-year rule, while 1700, 1900 and 2100 are
        // common years through the 100-year rule. The last day of each month is the one that would
        // slip into the next month if the tick-to-date conversion were off by a day.
        for (int month = 1; month <= 12; ++month) {
            int days = DateTime::DaysInMonth(year, month);
            DateTime last(year, month, days);
            // ASSERT rather than EXPECT ends the test at the first mismatch, so one conversion
            // error doesn't produce a long run of failures.
            ASSERT_EQ(last.Year(), year);
            ASSERT_EQ(last.Month(), month);
            ASSERT_EQ(last.Day(), days);
        }
    }
}

// Covers the constructors, the tick and calendar arithmetic and DaysInMonth, each just past a
// limit: an hour of 24 or a millisecond of 1000 is refused, not carried into the next unit.
TEST(DateTime, InvalidValuesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 2, 30), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // MaxTicks + 1 still fits in 64 bits, so the range check sees the real value and not a wrapped
    // one.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    // The minus operator goes through Subtract, a separate path from the AddTicks call above.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddYears(1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 0), std::out_of_range);
}

TEST(DateTime, CalendarRules) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // Divisible by 100 but not by 400, so 1900 is a common year, unlike 2000.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

// The table covers clamping in both directions, crossing a year boundary and a zero step. For -13
// months, January 2023 goes back 12 to January 2022 and one more to December 2021, with day 15 and
// 10:30 kept.
TEST(DateTime, AddingMonthsClampsTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 3, 31), -1, DateTime(2023, 2, 28)},
        {DateTime(2023, 1, 15, 10, 30, 0), -13, DateTime(2021, 12, 15, 10, 30, 0)},
        {DateTime(2023, 11, 30), 3, DateTime(2024, 2, 29)},
        {DateTime(2023, 5, 5), 0, DateTime(2023, 5, 5)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.months;
    // February 29 plus one year is clamped to the 28th; four years on, the 29th exists again and
    // is kept.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, FractionalAddsRoundToMilliseconds) {
    DateTime d(2023, 1, 1);
    // 1.2345 s is 1234.5 ms, and the half rounds away from zero to 1235.
    EXPECT_EQ((d.AddSeconds(1.2345) - d).Ticks(), 1235 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((d.AddMilliseconds(0.4) - d).Ticks(), 0);
    // A negative half also moves away from zero, giving -1 ms; rounding halves upwards would give
    // 0.
    EXPECT_EQ((d.AddMilliseconds(-0.5) - d).Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(d.AddDays(-0.5), DateTime(2022, 12, 31, 12, 0, 0));
    EXPECT_EQ(d.AddHours(1.5), DateTime(2023, 1, 1, 1, 30, 0));
    EXPECT_EQ(d.AddMinutes(90), DateTime(2023, 1, 1, 1, 30, 0));
    // AddTicks takes whole ticks and does no rounding, so 7 ticks (700 ns) survive where the
    // fractional adders would drop them.
    EXPECT_EQ(d.AddTicks(7).Ticks(), d.Ticks() + 7);
    EXPECT_EQ(d + TimeSpan::FromDays(1), DateTime(2023, 1, 2));
    EXPECT_EQ(DateTime(2023, 1, 2) - d, TimeSpan::FromDays(1));
}

// Two values with equal ticks but different kinds compare equal, so kind can't tell them apart as
// keys or in sorting.
TEST(DateTime, ComparisonIgnoresKind) {
    DateTime utc(1000, DateTimeKind::Utc), local(1000, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(DateTime(999), local);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Ticks(), 1000);
}

TEST(DateTime, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::MinValue().ToUnixTimeSeconds(), -62135596800);
    // The maximum has a fraction of .9999999 s, which is dropped and not rounded up to the next
    // second.
    EXPECT_EQ(DateTime::MaxValue().ToUnixTimeSeconds(), 253402300799);
    EXPECT_EQ(DateTime::MinValue().ToUnixTimeMilliseconds(), -62135596800000);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596800), DateTime::MinValue());
    // Before the epoch, partial units round towards minus infinity.
    EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixTimeSeconds(), -1);
    // One tick before the epoch is -0.0001 ms; plain integer division would truncate it to 0
    // instead of -1.
    EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::UnixEpoch().AddTicks(9999).ToUnixTimeMilliseconds(), 0);
    // Includes both ends of the representable range and the second on either side of the sign
    // change.
    for (std::int64_t s : {std::int64_t(-62135596800), std::int64_t(-1), std::int64_t(0),
                           std::int64_t(1234567890), std::int64_t(253402300799)})
        EXPECT_EQ(DateTime::FromUnixTimeSeconds(s).ToUnixTimeSeconds(), s);
    for (std::int64_t ms : {std::int64_t(-62135596800000), std::int64_t(-1001), std::int64_t(1234567890123),
                            std::int64_t(253402300799999)})
        EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(ms).ToUnixTimeMilliseconds(), ms);
    // One second below the first value that converts; the next line is one second above the last,
    // which would be 10000-01-01.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62135596801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(253402300800000), std::out_of_range);
}

// Seven fractional digits hold exactly one tick (100 ns), so writing and reading back loses
// nothing.
TEST(DateTime, IsoTextRoundTrips) {
    DateTime d = DateTime(2023, 1, 2, 3, 4, 5).AddTicks(1234567);
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc).ToIsoString(), "2023-01-02T03:04:05.1234567Z");
    EXPECT_EQ(d.ToIsoString(), "2023-01-02T03:04:05.1234567");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Local).ToIsoString(),
              "2023-01-02T03:04:05.1234567+00:00");
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToIsoString(),
              "9999-12-31T23:59:59.9999999Z");
    // Local values are left out because their "+00:00" suffix reads back as Utc, which would fail
    // the kind check; they are handled after the loop.
    for (DateTime v : {d, DateTime::SpecifyKind(d, DateTimeKind::Utc), DateTime::MinValue(),
                       DateTime::MaxValue(), DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}) {
        auto back = DateTime::TryParseIso(v.ToIsoString());
        ASSERT_TRUE(back) << v.ToIsoString();
        EXPECT_EQ(back->Ticks(), v.Ticks());
        EXPECT_EQ(back->Kind(), v.Kind());
    }
    auto local = DateTime::TryParseIso(DateTime::SpecifyKind(d, DateTimeKind::Local).ToIsoString());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Ticks(), d.Ticks());  // a "+00:00" offset reads back as UTC
    EXPECT_EQ(local->Kind(), DateTimeKind::Utc);
}

TEST(DateTime, TryParseIsoForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const DateTime base(2023, 1, 2, 3, 4, 5);
    // Fraction digits beyond the seventh are dropped: .123456789 becomes 1234567 ticks. An offset
    // is subtracted to reach UTC, so 03:04:05.5+02:00 is 01:04:05.5 and 03:04:05-05:30 is
    // 08:34:05. Surrounding spaces are accepted, but trailing text, single-digit months, a bare
    // decimal point and a +15:00 offset are not.
    const Case cases[] = {
        {"2023-01-02", DateTime(2023, 1, 2)},
        {"2023-01-02T03:04:05", base},
        {"2023-01-02 03:04:05", base},
        {"2023-01-02T03:04", DateTime(2023, 1, 2, 3, 4, 0)},
        {"2023-01-02T03:04:05Z", DateTime::SpecifyKind(base, DateTimeKind::Utc)},
        {"2023-01-02T03:04:05.5", base.AddMilliseconds(500)},
        {"2023-01-02T03:04:05.123", base.AddMilliseconds(123)},
        {"2023-01-02T03:04:05.123456789Z", base.AddTicks(1234567)},
        {"2023-01-02T03:04:05.5+02:00", base.AddHours(-2).AddMilliseconds(500)},
        {"2023-01-02T03:04:05-05:30", base.AddHours(5.5)},
        {"2023-01-02T03:04:05+0100", base.AddHours(-1)},
        {"2023-01-02T03:04:05+01", base.AddHours(-1)},
        {"  2023-01-02T03:04:05Z ", DateTime::SpecifyKind(base, DateTimeKind::Utc)},
        {"2023-02-30", std::nullopt},
        {"2023-1-2", std::nullopt},
        {"2023-01-02T25:00:00", std::nullopt},
        {"2023-01-02T03:04:05+15:00", std::nullopt},
        {"2023-01-02T03:04:05.", std::nullopt},
        {"2023-01-02T03:04:05Zjunk", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},  // before the first day in UTC
        {"garbage", std::nullopt},
        {"", std::nullopt},
    };
    // Comparing optionals makes a rejected text match std::nullopt, so valid and invalid rows
    // share one check. Kinds aren't compared here, hence the two lines below.
    for (const auto& c : cases) EXPECT_EQ(DateTime::TryParseIso(c.text), c.expected) << c.text;
    EXPECT_EQ(DateTime::TryParseIso("2023-01-02")->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::TryParseIso("2023-01-02T03:04:05+02:00")->Kind(), DateTimeKind::Utc);
}

TEST(DateTime, FormatStrings) {
    const DateTime d = DateTime(2023, 1, 2, 15, 4, 5, 123);
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    const DateTime midnight(2023, 1, 2);
    // A one-character format is a standard pattern, and % turns it into a custom specifier: "d"
    // gives 01/02/2023 but "%d" gives 2. The f digits are truncated and keep trailing zeros (123
    // ms is "12" for ff), while F drops trailing zeros and, if nothing remains, the preceding
    // point too. Midnight is 12 on the 12-hour clock, and K writes nothing for an Unspecified
    // value.
    const Case cases[] = {
        {d, "yyyy-MM-dd HH:mm:ss.fff", "2023-01-02 15:04:05.123"},
        {d, "yyyyMMdd", "20230102"},
        {d, "M/d/yy h:mm tt", "1/2/23 3:04 PM"},
        {d, "dddd, MMMM d", "Monday, January 2"},
        {d, "ddd MMM", "Mon Jan"},
        {d, "'Day' d", "Day 2"},
        {d, "\"at\" HH\\h", "at 15h"},
        {d, "%d", "2"},
        {d, "%M", "1"},
        {d, "y", "2023 January"},
        {d, "%y", "23"},
        {d, "yyyyy", "02023"},
        {d, "h t", "3 P"},
        {midnight, "h tt", "12 AM"},
        {midnight, "hh:mm", "12:00"},
        {d, "ss.FFF", "05.123"},
        {DateTime(2023, 1, 2, 15, 4, 5, 120), "ss.FFF", "05.12"},
        {midnight, "ss.FFF", "00"},
        {d, "fffffff", "1230000"},
        {d, "ff", "12"},
        {d, "", "01/02/2023 15:04:05"},
        {d, "G", "01/02/2023 15:04:05"},
        {d, "d", "01/02/2023"},
        {d, "D", "Monday, 02 January 2023"},
        {d, "f", "Monday, 02 January 2023 15:04"},
        {d, "F", "Monday, 02 January 2023 15:04:05"},
        {d, "g", "01/02/2023 15:04"},
        {d, "t", "15:04"},
        {d, "T", "15:04:05"},
        {d, "M", "January 02"},
        {d, "R", "Mon, 02 Jan 2023 15:04:05 GMT"},
        {d, "s", "2023-01-02T15:04:05"},
        {d, "u", "2023-01-02 15:04:05Z"},
        {d, "o", "2023-01-02T15:04:05.1230000"},
        {DateTime::SpecifyKind(d, DateTimeKind::Utc), "O", "2023-01-02T15:04:05.1230000Z"},
        {DateTime::SpecifyKind(d, DateTimeKind::Utc), "HH:mmK", "15:04Z"},
        {DateTime::SpecifyKind(d, DateTimeKind::Local), "HH:mm zzz", "15:04 +00:00"},
        {d, "HH:mmK", "15:04"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(d.ToString(), "01/02/2023 15:04:05");
    // In order: more than seven fraction digits, an unclosed quote, an unknown standard letter,
    // and a % and a backslash with nothing after them.
    for (const char* bad : {"ffffffff", "'open", "Q", "%", "\\"})
        EXPECT_THROW(d.ToString(bad), FormatException) << bad;
}

}  // namespace
}  // namespace wf
