// The home island's teleports and its map's marker of the keeper's quest point, which shows the keeper's
// state: on a new save, and before, while and after the keeper's firewood quest.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// On a new save the hero walks to the south-east teleport: its map offers the island's three points, and
// the keeper's marker hides, as the keeper stays away until the island's first mission is done; the hill
// point sends the hero to the north-east teleport.
TEST(PlayRunTest, ANewSavesTeleportMapHidesTheAwayKeepersMarkerAndSendsTheHeroUpTheHill) {
    const std::string log = PlayTwice("home-teleport-map.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: teleport screen opens at camp on Level: harbour, camp (here), hill\n",
                      "s: teleport map: the marker of quest point keeper_point hides\n",
                      "s: teleport screen closes: to hill\n", "s: the hero arrives at teleport hill\n",
                      "Play: the hero ends at (22.00, 0.08, 28.00)\n"}))
        << log;
    EXPECT_EQ(log.find("shows the quest icon"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The map opened with the firewood quest on offer shows the quest icon at the keeper's point, with the
// quest taken the waiting icon, and with its reward waiting the reward icon; each time the screen is closed
// without a choice, so the hero stays at the teleport and walks back.
TEST(PlayRunTest, TheTeleportMapMarksTheKeepersPointWithTheQuestWaitingAndRewardIcons) {
    const std::string log = PlayTwiceAfter({"first-quest.json"}, "keeper-map-marker.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: teleport screen opens at camp on Level: harbour, camp (here), hill\n",
                      "s: teleport map: quest point keeper_point shows the quest icon: a quest on offer\n",
                      "s: quest taken: keeper_island_firewood\n",
                      "s: teleport screen opens at camp on Level: harbour, camp (here), hill\n",
                      "s: teleport map: quest point keeper_point shows the waiting icon: a quest under way\n",
                      "s: quest keeper_island_firewood is done: its reward waits at the giver\n",
                      "s: teleport screen opens at camp on Level: harbour, camp (here), hill\n",
                      "s: teleport map: quest point keeper_point shows the reward icon: a reward waits\n",
                      "s: quest keeper_island_firewood is over\n"}))
        << log;
    // One marker line per opening, told as the screen opens.
    EXPECT_EQ(Count(log, "teleport screen opens at camp on Level"), 3u) << log;
    EXPECT_EQ(Count(log, "teleport map: quest point"), 3u) << log;
    EXPECT_EQ(Count(log, "teleport screen closes without a choice"), 3u) << log;
    EXPECT_EQ(log.find("the hero arrives at teleport"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
