/*
 * Checks version parsing, printing and ordering by way of ToVersion: well-formed texts from a
 * table, then malformed ones with the exception each must raise, then comparisons between versions
 * of different lengths.
 */
#include "app/lark/Version.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/lark/BaseClassesExtensions.h"
#include "engine/core/NumberFormat.h"

namespace wf::lark {
namespace {

TEST(LarkVersion, ParsesTwoToFourParts) {
    struct Case {
        const char* text;
        int major, minor, build, revision;
        const char* shown;
    };
    // Blanks, a plus sign and leading zeros are accepted on input but are not kept, so "01.002"
    // prints as "1.2". A part not given reads -1.
    const Case cases[] = {
        {"1.2", 1, 2, -1, -1, "1.2"},
        {"1.2.3", 1, 2, 3, -1, "1.2.3"},
        {"10.20.30.40", 10, 20, 30, 40, "10.20.30.40"},
        {" 1 . +2 ", 1, 2, -1, -1, "1.2"},
        {"01.002", 1, 2, -1, -1, "1.2"},
    };
    for (const Case& c : cases) {
        Version v = ToVersion(c.text);
        EXPECT_EQ(v.Major(), c.major) << c.text;
        EXPECT_EQ(v.Minor(), c.minor) << c.text;
        EXPECT_EQ(v.Build(), c.build) << c.text;
        EXPECT_EQ(v.Revision(), c.revision) << c.text;
        EXPECT_EQ(v.ToString(), c.shown) << c.text;
    }
}

TEST(LarkVersion, MalformedTextThrows) {
    // One part, one empty part and five parts: all fail the count, before any part is read as a
    // number.
    for (const char* text : {"1", "", "1.2.3.4.5"}) {
        try {
            ToVersion(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Version string portion was too short or too long.");
        }
    }
    EXPECT_THROW(ToVersion("1.a"), FormatException);
    EXPECT_THROW(ToVersion("1..2"), FormatException);
    // Too large for an int though it fits in 64 bits, so the range check raises this one.
    EXPECT_THROW(ToVersion("1.99999999999"), std::overflow_error);
    try {
        ToVersion("1.-2");
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Version's parameters must be greater than or equal to zero.");
    }
}

TEST(LarkVersion, OrdersAbsentPartsFirst) {
    EXPECT_LT(ToVersion("1.2"), ToVersion("1.2.0"));
    // Parts compare as numbers, not as text: 9 is below 10, and the later parts no longer matter.
    EXPECT_LT(ToVersion("1.2.9"), ToVersion("1.10"));
    EXPECT_LT(ToVersion("1.2.3"), ToVersion("1.2.3.0"));
    EXPECT_EQ(ToVersion("2.0.1"), Version(2, 0, 1));
    EXPECT_GT(ToVersion("2.0"), ToVersion("1.99.99.99"));
}

}  // namespace
}  // namespace wf::lark
