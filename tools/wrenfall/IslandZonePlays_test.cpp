// What the island's locked zones show while a play runs: the west grove's tree and rock stay out of the
// workers' reach until the hero first walks through the cave entrance.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// Back on the island after the first cave, the west grove is still locked: the workers reach only the
// trees and the rock outside it. The hero's first walk through the cave entrance opens it, and the
// workers reach all three trees and both rocks.
TEST(PlayRunTest, TheWestGroveStaysLockedUntilTheHeroFirstWalksThroughTheCaveEntrance) {
    const std::string log = PlayTwiceAfter({"first-cave.json"}, "first-cave-again.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the island's zone IslandZone_WestGrove is locked: the workers cannot reach "
                              "Tree at (-5, 3), Stone at (6, -6) (they reach 2 Wood, 1 Stone)\n",
                              "Start Cave_First_1\n",
                              "s: the island's zone IslandZone_WestGrove is open: the workers reach 3 Wood, "
                              "2 Stone\n",
                              "Session: level \"Cave_First_1\" loaded"}))
        << log;
    EXPECT_EQ(log.find("is locked", log.find("is open")), std::string::npos)
        << "an open zone does not lock again\n"
        << log;
}

}  // namespace
}  // namespace wf::tools
