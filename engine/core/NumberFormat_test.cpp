/*
 * Pins the text that number formatting produces and the values that parsing reads back, mostly by
 * walking tables of input, format and expected result. ToString and the two parsers use the
 * invariant culture unless a call passes another, so the tables do not depend on the machine's
 * regional settings. One test changes the calling thread's current culture and puts it back before
 * it ends, because its own opening check needs a thread that still has the invariant one.
 */
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

namespace wf {
namespace {

// One table row. The value is held as a double, so a row written 17843 or -60 still goes through
// the double overload of ToString and not the integer template.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

// Outputs of .NET Core 3+ with the invariant culture.
TEST(NumberFormat, DoubleStandardFormats) {
    // In the G rows the decimal exponent picks the notation: 0.0001 (exponent -4) stays plain
    // while 0.00001 (exponent -5) turns into 1E-05. With a precision, an exponent that reaches it
    // also switches: 1234 under G2 has exponent 3, so it becomes 1.2E+03, while 12345.6789 under
    // G7 has exponent 4 and stays 12345.68. The case of the specifier carries over to the exponent
    // letter, as in g and e4.
    const DoubleCase cases[] = {
        // Rounding from the exact binary value, halves away from zero.
        {2.5, "F0", "3"},
        {0.5, "F0", "1"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},  // 1.005 is 1.00499999999999989...
        {2.675, "F2", "2.67"},
        {17843, "F", "17843.00"},
        {-29541, "F3", "-29541.000"},
        {18934.1879, "F", "18934.19"},
        {18934.1879, "F0", "18934"},
        {-1898300.1987, "F1", "-1898300.2"},
        {1e23, "F0", "99999999999999991611392"},
        {-12445.6789, "N", "-12,445.68"},
        {-12445.6789, "N1", "-12,445.7"},
        {123456789, "N1", "123,456,789.0"},
        {0.5, "N0", "1"},
        {999.995, "N2", "1,000.00"},  // 999.99500000000000454...
        {999999.5, "N0", "1,000,000"},
        // Shortest round-trip text for the default format.
        {0.1, "G", "0.1"},
        {0.1 + 0.2, "G", "0.30000000000000004"},
        {1.0 / 3, "", "0.3333333333333333"},
        {1e20, "G", "1E+20"},
        {1.5e-5, "G", "1.5E-05"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {-60, "G", "-60"},
        {12345.6789, "G", "12345.6789"},
        {12345.6789, "G7", "12345.68"},
        {0.0023, "G", "0.0023"},
        {1234, "G2", "1.2E+03"},
        {3.14159265358979, "G5", "3.1416"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1e20, "g", "1e+20"},
        {5e-324, "G", "5E-324"},
        {1.7976931348623157e308, "R", "1.7976931348623157E+308"},
        {12345.6789, "E", "1.234568E+004"},
        {12345.6789, "E10", "1.2345678900E+004"},
        {12345.6789, "e4", "1.2346e+004"},
        {0, "E2", "0.00E+000"},
        {0.2468013, "P", "24.68 %"},
        {0.2468013, "P1", "24.7 %"},
        {0.125, "P0", "13 %"},
        {-0.125, "P1", "-12.5 %"},
        {12345.6789, "C", "\u00A412,345.68"},
        {-12345.6789, "C", "(\u00A412,345.68)"},
        {12345.6789, "C3", "\u00A412,345.679"},
        // The sign of negative zero survives (.NET Core 3+).
        {-0.0, "G", "-0"},
        {-0.0305441935, "f1", "-0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, DoubleCustomFormats) {
    // Commas have two roles here. Between digit places they turn on grouping; right after the last
    // integer place each one divides by 1000. So #,##0,, takes 1234567890 to 1234.56789, rounds it
    // to 1235 and groups it as 1,235. A percent sign multiplies by 100 first, so 0.086 shows as
    // 8.6%. E- prints a sign just for negative exponents, hence 8.6E004. The doubled backslashes
    // are C++ escapes; the formatter receives one.
    const DoubleCase cases[] = {
        {1234.5678, "0.00", "1234.57"},
        {0.45678, "0.00", "0.46"},
        {123, "00000", "00123"},
        {12.5, "00000", "00013"},
        {1.2, "#.##", "1.2"},
        {0.5, "#.##", ".5"},
        {2.5, "0.##", "2.5"},
        {3, "0.##", "3"},
        {0.004, "0.##", "0"},
        {123456789, "#,#", "123,456,789"},
        {1234.56789, "0,0.00", "1,234.57"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {1234567890, "#,##0,,", "1,235"},
        {0.086, "#0.##%", "8.6%"},
        {0.123, "0%", "12%"},
        {86000, "0.###E+0", "8.6E+4"},
        {86000, "0.###E+000", "8.6E+004"},
        {86000, "0.###E-000", "8.6E004"},
        {1234567890, "(###) ###-####", "(123) 456-7890"},
        {123, "\\#\\#\\# ##0 dollars and \\0\\0 cents \\#\\#\\#", "### 123 dollars and 00 cents ###"},
        {1.5, "'#'0", "#2"},
        {1234, "##;(##)", "1234"},
        {-1234, "##;(##)", "(1234)"},
        {0, "##;(##);**Zero**", "**Zero**"},
        {-5, "0;", "-5"},  // an empty negative section falls back to the first, with a sign
        // Custom formats see 15 significant digits of a double.
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000000"},
        // Negative values that round to zero keep the sign (.NET Core 3+).
        {-0.1, "0", "-0"},
        {-0.01, "0.#;-0.#", "-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

// A float must not be widened before its shortest text is sought. One third as a float needs eight
// digits to read back, 0.33333334, but the same value taken as a double would need
// 0.3333333432674408.
TEST(NumberFormat, FloatUsesItsOwnShortestText) {
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(ToString(2.5f, "F0"), "3");
    // The float nearest 0.1 is 0.10000000149..., which rounds to 0.1000000015 at ten decimals.
    EXPECT_EQ(ToString(0.1f, "F10"), "0.1000000015");           // standard formats see the exact value
    EXPECT_EQ(ToString(0.1f, "0.0000000000"), "0.1000000000");  // custom ones see 7 digits
}

// NaN and the infinities have no digits to lay out, so F2 and 0.00 leave no trace in the result;
// just the sign of the infinity remains.
TEST(NumberFormat, NonFiniteValues) {
    EXPECT_EQ(ToString(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(ToString(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(ToString(-std::numeric_limits<double>::infinity(), "0.00"), "-Infinity");
}

// The template deduces the integer type from the argument and passes its size on, so plain
// literals here are formatted as int. That width matters for X of a negative value, while the
// decimal formats depend on the value alone.
TEST(NumberFormat, IntegerFormats) {
    EXPECT_EQ(ToString(12345), "12345");
    EXPECT_EQ(ToString(12345, "D8"), "00012345");
    EXPECT_EQ(ToString(-12345, "D8"), "-00012345");
    EXPECT_EQ(ToString(5, "D2"), "05");
    EXPECT_EQ(ToString(0x2045e, "X"), "2045E");
    EXPECT_EQ(ToString(0x2045e, "x8"), "0002045e");
    EXPECT_EQ(ToString(255, "X4"), "00FF");
    // Hex of a negative value is its two's complement in the value's own width.
    EXPECT_EQ(ToString(-1, "X"), "FFFFFFFF");
    // The cast picks the width: two bytes give four hex digits, and the eight bytes of the next
    // case give sixteen.
    EXPECT_EQ(ToString(std::int16_t(-1), "X"), "FFFF");
    EXPECT_EQ(ToString(std::int64_t(-1), "x"), "ffffffffffffffff");
    // The magnitude, 9223372036854775808, does not fit in int64_t, so this value cannot be printed
    // by negating it as a signed number first.
    EXPECT_EQ(ToString(std::int64_t(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
    // Needs the unsigned path with exact digits: the value is above the int64_t maximum, and a
    // double would round it to 18446744073709551616.
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(ToString(1234567, "N0"), "1,234,567");
    EXPECT_EQ(ToString(-1234, "N"), "-1,234.00");
    // Five digits do not fit a precision of three, so G switches to scientific notation and rounds
    // 1.2345 to 1.23.
    EXPECT_EQ(ToString(12345, "G3"), "1.23E+04");
    // 125 is 1.25E+002, an exact half at one decimal, and it goes away from zero to 1.3.
    EXPECT_EQ(ToString(125, "E1"), "1.3E+002");
    EXPECT_EQ(ToString(1, "P"), "100.00 %");
    EXPECT_EQ(ToString(12345, "C0"), "\u00A412,345");
    EXPECT_EQ(ToString(42, "0000"), "0042");
    EXPECT_EQ(ToString(-1, "0,"), "0");  // scaled to zero: integers have no negative zero
    EXPECT_EQ(ToString(5, "B8"), "00000101");
}

// D and X are valid for integers but not for a double, whereas Q and Z1 are not standard formats
// for either.
TEST(NumberFormat, BadSpecifierThrows) {
    for (const char* format : {"D", "X2", "Q", "Z1"}) {
        try {
            ToString(1.5, format);
            // Reached just when nothing was thrown. The try block is used in place of EXPECT_THROW
            // so that the message can be compared too.
            ADD_FAILURE() << format;
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Format specifier was invalid.");
        }
    }
    EXPECT_THROW(ToString(7, "Q"), FormatException);
    // R is accepted for doubles in the table above but refused for an integer.
    EXPECT_THROW(ToString(7, "R"), FormatException);
}

TEST(NumberFormat, CultureSeparators) {
    // In UTF-8 this separator takes two bytes and the narrow one three, so grouping has to insert
    // strings, not single chars.
    const char* nbsp = "\u00A0";
    const char* narrowNbsp = "\u202F";
    struct Case {
        const char* culture;
        std::string expected;
    };
    const Case cases[] = {
        {"", "1,234,567.89"},
        {"en-US", "1,234,567.89"},
        {"ru-RU", std::string("1") + nbsp + "234" + nbsp + "567,89"},
        {"de-DE", "1.234.567,89"},
        {"fr-FR", std::string("1") + narrowNbsp + "234" + narrowNbsp + "567,89"},
        {"es-ES", "1.234.567,89"},
        {"pt-BR", "1.234.567,89"},
        {"it-IT", "1.234.567,89"},
        {"pl-PL", std::string("1") + nbsp + "234" + nbsp + "567,89"},
        {"tr-TR", "1.234.567,89"},
        {"ja-JP", "1,234,567.89"},
        {"zh-CN", "1,234,567.89"},
        {"ko-KR", "1,234,567.89"},
        {"xx-YY", "1,234,567.89"},  // unknown: invariant
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(1234567.891, "N2", CultureInfo::GetCulture(c.culture)), c.expected) << c.culture;

    // The lookup ignores case, and Name gives the usual spelling, not the one asked for.
    const auto& ru = CultureInfo::GetCulture("RU-ru");
    EXPECT_EQ(ru.Name(), "ru-RU");
    EXPECT_EQ(ru.NumberDecimalSeparator(), ",");
    EXPECT_EQ(ToString(0.5, "P0", ru), "50 %");
    EXPECT_EQ(ToString(-2.5, "F1", ru), "-2,5");
    // The comma and point in a custom format name roles, not output characters: under de-DE the
    // comma prints as a point and the point as a comma.
    EXPECT_EQ(ToString(1234.5, "#,##0.0", CultureInfo::GetCulture("de-DE")), "1.234,5");
    EXPECT_EQ(CultureInfo::Invariant().Name(), "");
    // Compares addresses: an unknown name yields the invariant object itself, not an equal copy.
    EXPECT_EQ(&CultureInfo::GetCulture("nope"), &CultureInfo::Invariant());
}

TEST(NumberFormat, CurrentCultureIsPerThreadAndStartsInvariant) {
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::Invariant());
    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("de-DE"));
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    std::string other;
    // ToString defaults to the invariant culture, not the current one, so 1.5 keeps its point
    // either way. The empty name before the bar is what shows that the worker did not inherit
    // de-DE.
    std::thread worker([&] { other = CultureInfo::CurrentCulture().Name() + "|" + ToString(1.5, "F1"); });
    // The join must come before the comparison, since the worker writes to a local of this test by
    // reference.
    worker.join();
    EXPECT_EQ(other, "|1.5");
    // Restored because other tests in the process can run on this same thread.
    CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::Invariant());
}

TEST(NumberFormat, ParseDouble) {
    const auto& inv = CultureInfo::Invariant();
    const auto& de = CultureInfo::GetCulture("de-DE");
    const auto& ru = CultureInfo::GetCulture("ru-RU");
    // Holds a pointer to the culture because a reference member would make the rows awkward to
    // copy, and the cultures outlive the table.
    struct Case {
        const char* text;
        const CultureInfo* culture;
        std::optional<double> expected;
    };
    // The culture decides what a mark means: 1.234,5 is 1234.5 in German. In the invariant culture
    // a comma is a group separator, so ,5 has no integer digit before it and is refused.
    const Case cases[] = {
        {"1.5", &inv, 1.5},          {"  -1,234.5 ", &inv, -1234.5},
        {"+.5", &inv, 0.5},          {"5.", &inv, 5.0},
        {"1e3", &inv, 1000.0},       {"-2.5E-2", &inv, -0.025},
        {"0.1", &inv, 0.1},          {"1.234,5", &de, 1234.5},
        {"1,5", &de, 1.5},           {"1\u00A0234,5", &ru, 1234.5},
        {"1 234,5", &ru, 1234.5},  // a plain space stands in for the no-break group separator
        {"", &inv, std::nullopt},    {"   ", &inv, std::nullopt},
        {".", &inv, std::nullopt},   {"1.2.3", &inv, std::nullopt},
        {"abc", &inv, std::nullopt}, {"1e", &inv, std::nullopt},
        {",5", &inv, std::nullopt},  {"1 5", &inv, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text, *c.culture), c.expected) << c.text;
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    // Too small a magnitude reads as zero and still counts as a successful parse, not as nullopt.
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    // Every shortest text reads back to the same double.
    for (double v : {0.1, 1.0 / 3, 1e-300, 123456.789, 5e-324, 1.7976931348623157e308})
        EXPECT_EQ(ParseDouble(ToString(v)), v);
}

// Stricter than ParseDouble: group separators and a decimal part make the text invalid, even when
// the value is whole, as in 1.0.
TEST(NumberFormat, ParseInt) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // The limits are not symmetric: 9223372036854775808 fits with a minus sign and overflows
    // without one. The twenty nines exceed even the unsigned 64-bit range, so the overflow check
    // must work while digits are being gathered.
    const Case cases[] = {
        {"42", 42},
        {"  -17 ", -17},
        {"+7", 7},
        {"0009", 9},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace wf
