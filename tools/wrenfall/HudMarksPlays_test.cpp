// What the HUD's buttons and a mine show while a play runs: the hero button's badge once new equipment
// was collected, the season pass button's tier icon, the right column's buttons as they come and fold,
// and a mine's animation while it produces.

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

// The right column holds the passes and offers buttons as they pop in. Two fit; the free-or-paid button
// is a third, so the next layout folds the two passes into their group button, collapsed, above it. A tap
// opens the group's members beside it, an open member takes a tap like any button, and the next tap on
// the group collapses them again. Once the offer's last card is taken its button goes, and the column has
// room for the passes again: they stand in it once more, in the group's reverse order.
TEST(PlayRunTest, TheRightColumnFoldsThePassesWhileAThirdButtonStandsInItAndTheGroupOpensOnATap) {
    const std::string log =
        PlayTwiceAfter({"first-missions.json", "finish-the-missions.json"}, "hud-column.json");
    ASSERT_FALSE(log.empty());
    const char* const folded =
        "s: HUD: the right column holds, top to bottom: PassesGroup at 210 (folding FarmPassButton, "
        "SeasonPassButton; collapsed), FreePaidOfferButton at 80\n";
    EXPECT_TRUE(InOrder(
        log,
        {"s: HUD: the right column holds, top to bottom: FarmPassButton at 210\n",
         "s: HUD: the right column holds, top to bottom: FarmPassButton at 210, SeasonPassButton at 80\n",
         folded, "s: step 4 (tap \"PassesGroup\" at 5.5 s)\n",
         "s: HUD: the right column holds, top to bottom: PassesGroup at 210 (folding FarmPassButton, "
         "SeasonPassButton; open), FreePaidOfferButton at 80\n",
         "s: step 5 (tap \"SeasonPassButton\" at 7 s)\n", "s: Battle pass: the pass screen opens",
         "s: Battle pass: the pass screen closes\n", "s: step 7 (tap \"PassesGroup\" at 10.5 s)\n", folded,
         "s: the free-or-paid offer free_paid_offer is completed\n",
         "s: the HUD hides the free-or-paid button\n",
         "s: HUD: the right column holds, top to bottom: SeasonPassButton at 210, FarmPassButton at 80\n",
         "s: the free-or-paid offer closes\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("which covers it"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
