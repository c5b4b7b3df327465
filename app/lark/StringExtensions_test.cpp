#include "app/lark/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Culture.h"

namespace wf::lark {
namespace {

// Restores the invariant culture after a test that switched it.
class LarkStringCulture : public ::testing::Test {
protected:
    void TearDown() override { CultureInfo::SetCurrentCulture(CultureInfo::Invariant()); }
};

TEST(LarkStringExtensions, CountedStringsFollowTheEastSlavicRule) {
    struct Case {
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {1, "one"},   {21, "one"},   {101, "one"},  {1001, "one"}, {2, "many"},  {3, "many"},  {4, "many"},
        {22, "many"}, {104, "many"}, {0, "more"},   {5, "more"},   {11, "more"}, {12, "more"}, {14, "more"},
        {19, "more"}, {25, "more"},  {111, "more"}, {112, "more"}, {-1, "more"}, {-2, "more"}, {-21, "more"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCountedString(c.count, "one", "many", "more"), c.expected) << c.count;
}

TEST(LarkStringExtensions, ColouredTexts) {
    const Color red(1, 0, 0, 1), half(0, 0.5f, 0, 0.5f);
    EXPECT_EQ(ColorizeRich("Wood", red), "<color=#FF0000FF>Wood</color>");
    EXPECT_EQ(FormatColored("x{0}", 12, red), "x<color=#FF0000FF>12</color>");
    // The value becomes its text before wrapping, so a hole's format has no effect on it.
    EXPECT_EQ(FormatColored("{0:N2}", 1234, red), "<color=#FF0000FF>1234</color>");
    EXPECT_EQ(FormatColored("{1} / {0}", "a", red, "b", half),
              "<color=#00800080>b</color> / <color=#FF0000FF>a</color>");
    EXPECT_EQ(FormatColored("{0}{1}{2}", 1, red, 2.5, red, std::string("c"), half),
              "<color=#FF0000FF>1</color><color=#FF0000FF>2.5</color><color=#00800080>c</color>");

    const std::vector<std::pair<std::string, Color>> pairs = {{"x", red}, {"y", half}};
    EXPECT_EQ(FormatColored("{0}-{1}", pairs), "<color=#FF0000FF>x</color>-<color=#00800080>y</color>");
    // No pairs: the format comes back untouched, braces and all.
    EXPECT_EQ(FormatColored("{0} {{literal}}", std::vector<std::pair<std::string, Color>>{}),
              "{0} {{literal}}");
}

TEST_F(LarkStringCulture, ParsingUsesTheCurrentCultureAndFallsBack) {
    EXPECT_FLOAT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(ParseFloat(" -2e3 "), -2000.0f);
    EXPECT_FLOAT_EQ(ParseFloat("1,000.25"), 1000.25f);
    EXPECT_FLOAT_EQ(ParseFloat("abc", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(ParseFloat("", -1.0f), -1.0f);
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt(" -17 "), -17);
    EXPECT_EQ(ParseInt("2147483648", 5), 5);  // beyond the int range
    EXPECT_EQ(ParseInt("1.5", 3), 3);
    EXPECT_EQ(ParseUShort("65535"), 65535);
    EXPECT_EQ(ParseUShort("65536", 9), 9);
    EXPECT_EQ(ParseUShort("-1", 9), 9);

    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("de-DE"));
    EXPECT_FLOAT_EQ(ParseFloat("1,5"), 1.5f);
    EXPECT_FLOAT_EQ(ParseFloat("1.000,5"), 1000.5f);
}

TEST(LarkStringExtensions, Reverse) {
    EXPECT_EQ(Reverse("abc"), "cba");
    EXPECT_EQ(Reverse(""), "");
    // Characters of several bytes stay whole.
    EXPECT_EQ(Reverse("\xD0\xB4\xD0\xB0 ok"), "ko \xD0\xB0\xD0\xB4");  // "да ok"
    EXPECT_EQ(Reverse("a\xF0\x9F\x8C\xB2z"),
              "z\xF0\x9F\x8C\xB2"
              "a");  // a tree emoji
}

TEST_F(LarkStringCulture, ToUpperFirst) {
    EXPECT_EQ(ToUpperFirst("hello world"), "Hello world");
    EXPECT_EQ(ToUpperFirst("Hello"), "Hello");
    EXPECT_EQ(ToUpperFirst(""), "");
    EXPECT_EQ(ToUpperFirst("  \t"), "  \t");
    EXPECT_EQ(ToUpperFirst(" lead"), " lead");                          // the first character is the space
    EXPECT_EQ(ToUpperFirst("\xD0\xB4\xD0\xB0"), "\xD0\x94\xD0\xB0");    // "да" -> "Да"
    EXPECT_EQ(ToUpperFirst("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // "été" -> "Été"
    EXPECT_EQ(ToUpperFirst("istanbul"), "Istanbul");
    CultureInfo::SetCurrentCulture(CultureInfo::GetCulture("tr-TR"));
    EXPECT_EQ(ToUpperFirst("istanbul"), "\xC4\xB0stanbul");  // dotted capital I
}

TEST(LarkStringExtensions, RemoveLastPathComponent) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a"}, {"/a", ""}, {"a", ""},         {"", ""},
        {"abc", ""},      {"ab/", ""},   {"//", ""}, {"x/y/z/", "x/y"}, {"root/\xD0\xB4", "root"},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoveLastPathComponent(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace wf::lark
