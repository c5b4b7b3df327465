#include "screens/quickearning/QuickEarningScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/Serialization.h"

namespace wf::screens {
namespace {

using settings::ResourceType;

std::map<ResourceType, int> TwoRunes(int count) {
    // A fixed draw: every rune drawn goes to the helmet rune, and the shield rune is listed with 0.
    return {{ResourceType::RuneHelmet, count}, {ResourceType::RuneShield, 0}};
}

settings::AfkPatrolSettings Patrol(const std::string& json) {
    settings::AfkPatrolSettings settings;
    ser::FromJsonText(json, settings);
    return settings;
}

TEST(QuickEarningRewards, TheFirstTakesFollowTheDesignersListThenThePatrolRates) {
    const settings::AfkPatrolSettings settings = Patrol(R"({
        "_patrolMinTimeInMinutes": 60, "_patrolInstantRewardTimeInMinutes": 90,
        "_patrolResourceRewardDescriptors": [
            {"_resourceType": "Wood", "_progression": {"_patrolRate": 0.9}},
            {"_resourceType": "Money", "_progression": {"_patrolRate": 2.5}},
            {"_resourceType": "Stone", "_progression": {"_patrolRate": 1}},
            {"_resourceType": "Stone", "_progression": {"_patrolRate": 3}},
            {"_resourceType": "RuneUnspecified", "_progression": {"_patrolRate": 4}}],
        "_patrolFirstQuickEarningRewards": [
            {"_resources": [{"_type": "Money", "_count": 500}], "_items": [{"_id": "helmet", "_level": 2}]},
            {"_resources": [{"_type": "Wood", "_count": 7}]}]})");

    const QuickEarningScreen::Rewards first = QuickEarningScreen::NextRewards(settings, 0, &TwoRunes);
    EXPECT_EQ(first.Resources, (std::map<ResourceType, int>{{ResourceType::Money, 500}}));
    ASSERT_EQ(first.Items.size(), 1u);
    EXPECT_EQ(first.Items[0].ID(), "helmet");
    EXPECT_EQ(QuickEarningScreen::NextRewards(settings, 1, &TwoRunes).Resources,
              (std::map<ResourceType, int>{{ResourceType::Wood, 7}}));

    // 90 / 60 minutes is one period: 0.9 wood rounds down to nothing and is left out, 2.5 coins give 2, the
    // later stone descriptor replaces the earlier, and the random runes enter only those drawn.
    const QuickEarningScreen::Rewards computed = QuickEarningScreen::NextRewards(settings, 2, &TwoRunes);
    EXPECT_EQ(computed.Resources,
              (std::map<ResourceType, int>{
                  {ResourceType::Money, 2}, {ResourceType::Stone, 3}, {ResourceType::RuneHelmet, 4}}));
    EXPECT_TRUE(computed.Items.empty());
}

TEST(QuickEarningRewards, APeriodOfNoLengthEarnsNothing) {
    const settings::AfkPatrolSettings settings = Patrol(R"({
        "_patrolMinTimeInMinutes": 0, "_patrolInstantRewardTimeInMinutes": 90,
        "_patrolResourceRewardDescriptors": [{"_resourceType": "Wood", "_progression": {"_patrolRate": 5}}]})");
    EXPECT_TRUE(QuickEarningScreen::NextRewards(settings, 0, &TwoRunes).Resources.empty());
}

}  // namespace
}  // namespace wf::screens
