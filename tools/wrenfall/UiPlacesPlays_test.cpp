// The plays that show the small widgets and effects of the HUD and screens a player meets: each runs twice
// on fresh data and must repeat exactly; the lines that show the widget are checked in order.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The bag's counter on the HUD swells to 1.3 as the first wood drops into the bag and settles back once
// the bag has been still for a moment; wood that comes while it shrinks back only changes the count, and
// the next piece, after it has settled, swells it again.
TEST(PlayRunTest, TheBagCounterSwellsAsTheBagFills) {
    const std::string log = PlayTwice("bag-swells.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"Play 12.017 s: HUD: the bag button reads 1 / 20\n",
                              "Play 12.017 s: HUD: the bag counter swells: the bag's content changed\n",
                              "Play 12.617 s: HUD: the bag button reads 2 / 20\n",
                              "Play 12.883 s: HUD: the bag counter settles back to scale 1.00 after swelling "
                              "to 1.30\n",
                              "Play 13.217 s: HUD: the bag button reads 3 / 20\n",
                              "Play 13.217 s: HUD: the bag counter swells: the bag's content changed\n",
                              "Play 14.083 s: HUD: the bag counter settles back to scale 1.00 after swelling "
                              "to 1.30\n"}));
    // Nothing swells before the bag holds anything.
    EXPECT_GT(log.find("bag counter swells"), log.find("HUD: the bag button reads 1 / 20")) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
