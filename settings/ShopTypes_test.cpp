/*
 * Checks how prices, chest elements and the two enumerations are read from JSON, when a price
 * counts as covered, and how chests draw, round and sum their contents. Tests with fixed outcomes
 * use ranges whose ends are equal, or slots with a single candidate. Tests that count random
 * outcomes seed the shared generator first, so that their results repeat from run to run.
 */
#include "settings/ShopTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "settings/ResourceSet.h"

namespace wf::settings {
namespace {

// Gives the enumerations a record to be read through, under the short keys "c" and "w".
struct EnumHolder {
    AIEnemyClass enemyClass = AIEnemyClass::None;
    WardrobeCharacterType character = WardrobeCharacterType::None;
    WF_SERIALIZABLE(EnumHolder, WF_MEMBER("c", enemyClass), WF_MEMBER("w", character))
};

TEST(ShopTypes, EnumerationsReadByNumberOrName) {
    EnumHolder holder;
    ser::FromJsonText(R"({"c": "Boss", "w": 2})", holder);
    EXPECT_EQ(holder.enemyClass, AIEnemyClass::Boss);
    EXPECT_EQ(holder.character, WardrobeCharacterType::Princess);
    // Swaps the two forms, so that each enumeration is read once by name and once by number; -1
    // must be accepted as None.
    ser::FromJsonText(R"({"c": -1, "w": "Hero"})", holder);
    EXPECT_EQ(holder.enemyClass, AIEnemyClass::None);
    EXPECT_EQ(holder.character, WardrobeCharacterType::Hero);
    EXPECT_EQ(static_cast<int>(AIEnemyClass::Building), 6);
}

TEST(ResourcePrice, ListElementsAreReadWhole) {
    // The list starts with an element that is not in the JSON, to show that reading replaces the
    // old content instead of adding to it.
    std::vector<ResourcePrice> prices{ResourcePrice(ResourceType::Stone, 9)};
    // The second element has no type and must come out as Money, the default of a fresh price.
    ser::FromJsonText(R"([{"_type": "Gold", "_amount": 4}, {"_amount": 7}])", prices);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0], ResourcePrice(ResourceType::Gold, 4));
    EXPECT_EQ(prices[1], ResourcePrice(ResourceType::Money, 7));

    // A price held in a field is a value too: a key left out takes the default, not the old value.
    ResourcePrice price(ResourceType::Wood, 30);
    ser::FromJsonText(R"({"_amount": 5})", price);
    EXPECT_EQ(price, ResourcePrice(ResourceType::Money, 5));
    // Enumerations are written as numbers, although they can be read by name: Wood becomes 1.
    EXPECT_EQ(ser::ToJson(ResourcePrice(ResourceType::Wood, 3)),
              nlohmann::json::parse(R"({"_type": 1, "_amount": 3})"));
}

