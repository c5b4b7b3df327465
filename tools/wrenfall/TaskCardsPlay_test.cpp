// The HUD's column of task cards as a play shows it: the play runs twice on fresh data and must repeat
// exactly; the lines that show the column are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// On a new save the available-quests button slides beside the first mission's card into the slot the
// collapsed card would take once the level runs; the island keeper comes out with a quest the player has
// not taken once that mission is claimed, and a press on the button tours the waiting givers with the
// camera and comes back to the hero.
TEST(PlayRunTest, TheAvailableQuestsButtonSlidesBesideTheMissionCardAndToursTheGivers) {
    const std::string log = PlayTwice("available-quests.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: task card \"Collect 4 wood\", 0 of 4\n",
                      "s: HUD: task cards: the mission card expanded; room kept for a collapsed card; the "
                      "available-quests button in the collapsed card's place\n",
                      "s: the keeper's KeeperGiver comes out: the keeper's quests are open\n",
                      "s: step 18 (tap \"AvailableQuestsButton\" at 23.4 s)\n",
                      "s: the camera looks away from the hero\n", "s: the camera is back on the hero\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// With the keeper's quest taken the mission and quest cards show together: the quest card expands, the
// mission card keeps its tab and the button goes; once the quest is over the button comes back beside the
// mission card.
TEST(PlayRunTest, TheTaskCardsMakeRoomForTheQuestCardAndTheButtonComesBackAfterIt) {
    const std::string log = PlayTwice("first-quest.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: quest taken: keeper_island_wood\n",
                      "s: HUD: task cards: the mission card collapsed, the quest card expanded; room kept "
                      "for a collapsed card\n",
                      "s: quest keeper_island_wood is over\n",
                      "s: HUD: task cards: the mission card expanded; room kept for a collapsed card; the "
                      "available-quests button in the collapsed card's place\n"}))
        << log;
}

}  // namespace
}  // namespace wf::tools
