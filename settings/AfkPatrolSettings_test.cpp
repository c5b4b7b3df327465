/*
 * Covers the patrol settings in three parts: reading them from JSON, drawing rare rewards by
 * weight, and counting steps. Groups are built from JSON text because their fields have no
 * setters. The statistical tests seed the shared random generator first, so their draws repeat
 * from run to run.
 */
#include "settings/AfkPatrolSettings.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// Keys missing from the text leave the group's defaults in place, so each test writes only the
// fields it needs.
AfkPatrolRareRewardGroupDescriptor ReadGroup(const char* json) {
    AfkPatrolRareRewardGroupDescriptor group;
    ser::FromJsonText(json, group);
    return group;
}

TEST(AfkPatrolSettings, ConstructorDefaultsAndDesignerKeys) {
    AfkPatrolSettings defaults;
    EXPECT_TRUE(defaults.PatrolRaiderIsEnabled());
    EXPECT_EQ(defaults.PatrolMissionRequired(), "");
    EXPECT_EQ(defaults.PatrolMinTime(), 10);
    EXPECT_EQ(defaults.PatrolMaxTime(), 480);
    EXPECT_EQ(defaults.PatrolInstantRewardTime(), 30);
    EXPECT_EQ(defaults.PatrolInstantRewardCooldownTimeInHrs(), 3);
    EXPECT_EQ(defaults.PatrolFirstRewardTime(), 10);
    EXPECT_EQ(defaults.PatrolAdLimit(), 3);
    EXPECT_EQ(defaults.PatrolSkippetLimit(), 3);
    EXPECT_TRUE(defaults.PatrolResourceRewardDescriptors().empty());
    EXPECT_TRUE(defaults.PatrolRareRewardGroups().empty());
    EXPECT_TRUE(defaults.FirstQuickEarningRewards().empty());

    // Each scalar below differs from its default checked above, so a key that was not read would
    // show up as the old value.
    AfkPatrolSettings settings;
    ser::FromJsonText(R"({
        "_patrolRaiderIsEnabled": false, "_patrolMissionRequired": "Level_1_mission_8",
        "_patrolMinTimeInMinutes": 15, "_patrolMaxTimeInMinutes": 600, "_patrolInstantRewardTimeInMinutes": 60,
        "_patrolInstantRewardCooldownTimeInHrs": 4, "_patrolFirstRewardTimeInMinutes": 20, "_patrolAdLimit": 2,
        "_patrolSkippetLimit": 5,
        "_patrolResourceRewardDescriptors": [{"_resourceType": "Wood", "_progression": {"_patrolRate": 2.5}}, {}],
        "_patrolRareRewardGroups": [{"_groupId": "gems", "_resourceRewards": [{"_resourceType": 46, "_count": 1,
            "_weight": 3}], "_itemRewards": [{"_equipmentItem": {"_id": "sword"}, "_weight": 1}],
            "_progression": {"_patrolRate": 0.1}}],
        "_patrolFirstQuickEarningRewards": [{"_resources": [{"_type": "Money", "_count": 500}],
            "_items": [{"_id": "helmet", "_level": 2}]}]})",
                      settings);
    EXPECT_FALSE(settings.PatrolRaiderIsEnabled());
    EXPECT_EQ(settings.PatrolMissionRequired(), "Level_1_mission_8");
    EXPECT_EQ(settings.PatrolMinTime(), 15);
    EXPECT_EQ(settings.PatrolMaxTime(), 600);
    EXPECT_EQ(settings.PatrolInstantRewardTime(), 60);
    EXPECT_EQ(settings.PatrolInstantRewardCooldownTimeInHrs(), 4);
    EXPECT_EQ(settings.PatrolFirstRewardTime(), 20);
    EXPECT_EQ(settings.PatrolAdLimit(), 2);
    EXPECT_EQ(settings.PatrolSkippetLimit(), 5);

    // The empty object in the list still counts as an element.
    ASSERT_EQ(settings.PatrolResourceRewardDescriptors().size(), 2u);
    EXPECT_EQ(settings.PatrolResourceRewardDescriptors()[0].ResourceType(), ResourceType::Wood);
    EXPECT_EQ(settings.PatrolResourceRewardDescriptors()[0].Progression().PatrolRate(), 2.5f);
    // An element read from an empty object keeps the record's own defaults: no resource, no rate.
    EXPECT_EQ(settings.PatrolResourceRewardDescriptors()[1].ResourceType(), ResourceType::None);
    EXPECT_EQ(settings.PatrolResourceRewardDescriptors()[1].Progression().PatrolRate(), 0.0f);

    ASSERT_EQ(settings.PatrolRareRewardGroups().size(), 1u);
    const AfkPatrolRareRewardGroupDescriptor& group = settings.PatrolRareRewardGroups()[0];
    EXPECT_EQ(group.GroupId(), "gems");
    ASSERT_EQ(group.ResourceRewards().size(), 1u);
    // The text gives this type as the number 46, while Wood and Money are given by name, so both
    // forms of the enum are read.
    EXPECT_EQ(group.ResourceRewards()[0].ResourceType(), ResourceType::Sapphire);
    EXPECT_EQ(group.ResourceRewards()[0].Weight(), 3.0f);
    ASSERT_EQ(group.ItemRewards().size(), 1u);
    // The equipment record is kept as raw JSON, so its fields are looked up by key and not through
    // accessors.
    EXPECT_EQ(group.ItemRewards()[0].EquipmentItem().Value["_id"], "sword");
    // 0.1 has no exact float form; the equality holds because the parsed value and the literal
    // round to the same float.
    EXPECT_EQ(group.Progression().PatrolRate(), 0.1f);

    ASSERT_EQ(settings.FirstQuickEarningRewards().size(), 1u);
    EXPECT_EQ(settings.FirstQuickEarningRewards()[0].Resources(),
              std::vector<ResourceSet>{ResourceSet::Create(ResourceType::Money, 500)});
    ASSERT_EQ(settings.FirstQuickEarningRewards()[0].Items().size(), 1u);
    EXPECT_EQ(settings.FirstQuickEarningRewards()[0].Items()[0].Value["_level"], 2);
}