TEST(ResourcePrice, CanBeCoveredNeedsAPriceAndAStorage) {
    std::map<std::pair<std::string, ResourceType>, int> held{{{"PlayerStorage", ResourceType::Wood}, 10},
                                                             {{"PlayerStorage", ResourceType::Gold}, 3}};
    // Answers 0 for a pair the map does not hold, so an unknown storage behaves as an empty one.
    ResourcePrice::HeldAmount amounts = [&](const std::string& storage, ResourceType type) {
        auto it = held.find({storage, type});
        return it == held.end() ? 0 : it->second;
    };
    const std::string player = "PlayerStorage";

    // Holding exactly the amount is enough; one unit more is not.
    EXPECT_TRUE(ResourcePrice(ResourceType::Wood, 10).CanBeCovered(player, amounts));
    EXPECT_FALSE(ResourcePrice(ResourceType::Wood, 11).CanBeCovered(player, amounts));
    EXPECT_FALSE(ResourcePrice(ResourceType::Wood, 1).CanBeCovered("Other", amounts));
    // The null pointer becomes an empty HeldAmount, which must answer false rather than be called.
    EXPECT_FALSE(ResourcePrice(ResourceType::Wood, 1).CanBeCovered(player, nullptr));

    const std::vector<ResourcePrice> affordable{{ResourceType::Wood, 10}, {ResourceType::Gold, 3}};
    // Differs from the affordable list by one Gold, so a single line that falls short must fail
    // the whole list.
    const std::vector<ResourcePrice> tooDear{{ResourceType::Wood, 10}, {ResourceType::Gold, 4}};
    const std::vector<ResourcePrice> empty;
    EXPECT_TRUE(ResourcePrice::CanBeCovered(&affordable, &player, amounts));
    EXPECT_FALSE(ResourcePrice::CanBeCovered(&tooDear, &player, amounts));
    EXPECT_FALSE(ResourcePrice::CanBeCovered(&affordable, nullptr, amounts));
    EXPECT_FALSE(ResourcePrice::CanBeCovered(nullptr, &player, amounts));
    // An empty price is never covered, while an empty resource-set list is.
    EXPECT_FALSE(ResourcePrice::CanBeCovered(&empty, &player, amounts));
    const std::vector<ResourceSet> noSets;
    EXPECT_TRUE(ResourceSet::CanBeCovered(&noSets, &player, amounts));
}

TEST(RewardChestSlotElement, DefaultsAndRoundingToMultiples) {
    RewardChest::SlotElement fresh;
    // An empty object must leave the defaults in place; the chest test below relies on the default
    // rounding step of 50.
    ser::FromJsonText("{}", fresh);
    EXPECT_EQ(fresh.Resource(), ResourceType::Money);
    EXPECT_EQ(fresh.Amount(), lark::MinMaxInt(0, 0));
    EXPECT_EQ(fresh.Round(), 50);
    EXPECT_EQ(fresh.Weight(), 1.0f);

    struct Case {
        int amount;
        int round;
        int expected;
    };
    // 75, 125 and 175 lie halfway between multiples of 50 and go to the even multiple: 75 / 50 =
    // 1.5 goes to 2, giving 100, while 125 / 50 = 2.5 also goes to 2. Steps of 0 and -5 leave 73
    // as it is.
    const Case cases[] = {
        {70, 50, 50}, {75, 50, 100}, {125, 50, 100}, {175, 50, 200}, {73, 0, 73}, {73, -5, 73}, {12, 5, 10},
    };
    for (const Case& c : cases) {
        // Equal ends leave the draw a single value, so only the rounding decides the result.
        RewardChest::SlotElement element(ResourceType::Wood, {c.amount, c.amount}, c.round, 1.0f);
        EXPECT_EQ(element.Roll(), std::make_pair(ResourceType::Wood, c.expected))
            << c.amount << " rounded to " << c.round;
    }
}

TEST(RewardChestSlotElement, AmountIsDrawnFromTheWholeRange) {
    Random::InitState(7);
    RewardChest::SlotElement element(ResourceType::Stone, {3, 6}, 0, 1.0f);
    std::map<int, int> seen;
    // Four values are possible, 3 to 6, and 400 rolls are ample to meet each of them; the checks
    // below then confirm that both ends are included and nothing lies outside.
    for (int i = 0; i < 400; ++i) ++seen[element.Roll().second];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 6);
}

RewardChest ReadChest(const char* json) {
    RewardChest chest;
    ser::FromJsonText(json, chest);
    return chest;
}

