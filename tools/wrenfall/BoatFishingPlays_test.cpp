// What the boat's fishing shows while a play runs: the fishing place north of the mooring fills as the boat
// comes in, the boat's fishing trigger catches into the hero's bag, its fish set shows a fish's model as the
// fish leaves its reach, and the school swims away once the boat has gone.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// At the moored boat the boarding button floats over the boat's boarding zone once the hero is in it; the
// tap lands on that button and boards the hero, and the button goes.
TEST(PlayRunTest, TheBoardingButtonFloatsOverTheBoardingZoneAndItsTapBoardsTheHero) {
    const std::string log = PlayTwice("first-boat.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the boarding button shows over BoardingZone\n", "(tap \"GetOnBoatButton\"",
              "s: the hero boards the boat at (-22.50, 0.08, 0.00)\n", "s: the boarding button hides\n"}))
        << log;
    EXPECT_EQ(log.find("lands on"), std::string::npos) << "the tap reaches the button\n" << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// Sailing north from the mooring the boat crosses the fishing place: a full school comes, the fish the
// fisher level cannot take show their lock, one fish is caught into the bag, and the place remembers the
// other fourteen when the boat sails off.
TEST(PlayRunTest, TheBoatFishesAtTheFishingPlaceNorthOfTheMooring) {
    const std::string log = PlayTwice("first-boat.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log, {"s: the hero boards the boat at (-22.50, 0.08, 0.00)\n",
              "s: 15 fish swim at FishingPlace (Fish1 x3, Fish2 x10, Fish3 x2)\n",
              "s: a Fish3 shows its lock: fisher level 2 needed\n",
              "s: the hero catches a Fish2 (1 Fish2) at FishingPlace; 14 remembered\n",
              "s: the boat's fish set shows the Fish model\n", "s: the boat's fish set hides its models\n",
              "s: the fish of FishingPlace swim away; it remembers Fish1 x3, Fish2 x9, Fish3 x2\n",
              "Play: the bag holds Fish2 1 of 20 places\n"}))
        << log;
    EXPECT_EQ(log.find("swim at FishingPlace"), log.rfind("swim at FishingPlace"))
        << "the school comes once, while the boat is there\n"
        << log;
    EXPECT_EQ(log.find("the hero catches a Fish3"), std::string::npos) << "a locked fish is never caught\n"
                                                                       << log;
}

}  // namespace
}  // namespace wf::tools
