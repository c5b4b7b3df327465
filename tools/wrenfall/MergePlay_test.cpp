// The item merge screen on the island with something to merge: the play runs twice on fresh data and
// must repeat exactly; the lines that show the screen are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The hero picks up the hood west of the spawn point and the three lumberjack's axes lying in the cache by
// the south shore, then walks onto the equipment upgrade zone. The merge screen's panel grows in with an
// overshoot and takes taps once full size; it shows the three axes (the group of three comes first) with
// no result card, no price and a grey merge button, since no merge has a price; pressing it says there is
// not enough equipment. The arrows page to the first sword's group of one (two empty source places: the
// hero walked on past the hero button's hint and never wore it), the hood's, and wrap back to the axes; a
// source card opens the item's information; the close button shrinks the panel away.
TEST(PlayRunTest, TheMergeScreenShowsTheThreeFoundAxesWithoutAPriceAndPagesToTheHood) {
    const std::string log = PlayTwice("first-merge.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: an equipment pick-up lumberjack_axe lies at (19.50, -12.00)\n",
              "s: the hero collects ranger_hood (Uncommon, level 1) from \"island_find\"\n",
              "s: the hero collects lumberjack_axe (Common, level 1) from \"island_find\"\n",
              "s: the hero collects lumberjack_axe (Common, level 1) from \"island_find\"\n",
              "s: the hero collects lumberjack_axe (Common, level 1) from \"island_find\"\n",
              "s: the equipment merge opens\n",
              "s: the merge panel grows in: scale 0.24, alpha 0.11 on its first frame\n",
              "s: the merge screen shows upgrade 1 of 3: source cards lumberjack_axe (Common, level "
              "1), lumberjack_axe (Common, level 1), lumberjack_axe (Common, level 1); 0 empty "
              "source places; no result card, its place empty; no price; the merge button inactive "
              "(painted grey); the arrows show\n",
              "s: the merge panel has grown in over 0.3 s, past full size to 1.10 and back to 1.00, "
              "alpha 1.00; it takes taps\n",
              "s: step 9 (tap \"UpgradeItemButton\" at 19 s)\n",
              "s: a message shows \"Not enough equipment to merge\"\n",
              "s: the merge screen shows upgrade 2 of 3: source cards wooden_sword_new (Common, level "
              "1); 2 empty source places; no result card, its place empty; no price; the merge "
              "button inactive (painted grey); the arrows show\n",
              "s: step 11 (tap \"UpgradeItemButton\" at 22 s)\n",
              "s: a message shows \"Not enough equipment to merge\"\n",
              "s: the merge screen shows upgrade 3 of 3: source cards ranger_hood (Uncommon, level "
              "1); 2 empty source places; no result card, its place empty; no price; the merge "
              "button inactive (painted grey); the arrows show\n",
              "s: the merge screen shows upgrade 1 of 3: source cards lumberjack_axe (Common, level "
              "1), lumberjack_axe (Common, level 1), lumberjack_axe (Common, level 1); 0 empty "
              "source places; no result card, its place empty; no price; the merge button inactive "
              "(painted grey); the arrows show\n",
              "s: item info opens for lumberjack_axe (Common, level 1):",
              "s: item info closes without its action\n",
              "s: the merge panel takes no more taps and shrinks away\n",
              "s: the equipment merge closes\n",
              "  equipment: wooden_sword_new (Common, level 1), ranger_hood (Uncommon, level 1, worn "
              "as Helmet), lumberjack_axe (Common, level 1), lumberjack_axe (Common, level 1), "
              "lumberjack_axe (Common, level 1)\n"}))
        << log;
    EXPECT_EQ(log.find("the merge screen shows nothing to merge"), std::string::npos) << log;
    EXPECT_EQ(log.find("the result card "), std::string::npos) << "no merge has a price\n" << log;
    EXPECT_EQ(log.find("covers it"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
