// A zone's screen while its scene loads: the screen is not open yet, so neither a second enter nor a
// leave can find it.
#include "worldui/triggers/ScreenTriggers.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "ui/screens/UIScreenTestSupport.h"

namespace wf::worldui {
namespace {

using ui::screentesting::TestParameters;

// A screen whose close is public, as the progression screens' is; it remembers what it was opened with.
class TestScreen : public ui::UIScreen<TestScreen, TestParameters, int> {
public:
    static constexpr std::string_view kTypeName = "Tests.Zones.TestScreen";
    using UIScreen::Close;
    int loadedWith = -1;

protected:
    void OnLoaded(TestParameters parameters) override {
        loadedWith = parameters.value;
        UIScreen::OnLoaded(parameters);
    }
};

class ZoneScreenTest : public ui::screentesting::UIScreenTest {
protected:
    void SetUp() override {
        UIScreenTest::SetUp();
        scenes["TestScreen"] = ui::screentesting::ScreenScene("TestScreen", "ZoneTestScreen");
    }
    static std::size_t OpenScreens() { return FindObjectsOfType<TestScreen>().size(); }
    // Lets every load and close that is under way finish.
    static void Settle() {
        for (int i = 0; i < 120; ++i) Engine::Tick();
    }
};

TEST_F(ZoneScreenTest, ASecondEnterWhileTheSceneLoadsOpensNoSecondCopy) {
    ZoneScreen zone;
    zone.Open<TestScreen>(TestParameters{1});
    zone.Open<TestScreen>(TestParameters{2});
    Settle();
    EXPECT_EQ(OpenScreens(), 1u);
    EXPECT_EQ(requested.size(), 1u);
    ASSERT_NE(FindObjectOfType<TestScreen>(), nullptr);
    EXPECT_EQ(FindObjectOfType<TestScreen>()->loadedWith, 1);
}

TEST_F(ZoneScreenTest, ALeaveWhileTheSceneLoadsClosesTheScreenOnceItHasOpened) {
    ZoneScreen zone;
    zone.Open<TestScreen>(TestParameters{1});
    zone.Close<TestScreen>();
    Settle();
    EXPECT_EQ(OpenScreens(), 0u) << "no screen is left open after the hero walked out";
    EXPECT_TRUE(ui::UIScreenLayout::Screens().empty());

    // Walking out and back in while it loads keeps it open.
    zone.Open<TestScreen>(TestParameters{3});
    zone.Close<TestScreen>();
    zone.Open<TestScreen>(TestParameters{4});
    Settle();
    EXPECT_EQ(OpenScreens(), 1u);
    EXPECT_EQ(requested.size(), 2u) << "the second enter joined the load under way";
    zone.Close<TestScreen>();
    Settle();
    EXPECT_EQ(OpenScreens(), 0u);
}

TEST_F(ZoneScreenTest, AClosedOrFailedScreenCanBeOpenedAgain) {
    ZoneScreen zone;
    scenes.erase("TestScreen");
    zone.Open<TestScreen>(TestParameters{1});
    Settle();
    EXPECT_EQ(OpenScreens(), 0u);
    scenes["TestScreen"] = ui::screentesting::ScreenScene("TestScreen", "ZoneTestScreen");
    zone.Open<TestScreen>(TestParameters{2});
    Settle();
    EXPECT_EQ(OpenScreens(), 1u) << "a failed load does not keep the zone waiting for ever";
    zone.Close<TestScreen>();
    Settle();
    zone.Open<TestScreen>(TestParameters{3});
    Settle();
    EXPECT_EQ(OpenScreens(), 1u);
    EXPECT_EQ(requested.size(), 3u);
}

}  // namespace
}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::TestScreen, "ZoneTestScreen");
