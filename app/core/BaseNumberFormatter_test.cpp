/*
 * Drives the "N" format from three sides: GetFormat and Format called directly, then the free
 * Format function that takes a provider. The AA formatter stands in for the abstract base in
 * nearly all cases, with a few on the SI one to show that the routing does not depend on the
 * notation. Arguments of every supported kind, odd digit texts, null and unsupported types are
 * tried, as are formats that bypass the formatter. The final tests check padding and escaped
 * braces around formatter output, and a provider that has no custom formatter.
 */
#include "app/core/BaseNumberFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "app/core/AANotationNumberFormatter.h"
#include "app/core/FormatProvider.h"
#include "app/core/NumberFormatterType.h"
#include "app/core/SINumberFormatter.h"
#include "engine/core/Culture.h"
#include "engine/core/NumberFormat.h"

namespace wf::app {
namespace {

// Makes a culture current for one test and restores the one before it.
class CurrentCultureScope {
public:
    explicit CurrentCultureScope(std::string_view name) : _previous(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCulture(name));
    }
    // Runs also when an exception leaves the test body, so the next test starts in the earlier
    // culture.
    ~CurrentCultureScope() { CultureInfo::SetCurrentCulture(_previous); }

private:
    const CultureInfo& _previous;
};

// Passes the formatter as its own provider; BaseNumberFormatter::Format ignores that argument.
std::string FormatOne(const BaseNumberFormatter& formatter, std::string_view format, const FormatValue& arg) {
    return formatter.Format(format, arg, &formatter);
}

TEST(BaseNumberFormatterTest, GetFormatAnswersOnlyForTheCustomFormatter) {
    const AANotationNumberFormatter formatter;
    const IFormatProvider& provider = formatter;
    // Comparing with the static_cast checks the address of the ICustomFormatter part, not just
    // that the answer is non-null.
    EXPECT_EQ(provider.GetFormat<ICustomFormatter>(), static_cast<const ICustomFormatter*>(&formatter));
    // The formatter does implement IFormatProvider, yet it answers null, since it matches one
    // exact type.
    EXPECT_EQ(provider.GetFormat(std::type_index(typeid(IFormatProvider))), nullptr);
    EXPECT_EQ(provider.GetFormat<CultureInfo>(), nullptr);
}

TEST(BaseNumberFormatterTest, FormatNWritesEveryNumericTypeThroughFormatNumber) {
    const AANotationNumberFormatter& aa = AANotationNumberFormatter::Default();
    EXPECT_EQ(FormatOne(aa, "N", std::int16_t(1234)), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", std::uint16_t(1234)), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", 1234), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", 1234u), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", std::int64_t(1234)), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", std::uint64_t(1234)), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", 1234.0f), "1.2K");
    EXPECT_EQ(FormatOne(aa, "N", 1234.0), "1.2K");
    // An optional that holds a value formats as that value.
    EXPECT_EQ(FormatOne(aa, "N", std::optional<int>(1234)), "1.2K");
    EXPECT_EQ(FormatOne(SINumberFormatter::Default(), "N", 0.0015), "1.5m");
}

// A space or a plus sign before the digits still parses: "N 3" cuts 1.2345 to 1.234. "Nx", "N2.5"
// and the eleven-digit count are no 32-bit integers and become -1. "N-3" does parse, but a
// negative count also means the default, so all four give "1.2K".
TEST(BaseNumberFormatterTest, DigitsAfterTheNChooseTheFractionalDigits) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"N2", "1.23K"}, {"N0", "1K"},    {"N 3", "1.234K"}, {"N+2", "1.23K"},         {"N", "1.2K"},
        {"Nx", "1.2K"},  {"N-3", "1.2K"}, {"N2.5", "1.2K"},  {"N99999999999", "1.2K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOne(AANotationNumberFormatter::Default(), c.format, 1234.5), c.expected) << c.format;
    EXPECT_EQ(FormatOne(SINumberFormatter::Default(), "N1", 1234.5678), "1.2k");
}

