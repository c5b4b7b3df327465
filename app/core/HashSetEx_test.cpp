/*
 * Checks that the set keeps one of each repeated element, answers membership through its read-only
 * base, and lets the supplied hash and equality decide what a repeat is. The JSON test goes
 * through Holder, whose set type ignores case. A read that lost that comparer would therefore show
 * up as a wrong element count.
 */
#include "app/core/HashSetEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/serialization/Serialization.h"

namespace wf::app {
namespace {

// Has to agree with CaseInsensitiveEqual: strings that compare equal must hash alike, so both fold
// with tolower. "Rock" and "rock" both hash as "rock".
struct CaseInsensitiveHash {
    std::size_t operator()(const std::string& text) const {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return std::hash<std::string>()(lower);
    }
};
struct CaseInsensitiveEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        // The four-iterator form also compares lengths, so "Rock" and "Rocks" differ and neither
        // string is read past its end.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
            return std::tolower(x) == std::tolower(y);
        });
    }
};
using NameSet = HashSetEx<std::string, CaseInsensitiveHash, CaseInsensitiveEqual>;

bool Serves(const IReadOnlySet<int>& set, int value) {
    return set.Contains(value);
}

TEST(HashSetExTest, ASequenceKeepsEachElementOnceAndAnswersThroughTheReadOnlyView) {
    std::vector<int> kinds{3, 1, 3, 2, 1};
    HashSetEx<int> set(kinds);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(Serves(set, 2));
    EXPECT_FALSE(Serves(set, 4));

    set.insert(4);
    EXPECT_TRUE(Serves(set, 4));
}

TEST(HashSetExTest, TheComparerDecidesWhatCountsAsTheSameElement) {
    std::vector<std::string> names{"Rock", "rock", "Tree"};
    NameSet set(names, CaseInsensitiveHash(), CaseInsensitiveEqual());
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.Contains("TREE"));
}

struct Holder {
    NameSet Names;
    WF_SERIALIZABLE(Holder, WF_MEMBER("names", Names))
};

TEST(HashSetExTest, StoredAsAnArrayAndReadBackWithItsComparer) {
    Holder holder;
    holder.Names = NameSet{"Gold"};
    EXPECT_EQ(ser::ToJsonText(holder), R"({"names":["Gold"]})");

    ser::FromJsonText(R"({"names":["Wood","WOOD","Stone"]})", holder);
    EXPECT_EQ(holder.Names.size(), 2u);
    EXPECT_TRUE(holder.Names.Contains("stone"));
    EXPECT_FALSE(holder.Names.Contains("gold"));

    // A bad element leaves the set as it was.
    EXPECT_THROW(ser::FromJsonText(R"({"names":["Iron",5]})", holder), ser::ReadError);
    // "Iron" had already been read when 5 failed, but only into the temporary set.
    EXPECT_EQ(holder.Names.size(), 2u);
}

}  // namespace
}  // namespace wf::app
