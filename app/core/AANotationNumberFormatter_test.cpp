/*
 * Pins the exact AA texts, first through the static FormatNumber, which takes value, digits and
 * case and reads no settings, then through the member overloads, which fill in a formatter's own
 * digits and case. A table covers the zero range, the cutting of digits, the suffix letters and
 * negative values, and separate tests take the edges: values just under a power of 1000, NaN and
 * the infinities, and integers too wide for a double. The last tests read the shared Default()
 * instance, so its settings must stay untouched by the others.
 */
#include "app/core/AANotationNumberFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"

namespace wf::app {
namespace {

// Makes a culture current for one test and restores the one before it.
class CurrentCultureScope {
public:
    // The member is bound before the body runs, so it refers to the culture that was current
    // before the switch.
    explicit CurrentCultureScope(std::string_view name) : _previous(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCulture(name));
    }
    ~CurrentCultureScope() { CultureInfo::SetCurrentCulture(_previous); }

private:
    // A reference, not a copy: the culture object it names has to outlive the scope.
    const CultureInfo& _previous;
};

struct Case {
    double value;
    int digits;
    bool upperCase;
    const char* expected;
};

TEST(AANotationNumberFormatterTest, WritesUnitsAndCutsDigits) {
    const Case cases[] = {
        // Below 1 (either sign) is "0".
        {0, 1, true, "0"},
        {0.99, 1, true, "0"},
        {0.5, 1, true, "0"},
        {-0.7, 1, true, "0"},
        // Digits are cut, never rounded up.
        {999, 1, true, "999"},
        {999.95, 1, true, "999.9"},
        {1000, 1, true, "1K"},
        {1050, 1, true, "1K"},
        {1234, 1, true, "1.2K"},
        {999950, 1, true, "999.9K"},
        {1500000, 1, true, "1.5M"},
        {123456789, 1, true, "123.4M"},
        {2e9, 1, true, "2B"},
        {1e12, 1, true, "1T"},
        // Two-letter suffixes from 1000^5 on.
        {1e15, 1, true, "1AA"},
        {1e18, 1, true, "1AB"},
        {1e90, 1, true, "1AZ"},
        {1e93, 1, true, "1BA"},
        {1e210, 1, true, "1CN"},
        {1e300, 1, true, "1DR"},
        // Floor moves negative values away from zero.
        {-1234, 1, true, "-1.3K"},
        {-1050, 1, true, "-1.1K"},
        {-999.95, 1, true, "-1000"},
        {-1500, 0, true, "-2K"},
        {-1e15, 1, true, "-1AA"},
        // Digit counts.
        {1999, 0, true, "1K"},
        {1999, -5, true, "1K"},
        {1234, 2, true, "1.23K"},
        {12345, 4, true, "12.345K"},
        {987654321987, 3, true, "987.654B"},
        {1000, 3, true, "1K"},
        // Lower case.
        {1234, 1, false, "1.2k"},
        {1e15, 1, false, "1aa"},
        {1e90, 1, false, "1az"},
        {-1e15, 1, false, "-1aa"},
    };
    // The streamed text names the failing row, and EXPECT_EQ lets the rows after it run.
    for (const Case& c : cases)
        EXPECT_EQ(AANotationNumberFormatter::FormatNumber(c.value, c.digits, c.upperCase), c.expected)
            << c.value << " digits " << c.digits << (c.upperCase ? "" : " lower case");
}

TEST(AANotationNumberFormatterTest, ValuesJustBelowAPowerOf1000KeepTheSmallerUnit) {
    // The quotient of logarithms reads 999,999,999,999,999 as exponent 5; it is still trillions.
    EXPECT_EQ(AANotationNumberFormatter::FormatNumber(999999999999999.0, 1, true), "999.9T");
    // With exponent 0 the value is cut in tenths: the floor is 9999, so the text is "999.9" and
    // neither "1000" nor "1K".
    EXPECT_EQ(AANotationNumberFormatter::FormatNumber(999.9999999999999, 1, true), "999.9");
}

// NaN compares false with 1, so it passes the "0" check and reaches the test for finite values, as
// the infinities do.
TEST(AANotationNumberFormatterTest, NonFiniteValuesShowTheirOwnText) {
    EXPECT_EQ(AANotationNumberFormatter::FormatNumber(std::numeric_limits<double>::quiet_NaN(), 1, true),
              "NaN");
    EXPECT_EQ(AANotationNumberFormatter::FormatNumber(std::numeric_limits<double>::infinity(), 1, true),
              "Infinity");
    EXPECT_EQ(AANotationNumberFormatter::FormatNumber(-std::numeric_limits<double>::infinity(), 1, true),
              "-Infinity");
}

// Only a negative count falls back to the formatter's setting. An explicit 0 is a real count, so
// 1234 gives "1k" even while the setting is 2.
TEST(AANotationNumberFormatterTest, SettingsGiveTheDefaultsOfFormatNumber) {
    AANotationNumberFormatter formatter;
    EXPECT_EQ(formatter.FractionalDigits(), 1);
    EXPECT_TRUE(formatter.UpperCase());
    EXPECT_EQ(formatter.FormatNumber(1234.0), "1.2K");
    EXPECT_EQ(formatter.FormatNumber(1234.0, 2), "1.23K");

    formatter.SetFractionalDigits(2);
    formatter.SetUpperCase(false);
    EXPECT_EQ(formatter.FormatNumber(1234.0), "1.23k");
    EXPECT_EQ(formatter.FormatNumber(1234.0, -1), "1.23k");
    EXPECT_EQ(formatter.FormatNumber(1234.0, 0), "1k");
    EXPECT_EQ(formatter.FormatNumber(1e15), "1aa");
}

// Each overload widens to double and is then floored: -32768 becomes -32.768, -328 tenths and
// "-32.8K". The largest 64-bit unsigned value rounds to 2^64 as a double, about 18.446 times
// 10^18, which still cuts to "18.4AB".
TEST(AANotationNumberFormatterTest, IntegerAndFloatOverloadsFormatAsDoubles) {
    const AANotationNumberFormatter& formatter = AANotationNumberFormatter::Default();
    EXPECT_EQ(formatter.FormatNumber(std::int16_t(-32768)), "-32.8K");
    EXPECT_EQ(formatter.FormatNumber(std::uint16_t(65535)), "65.5K");
    EXPECT_EQ(formatter.FormatNumber(std::int32_t(1234), 2), "1.23K");
    EXPECT_EQ(formatter.FormatNumber(std::uint32_t(4294967295u)), "4.2B");
    EXPECT_EQ(formatter.FormatNumber(std::int64_t(1000000000000000000)), "1AB");
    EXPECT_EQ(formatter.FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9.3AB");
    EXPECT_EQ(formatter.FormatNumber(std::numeric_limits<std::uint64_t>::max()), "18.4AB");
    EXPECT_EQ(formatter.FormatNumber(1500.0f), "1.5K");
}

// The expected defaults hold because the settings test changes a formatter of its own, not this
// instance.
TEST(AANotationNumberFormatterTest, DefaultIsOneSharedInstance) {
    EXPECT_EQ(&AANotationNumberFormatter::Default(), &AANotationNumberFormatter::Default());
    EXPECT_EQ(AANotationNumberFormatter::Default().FractionalDigits(), 1);
    EXPECT_TRUE(AANotationNumberFormatter::Default().UpperCase());
}

// German writes a decimal comma, so text made with the current culture would read "1,2K" here.
TEST(AANotationNumberFormatterTest, TextIsInvariantWhateverTheCurrentCulture) {
    CurrentCultureScope german("de-DE");
    EXPECT_EQ(AANotationNumberFormatter::Default().FormatNumber(1234.0), "1.2K");
    EXPECT_EQ(AANotationNumberFormatter::Default().FormatNumber(999.95), "999.9");
}

}  // namespace
}  // namespace wf::app