TEST(BaseNumberFormatterTest, FormatNRejectsNullAndOtherTypes) {
    const AANotationNumberFormatter& aa = AANotationNumberFormatter::Default();
    EXPECT_THROW(FormatOne(aa, "N", nullptr), NullReferenceException);
    // An empty optional counts as null although its type is a supported one.
    EXPECT_THROW(FormatOne(aa, "N2", std::optional<int>()), NullReferenceException);
    EXPECT_STREQ(NullReferenceException().what(), "Object reference not set to an instance of an object.");

    struct Case {
        FormatValue arg;
        const char* message;
    };
    const std::string text = "1234";
    // Types that look numeric are refused too: 8-bit integers and an enum do not pass as a wider
    // integer. A literal and a std::string report the same type name.
    const Case cases[] = {
        {FormatValue(text), "The type 'std::string' is not supported."},
        {FormatValue("1234"), "The type 'std::string' is not supported."},
        {FormatValue(true), "The type 'bool' is not supported."},
        {FormatValue(static_cast<unsigned char>(12)), "The type 'unsigned char' is not supported."},
        {FormatValue(static_cast<signed char>(12)), "The type 'signed char' is not supported."},
        {FormatValue(NumberFormatterType::SI), "The type 'wf::app::NumberFormatterType' is not supported."},
    };
    for (const Case& c : cases) {
        try {
            FormatOne(aa, "N", c.arg);
            // Reached only when nothing was thrown; without it a missing exception would let the
            // row pass.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const NotImplementedException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(BaseNumberFormatterTest, OtherFormatsLetTheArgumentFormatItself) {
    const AANotationNumberFormatter& aa = AANotationNumberFormatter::Default();
    EXPECT_EQ(FormatOne(aa, "X", 255), "FF");
    EXPECT_EQ(FormatOne(aa, "", 1234), "1234");
    // Lower-case "n2" is not this formatter's format, so the integer writes its ordinary grouped
    // text.
    EXPECT_EQ(FormatOne(aa, "n2", 1234), "1,234.00");
    EXPECT_EQ(FormatOne(aa, "X", "text"), "text");
    EXPECT_EQ(FormatOne(aa, "", true), "True");
    EXPECT_EQ(FormatOne(aa, "F1", nullptr), "");
    // A null provider makes no difference, because Format does not read it.
    EXPECT_EQ(aa.Format("F1", 2.25, nullptr), "2.3");

    // Declared after the checks above on purpose: the German culture lasts from here to the end of
    // the test, and "n2" and "F1" above expect a comma for groups and a point for decimals.
    CurrentCultureScope german("de-DE");
    EXPECT_EQ(FormatOne(aa, "F1", 1234.5), "1234,5");
    // "N" itself keeps the formatter's invariant text.
    EXPECT_EQ(FormatOne(aa, "N", 1234.5), "1.2K");
}

// Alignment applies to the formatter's finished text: "1.2K" has four characters, so width 6 adds
// two spaces in front, and "1.23K" at width -6 gets one behind. Holes without an "N" format, such
// as {2} and {3:X}, pass through the same formatter and come out as usual.
TEST(BaseNumberFormatterTest, FormatWithProviderWritesTheHolesThroughTheFormatter) {
    EXPECT_EQ(Format(AANotationNumberFormatter::Default(), "{0:N} coins, {1:N0} gems, {2} left, {3:X}", 1234,
                     1999.0, "two", 255),
              "1.2K coins, 1K gems, two left, FF");
    EXPECT_EQ(Format(AANotationNumberFormatter::Default(), "[{0,6:N}] [{0,-6:N2}] {{ {1:N} }}", 1234,
                     std::int64_t(1000000000000000)),
              "[  1.2K] [1.23K ] { 1AA }");
    EXPECT_EQ(Format(SINumberFormatter::Default(), "{0:N1}s", 0.0015), "1.5ms");
    // The formatter's exception leaves Format unchanged, while a hole index with no argument
    // raises FormatException.
    EXPECT_THROW(Format(AANotationNumberFormatter::Default(), "{0:N}", "text"), NotImplementedException);
    EXPECT_THROW(Format(AANotationNumberFormatter::Default(), "{1:N}", 1), FormatException);
}

// A provider without a custom formatter leaves the holes to the ordinary formatting.
class PlainProvider : public IFormatProvider {
public:
    // Null for every type says that there is no custom formatter.
    const void* GetFormat(std::type_index) const override { return nullptr; }
};

TEST(BaseNumberFormatterTest, FormatWithProviderWithoutCustomFormatterFormatsAsUsual) {
    EXPECT_EQ(Format(PlainProvider(), "{0:N2} and {1}", 1234.0, "x"), "1,234.00 and x");
    // The engine's Format stays reachable beside the provider overload.
    EXPECT_EQ(Format("{0:N0}", 1234), "1,234");
}

}  // namespace
}  // namespace wf::app
