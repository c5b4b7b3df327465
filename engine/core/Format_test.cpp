/*
 * Compares formatted results with exact expected strings, from hole syntax through argument kinds
 * to cultures and errors. Most calls name no culture and expect invariant-style output, so they
 * depend on the current culture being left that way. The error tests tell malformed text from a
 * missing argument by the exception's message.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/MathTypes.h"

namespace wf {
namespace {

enum class Level { Low = 1, High = 7 };

// Has only the ToString without a format, so it exercises the fallback branch for such types.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(Format, HolesAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0} + {1} = {2}", 1, 2, 3), "1 + 2 = 3");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    EXPECT_EQ(Format("[{0,-6:F1}]", 3.14159), "[3.1   ]");
    // Spaces are skipped on both sides of the alignment number. D2 yields "07", and two more
    // spaces fill the width of four.
    EXPECT_EQ(Format("[{0, 4 :D2}]", 7), "[  07]");
    EXPECT_EQ(Format("[{0,2}]", "toolong"), "[toolong]");
    EXPECT_EQ(Format("[{0,3}]", "\u00A4"), "[  \u00A4]");  // widths count characters, not bytes
    // The hole has no format, so its first closing brace ends it and the remaining two form one
    // literal brace.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("{{0}}"), "{0}");
    EXPECT_EQ(Format("no holes"), "no holes");
    EXPECT_EQ(Format(""), "");
}

TEST(Format, ArgumentKinds) {
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1,234.50");
    EXPECT_EQ(Format("{0:0.##}|{1:0.##}", 2.5, 3), "2.5|3");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(Format("{0:00}", 3), "03");
    EXPECT_EQ(Format("+{0:0.##}%", 12.345f), "+12.35%");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
    // The cast matters: a short keeps a width of two bytes and so shows four hex digits, where the
    // int above shows eight.
    EXPECT_EQ(Format("{0:X}", static_cast<short>(-1)), "FFFF");
    EXPECT_EQ(Format("{0:X}", std::int64_t(-1)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}{1}{2}", 'x', std::string("str"), std::string_view("view")), "xstrview");
    EXPECT_EQ(Format("[{0}]", nullptr), "[]");
    // An empty optional leaves the argument with no kind, which prints nothing; a filled one
    // formats as its content.
    EXPECT_EQ(Format("[{0}][{1}]", std::optional<int>(), std::optional<int>(5)), "[][5]");
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("{0}", Level::High), "7");
    EXPECT_EQ(Format("{0}", Named{}), "named");
    // std::uint8_t is an unsigned char and takes the numeric constructor, so it prints as a number
    // and not as a character.
    EXPECT_EQ(Format("{0:X2}", std::uint8_t(10)), "0A");
}

TEST(Format, ValueTypesTakeTheirFormats) {
    DateTime d(2023, 1, 2, 3, 4, 5);
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", d), "2023-01-02");
    EXPECT_EQ(Format("{0}", d), "01/02/2023 03:04:05");
    TimeSpan t(1, 3, 4, 5);
    EXPECT_EQ(Format("{0}", t), "1.03:04:05");
    EXPECT_EQ(Format("{0:c}", t), "1.03:04:05");
    // Only the first colon separates the format from the index; the escaped one belongs to the
    // format.
    EXPECT_EQ(Format("{0:hh\\:mm}", t), "03:04");
    EXPECT_EQ(Format("{0:%d}d {0:hh}h", t), "1d 03h");
    Guid g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Format("{0}", g), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(Format("{0:N}", g), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(Format("{0}", Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    // 0.25 is exact in binary, so 0.3 shows that a tie rounds away from zero.
    EXPECT_EQ(Format("{0:F1}", Vector2(0.25f, -1)), "(0.3, -1.0)");
}

TEST(Format, Cultures) {
    const auto& de = CultureInfo::GetCulture("de-DE");
    EXPECT_EQ(Format(de, "{0:N2} / {1}", 1234.5, 0.5), "1.234,50 / 0,5");
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1,234.50");
    CultureInfo::SetCurrentCulture(de);
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1.234,50");
    EXPECT_EQ(Format("{0:g}", TimeSpan::FromSeconds(1.5)), "0:00:01,5");
    // The current culture outlasts this test, so it is put back for the others. EXPECT_EQ
    // continues after a failure, so this line is still reached.
    CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1,234.50");
}

TEST(Format, MalformedCompositesThrowDotNetTexts) {
    // Index 0 has an argument, so the failures come from the syntax. "{1000000}" hits the index
    // limit while parsing and is reported as malformed, not as out of range.
    for (const char* bad : {"{0", "{", "}", "a } b", "{a}", "{ 0}", "{-1}", "{0,}", "{0,x}", "{0:N2", "{0 x}",
                            "{0:{}", "{1000000}"}) {
        try {
            Format(bad, 1);
            ADD_FAILURE() << bad;
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << bad;
        }
    }
    try {
        Format("{0} {1}", 1);
        ADD_FAILURE();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
    EXPECT_THROW(Format("{0}"), FormatException);
    // The composite is well formed here; the exception comes from the number formatting, which
    // rejects the specifier.
    EXPECT_THROW(Format("{0:Q}", 1.5), FormatException);
}

TEST(Format, AppendsWithoutReplacing) {
    std::string out = "x=";
    const FormatArg args[] = {FormatArg(5)};
    // Padding is measured from where the hole's output starts, so the existing "x=" does not count
    // towards the width of three.
    AppendFormat(out, CultureInfo::Invariant(), "{0,3}", args);
    EXPECT_EQ(out, "x=  5");
}

}  // namespace
}  // namespace wf
