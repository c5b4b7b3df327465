#include "devconsole/windows/RaidCalculator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "devconsole/windows/WindowsTestSupport.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::devconsole {
namespace {

using settings::ResourceType;

using RaidCalculatorTest = testing::SampleWorldWindowTest;

// Every raid raises the arena level by one and gives the boss's XP; the resources won go to the player's
// storage under the calculator's placement. Zero raids re-save the XP and the level and grant nothing.
TEST_F(RaidCalculatorTest, FiveRaidsFromLevelSevenLeaveTwelveAndZeroRaidsGrantNothing) {
    RaidCalculatorConsoleWindow window;
    EXPECT_EQ(window.Caption(), "Raid Calculator");
    std::vector<std::string> placements;
    auto connection = storage::testing::Storage(*save).GetStorage(storageId).ResourceUpdated.Connect(
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });

    storage::testing::World(*save).SetArenaLevelIndex(7);
    const int xp = storage::testing::Experience(*save).PlayerXP();
    window.Recalculate();
    EXPECT_EQ(storage::testing::World(*save).ArenaLevelIndex(), 7);
    EXPECT_EQ(storage::testing::Experience(*save).PlayerXP(), xp);
    EXPECT_TRUE(placements.empty());
    EXPECT_TRUE(window.Calculator().Resources().empty());

    window.IterationsField().SetValue(5);
    window.Recalculate();
    EXPECT_EQ(storage::testing::World(*save).ArenaLevelIndex(), 12);
    EXPECT_EQ(window.Calculator().InventoryDropTries, 5) << "one kill, the boss, a raid";
    EXPECT_EQ(storage::testing::Experience(*save).PlayerXP(),
              xp + 5 * gameSettings->GetEnemyKillXP(settings::AIEnemyClass::Boss));
    ASSERT_FALSE(window.Calculator().Resources().empty());
    for (const std::string& placement : placements) EXPECT_EQ(placement, "raid_calculator");

    // Results never carry over between clicks.
    window.IterationsField().SetValue(1);
    window.Recalculate();
    EXPECT_EQ(window.Calculator().InventoryDropTries, 1);
    EXPECT_EQ(storage::testing::World(*save).ArenaLevelIndex(), 13);
}

// A chest's spheres come as ascension spheres only: a sphere of another type is granted as an uncommon
// orb; its dust as shards, its runes as runes.
TEST_F(RaidCalculatorTest, AChestGrantsAscensionSpheresShardsAndRunesOnly) {
    RaidCalculator calculator;
    for (int draw = 0; draw < 20; ++draw) calculator.DoChestDrop(3, 1);
    for (const auto& [type, amount] : calculator.Resources()) {
        const bool sphere = economy::ResourceExtensions::IsAscensionSphere(type);
        EXPECT_TRUE(sphere || type == ResourceType::OrbsShards || economy::ResourceExtensions::IsRune(type))
            << static_cast<int>(type);
        EXPECT_GE(amount, 0) << static_cast<int>(type);
    }
    EXPECT_FALSE(calculator.Resources().empty()) << "twenty chests give something";
    calculator.Clear();
    EXPECT_TRUE(calculator.Resources().empty());
    calculator.AddResource(ResourceType::OrbUncommon, 2);
    calculator.AddResource(ResourceType::OrbUncommon, 3);
    EXPECT_EQ(calculator.Resources().at(ResourceType::OrbUncommon), 5);
}

TEST(RaidCalculatorSpheres, ANonAscensionSphereIsGrantedAsAnUncommonOrb) {
    struct Case {
        ResourceType drawn;
        ResourceType granted;
    };
    for (const Case& c : {Case{ResourceType::OrbUncommon, ResourceType::OrbUncommon},
                          Case{static_cast<ResourceType>(144), static_cast<ResourceType>(144)},
                          Case{static_cast<ResourceType>(146), static_cast<ResourceType>(146)},
                          Case{static_cast<ResourceType>(147), ResourceType::OrbUncommon},
                          Case{ResourceType::Wood, ResourceType::OrbUncommon},
                          Case{ResourceType::OrbsShards, ResourceType::OrbUncommon}})
        EXPECT_EQ(RaidCalculator::ChestSphere(c.drawn), c.granted) << static_cast<int>(c.drawn);
    EXPECT_EQ(static_cast<int>(ResourceType::OrbUncommon), 143);
}

// The final level reached brings no reward here (the level-up screen gives it when the XP is written);
// the levels passed on the way do.
TEST_F(RaidCalculatorTest, TheLevelUpRewardsLeaveOutTheFinalLevelReached) {
    const int level = gameSettings->GetPlayerLevelForXP(0) + 1;
    const int below = gameSettings->GetXPForPlayerLevel(level) - 1;
    ASSERT_EQ(gameSettings->GetPlayerLevelForXP(below), level - 1);
    ASSERT_FALSE(gameSettings->GetLevelUpRewards(level).empty());
    struct Case {
        int reached;
        int rewardedLevels;
    };
    for (const Case& c : {Case{level, 0}, Case{level + 1, 1}, Case{level + 2, 2}}) {
        SCOPED_TRACE(c.reached);
        RaidCalculator calculator;
        calculator.PlayerXP = gameSettings->GetXPForPlayerLevel(c.reached);
        ASSERT_EQ(gameSettings->GetPlayerLevelForXP(calculator.PlayerXP), c.reached);
        calculator.AddLevelUpRewards(below);
        // A level's reward draws its spheres anew each time: the amounts are compared, and the money.
        int expected = 0;
        int expectedMoney = 0;
        for (int rewarded = level; rewarded < level + c.rewardedLevels; ++rewarded)
            for (const auto& price : gameSettings->GetLevelUpRewards(rewarded)) {
                expected += price.Amount();
                if (price.Type() == ResourceType::Money) expectedMoney += price.Amount();
            }
        int granted = 0;
        for (const auto& [type, amount] : calculator.Resources()) granted += amount;
        EXPECT_EQ(granted, expected);
        const auto money = calculator.Resources().find(ResourceType::Money);
        EXPECT_EQ(money == calculator.Resources().end() ? 0 : money->second, expectedMoney);
    }
}

}  // namespace
}  // namespace wf::devconsole
