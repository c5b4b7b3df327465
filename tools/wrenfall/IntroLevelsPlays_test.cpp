// The intro levels between the castle yard and the ship, as a new save walks through them: each play runs
// twice on fresh data and must repeat exactly; the lines that show the levels are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// How long the camera looked away from the hero from the first "looks away" after `from`.
double LookAwaySeconds(const std::string& log, std::size_t from) {
    const std::size_t away = log.find("s: the camera looks away from the hero\n", from);
    const std::size_t back = log.find("s: the camera is back on the hero\n", away);
    if (away == std::string::npos || back == std::string::npos) return -1;
    return TimeOf(log, back) - TimeOf(log, away);
}

// The castle gates lead the hero through the designers' chain of intro levels in its order, each level's
// scene played as he arrives: on the road the octopus man drags the princess off only once the hero steps
// onto it, in the outer yard a pig waits for the hero and carries him on, and at the castle's back door the
// octopus man leaves with the princess as the camera reaches them. The ship and the pier follow as before.
TEST(PlayRunTest, TheIntroChainLeadsThroughTheRoadTheYardAndTheCastleToTheShip) {
    const std::string log = PlayTwice("first-intro.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the intro scene of Intro_1 begins\n",
                              "Start Intro_2\n",
                              "s: the intro scene of Intro_2 begins\n",
                              "s: the hero steps into RoadTrigger\n",
                              "s: the camera looks away from the hero\n",
                              "s: OctopulusWithPrincess walks out of sight\n",
                              "s: the camera is back on the hero\n",
                              "Start Intro_3\n",
                              "s: the intro scene of Intro_3 begins\n",
                              "s: the camera is back on the hero\n",
                              "s: the hero rides Pig/0 (PigMount, speed 6.00)",
                              "s: the pet waiting in PigGift goes to the hero in a puff\n",
                              "Start Intro_4_Entering\n",
                              "s: the intro scene of Intro_4_Entering begins\n",
                              "Start Intro_4_Room\n",
                              "s: the intro scene of Intro_4_Room begins\n",
                              "Start Intro_4_Exit\n",
                              "s: the intro scene of Intro_4_Exit begins\n",
                              "s: the camera looks away from the hero\n",
                              "s: OctopulusWithPrincess walks out of sight\n",
                              "Start Intro_Ship\n",
                              "s: the ship: the first wave climbs aboard\n",
                              "Start Intro_5\n",
                              "Start Level\n"}))
        << log;
    // The road's scene waits for the hero: nothing moves between its start and his step onto the road.
    const std::size_t road = log.find("s: the intro scene of Intro_2 begins\n");
    const std::size_t stepped = log.find("s: the hero steps into RoadTrigger\n", road);
    ASSERT_NE(stepped, std::string::npos) << log;
    EXPECT_EQ(log.substr(road, stepped - road).find("the camera looks away"), std::string::npos) << log;
    // The looks last what each level's scene gives them: 3 s on the road, 1 s in the yard, at the castle's
    // door and in the throne room, 2 s at the back door; the camera's way there and back adds the same to
    // each.
    const double yard = LookAwaySeconds(log, log.find("Start Intro_3\n"));
    ASSERT_GT(yard, 1.0) << log;
    EXPECT_NEAR(LookAwaySeconds(log, stepped) - yard, 2.0, 0.05) << log;
    EXPECT_NEAR(LookAwaySeconds(log, log.find("Start Intro_4_Entering\n")), yard, 0.05) << log;
    EXPECT_NEAR(LookAwaySeconds(log, log.find("Start Intro_4_Room\n")), yard, 0.05) << log;
    EXPECT_NEAR(LookAwaySeconds(log, log.find("Start Intro_4_Exit\n")) - yard, 1.0, 0.05) << log;
    // The back door's pair stands until the camera has come to them (about 1 s on its way): their walk
    // itself takes 3.4 s (10.2 units at 3 a second).
    const std::size_t backDoor = log.find("Start Intro_4_Exit\n");
    const std::size_t away = log.find("s: the camera looks away from the hero\n", backDoor);
    const std::size_t gone = log.find("s: OctopulusWithPrincess walks out of sight\n", backDoor);
    ASSERT_NE(gone, std::string::npos) << log;
    EXPECT_GT(TimeOf(log, gone) - TimeOf(log, away), 3.9) << log;
    // The pig is handed over once.
    EXPECT_EQ(Count(log, "goes to the hero in a puff"), 1) << log;
    // On the ship the tentacle that breaks through the hatch rises from below as it comes, once.
    EXPECT_TRUE(InOrder(
        log, {"s: the ship: a tentacle breaks through the deck hatch\n", "s: DeckTentacle comes out at",
              "s: DeckTentacle rises from below\n", "s: DeckTentacle is defeated\n"}))
        << log;
    EXPECT_EQ(Count(log, "rises from below"), 1) << log;
}

}  // namespace
}  // namespace wf::tools
