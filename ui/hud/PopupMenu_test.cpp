/*
 * Checks the strip thickness arithmetic through the static Compute alone, so no scene objects are
 * built. One table covers both axes, both ends of the scroll and content that does not fill the
 * view.
 */
#include "ui/hud/PopupMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/EngineFixture.h"

namespace wf::ui {
namespace {

// Each strip is as thick as the content hidden beyond its edge, up to its designed thickness.
TEST(ScrollFadeHandlerTest, EachStripShowsWhatIsHiddenBeyondItsEdge) {
    using T = ScrollFadeHandler::Thickness;
    struct Case {
        const char* what;
        Vector2 position, content, view;
        T expected;
    };
    // In the order top, bottom, left, right; the differing values for the two axes would expose a
    // mix-up between them.
    const T designed{60, 60, 40, 40};
    for (const Case& c :
         std::vector<Case>{{"at the top", {0, 0}, {500, 1000}, {500, 600}, {0, 60, 0, 0}},
                           {"near the top", {0, 25}, {500, 1000}, {500, 600}, {25, 60, 0, 0}},
                           {"near the bottom", {0, 380}, {500, 1000}, {500, 600}, {60, 20, 0, 0}},
                           {"content shorter than the view", {0, 0}, {500, 300}, {500, 600}, {0, 0, 0, 0}},
                           {"sideways in the middle", {-30, 0}, {900, 600}, {500, 600}, {0, 0, 30, 40}}}) {
        // Sideways, 30 is hidden at the left and 900 - 500 - 30 = 370 at the right, which the
        // designed 40 caps.
        const T t = ScrollFadeHandler::Compute(c.position, c.content, c.view, designed);
        EXPECT_EQ(t.top, c.expected.top) << c.what;
        EXPECT_EQ(t.bottom, c.expected.bottom) << c.what;
        EXPECT_EQ(t.left, c.expected.left) << c.what;
        EXPECT_EQ(t.right, c.expected.right) << c.what;
    }
}

}  // namespace
}  // namespace wf::ui
