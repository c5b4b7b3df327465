// The plays that show the world's text labels: each runs twice on fresh data and must repeat exactly; the
// lines that show the label are checked in order.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// The rock field's sign carries a world label, "Rock Field", drawn as one line of outlined glyphs (nine
// glyphs, each with its eight outline quads; the space draws nothing). It turns to face the camera only
// while a camera sees it: it comes into view as the hero walks up to the sign, turns towards the camera
// above the hero, and stops turning once the hero has walked off and it is out of view.
TEST(PlayRunTest, TheRockFieldsLabelFacesTheCameraWhileItIsInView) {
    const std::string log = PlayTwice("field-sign-label.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(InOrder(
        log,
        {"s: the FieldSignZone's SignLabel reads \"Rock Field\" in 1 line (\"Rock Field\"): 81 quads drawn "
         "with its outline\n",
         "s: the view zone FieldSignZone's sign pops in to the northwest\n",
         "s: the FieldSignZone's SignLabel comes into view at (24.00, 3.50, -14.50): it turns to face the "
         "camera\n",
         "s: the FieldSignZone's SignLabel faces the camera: its front points (",
         "s: the FieldSignZone's SignLabel goes out of view at (24.00, 3.50, -14.50): it stops turning to "
         "the camera\n",
         "s: the view zone FieldSignZone's sign shrinks away\n"}))
        << log;
    // Out of view from the start: it faces the camera only once it is seen.
    EXPECT_GT(log.find("SignLabel faces the camera"), log.find("SignLabel comes into view")) << log;
    // Its front points up towards the camera over the hero: a direction of length 1 that rises.
    const std::string facing = "SignLabel faces the camera: its front points (";
    const std::size_t at = log.find(facing);
    ASSERT_NE(at, std::string::npos) << log;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + at + facing.size(), "%f, %f, %f)", &x, &y, &z), 3)
        << log.substr(at, 120);
    EXPECT_NEAR(x * x + y * y + z * z, 1.0f, 0.02f);
    EXPECT_GT(y, 0.3f);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

// The pier by the boat's spawn point has its mooring posts made from one post: four in a row along the
// pier, two units apart and centred on the row's middle, as the island loads (the pattern post itself is
// kept hidden, out of the row).
TEST(PlayRunTest, ThePiersMooringPostsAreLaidOutInARow) {
    const std::string log = PlayTwice("island-start-effects.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"Session: level \"Level\" loaded with 74 root objects",
                      "s: the PlayerBoatSpawnPoint's MooringPosts lays out 4 MooringPost in a row: at (0.00, "
                      "0.00, -3.00), (0.00, 0.00, -1.00), (0.00, 0.00, 1.00), (0.00, 0.00, 3.00) from its "
                      "middle\n"}))
        << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
