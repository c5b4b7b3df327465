/*
 * Checks upper, lower and title case under English and Turkish rules, with Cyrillic letters as a
 * non-ASCII case.
 */
#include "app/lark/TextCase.h"

#include <gtest/gtest.h>

namespace wf::lark {
namespace {

TEST(TextCaseTest, FollowsTheCulturesRules) {
    const CultureInfo& en = CultureInfo::GetCulture("en-US");
    const CultureInfo& tr = CultureInfo::GetCulture("tr-TR");
    EXPECT_EQ(TextCase::ToUpper("istanbul", tr), "\u0130STANBUL");
    EXPECT_EQ(TextCase::ToUpper("istanbul", en), "ISTANBUL");
    EXPECT_EQ(TextCase::ToLower("I\u0130", tr), "\u0131i");
    EXPECT_EQ(TextCase::ToUpper("\u0451\u043B\u043A\u0430", en), "\u0401\u041B\u041A\u0410");
    // "NASA" is kept because no letter in it would change when uppered; "hERO" fails that at its
    // h.
    EXPECT_EQ(TextCase::ToTitle("the NASA moon's hERO", en), "The NASA Moon's Hero");
}

}  // namespace
}  // namespace wf::lark
