// The first special glyph: from its crate south of the common one to the arena portal's glyph screen,
// whose tutorial tells the player where it goes.

#include <gtest/gtest.h>

#include <string>

#include "tools/wrenfall/PlayRunTestSupport.h"

namespace wf::tools {
namespace {

using namespace plays;

// A new save breaks the common glyph crate and, further south, the special one, whose glyph drops as a
// pick-up into the bag; at the arena portal the glyph screen counts it and shows the tutorial's message for
// two and a half seconds, which fades out before the tapping hand points at the first glyph slot.
TEST(PlayRunTest, TheFirstSpecialGlyphOpensTheGlyphScreensTutorialMessage) {
    const std::string log = PlayTwice("special-glyph.json");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(
        InOrder(log, {"s: drop 1 GlyphCommon (collect_drop)\n", "s: drop 1 GlyphSpecial (collect_drop)\n",
                      "s: glyph screen opens: 1 common and 1 special glyphs to place",
                      "s: a tutorial message shows: \"Place your special glyph into the portal for a "
                      "bigger reward!\"\n",
                      "s: the tutorial message \"Place your special glyph into the portal for a bigger "
                      "reward!\" goes\n",
                      "s: the tapping hand points at GlyphSlot1\n",
                      "Play: the bag holds Wood 1 GlyphCommon 1 GlyphSpecial 1 of 20 places\n"}))
        << log;
    const double shown = SecondsOf(log, "s: a tutorial message shows: ");
    ASSERT_GT(shown, 0) << log;
    // Shown for 2.5 s, then a 0.2 s fade before it leaves.
    EXPECT_NEAR(SecondsOf(log, "s: the tutorial message ") - shown, 2.7, 0.05) << log;
    EXPECT_EQ(Count(log, "a tutorial message shows"), 1u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace wf::tools
