// The plays that show the HUD's elements that move by themselves: each runs twice on fresh data and must
// repeat exactly; the lines that show the motion are checked in order.

#include <gtest/gtest.h>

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

// The search button over the toolshed's site drifts gently around its place, never more than a few units
// away, and still opens the site's state screen when tapped while it drifts.
TEST(PlayRunTest, TheSitesSearchButtonDriftsAroundItsPlaceAndStillTakesTaps) {
    const std::string log = PlayTwiceAfter({"first-missions.json"}, "hud-drift.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: a search button shows over the site of Level_1_toolshed\n",
                      "s: HUD: the SearchResourceWorldButton's SiteSearchButton drifts around its "
                      "place: x from -4.1 to 0.7, y from -7.0 to 0.0, at most 7.2 units away in 4 s\n",
                      "tap \"SiteSearchButton\"", "s: the site's state screen opens for Level_1_toolshed"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
