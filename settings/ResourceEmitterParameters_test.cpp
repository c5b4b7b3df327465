/*
 * Checks the harvesting and worker settings by reading small JSON texts into them and querying the
 * result. Each text sets only some keys, so the same tests also pin down which member defaults
 * survive a partial read. Lookups are tried with present, duplicate and absent kinds, and the
 * water worker's two offer flags are derived from every named price type plus zero. The factory
 * functions are compared with the defaults they leave in place.
 */
#include "settings/ResourceEmitterParameters.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/Serialization.h"
#include "settings/ResourceCollectorSettings.h"

namespace wf::settings {
namespace {

TEST(ResourceEmitterParameters, FishDefaultsAndLookups) {
    ResourceEmitterParameters emitters;
    // Crab appears twice on purpose: the second record has level 9 and no catch time, so a lookup
    // that took the last match would give 9 and 1.0 instead of 3 and 2.5. The three scalar keys at
    // the end are set to the opposite of, or a value different from, their defaults, which proves
    // that they were read.
    ser::FromJsonText(R"({
        "_fishSettings": [{"_type": "Crab", "_level": 3, "_catchTime": 2.5}, {"_type": "Crab", "_level": 9}],
        "_fishCountSettings": [{"_type": "Tuna", "_count": 2, "_toolBonus": "SwimmingTool"}],
        "_resourceEmitterSettings": [{"_resourceType": "Stone", "_reviveTime": 15, "_collectOnSite": true}],
        "_specialGrowingEmitterSettings": [{"_growingResourceType": "Carrot", "_totalResourceAmountPerEmitter": 8,
                                            "_growingTimeMinutes": 4}],
        "_growOnEnableForPurchase": false, "_firstGrowTime": 0, "_rewindTimeFix": true})",
                      emitters);
    struct Case {
        FishResourceType type;
        int level;
        float catchTime;
    };
    // Salmon and Fish1 have no record and must give the fallbacks 0 and 1.0. Fish1 matters because
    // it is also the default type of a descriptor.
    for (const Case& c : {Case{FishResourceType::Crab, 3, 2.5f}, Case{FishResourceType::Salmon, 0, 1.0f},
                          Case{FishResourceType::Fish1, 0, 1.0f}}) {
        EXPECT_EQ(emitters.GetFishLevel(c.type), c.level) << ser::NameOrNumber(c.type);
        EXPECT_EQ(emitters.GetFishCatchTime(c.type), c.catchTime) << ser::NameOrNumber(c.type);
    }
    ASSERT_NE(emitters.GetFishCountSettings(FishResourceType::Tuna), nullptr);
    EXPECT_EQ(emitters.GetFishCountSettings(FishResourceType::Tuna)->ToolBonus(),
              FishingToolBonus::SwimmingTool);
    // Crab has a descriptor but no count record; the two lists are searched independently.
    EXPECT_EQ(emitters.GetFishCountSettings(FishResourceType::Crab), nullptr);
    EXPECT_EQ(FishResourceSet::Create(FishResourceType::Squid, 3).ToolBonus(), FishingToolBonus::None);

    const ResourceEmitterSettings* stone = emitters.GetResourceEmitterSettings(ResourceType::Stone);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->ReviveTime(), 15.0f);
    // The angle is missing from the Stone record, so the member default stays.
    EXPECT_EQ(stone->MaxCollectorAngle(), 100.0f);
    EXPECT_TRUE(stone->CollectOnSite());
    EXPECT_EQ(emitters.GetResourceEmitterSettings(ResourceType::Wood), nullptr);
    // Appending may move the records, so the stone pointer is not used after this point and wood
    // is looked up afresh.
    emitters.AddResourceEmitterSettings(ResourceType::Wood);
    const ResourceEmitterSettings* wood = emitters.GetResourceEmitterSettings(ResourceType::Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->ReviveTime(), 10.0f);
    EXPECT_FALSE(wood->CollectOnSite());
    // The 40 (health) and the first true (pose flag) are accepted but leave no trace; 7 and the
    // last true are kept.
    const ResourceEmitterSettings hole =
        ResourceEmitterSettings::Create(ResourceType::Fruit, 40, 7, true, true);
    EXPECT_EQ(hole.ReviveTime(), 7.0f);
    EXPECT_TRUE(hole.CollectOnSite());
    EXPECT_EQ(hole.MaxCollectorAngle(), 100.0f);

    EXPECT_EQ(emitters.GetSpecialGrowingEmittersSettings()[0].ResourceType(), ResourceType::Carrot);
    EXPECT_EQ(emitters.GetSpecialGrowingEmittersSettings()[0].GrowingTimeMinutes(), 4);
    EXPECT_FALSE(emitters.GrowOnEnableForPurchase());
    EXPECT_EQ(emitters.FirstGrowTime(), 0.0f);
    EXPECT_TRUE(emitters.RewindTimeFix());
    // An untouched object shows the values that the text above replaced.
    const ResourceEmitterParameters defaults;
    EXPECT_TRUE(defaults.GrowOnEnableForPurchase());
    EXPECT_EQ(defaults.FirstGrowTime(), 10.0f);
}

