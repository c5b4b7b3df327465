/*
 * Checks the resource and count pair as a plain value, as JSON and as a price held against a
 * storage. The storage is a small map behind a callback, so the covering rules run without a
 * player save.
 */
#include "settings/ResourceSet.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

TEST(ResourceSet, DefaultsValidityAndCopies) {
    ResourceSet fresh = ResourceSet::Create();
    EXPECT_EQ(fresh.Type(), ResourceType::Money);
    EXPECT_EQ(fresh.Count(), 0);
    EXPECT_FALSE(fresh.IsValid());

    struct Case {
        ResourceType type;
        int count;
        bool valid;
    };
    // Validity needs both halves: a count of 0 or -3 fails for a real resource, and None fails
    // even with 10.
    const Case cases[] = {
        {ResourceType::Wood, 1, true},   {ResourceType::Money, 2500, true}, {ResourceType::Wood, 0, false},
        {ResourceType::Wood, -3, false}, {ResourceType::None, 10, false},
    };
    for (const Case& c : cases) {
        ResourceSet set = ResourceSet::Create(c.type, c.count);
        EXPECT_EQ(set.IsValid(), c.valid) << static_cast<int>(c.type) << " x " << c.count;
        EXPECT_EQ(set.Clone(), set);
    }
}

TEST(ResourceSet, ReadsTypeByNameOrNumberAndListElementsStartFromDefaults) {
    // The list starts with 9 Stone to show that reading replaces old elements. The entry that
    // gives only a type ends with count 0, not 9, and the one that gives only a count becomes
    // Money, the default type.
    std::vector<ResourceSet> sets{ResourceSet::Create(ResourceType::Stone, 9)};
    ser::FromJsonText(R"([{"_type": "Wood", "_count": 4}, {"_type": 2}, {"_count": 7}])", sets);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0], ResourceSet::Create(ResourceType::Wood, 4));
    EXPECT_EQ(sets[1], ResourceSet::Create(ResourceType::Stone, 0));
    EXPECT_EQ(sets[2], ResourceSet::Create(ResourceType::Money, 7));
    // A type read by name is written back as its number, so a round trip changes the text but not
    // the value.
    EXPECT_EQ(ser::ToJson(sets[0]), nlohmann::json::parse(R"({"_type": 1, "_count": 4})"));
}

TEST(ResourceSet, CanBeCoveredAsksTheStorage) {
    std::map<std::pair<std::string, ResourceType>, int> held{{{"PlayerStorage", ResourceType::Wood}, 10},
                                                             {{"PlayerStorage", ResourceType::Money}, 500}};
    // A storage and type pair missing from the map counts as 0 held, which is why the other
    // storage can't cover even 1 Wood.
    ResourceSet::HeldAmount amounts = [&](const std::string& storage, ResourceType type) {
        auto it = held.find({storage, type});
        return it == held.end() ? 0 : it->second;
    };
    const std::string player = "PlayerStorage";
    const std::string other = "ArenaStorage";

    // Holding exactly the count is enough: 10 covers 10 but not 11.
    EXPECT_TRUE(ResourceSet::Create(ResourceType::Wood, 10).CanBeCovered(player, amounts));
    EXPECT_FALSE(ResourceSet::Create(ResourceType::Wood, 11).CanBeCovered(player, amounts));
    EXPECT_FALSE(ResourceSet::Create(ResourceType::Wood, 1).CanBeCovered(other, amounts));

    const std::vector<ResourceSet> price{ResourceSet::Create(ResourceType::Wood, 5),
                                         ResourceSet::Create(ResourceType::Money, 500)};
    // The Wood part is covered, but 501 Money against 500 held is one short, and one uncovered set
    // fails the whole price.
    const std::vector<ResourceSet> tooMuch{ResourceSet::Create(ResourceType::Wood, 5),
                                           ResourceSet::Create(ResourceType::Money, 501)};
    const std::vector<ResourceSet> none;
    EXPECT_TRUE(ResourceSet::CanBeCovered(&price, &player, amounts));
    EXPECT_FALSE(ResourceSet::CanBeCovered(&tooMuch, &player, amounts));
    EXPECT_TRUE(ResourceSet::CanBeCovered(&none, &player, amounts));
    EXPECT_FALSE(ResourceSet::CanBeCovered(nullptr, &player, amounts));
    // The missing storage id decides before the list is looked at; otherwise the empty list would
    // answer true.
    EXPECT_FALSE(ResourceSet::CanBeCovered(&none, nullptr, amounts));
}

}  // namespace
}  // namespace wf::settings
