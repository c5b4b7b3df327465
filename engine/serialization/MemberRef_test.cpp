/*
 * Walks and edits described objects through MemberRef handles, using ForEachMember for whole
 * objects and FindMember for single keys. The first two tests check declaration order, type labels
 * and values read as JSON. The last one writes through handles, then looks at the object itself to
 * see that setters, aliases, enum parsing and error paths took effect.
 */
#include "engine/serialization/MemberRef.h"

#include <gtest/gtest.h>

#include "engine/serialization/TestTypes.h"

namespace wf::ser::test {
namespace {

using nlohmann::json;

TEST(SerializationMemberRef, ListsMembersWithLabelsAndValues) {
    Reward reward;
    reward.SetAmount(5);
    reward.Items() = {Item{"a", 1, Rarity::Rare}};
    std::vector<std::string> keys, labels;
    std::vector<json> values;
    ForEachMember(reward, [&](const MemberRef& member) {
        keys.emplace_back(member.Key());
        labels.push_back(member.TypeLabel());
        values.push_back(member.Get());
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"amount", "type", "items", "until", "limit", "priority"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"int", "string", "List<Item>", "DateTime", "int?", "int"}));
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[2], json::parse(R"([{"id": "a", "count": 1, "kind": "Rare"}])"));
    // The limit was left unset, and an empty optional reads as JSON null.
    EXPECT_TRUE(values[4].is_null());
}

TEST(SerializationMemberRef, LabelsOfContainersAndWrappers) {
    Everything e;
    std::map<std::string, std::string> labels;
    // Collecting into a map frees the checks below from declaration order; a key that was not
    // visited would give an empty label and fail its comparison.
    ForEachMember(e,
                  [&](const MemberRef& member) { labels[std::string(member.Key())] = member.TypeLabel(); });
    EXPECT_EQ(labels["u64"], "ulong");
    EXPECT_EQ(labels["byName"], "Rarity");
    EXPECT_EQ(labels["unnamed"], "enum");
    EXPECT_EQ(labels["triple"], "int[3]");
    EXPECT_EQ(labels["byRarity"], "SortedDictionary<Rarity,int>");
    EXPECT_EQ(labels["itemsById"], "Dictionary<string,Item>");
    EXPECT_EQ(labels["seen"], "HashSet<int>");
    EXPECT_EQ(labels["grid"], "List<List<int>>");
    EXPECT_EQ(labels["span"], "TimeSpan");
    EXPECT_EQ(labels["id"], "Guid");
}

TEST(SerializationMemberRef, SetAppliesThroughTheMemberRules) {
    Reward reward;
    auto amount = FindMember(reward, "amount");
    ASSERT_TRUE(amount.has_value());
    amount->Set(12);
    EXPECT_EQ(reward.Amount(), 12);
    // One call shows that Set went through the setter instead of writing the field behind it.
    EXPECT_EQ(reward.SetAmountCalls, 1);

    auto until = FindMember(reward, "endDate");  // aliases find the member too
    ASSERT_TRUE(until.has_value());
    EXPECT_EQ(until->Key(), "until");
    until->Set("2025-01-01T00:00:00Z");
    EXPECT_EQ(reward.Until().Year(), 2025);

    auto items = FindMember(reward, "items");
    // The lower-case "epic" still matches Rarity::Epic.
    items->Set(json::parse(R"([{"id": "x", "kind": "epic"}])"));
    ASSERT_EQ(reward.Items().size(), 1u);
    EXPECT_EQ(reward.Items()[0].Kind, Rarity::Epic);

    // The path is built from the inside out as the error unwinds: "id" first, then index 0, then
    // "items", which the handle itself prepends.
    try {
        items->Set(json::parse(R"([{"id": 4}])"));
        FAIL();
    } catch (const TypeError& e) {
        EXPECT_STREQ(e.what(), "Error reading key 'items[0].id': expected string, got integer");
    }
    EXPECT_FALSE(FindMember(reward, "nothing").has_value());
}

}  // namespace
}  // namespace wf::ser::test
