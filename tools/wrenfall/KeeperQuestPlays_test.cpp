// The keeper kept away until his quests open, and his later quests: the delivery into the box at the
// keeper's door and the captive settler freed from the goblins east of the camp.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// On a new save the keeper stays away with his quests closed until the first mission is done; once it is
// claimed he comes out with his first quest on offer, which the hero takes.
TEST(PlayRunTest, TheKeeperStaysAwayUntilTheFirstMissionIsDoneThenComesOutWithHisQuest) {
    const std::string log = PlayTwice("first-quest.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: the keeper's KeeperGiver is away: the keeper's quests are not open yet\n",
                      "s: mission completed Level_1_mission_1\n",
                      "s: quest giver Level_Keeper shows a bubble: a quest on offer\n",
                      "s: the keeper's KeeperGiver comes out: the keeper's quests are open\n",
                      "s: quest screen opens: Level_Keeper offers keeper_island_wood of sequence k_island",
                      "s: quest taken: keeper_island_wood\n"}))
        << log;
    const std::size_t done = log.find("s: mission completed Level_1_mission_1\n");
    ASSERT_NE(done, std::string::npos) << log;
    EXPECT_EQ(log.substr(0, done).find("quest giver Level_Keeper shows"), std::string::npos)
        << "no bubble while the keeper is away\n"
        << log;
    EXPECT_EQ(Count(log, "the keeper's KeeperGiver comes out"), 1u) << log;
    EXPECT_EQ(log.find("the keeper's KeeperGiver goes away"), std::string::npos) << log;
}

// After the firewood the keeper asks for five logs in the box by the door: the box stands at the giver,
// takes the bag's wood one log at a time, and the full box ends the quest; the reward is claimed at the
// giver and the box is gone, and the keeper offers the rescue, which is taken.
TEST(PlayRunTest, TheKeepersDeliveryFillsTheBoxAtTheGiverAndEndsWithTheReward) {
    const std::string log =
        PlayTwiceAfter({"first-quest.json", "keeper-blueprint.json"}, "keeper-deposit.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: quest screen opens: Level_Keeper offers keeper_island_delivery of sequence k_island",
              "s: quest taken: keeper_island_delivery\n", "s: site Level_Keeper takes 1 Wood, paid 1 of 5\n",
              "s: site Level_Keeper takes 1 Wood, paid 5 of 5\n", "s: site Level_Keeper is paid\n",
              "s: quest keeper_island_delivery is done: its reward waits at the giver\n",
              "s: story bubble Smuggler (Right): \"The box is full. My fire thanks you.\"\n",
              "s: quest keeper_island_delivery is over\n",
              "s: a pick-up of 8 Money drops at quest giver Level_Keeper\n",
              "s: quest screen opens: Level_Keeper offers keeper_island_rescue of sequence k_island",
              "s: quest taken: keeper_island_rescue\n"}))
        << log;
    // The box asks for five logs and takes no more.
    EXPECT_EQ(Count(log, "site Level_Keeper takes 1 Wood"), 5u) << log;
    EXPECT_NE(log.find("Play: the bag holds Wood 9 of 20 places\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// With the rescue taken, the next visit to the island finds the settler scared among three goblins east of
// the camp; the last goblin's fall turns the camera to the settler, who vanishes, and the quest is done; its
// reward is claimed at the keeper.
TEST(PlayRunTest, TheCaptiveSettlerIsFreedWhenTheLastGoblinFalls) {
    const std::string log = PlayTwiceAfter(
        {"first-quest.json", "keeper-blueprint.json", "keeper-deposit.json"}, "keeper-rescue.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the NPC Settler_01 appears at (12.00, 0.08, -9.00)\n",
         "s: the NPC Settler_01 is scared: the sign shows over its head\n",
         "s: Goblin comes out at (10.50, -10.00)\n", "s: Goblin comes out at (13.50, -10.00)\n",
         "s: Goblin comes out at (12.00, -7.20)\n", "s: Goblin is defeated\n", "s: Goblin is defeated\n",
         "s: Goblin is defeated\n", "s: the camera looks away from the hero\n",
         "s: the NPC Settler_01 goes\n",
         "s: quest keeper_island_rescue is done: its reward waits at the giver\n",
         "s: story bubble Smuggler (Right): \"The settler is safe home. You have the keeper's thanks.\"\n",
         "s: quest keeper_island_rescue is over\n",
         "s: a pick-up of 12 Money drops at quest giver Level_Keeper\n"}))
        << log;
    // The quest is not done before the last goblin falls.
    const std::size_t done = log.find("quest keeper_island_rescue is done");
    ASSERT_NE(done, std::string::npos) << log;
    EXPECT_EQ(Count(log.substr(0, done), "Goblin is defeated"), 3u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
