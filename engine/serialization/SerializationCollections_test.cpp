// How collections are read and written: replaced rather than appended to, and maps keyed by integers and
// enums.

#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

// ---- collections ----

struct Collections {
    // The members that the replacement test reads (this list, the named map, the tags and the
    // pair) start filled, so an element that survives a read shows up in the comparison.
    std::vector<int> List{1, 2, 3};
    std::map<std::string, int> Named{{"a", 1}};
    std::set<std::string> Tags{"old"};
    std::map<int, std::string> ByLevel;
    std::unordered_map<Rarity, int> ByRarity;
    std::map<Slot, int> BySlot;
    std::array<int, 2> Pair{7, 7};

    WF_SERIALIZABLE(Collections, WF_MEMBER("list", List), WF_MEMBER("named", Named), WF_MEMBER("tags", Tags),
                    WF_MEMBER("byLevel", ByLevel), WF_MEMBER("byRarity", ByRarity),
                    WF_MEMBER("bySlot", BySlot), WF_MEMBER("pair", Pair))
};

TEST(SerializationCollections, AreReplacedNotAppended) {
    Collections c;
    // Reading "new" twice into a set is no error: the duplicate collapses into one element.
    FromJsonText(R"({"list": [4], "named": {"b": 2}, "tags": ["new", "new"], "pair": [1]})", c);
    EXPECT_EQ(c.List, std::vector<int>{4});
    EXPECT_EQ(c.Named, (std::map<std::string, int>{{"b", 2}}));
    EXPECT_EQ(c.Tags, std::set<std::string>{"new"});
    // A short array is accepted for a fixed-size member, and the slot it does not reach becomes 0
    // instead of keeping its earlier 7.
    EXPECT_EQ(c.Pair, (std::array<int, 2>{1, 0}));
    // Too many elements are refused, since a third value has no slot in an array of two.
    EXPECT_THROW(FromJsonText(R"({"pair": [1, 2, 3]})", c), TypeError);
}

TEST(SerializationCollections, MapsWithIntegerAndEnumKeys) {
    Collections c;
    c.ByLevel = {{-3, "low"}, {10, "high"}};
    c.ByRarity = {{Rarity::Epic, 3}};
    c.BySlot = {{Slot::Body, 4}};
    json j = ToJson(c);
    EXPECT_EQ(j["byLevel"], (json{{"-3", "low"}, {"10", "high"}}));
    EXPECT_EQ(j["byRarity"], (json{{"Epic", 3}}));  // enum keys by name, as Json.NET writes them
    EXPECT_EQ(j["bySlot"], (json{{"2", 4}}));       // no names: the number

    Collections back;
    // Enum keys read from a name in any case or from the number as text, so "rare" gives Rare and
    // "2" gives Epic. A key without names, like that of bySlot, reads from its number.
    FromJsonText(
        R"({"byLevel": {"-3": "low", "10": "high"}, "byRarity": {"rare": 1, "2": 2}, "bySlot": {"2": 4}})",
        back);
    EXPECT_EQ(back.ByLevel, c.ByLevel);
    EXPECT_EQ(back.ByRarity, (std::unordered_map<Rarity, int>{{Rarity::Rare, 1}, {Rarity::Epic, 2}}));
    EXPECT_EQ(back.BySlot, c.BySlot);

    try {
        // The key "1" is good and "x" is not; the error path ends in the offending key itself,
        // joined with a dot as a member name would be.
        FromJsonText(R"({"byLevel": {"1": "one", "x": "bad"}})", back);
        FAIL();
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'byLevel.x': expected integer key, got 'x'");
    }
    // The key is a well-formed integer but lies beyond an int, so it is refused rather than
    // wrapped.
    EXPECT_THROW(FromJsonText(R"({"byLevel": {"99999999999": "big"}})", back), TypeError);
    EXPECT_THROW(FromJsonText(R"({"byRarity": {"Legendary": 1}})", back), TypeError);
}

}  // namespace
}  // namespace wf::ser::test
