/*
 * Builds the object that the round-trip tests send through each format and compares what comes
 * back. The two functions go together: a member added to Everything needs a value in
 * MakeEverything and a check in ExpectSame, or its loss goes unnoticed. Nothing and NoItem are
 * compared but not filled, which covers members left at their defaults.
 */
#include "engine/serialization/RoundTripTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/serialization/TestTypes.h"

namespace wf::ser::test::testing {
namespace {

using nlohmann::json;

// ASSERT_EQ leaves only this helper when one pointer is null and the other is not, so the caller
// goes on to its remaining members. Past it, a non-null expected means actual can be dereferenced
// too.
template <class P>
void ExpectSamePointee(const P& actual, const P& expected, const char* name) {
    ASSERT_EQ(actual == nullptr, expected == nullptr) << name;
    if (expected) {
        EXPECT_EQ(*actual, *expected) << name;
    }
}

}  // namespace

Everything MakeEverything() {
    Everything e;
    e.Flag = true;
    e.I8 = -128;
    e.U8 = 255;
    e.I16 = -32768;
    e.U16 = 65535;
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so negating that
    // literal would not be an int expression.
    e.I32 = -2147483647 - 1;
    e.U32 = 4294967295u;
    e.I64 = std::numeric_limits<std::int64_t>::min();
    // Stops at int64's maximum because BSON's ordinary 64-bit integer is signed, and this object
    // goes through BSON as well as JSON.
    e.U64 = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    e.Single = 0.1f;
    e.Double = -1234.5678e-9;
    e.NaN = std::numeric_limits<double>::quiet_NaN();
    e.PositiveInfinity = std::numeric_limits<double>::infinity();
    // Mixes a two-byte UTF-8 character with quotes and a newline, which JSON text has to escape.
    e.Text = "h\xc3\xa9llo \"world\"\n";
    e.ByNumber = Rarity::Rare;
    e.ByName = Rarity::Epic;
    e.Unnamed = Slot::Body;
    // UTC and whole milliseconds are all that a BSON date-time can carry.
    e.When = DateTime(2023, 7, 14, 12, 30, 15, 250, DateTimeKind::Utc);
    e.Span = TimeSpan(-3, 4, 5, 6, 7);
    // All sixteen bytes differ, so any change in byte order shows up in the comparison.
    e.Id = *Guid::TryParse("01020304-0506-0708-090a-0b0c0d0e0f10");
    e.Numbers = {1, -2, 3};
    e.Bits = {true, false, true};
    e.Triple = {7, 8, 9};
    e.Names = {"x", "y"};
    e.Queue = {0.5, 1.5};
    e.Tags = {"b", "a"};
    e.Seen = {4};  // one element: hash order may differ between two sets with the same elements
    e.Counts = {{"apples", 3}, {"pears", 0}};
    // JSON object keys are strings, so integer keys, including a negative one, must survive the
    // trip through text.
    e.ByLevel = {{1, "one"}, {-20, "minus twenty"}};
    e.ByRarity = {{Rarity::Common, 10}, {Rarity::Epic, 1}};
    e.ItemsById = {{"axe", Item{"axe", 1, Rarity::Rare}}};
    e.Maybe = 42;
    e.MaybeItem = Item{"opt", 2, Rarity::Common};
    e.Owned = std::make_unique<Item>(Item{"own", 3, Rarity::Epic});
    e.Shared = std::make_shared<Item>(Item{"share", 4, Rarity::Rare});
    // The library reads a braced list as an object only when each element is a pair starting with
    // a string; the list under "k" therefore becomes an array.
    e.Extra = json{{"k", {1, 2.5, "s", nullptr, true}}, {"nested", {{"z", 0}}}};
    e.Raw.Value = json::array({json::object({{"raw", 1}}), "text"});
    e.Items = {Item{"i1", 1, Rarity::Common}, Item{"i2", 2, Rarity::Epic}};
    e.Nested = Item{"nest", 5, Rarity::Rare};
    // The empty row in the middle must come back as a row, not be dropped.
    e.Grid = {{1, 2}, {}, {3}};
    return e;
}

void ExpectSame(const Everything& a, const Everything& e) {
    EXPECT_EQ(a.Flag, e.Flag);
    EXPECT_EQ(a.I8, e.I8);
    EXPECT_EQ(a.U8, e.U8);
    EXPECT_EQ(a.I16, e.I16);
    EXPECT_EQ(a.U16, e.U16);
    EXPECT_EQ(a.I32, e.I32);
    EXPECT_EQ(a.U32, e.U32);
    EXPECT_EQ(a.I64, e.I64);
    EXPECT_EQ(a.U64, e.U64);
    EXPECT_EQ(a.Single, e.Single);
    EXPECT_EQ(a.Double, e.Double);
    // NaN never equals itself, so EXPECT_EQ on the values would fail even after a perfect trip.
    EXPECT_EQ(std::isnan(a.NaN), std::isnan(e.NaN));
    EXPECT_EQ(a.PositiveInfinity, e.PositiveInfinity);
    EXPECT_EQ(a.Text, e.Text);
    EXPECT_EQ(a.ByNumber, e.ByNumber);
    EXPECT_EQ(a.ByName, e.ByName);
    EXPECT_EQ(a.Unnamed, e.Unnamed);
    EXPECT_EQ(a.When.Ticks(), e.When.Ticks());
    // Checked apart from the ticks, so a date that keeps its time but loses its UTC mark is
    // reported.
    EXPECT_EQ(a.When.Kind(), e.When.Kind());
    EXPECT_EQ(a.Span, e.Span);
    EXPECT_EQ(a.Id, e.Id);
    EXPECT_EQ(a.Numbers, e.Numbers);
    EXPECT_EQ(a.Bits, e.Bits);
    EXPECT_EQ(a.Triple, e.Triple);
    EXPECT_EQ(a.Names, e.Names);
    EXPECT_EQ(a.Queue, e.Queue);
    EXPECT_EQ(a.Tags, e.Tags);
    EXPECT_EQ(a.Seen, e.Seen);
    EXPECT_EQ(a.Counts, e.Counts);
    EXPECT_EQ(a.ByLevel, e.ByLevel);
    EXPECT_EQ(a.ByRarity, e.ByRarity);
    EXPECT_EQ(a.ItemsById, e.ItemsById);
    EXPECT_EQ(a.Maybe, e.Maybe);
    EXPECT_EQ(a.Nothing, e.Nothing);
    EXPECT_EQ(a.MaybeItem, e.MaybeItem);
    ExpectSamePointee(a.Owned, e.Owned, "owned");
    ExpectSamePointee(a.Shared, e.Shared, "shared");
    ExpectSamePointee(a.NoItem, e.NoItem, "noItem");
    EXPECT_EQ(a.Extra, e.Extra);
    EXPECT_EQ(a.Raw, e.Raw);
    EXPECT_EQ(a.Items, e.Items);
    EXPECT_EQ(a.Nested, e.Nested);
    EXPECT_EQ(a.Grid, e.Grid);
}

}  // namespace wf::ser::test::testing
