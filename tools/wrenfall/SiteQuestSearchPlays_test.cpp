// The quest search button over the workshop's site, which a settler's quest unlocks.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// While the research mission points at the still locked workshop, the hero walking south comes within the
// site's show distance and the quest search button rises over it; a tap opens the quest info screen, whose
// search closes it and flies the camera to a quest giver and back. Walking north out of the distance takes
// the button away again.
TEST(PlayRunTest, TheLockedWorkshopShowsTheQuestSearchButtonWhileTheResearchMissionPointsAtIt) {
    const std::string log =
        PlayTwiceAfter({"first-missions.json", "finish-the-missions.json"}, "workshop-quest-search.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(log, {"s: mission started Level_1_Blueprint_workshop", "s: step 12 (stick (0, -1)",
                              "s: a quest search button shows over the site of Level_1_workshop\n",
                              "tap \"SiteQuestSearchButton\"",
                              "s: the quest info screen opens: \"quest_info_screen_caption_2\", "
                              "\"quest_info_screen_description_2\", with its search button\n",
                              "tap \"QuestInfoSearchButton\"", "s: the quest info screen closes: search\n",
                              "s: the camera looks away from the hero\n",
                              "s: the camera is back on the hero\n", "s: step 16 (stick (0, 1)",
                              "s: the quest search button over the site of Level_1_workshop hides\n"}))
        << log;
    // Before the walk south the hero stands too far from the site for the button.
    const std::size_t walk = log.find("s: step 12 (stick (0, -1)");
    ASSERT_NE(walk, std::string::npos) << log;
    EXPECT_EQ(log.rfind("quest search button shows", walk), std::string::npos) << log;
    // Only the quest's button shows over the locked site: it takes no resources before its blueprint.
    EXPECT_EQ(log.find("a search button shows over the site of Level_1_workshop"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "a quest search button shows"), 1u) << log;
}

// With the toolshed's wood in the bag only its stone is still short: the find of the site's state screen
// opens the hint screen for the five Stone, where the rocks and the trade ship (its ships bring stone back
// from their orders) are offered; the trade ship's card flies the camera to the trade port's berth, where
// the ship docks, and back to the hero.
TEST(PlayRunTest, TheToolshedsMissingStonePointsTheCameraAtTheTradeShip) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "trade-ship-hint.json");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(InOrder(
        log,
        {"s: HUD: the bag button reads 12 / 20\n", "tap \"SiteSearchButton\"",
         "s: the site's state screen opens for Level_1_toolshed, \"Still needed\": Wood 12/10 (complete), "
         "Stone 0/5 with its find button\n",
         "tap \"ReceiverFindButton\"",
         "s: the resources hint screen opens for 5 Stone (for Toolshed, store not offered): cards "
         "TradeShip, Emitter\n",
         "tap \"HintCard_TradeShip\"",
         "s: the hint chosen for Stone is TradeShip: it points to TradeShipFocus at (10.00, 0.00, 13.00)\n",
         "s: the resources hint screen closes with TradeShip\n", "s: the camera looks away from the hero\n",
         "s: the site's state screen closes\n", "s: the camera has reached the source\n",
         "s: the camera is back on the hero\n"}))
        << log;
}

}  // namespace
}  // namespace wf::tools
