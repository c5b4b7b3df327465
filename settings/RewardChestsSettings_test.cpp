/*
 * Checks the chest lookup on a small text, then reads the built-in game data into the chest, shop
 * and patrol settings to confirm that it yields usable rewards. The second test depends on a data
 * file on disk, the first on nothing outside its own text.
 */
#include "settings/RewardChestsSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/ShopSettings.h"

namespace wf::settings {
namespace {

TEST(RewardChestsSettings, ChestsByIdFirstMatch) {
    RewardChestsSettings chests;
    ser::FromJsonText(R"({"_chests": [{"_id": "wooden", "_slots": [{}]}, {"_id": "royal"},
                                      {"_id": "wooden", "_slots": [{}, {}]}]})",
                      chests);
    ASSERT_NE(chests.GetChest("wooden"), nullptr);
    // Comparing addresses proves that the first of the two wooden chests is returned, in place and
    // not as a copy.
    EXPECT_EQ(chests.GetChest("wooden"), &chests.Chests()[0]);
    EXPECT_EQ(chests.GetChest("wooden")->Slots().size(), 1u);
    EXPECT_TRUE(chests.IsChestExist("royal"));
    // Ids are matched with exact case.
    EXPECT_FALSE(chests.IsChestExist("Royal"));
    EXPECT_EQ(chests.GetChest("missing"), nullptr);

    // Reading into the same object again with an empty list replaces the chests instead of adding
    // to them.
    ser::FromJsonText(R"({"_chests": []})", chests);
    EXPECT_FALSE(chests.IsChestExist("wooden"));
}

// The built-in designer data of these sections reads into them, and its chests give something.
TEST(RewardChestsSettings, SampleDataReads) {
    std::ifstream file(testing::DataRoot() / "builtin" / "GameSettings.json");
    // Without the file the parse below would throw, so the test stops here and names the path.
    ASSERT_TRUE(file) << "data/builtin/GameSettings.json";
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json sample = nlohmann::json::parse(text.str());

    RewardChestsSettings chests;
    ShopSettings shop;
    AfkPatrolSettings patrol;
    ser::FromJson(sample.at("_rewardChestsSettings"), chests);
    ser::FromJson(sample.at("_shopSettings"), shop);
    ser::FromJson(sample.at("_afkPatrolSettings"), patrol);

    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(chests.Chests().empty());
    for (const RewardChest& chest : chests.Chests())
        EXPECT_FALSE(chest.GetContent({ResourceType::Money, ResourceType::Gold}).empty()) << chest.ID();
    EXPECT_FALSE(shop.GetStoreResourceExchangeRateTypes().empty());
    ASSERT_FALSE(patrol.PatrolRareRewardGroups().empty());
    for (const AfkPatrolRareRewardGroupDescriptor& group : patrol.PatrolRareRewardGroups())
        EXPECT_TRUE(patrol.GetRandomReward(group).has_value()) << group.GroupId();
}

}  // namespace
}  // namespace wf::settings
