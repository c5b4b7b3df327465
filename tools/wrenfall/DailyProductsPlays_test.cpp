// What the store's daily products show while a play runs: the mission that starts once the store is open
// picks them, the store button shows the first one's icon, and the store's daily tab sells them.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The seventh mission asks for more wood and stone than the bag holds: its start picks a stone and a wood
// product (the cheaper first), the store button's icon popup rises with the stone, and the daily tab, new
// at the next opening, sells both for gems beside the video gift. Its cards first show the completed face
// (the new products turn over only while the tab is shown); the next opening shows them.
TEST(PlayRunTest, TheSeventhMissionPicksTheDailyProductsAndTheStoreButtonShowsTheFirstsIcon) {
    const std::string log = PlayTwice("daily-products.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: HUD: StoreButton pops in\n",
         "s: mission started Level_1_mission_7 (Level_008_Level_1_mission_7), 0 of 4\n",
         "s: a resource icon popup rises with \"Sprites/Resources/stone\" from (240, -690)\n",
         "s: the store opens (source \"iap_store_button\") on its Bank section; tabs: Bank selected, Packs "
         "normal (new), DailyWeekly normal (new), Special normal (new)\n",
         "s: the store's daily section shows 3 cards: Gold \"3\" for videos \"2: free\", "
         "\"waiting_for_goods_key\", \"waiting_for_goods_key\"\n",
         "s: the store closes: nothing bought\n",
         "s: the store opens (source \"iap_store_button\") on its Bank section; tabs: Bank selected, Packs "
         "normal (new), DailyWeekly normal, Special normal (new)\n",
         "s: the store's daily section shows 3 cards: Gold \"3\" for videos \"2: free\", Stone \"47\" for 1 "
         "Gold, Wood \"133\" for 2 Gold\n"}))
        << log;
    EXPECT_EQ(log.find("a resource icon popup rises", log.find("mission started Level_1_mission_7") + 1),
              log.rfind("a resource icon popup rises"))
        << "one popup: the products are picked once for the mission\n"
        << log;
    // No mission before the store opened picked products, and no popup rose then.
    EXPECT_GT(log.find("a resource icon popup rises"), log.find("HUD: StoreButton pops in")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
