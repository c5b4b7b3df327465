// What the HUD's buttons and a mine show while a play runs: the hero button's badge once new equipment
// was collected, the season pass button's tier icon, and a mine's animation while it produces.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The first weapon, found at the hero's feet as the level starts, lights the hero button's badge as the
// button pops in.
TEST(PlayRunTest, TheHeroButtonWearsItsBadgeOnceNewEquipmentIsCollected) {
    const std::string log = PlayTwice("store-screen.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the hero collects wooden_sword_new (Common, level 1) from \"unlock_inventory\"\n",
         "s: HUD: HeroButton pops in\n", "s: HUD: the hero button wears its badge\n", "tap \"HeroButton\""}))
        << log;
}

// The season pass button shows the free tier's icon once the season is open, and the premium one once
// the premium tier is bought.
TEST(PlayRunTest, TheSeasonPassButtonShowsTheIconOfTheTierBought) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "battle-pass.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: HUD: the season pass button shows the Icons/SeasonPassFree icon\n",
                              "s: HUD: the season pass button shows the Icons/SeasonPassPremium icon\n"}))
        << log;
    EXPECT_EQ(log.find("Icons/SeasonPassSuperPremium"), std::string::npos) << "no super-premium bought\n"
                                                                           << log;
}

// The grove's stone quarry works while its storage has room: its animation stops once the time away has
// filled it and plays again as soon as the hero takes stone from it.
TEST(PlayRunTest, TheQuarrysAnimationPlaysOnlyWhileItHasRoomToProduce) {
    const std::string log = PlayTwice("first-smelter.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: StoneQuarry's animation plays\n", "s: StoneQuarry's animation stops\n",
                              "s: StoneQuarry starts handing over\n", "s: StoneQuarry's animation plays\n"}))
        << log;
}

}  // namespace
}  // namespace wf::tools