TEST(RewardChest, SlotsPreferKnownResources) {
    Random::InitState(11);
    // Diamond has 100 times the weight of Wood, so getting Wood on every draw shows that unknown
    // resources are removed before the weights count.
    const RewardChest chest = ReadChest(R"({"_id": "c", "_slots": [{"_elements": [
        {"_resource": "Diamond", "_amount": {"Min": 5, "Max": 5}, "_round": 0, "_weight": 100},
        {"_resource": "Wood", "_amount": {"Min": 7, "Max": 7}, "_round": 0, "_weight": 1}]}]})");
    const std::vector<ResourceType> knowsWood{ResourceType::Wood, ResourceType::Money, ResourceType::Gold};
    const std::vector<ResourceType> knowsNeither{ResourceType::Money, ResourceType::Gold};

    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(chest.GetContent(knowsWood), (ChestContent{{ResourceType::Wood, 7}}));
    // With no known resource among the elements, every element takes part.
    std::map<ResourceType, int> drawn;
    // Wood has a share of 1 in 101, about two hits in 200 draws, and a run without it has a chance
    // of about 14%. The check therefore leans on the seed, and on the draws made above from the
    // same generator; changing either can change the result.
    for (int i = 0; i < 200; ++i) ++drawn[chest.Slots()[0].GetContent(knowsNeither).first];
    EXPECT_EQ(drawn.size(), 2u);
}

TEST(RewardChest, ContentSumsPerTypeAndDropsEmptyDraws) {
    // Elements without "_round" use the default step of 50. The Gold element sets 0, since its
    // amount of 2 would otherwise round to 0 and vanish.
    const RewardChest chest = ReadChest(R"({"_id": "sum", "_slots": [
        {"_elements": [{"_resource": "Wood", "_amount": {"Min": 70, "Max": 70}}]},
        {"_elements": [{"_resource": "Gold", "_amount": {"Min": 2, "Max": 2}, "_round": 0}]},
        {"_elements": [{"_resource": "Wood", "_amount": {"Min": 125, "Max": 125}}]},
        {"_elements": [{"_resource": "Stone", "_amount": {"Min": 20, "Max": 20}}]},
        {"_elements": [{"_resource": -1, "_amount": {"Min": 5, "Max": 5}, "_round": 0}]},
        {"_elements": []}]})");
    // Wood and Stone are left out on purpose: their slots hold no known resource and so fall back
    // to all of their elements.
    const std::vector<ResourceType> known{ResourceType::Money, ResourceType::Gold};
    // Wood 50 + 100; Stone 20 rounds to 0 and is dropped, as are the none resource and the empty slot.
    EXPECT_EQ(chest.GetContent(known), (ChestContent{{ResourceType::Wood, 150}, {ResourceType::Gold, 2}}));
    EXPECT_EQ(chest.ID(), "sum");
    EXPECT_EQ(RewardChest("named").ID(), "named");
    // A chest without slots gives an empty list.
    EXPECT_TRUE(RewardChest().GetContent(known).empty());
}

TEST(RewardChest, WeightedDrawCountsEachDistinctWeightOnce) {
    // Weights 1, 1, 2: the value 1 and the value 2 are drawn 1 : 2, then one element of the group.
    Random::InitState(3);
    std::vector<int> counts(3, 0);
    // With 6000 draws the standard deviation of a share is about 0.006 at most, so the tolerance
    // of 0.03 is wide. It still tells this rule from plain weighting, where the shares would be
    // 1/2, 1/4 and 1/4.
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(RandomElementIndexByWeight({1, 1, 2}))];
    EXPECT_NEAR(counts[2] / double(draws), 2.0 / 3.0, 0.03);
    EXPECT_NEAR(counts[0] / double(draws), 1.0 / 6.0, 0.03);
    EXPECT_NEAR(counts[1] / double(draws), 1.0 / 6.0, 0.03);

    EXPECT_EQ(RandomElementIndexByWeight({}), -1);
    // Weights a remote configuration zeroed or made negative still give an element.
    for (int i = 0; i < 20; ++i) {
        // Both zeros form one group, from which either index can be drawn.
        int zero = RandomElementIndexByWeight({0, 0});
        EXPECT_TRUE(zero == 0 || zero == 1);
        // The two values form separate groups and their sum is -4. Targets down to -4 either stop
        // at the first running sum, -1, or reach none and fall back to 0.
        int negative = RandomElementIndexByWeight({-1, -3});
        EXPECT_TRUE(negative == 0 || negative == 1);
    }
}

}  // namespace
}  // namespace wf::settings
