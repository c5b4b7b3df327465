#include "engine/system/Screen.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

class ScreenModeTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
};

// The display offers its current mode; a mode set with its rate and full-screen switch is the current one
// after, and a change of the rate alone is reported as any other change.
TEST_F(ScreenModeTest, AModeSetWithItsRateBecomesTheCurrentOne) {
    Screen::Reset();
    const Resolution start = Screen::CurrentResolution();
    EXPECT_EQ(start.width, Screen::kDefaultWidth);
    EXPECT_EQ(start.height, Screen::kDefaultHeight);
    EXPECT_EQ(start.refreshRate, Screen::kDefaultRefreshRate);
    ASSERT_EQ(Screen::Resolutions().size(), 1u);

    int changes = 0;
    auto connection = Screen::Changed().Connect([&] { ++changes; });
    struct Case {
        int width, height, rate;
        bool fullScreen;
        int shownRate;
        int changes;
    };
    for (const Case& c : {Case{1080, 1920, 120, false, 120, 1}, Case{720, 1280, 0, true, 120, 2},
                          Case{720, 1280, 120, true, 120, 2}}) {
        Screen::SetResolution(c.width, c.height, c.fullScreen, c.rate);
        const Resolution now = Screen::CurrentResolution();
        EXPECT_EQ(now.width, c.width);
        EXPECT_EQ(now.height, c.height);
        EXPECT_EQ(now.refreshRate, c.shownRate) << "a rate below 1 keeps the rate";
        EXPECT_EQ(Screen::FullScreen(), c.fullScreen);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(Screen::Resolutions().front().refreshRate, c.shownRate);
    }
}

}  // namespace
}  // namespace wf