// The zero weight comes first on purpose. The running total is still 0 after Ruby, and r is never
// below 0 here, so the comparison r < 0 fails and the draw moves on to the sword. The weights sum
// to 1, so r stays below the sword's total.
TEST(AfkPatrolSettings, RandomRewardNeverDrawsAZeroWeight) {
    Random::InitState(5);
    const AfkPatrolSettings settings;
    const AfkPatrolRareRewardGroupDescriptor group = ReadGroup(R"({
        "_resourceRewards": [{"_resourceType": "Ruby", "_count": 4, "_weight": 0}],
        "_itemRewards": [{"_equipmentItem": {"_id": "sword_iron", "_rarity": "Rare"}, "_weight": 1}]})");
    for (int i = 0; i < 200; ++i) {
        std::optional<PatrolRandomReward> reward = settings.GetRandomReward(group);
        ASSERT_TRUE(reward.has_value());
        // An equipment result carries no resource type, and its count is fixed at 1 because the
        // descriptor has none.
        EXPECT_EQ(reward->resource, ResourceType::None);
        ASSERT_TRUE(reward->item.has_value());
        EXPECT_EQ(reward->item->Value["_id"], "sword_iron");
        EXPECT_EQ(reward->count, 1);
        EXPECT_EQ(reward->weight, 1.0f);
    }
}

