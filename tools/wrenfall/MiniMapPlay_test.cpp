// The hunting meadow's minimap: the play runs twice on fresh data and must repeat exactly; the lines that
// show the map following the hero are checked in order, and each resting place of the map against the
// hero's place in the meadow.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The meadow's HUD holds a minimap whose map image scrolls under a fixed hero marker, 6 map units for
// each metre the hero walks from the meadow's anchor (the island's origin), the other way: the hero's walk
// west, north and east leaves the map at rest three times, each time opposite the hero's place.
TEST(PlayRunTest, TheMeadowsMinimapScrollsItsMapUnderTheHeroMarkerAsTheHeroWalks) {
    const std::string log = PlayTwice("first-hunt.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(log, {"s: the minimap MiniMap follows the hero over Island, its map at (0.0, 0.0)\n",
                              "s: the minimap's map comes to rest at (36.0, 0.0) under the hero marker, "
                              "the hero at (-6.00, 0.08, 0.00)\n",
                              "s: the minimap's map comes to rest at (36.0, -24.0) under the hero marker, "
                              "the hero at (-6.00, 0.08, 4.00)\n",
                              "s: the minimap's map comes to rest at (-48.0, -24.0) under the hero marker, "
                              "the hero at (8.00, 0.08, 4.00)\n"}))
        << log;
    // Every resting place is the hero's offset from the anchor, scaled by 6 and turned the other way.
    const std::string rest = "the minimap's map comes to rest at (";
    int rests = 0;
    for (std::size_t at = log.find(rest); at != std::string::npos; at = log.find(rest, at + 1)) {
        float mapX = 0, mapY = 0, heroX = 0, heroY = 0, heroZ = 0;
        ASSERT_EQ(std::sscanf(log.c_str() + at + rest.size(),
                              "%f, %f) under the hero marker, the hero at (%f, %f, %f)", &mapX, &mapY, &heroX,
                              &heroY, &heroZ),
                  5)
            << log.substr(at, 120);
        EXPECT_NEAR(mapX, -6 * heroX, 0.06) << log.substr(at, 120);
        EXPECT_NEAR(mapY, -6 * heroZ, 0.06) << log.substr(at, 120);
        ++rests;
    }
    EXPECT_EQ(rests, 3) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
