// Where the player hears the portal grove from: the play runs twice on fresh data and must repeat exactly;
// the lines that show the listener on the hero's side are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// In the grove the listener on the hero's side takes over from the sound manager's own as the hero
// appears; it moves with the hero but keeps facing north however the hero turns on its walk.
TEST(PlayRunTest, TheGroveIsHeardFromTheHerosSideFacingNorthWhicheverWayTheHeroTurns) {
    const std::string log = PlayTwice("grove-steps.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: the level is heard from the listener Listener on the hero's side\n",
                      "s: the hero faces (0.00, 0.00, 1.00); the listener Listener on its side faces "
                      "(0.00, 0.00, 1.00)\n",
                      "s: the hero faces (0.00, 0.00, -1.00); the listener Listener on its side faces "
                      "(0.00, 0.00, 1.00)\n",
                      "s: the hero faces (1.00, 0.00, 0.00); the listener Listener on its side faces "
                      "(0.00, 0.00, 1.00)\n",
                      "s: the hero faces (-1.00, 0.00, 0.00); the listener Listener on its side faces "
                      "(0.00, 0.00, 1.00)\n"}))
        << log;
    // Whichever way the hero faces, the listener faces north.
    const std::string said = "the listener Listener on its side faces ";
    int turns = 0;
    for (std::size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1), ++turns)
        EXPECT_EQ(log.compare(at + said.size(), 19, "(0.00, 0.00, 1.00)\n"), 0) << log.substr(at, 80);
    EXPECT_GE(turns, 4) << log;
    EXPECT_EQ(log.find("the level is heard from the sound manager's own listener"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
