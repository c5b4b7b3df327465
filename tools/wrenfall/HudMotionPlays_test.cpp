// The plays that show the HUD's elements that move by themselves: each runs twice on fresh data and must
// repeat exactly; the lines that show the motion are checked in order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// While enemies are about, the alert button's enemy mark bobs: it rises 12 units above its place and comes
// back in about a second, again and again, while the shadow under it keeps still.
TEST(PlayRunTest, TheEnemyMarkBobsWhileEnemiesAreAbout) {
    const std::string log = PlayTwice("island-start-effects.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: the alert button shows its enemy mark: enemies are about\n",
                      "s: HUD: the EnemyAlertButton's EnemiesMark bobs: up to 12.0 units above its "
                      "place and back in 0.98 s\n",
                      "s: HUD: the EnemyAlertButton's EnemiesMark moves up to 12.0 units in 4 s while its "
                      "children keep still: MarkShadow 0.0\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The search button over the toolshed's site drifts gently around its place: each axis heads for the
// coordinate of a random point on a circle of 7 units, so it moves along both axes but never more than 7
// from its place on either; it still opens the site's state screen when tapped while it drifts.
TEST(PlayRunTest, TheSitesSearchButtonDriftsAroundItsPlaceAndStillTakesTaps) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "hud-drift.json");
    ASSERT_FALSE(log.empty());
    const std::string drift =
        "s: HUD: the SearchResourceWorldButton's SiteSearchButton drifts around its place: ";
    EXPECT_TRUE(
        InOrder(log, {"s: a search button shows over the site of Level_1_toolshed\n", drift.c_str(),
                      "tap \"SiteSearchButton\"", "s: the site's state screen opens for Level_1_toolshed"}))
        << log;
    const std::size_t at = log.find(drift);
    ASSERT_NE(at, std::string::npos) << log;
    float xFrom = 0, xTo = 0, yFrom = 0, yTo = 0, farthest = 0, seconds = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + at + drift.size(),
                          "x from %f to %f, y from %f to %f, at most %f units away in %f s", &xFrom, &xTo,
                          &yFrom, &yTo, &farthest, &seconds),
              6)
        << log.substr(at, 200);
    EXPECT_GT(xTo - xFrom, 0.5f);
    EXPECT_GT(yTo - yFrom, 0.5f);
    for (float coordinate : {xFrom, xTo, yFrom, yTo}) EXPECT_LE(std::abs(coordinate), 7.05f);
    EXPECT_GT(farthest, 0.5f);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