// Weights 3 and 1 sum to 4, so the expected shares are 3/4 and 1/4. Over 4000 draws the standard
// deviation of a share is about 0.007, which makes the tolerance of 0.03 more than four times the
// usual scatter.
TEST(AfkPatrolSettings, RandomRewardFollowsTheWeights) {
    Random::InitState(9);
    const AfkPatrolSettings settings;
    const AfkPatrolRareRewardGroupDescriptor group = ReadGroup(R"({"_resourceRewards": [
        {"_resourceType": "Sapphire", "_count": 2, "_weight": 3},
        {"_resourceType": "Emerald", "_count": 1, "_weight": 1}]})");
    std::map<ResourceType, int> drawn;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        std::optional<PatrolRandomReward> reward = settings.GetRandomReward(group);
        ASSERT_TRUE(reward.has_value());
        EXPECT_FALSE(reward->item.has_value());
        // The count must travel with the type it was configured for, so a result that mixed two
        // candidates would fail here.
        EXPECT_EQ(reward->count, reward->resource == ResourceType::Sapphire ? 2 : 1);
        ++drawn[reward->resource];
    }
    EXPECT_NEAR(drawn[ResourceType::Sapphire] / double(draws), 0.75, 0.03);
    EXPECT_NEAR(drawn[ResourceType::Emerald] / double(draws), 0.25, 0.03);
}

TEST(AfkPatrolSettings, RandomRewardOfAGroupWithoutCandidatesIsNone) {
    const AfkPatrolSettings settings;
    // The lists are left out here and given as empty below; both must end before any random number
    // is drawn.
    EXPECT_FALSE(settings.GetRandomReward(ReadGroup(R"({"_groupId": "empty"})")).has_value());
    EXPECT_FALSE(
        settings.GetRandomReward(ReadGroup(R"({"_resourceRewards": [], "_itemRewards": []})")).has_value());
    // Weights zeroed by a remote configuration: the first candidate or none, never a fault.
    const AfkPatrolRareRewardGroupDescriptor zeroed = ReadGroup(R"({"_resourceRewards": [
        {"_resourceType": "Wood", "_count": 1, "_weight": 0}, {"_resourceType": "Stone", "_weight": 0}]})");
    for (int i = 0; i < 20; ++i) {
        std::optional<PatrolRandomReward> reward = settings.GetRandomReward(zeroed);
        if (reward) {
            // With a weight sum of 0 the upper bound of the draw is -0.00001. A negative r is
            // below the running total of 0 already at Wood, and r = 0 is below neither total, so
            // Stone can never come out.
            EXPECT_EQ(reward->resource, ResourceType::Wood);
        }
    }
}

TEST(AfkPatrolSettings, StepsSurviveABadStepLength) {
    AfkPatrolSettings settings;
    // The defaults give 30 / 10 = 3 whole steps.
    EXPECT_EQ(settings.InstantRewardSteps(), 3);
    struct Case {
        int minutes;
        int steps;
    };
    // The rows cover a negative time raised to 0, a time shorter than one step, a partial step
    // dropped (25 / 10 = 2), the exact maximum, and a time cut to that maximum of 480.
    for (const Case& c : {Case{-5, 0}, Case{9, 0}, Case{25, 2}, Case{480, 48}, Case{10000, 48}})
        EXPECT_EQ(settings.PatrolStepsIn(c.minutes), c.steps) << c.minutes << " minutes";

    for (const char* overlay : {R"({"_patrolMinTimeInMinutes": 0})", R"({"_patrolMinTimeInMinutes": -10})"}) {
        // Applied over the same object, so only the step length changes and the other values stay
        // at their defaults.
        ser::FromJsonText(overlay, settings);
        // A new capture for each overlay, so the two errors counted are one from each method
        // called below.
        LogCapture log;
        EXPECT_EQ(settings.InstantRewardSteps(), 0) << overlay;
        EXPECT_EQ(settings.PatrolStepsIn(120), 0) << overlay;
        EXPECT_EQ(log.Messages(LogType::Error).size(), 2u) << overlay;
    }
    // The step length is valid again, so the 0 now comes from the negative maximum, which limits
    // the counted minutes to 0.
    ser::FromJsonText(R"({"_patrolMinTimeInMinutes": 10, "_patrolMaxTimeInMinutes": -1})", settings);
    EXPECT_EQ(settings.PatrolStepsIn(120), 0);
}

}  // namespace
}  // namespace wf::settings