TEST(ResourceCollectorSettings, WaterWorkerOffersFollowThePriceType) {
    struct Case {
        const char* type;
        bool price;
        bool video;
    };
    // The named values are 1, 2 and 3, so Both has both bits set. "0" matches no name and has
    // neither bit, which turns both offers off.
    for (const Case& c : {Case{"PriceOnly", true, false}, Case{"RewardedVideoOnly", false, true},
                          Case{"Both", true, true}, Case{"0", false, false}}) {
        ResourceCollectorSettings collectors;
        // Names must be quoted in JSON while the zero goes in as a bare number, so "PriceOnly"
        // gains quotes and 0 does not.
        const std::string value = c.type[0] == '0' ? "0" : std::string("\"") + c.type + "\"";
        ser::FromJsonText(R"({"_waterWorkerPriceType": )" + value + "}", collectors);
        EXPECT_EQ(collectors.WaterWorkerPriceActive(), c.price) << c.type;
        EXPECT_EQ(collectors.WaterWorkerRewardedVideoActive(), c.video) << c.type;
    }
    // The default price type is Both, hence both offers are active without any JSON.
    const ResourceCollectorSettings defaults;
    EXPECT_TRUE(defaults.WaterWorkerPriceActive());
    EXPECT_TRUE(defaults.WaterWorkerRewardedVideoActive());
    EXPECT_TRUE(defaults.WaterWorkerEnabled());
    EXPECT_EQ(defaults.WaterWorkerBackpackSize(), 10);
    EXPECT_EQ(defaults.WaterWorkerActivityTimeInMinutesForVideo(), 10.0f);
    EXPECT_EQ(defaults.WaterWorkerActivityTimeInMinutesForResource(), 60.0f);
}

TEST(ResourceCollectorSettings, WorkersByKind) {
    ResourceCollectorSettings collectors;
    // The second record gives its kind as the number 70 and has no rate: it is found below as
    // DynamicIronOreCollector with the default of 60 per minute.
    ser::FromJsonText(R"({
        "_aiResourceCollectorSettings": [{"_resourceCollectorType": "StoneCollector", "_resourcesPerMinute": 12},
                                         {"_resourceCollectorType": 70}],
        "_staticResourceCollectors": [{"_holderId": "house", "_container": {"id": "worker_1", "type": "WoodCollector"}}],
        "_waterWorkerPrice": {"_type": "Gold", "_count": 5}})",
                      collectors);
    EXPECT_EQ(collectors.GetResourceCollectorSettings(AIResourceCollectorType::StoneCollector)
                  ->ResourcesPerMinute(),
              12.0f);
    EXPECT_EQ(collectors.GetResourceCollectorSettings(AIResourceCollectorType::DynamicIronOreCollector)
                  ->ResourcesPerMinute(),
              60.0f);
    EXPECT_EQ(collectors.GetResourceCollectorSettings(AIResourceCollectorType::WoodCollector), nullptr);
    ASSERT_EQ(collectors.StaticResourceCollectors().size(), 1u);
    EXPECT_EQ(collectors.StaticResourceCollectors()[0].HolderId(), "house");
    // The extra parentheses keep the macro from splitting the braced initializer at its comma.
    EXPECT_EQ(collectors.StaticResourceCollectors()[0].Container(),
              (ResourceCollectorContainer{"worker_1", AIResourceCollectorType::WoodCollector}));
    EXPECT_EQ(collectors.WaterWorkerPrice(), ResourceSet(ResourceType::Gold, 5));
}

TEST(TypedCountContainer, ReadsItsTypeAndCount) {
    TypedCountContainer<FishResourceType> count;
    ser::FromJsonText(R"({"_type": "Herring", "_count": 4})", count);
    EXPECT_EQ(count.Type(), FishResourceType::Herring);
    EXPECT_EQ(count.Count(), 4);
    const FloatResourceSet set = FloatResourceSet::Create(ResourceType::Wood, 2.5f);
    EXPECT_EQ(set.Type(), ResourceType::Wood);
    EXPECT_EQ(set.Count(), 2.5f);
}

}  // namespace
}  // namespace wf::settings
