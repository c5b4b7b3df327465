// The raid hub: reached by the raid ship south of the camp once the princess escaped the kraken, and
// the rescue of the princess that the hub's mission sends the hero home to.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// After the kraken the hero boards the home island's raid ship and lands on the raid hub, whose mission
// starts the princess's rescue: the hub's own raid ship sails in under the camera. Boarding it takes the
// hero home, where the princess stands scared between two goblins beside the ship; the home ship sails in
// as the rescue shows again, the second goblin's fall frees her, and the claimed card completes the
// rescue in the save.
TEST(PlayRunTest, TheRaidHubsMissionSendsTheHeroHomeToRescueThePrincess) {
    const std::string log = PlayTwiceAfter({"first-kraken.json"}, "raid-hub-rescue.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Session: level \"Level\" loaded",
                      "s: the raid ship RaidShip is at the shore, marked as the hub's ship\n",
                      "s: the NPC Princess appears at (-3.00, 0.08, 3.00)\n",
                      "Start Hub\n",
                      "Session: level \"Hub\" loaded",
                      "s: mission started HUB_RescuePrincess (Hub_001_HUB_RescuePrincess), 0 of 1\n",
                      "s: the raid ship RaidShip is at the shore, marked as the hub's ship\n",
                      "s: the raid ship RaidShip is coming in from (-1.00, 0.00)\n",
                      "s: a hint arrow stands at (6.00, 0.00, 0.00)\n",
                      "s: the camera looks away from the hero\n",
                      "s: task card \"Sail home: the princess is surrounded on the island\", 0 of 1\n",
                      "s: the raid ship RaidShip lies in at (9.00, 0.00)\n",
                      "s: the camera is back on the hero\n",
                      "Start Level\n",
                      "Session: level \"Level\" loaded",
                      "s: mission started HUB_RescuePrincess (Hub_000_HUB_RescuePrincess), 0 of 1\n",
                      "s: the raid ship RaidShip is coming in from (-1.50, -26.00)\n",
                      "s: the NPC Princess appears at (10.50, 0.08, -15.00)\n",
                      "s: the NPC Princess is scared: the sign shows over its head\n",
                      "s: Goblin comes out at (9.00, -16.00)\n",
                      "s: Goblin comes out at (12.00, -16.00)\n",
                      "s: the raid ship RaidShip lies in at (8.50, -26.00)\n",
                      "s: Goblin is defeated\n",
                      "s: Goblin is defeated\n",
                      "s: the NPC Princess is no longer scared and walks again\n",
                      "s: task card done, its claim button TaskCardClaimButton shows\n",
                      "(tap \"TaskCardClaimButton\" at 34 s)",
                      "s: the gameplay event log notes MissionComplete \"HUB_RescuePrincess\" on Hub\n",
                      "Play: the save records mission HUB_RescuePrincess as done\n"}))
        << log;
    // The hub's ship is the only one that sails there: no islands map opens on the way.
    EXPECT_EQ(log.find("islands map"), std::string::npos) << log;
    // The rescue is over: no further fight starts, and the princess is scared only once.
    EXPECT_EQ(Count(log, "Goblin comes out at (9.00, -16.00)"), 1u) << log;
    EXPECT_EQ(Count(log, "the NPC Princess is scared"), 1u) << log;
}

}  // namespace
}  // namespace wf::tools
