#include "settings/PassSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveServicesTestSupport.h"

namespace wf::settings {
namespace {

TEST(PassSettings, SeasonsByIdAndTheirNumbers) {
    BattlePassSettings battle;
    ser::FromJsonText(R"({"_battlePasses": [{"_passID": "spring", "_entries": [{}, {}, {}]},
                                            {"_passID": "summer"}, {"_passID": "spring"}],
                          "_dayUnlockPrices": [{"_type": 0, "_count": 5}, {"_type": 0, "_count": 9}]})",
                      battle);
    EXPECT_EQ(battle.GetBattlePassNumber("spring"), 1);
    EXPECT_EQ(battle.GetBattlePassNumber("summer"), 2);
    EXPECT_EQ(battle.GetBattlePassNumber("winter"), 0);
    ASSERT_NE(battle.GetBattlePass("spring"), nullptr);
    EXPECT_EQ(battle.GetBattlePass("spring")->Days(), 3);
    EXPECT_EQ(battle.GetBattlePass("winter"), nullptr);

    struct Case {
        int index;
        int count;
    };
    for (const Case& c : {Case{-3, 5}, Case{0, 5}, Case{1, 9}, Case{7, 9}})
        EXPECT_EQ(battle.GetDayUnlockPrice(c.index)->Count(), c.count) << "index " << c.index;
    EXPECT_EQ(BattlePassSettings().GetDayUnlockPrice(0), nullptr);

    FarmPassSettings farm;
    ser::FromJsonText(R"({"_farmPasses": [{"_passID": "harvest"}, {"_passID": "lumber"}],
                          "_bannedMissions": [13, 19]})",
                      farm);
    EXPECT_EQ(farm.GetFarmPassNumber("lumber"), 2);
    EXPECT_EQ(farm.GetFarmPassNumber("spring"), 0);
    EXPECT_FALSE(farm.IsMissionAllowed(PassMission::MissionType::BuyAdCart));
    EXPECT_FALSE(farm.IsMissionAllowed(PassMission::MissionType::TravelToIsland));
    EXPECT_TRUE(farm.IsMissionAllowed(PassMission::MissionType::DigHole));
    EXPECT_FLOAT_EQ(farm.UpgradePriceMultiplier(), 2);
    EXPECT_EQ(farm.GetFarmPass("harvest")->TotalBaseMissions(), 3);
    EXPECT_EQ(farm.GetFarmPass("harvest")->PassPoints(), 25);
}

TEST(PassSettings, CellsAreClampedIntoTheEntry) {
    PremiumPassEntry entry;
    EXPECT_EQ(entry.GetCell(0), nullptr);
    ser::FromJsonText(R"({"_cells": [{"_inventoryItem": "free"}, {"_chestID": "premium"}]})", entry);
    EXPECT_EQ(entry.GetCell(5)->ChestID(), "premium");
    EXPECT_EQ(entry.GetCell(-1)->InventoryItem(), "free");

    const PremiumPassEntryCell cell = PremiumPassEntryCell::Create(ResourceSet(ResourceType::Wood, 3), "axe",
                                                                   "hat", "bag", "chest", "skin");
    EXPECT_EQ(cell.Resource().Count(), 3);
    EXPECT_EQ(cell.BuildingSkin(), "skin");
}

TEST(PassSettings, MissionQualityDecidesWhichKindMayDrawIt) {
    struct Case {
        int quality;
        bool free;
        bool premium;
        bool disabled;
    };
    for (const Case& c : {Case{0, false, false, true}, Case{1, true, false, false},
                          Case{2, false, true, false}, Case{3, true, true, false}}) {
        PassMission mission;
        ser::FromJsonText(R"({"_quality": )" + std::to_string(c.quality) + "}", mission);
        EXPECT_EQ(mission.IsValidType(false), c.free) << c.quality;
        EXPECT_EQ(mission.IsValidType(true), c.premium) << c.quality;
        EXPECT_EQ(mission.IsDisabled(), c.disabled) << c.quality;
    }
    EXPECT_TRUE(PassMission().CanBeBasic() && PassMission().CanBePremium()) << "both by default";
}

TEST(PassName, AFarmPassNameAddsItsSecondNameOnlyWhenItHasOne) {
    storage::testing::RecordingSaveServices texts;
    texts.texts = {{"pass_harvest", "Harvest"}, {"pass_second", "Season"}};

    FarmPassSet single;
    ser::FromJsonText(R"({"_passNameKey": "pass_harvest"})", single);
    EXPECT_EQ(single.GetPassName(texts), "Harvest");
    FarmPassSet both;
    ser::FromJsonText(R"({"_passNameKey": "pass_harvest", "_passSecondNameKey": "pass_second"})", both);
    EXPECT_EQ(both.GetPassName(texts), "Harvest Season");
    BattlePassSet battle;
    ser::FromJsonText(R"({"_passNameKey": "pass_second"})", battle);
    EXPECT_EQ(battle.GetPassName(texts), "Season");
}

}  // namespace
}  // namespace wf::settings
