/*
 * Covers the chest choice, the drop chance, the summed amounts and the lookups by type, mostly on
 * settings read from short JSON texts. Expected values that the text doesn't give come from the
 * field defaults, so changing a default in the header can break these tests.
 */
#include "settings/OfferSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

// The steps leave gaps on purpose: 4 still falls to the set of step 0, 9 to that of step 5, and
// 100 to the last one.
TEST(OfferSettings, ChestContentIsTheLastSetAtOrBelowTheStep) {
    OfferSettings offers;
    ser::FromJsonText(R"({"_chestResourceSets": [
        {"_step": 0, "_xFactor": 0, "_set": {"_type": 1, "_count": 10}},
        {"_step": 5, "_xFactor": 1, "_set": {"_type": 2, "_count": 20}},
        {"_step": 10, "_xFactor": 4, "_set": {"_type": 3, "_count": 30}}]})",
                      offers);
    struct Case {
        int step;
        int count;
    };
    for (const Case& c : {Case{4, 10}, Case{5, 20}, Case{9, 20}, Case{100, 30}})
        EXPECT_EQ(offers.GetChestResourceSet(c.step).Count(), c.count) << "step " << c.step;
    // A stored multiplier below 2 never multiplies.
    EXPECT_EQ(offers.GetChestResourceSet(0).XFactor(), 1);
    // The stored 1 reads as 1 just as the stored 0 above does, while 4 is passed through.
    EXPECT_EQ(offers.GetChestResourceSet(5).XFactor(), 1);
    EXPECT_EQ(offers.GetChestResourceSet(10).XFactor(), 4);
    // Even the set of step 0 is above -1, so the count is the default money amount of 50 and not
    // the 10 of the first set.
    EXPECT_EQ(offers.GetChestResourceSet(-1).Count(), 50) << "no set at or below the step";
}

TEST(OfferSettings, WithoutSetsTheChestIsTheSettingsMoneyChest) {
    OfferSettings offers;
    ChestResourceSet chest = offers.GetChestResourceSet(3);
    EXPECT_EQ(chest.Type(), ResourceType::Money);
    EXPECT_EQ(chest.Count(), 50);
    EXPECT_EQ(chest.XFactor(), 3);
    // The chest made from the settings keeps step 0, not the step 3 that was asked for.
    EXPECT_EQ(chest.Step(), 0);

    // The chest is built anew on each call, so the second request picks up the amounts read here.
    ser::FromJsonText(R"({"_chestMoneyAmount": 70, "_chestMoneyXFactor": 1})", offers);
    chest = offers.GetChestResourceSet(3);
    EXPECT_EQ(chest.Count(), 70);
    EXPECT_EQ(chest.XFactor(), 1);
}

TEST(OfferSettings, DropChanceOfTheFirstEntryOfTheKind) {
    OfferSettings offers;
    // Two entries of kind 2 check that the first one counts, and the entry of kind 0 leaves out
    // its chance.
    ser::FromJsonText(
        R"({"_offerDropChances": [{"_offerType": 2, "_chance": 7}, {"_offerType": 2, "_chance": 9},
                                                {"_offerType": 0}]})",
        offers);
    EXPECT_EQ(offers.GetOfferDropChance(OfferResourceType::Chest), 7);
    EXPECT_EQ(offers.GetOfferDropChance(OfferResourceType::Tool), 5) << "the entry's default chance";
    // No entry has this kind, so the result is 0 and not the default chance of 5, which belongs to
    // an existing entry.
    EXPECT_EQ(offers.GetOfferDropChance(OfferResourceType::Gold), 0);
    EXPECT_FLOAT_EQ(offers.OfferTime(), 60);
    EXPECT_TRUE(offers.SaveBoostCooldownTime());
}

TEST(ResourceOfferSettings, AmountsAddUpToTheLevelAndTheLastRepeats) {
    struct Case {
        std::vector<int> amounts;
        int level;
        int expected;
    };
    // The last row would add up to 5 * 1000000001 = 5000000005, which doesn't fit an int and is
    // held at the largest one. The empty list gives 0 at a level where a filled list would repeat
    // its last amount.
    const Case cases[] = {
        {{10, 20, 30}, 0, 10},
        {{10, 20, 30}, 2, 60},
        {{10, 20, 30}, 4, 120},
        {{10, 20, 30}, -1, 0},
        {{}, 3, 0},
        {{5}, 1000000000, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferAmountAtLevel(c.amounts, c.level), c.expected) << "level " << c.level;
}

TEST(ResourceOfferSettings, ConfigsByTypeFirstMatch) {
    ResourceOfferSettings offers;
    ser::FromJsonText(R"({"_resourceOfferCongifs": [{"_type": 2, "_resourceOfferAmount": [3, 4]},
                                                    {"_type": 2, "_resourceOfferAmount": [9]}],
                          "_resourcePackOfferCongifs": [{"_type": 5, "_resourceOfferAmount": [1, 2]}],
                          "_resourcePackOfferDisalbleTypes": [7]})",
                      offers);
    const ResourceOfferConfig* config = offers.GetResourceOfferConfig(ResourceType(2));
    ASSERT_NE(config, nullptr);
    // The first entry gives 3 + 4 = 7; the second entry of the same type would give 9 + 9 = 18.
    EXPECT_EQ(config->GetResourceOfferAmount(1), 7);
    EXPECT_EQ(config->ResourceOfferAvailableAfterAmount(), 10);
    EXPECT_EQ(config->ResourceOfferTime(), 60);
    // Type 5 is listed among the packs alone, which shows that the two lists are searched
    // separately.
    EXPECT_EQ(offers.GetResourceOfferConfig(ResourceType(5)), nullptr);
    ASSERT_NE(offers.GetResourcePackOfferConfig(ResourceType(5)), nullptr);
    // Level 3 takes 1 + 2 and then the last amount twice more, making 7.
    EXPECT_EQ(offers.GetResourcePackOfferConfig(ResourceType(5))->GetResourceOfferAmount(3), 7);
    EXPECT_EQ(offers.ResourcePackOfferDisalbleTypes(), std::vector<ResourceType>{ResourceType(7)});
}

}  // namespace
}  // namespace wf::settings
