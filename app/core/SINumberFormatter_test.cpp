#include "app/core/SINumberFormatter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "app/core/UnitsTableNumberFormatter.h"
#include "engine/core/Culture.h"

namespace wf::app {
namespace {

// Makes a culture current for one test and restores the one before it.
class CurrentCultureScope {
public:
    explicit CurrentCultureScope(std::string_view name) : _previous(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCulture(name));
    }
    ~CurrentCultureScope() { CultureInfo::SetCurrentCulture(_previous); }

private:
    const CultureInfo& _previous;
};

struct Case {
    double value;
    int digits;
    const char* expected;
};

TEST(SINumberFormatterTest, PicksThePrefixAndRoundsTheQuotient) {
    const Case cases[] = {
        // No prefix: 0 and 1 up to 999.999... are written unrounded.
        {0, -1, "0"},
        {1, -1, "1"},
        {123.456, -1, "123.456"},
        {999.9999, -1, "999.9999"},
        {123.456789, 1, "123.456789"},
        // Whole prefixes.
        {1000, -1, "1k"},
        {1500, -1, "1.5k"},
        {-1500, -1, "-1.5k"},
        {1234.5678, -1, "1.235k"},
        {123456789, -1, "123.457M"},
        {999999.9999, -1, "1000k"},
        {1e21, -1, "1Z"},
        {1e24, -1, "1Y"},
        {2.5e30, -1, "2500000Y"},
        // Fractional prefixes.
        {0.5, -1, "500m"},
        {0.25, -1, "250m"},
        {1e-3, -1, "1m"},
        {0.0015, -1, "1.5m"},
        {-0.0015, -1, "-1.5m"},
        {1e-6, -1, "1\u03BC"},
        {4.2e-7, -1, "420n"},
        {7e-10, -1, "700p"},
        {1e-24, -1, "1y"},
        // Below the smallest prefix it is still used.
        {1e-25, -1, "0.1y"},
        {1e-30, -1, "0y"},
        // Ties go to the even neighbour.
        {2500, 0, "2k"},
        {3500, 0, "4k"},
        {-2500, 0, "-2k"},
        {-3500, 0, "-4k"},
        {1250, 1, "1.2k"},
        {1750, 1, "1.8k"},
    };
    const SINumberFormatter& formatter = SINumberFormatter::Default();
    for (const Case& c : cases)
        EXPECT_EQ(formatter.FormatNumber(c.value, c.digits), c.expected) << c.value << " digits " << c.digits;
}

TEST(SINumberFormatterTest, FractionalDigitsSettingIsTheDefaultCount) {
    SINumberFormatter formatter;
    EXPECT_EQ(formatter.FractionalDigits(), 3);
    formatter.SetFractionalDigits(1);
    EXPECT_EQ(formatter.FormatNumber(1234.5678), "1.2k");
    EXPECT_EQ(formatter.FormatNumber(1234.5678, 2), "1.23k");
    EXPECT_EQ(formatter.FormatNumber(1234), "1.2k");
    EXPECT_EQ(SINumberFormatter::Default().FractionalDigits(), 3);
    EXPECT_EQ(&SINumberFormatter::Default(), &SINumberFormatter::Default());
}

TEST(SINumberFormatterTest, TextFollowsTheCurrentCulture) {
    CurrentCultureScope german("de-DE");
    const SINumberFormatter& formatter = SINumberFormatter::Default();
    EXPECT_EQ(formatter.FormatNumber(1500.0), "1,5k");
    EXPECT_EQ(formatter.FormatNumber(0.0015), "1,5m");
    EXPECT_EQ(formatter.FormatNumber(123.456), "123,456");
}

TEST(SINumberFormatterTest, DigitCountsOutsideTheRoundingRangeThrowWhenAPrefixIsUsed) {
    const SINumberFormatter& formatter = SINumberFormatter::Default();
    EXPECT_EQ(formatter.FormatNumber(1500.0, 15), "1.5k");
    try {
        formatter.FormatNumber(1500.0, 16);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), kRoundingDigitsOutOfRange);
    }
    SINumberFormatter negativeDefault;
    negativeDefault.SetFractionalDigits(-2);
    EXPECT_THROW(negativeDefault.FormatNumber(1500.0), std::out_of_range);
    // Nothing is rounded without a prefix.
    EXPECT_EQ(formatter.FormatNumber(123.456, 16), "123.456");
}

TEST(UnitsTableNumberFormatterTest, SortsTheTableAndSplitsFractionalUnits) {
    const UnitsTableNumberFormatter formatter({{1e6, "M"}, {0.5, "h"}, {1e3, "k"}, {1, "u"}});
    const Case cases[] = {
        {2e6, -1, "2M"},   {2000, -1, "2k"},  {5, -1, "5u"}, {1, -1, "1u"},
        {0.7, -1, "1.4h"}, {0.2, -1, "0.4h"}, {0, -1, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatter.FormatNumber(c.value, c.digits), c.expected) << c.value;
}

TEST(UnitsTableNumberFormatterTest, TableWithoutFractionalUnitsWritesSmallValuesUnrounded) {
    const UnitsTableNumberFormatter formatter({{1e3, "k"}});
    EXPECT_EQ(formatter.FormatNumber(0.123456), "0.123456");
    EXPECT_EQ(formatter.FormatNumber(-0.5), "-0.5");
    EXPECT_EQ(formatter.FormatNumber(999.5), "999.5");
    EXPECT_EQ(formatter.FormatNumber(1e6), "1000k");

    const UnitsTableNumberFormatter empty({});
    EXPECT_EQ(empty.FormatNumber(1e6), "1000000");
    EXPECT_EQ(empty.FormatNumber(0.25), "0.25");
}

}  // namespace
}  // namespace wf::app
