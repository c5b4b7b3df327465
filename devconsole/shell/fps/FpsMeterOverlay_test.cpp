/*
 * Runs the meter inside a small console built on the built-in data folder, and checks its numbers,
 * its saved state and its highlight. Time moves only as the tests step frames, so each expected
 * value follows from the frame count and the frame length. Make creates the console and returns
 * the meter that OnInitialize stored.
 */
#include "devconsole/shell/fps/FpsMeterOverlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "devconsole/shell/ConsoleStateData.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::devconsole {
namespace {

class MeterConsole : public DevConsole {
public:
    void OnInitialize(IDevConsoleDesigner& designer) override {
        meter = &FpsMeterOverlayExtensions::AddFpsMeterOverlay(designer);
    }
    FpsMeterOverlay* meter = nullptr;
};

class FpsMeterOverlayTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    }
    void TearDown() override {
        // The console goes before the resource root is reset and the engine fixture is torn down.
        _console.reset();
        Resources::Reset();
        EngineTest::TearDown();
    }
    FpsMeterOverlay& Make() {
        _console = std::make_shared<MeterConsole>();
        DevConsoleConfig config;
        _console->Init(config);
        return *_console->meter;
    }
    LogCapture _quiet;
    std::shared_ptr<MeterConsole> _console;
};

TEST_F(FpsMeterOverlayTest, TheMeanShowsADashForTwoSecondsThenFollowsAQuarterOfTheWay) {
    FpsMeterOverlay& meter = Make();
    // Frame by frame at a steady rate until the next measurement ends.
    auto nextMeasurement = [&](float dt) {
        for (int i = 0; i < 100; ++i) {
            Frames(1, dt);
            // The frame count is 0 only right after a measurement has ended; the loop's limit
            // turns a meter that never measures into a failure instead of a hang.
            if (meter.MeasuredFrames() == 0) return;
        }
        ADD_FAILURE() << "no measurement ended";
    };
    // The template's two texts show what the meter measured.
    ASSERT_NE(meter.PeakFpsView(), nullptr);
    ASSERT_NE(meter.MeanFpsView(), nullptr);
    nextMeasurement(1.0f / 60);
    EXPECT_EQ(meter.PeakText(), "60.0");
    EXPECT_EQ(meter.MeanText(), "-");
    EXPECT_EQ(meter.PeakFpsView()->GetText(), "60.0");
    EXPECT_EQ(meter.MeanFpsView()->GetText(), "-");
    Frames(100, 1.0f / 60);  // past 2 s
    ASSERT_TRUE(meter.MeanAvailable());
    // The mean becomes available between measurements, and its text changes only at a refresh, so
    // further measurements have to end before it is read.
    for (int i = 0; i < 3; ++i) nextMeasurement(1.0f / 60);
    EXPECT_EQ(meter.MeanText(), "60.0");
    // A sudden drop to 30: the rate shows 30.0 at once, the mean moves a quarter of the way each time.
    for (const char* mean : {"52.5", "46.9", "42.7"}) {
        SCOPED_TRACE(mean);
        nextMeasurement(1.0f / 30);
        EXPECT_EQ(meter.PeakText(), "30.0");
        EXPECT_EQ(meter.MeanText(), mean);
        EXPECT_EQ(meter.MeanFpsView()->GetText(), mean);
    }
}

TEST_F(FpsMeterOverlayTest, ItStartsAtItsDefaultPlaceVisibleAndKeepsItsToggleAndDrags) {
    FpsMeterOverlay& meter = Make();
    EXPECT_EQ(meter.DefaultPosition(), (Vector2{150, 100}));
    EXPECT_EQ(meter.DefaultAnchor(), (Vector2{0, 0}));
    const Vector2 overlay = _console->View()->Overlay()->GetComponent<RectTransform>()->Size();
    // The default is given from the bottom-left corner but Position counts from the centre, so
    // half the overlay's size is taken off.
    EXPECT_EQ(meter.Position(), (Vector2{150 - overlay.x / 2, 100 - overlay.y / 2}));
    EXPECT_TRUE(meter.Visible());
    EXPECT_EQ(meter.ToolbarToggle()->TopText(), "FPS");
    ASSERT_TRUE(meter.ToolbarToggle()->IconShown()) << "the template's toolbar icon";
    EXPECT_EQ(meter.ToolbarToggle()->IconImage()->GetSprite(), meter.ToolbarToggle()->Icon());

    meter.ToolbarToggle()->Click();
    EXPECT_FALSE(meter.GetGameObject().ActiveSelf());
    // The fallback of 7 tells a saved 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("Cygnet.DevConsole.FpsMeter.OverlayVisible", 7), 0);
    PointerEventData drag;
    meter.Movable()->OnEndDrag(drag);
    EXPECT_TRUE(Preferences::HasKey("Cygnet.DevConsole.FpsMeter.Position.x"));
    EXPECT_TRUE(Preferences::HasKey("Cygnet.DevConsole.FpsMeter.Position.y"));
}

TEST_F(FpsMeterOverlayTest, APressHighlightsTheBackgroundUntilThreeSecondsAfterTheRelease) {
    FpsMeterOverlay& meter = Make();
    const float normal = meter.BackgroundAlpha();
    PointerEventData press;
    meter.OnPointerDown(press);
    Frames(120);
    EXPECT_FLOAT_EQ(meter.BackgroundAlpha(), 0.7f);
    meter.OnPointerUp(press);
    // 119 frames take about 1.98 s, which leaves just over 1 s of the 3 s, so the fade hasn't
    // begun. The 62 frames after these bring the total to about 3.02 s and end it.
    Frames(119, 1.0f / 60);  // just under 2 s: still highlighted
    EXPECT_FLOAT_EQ(meter.BackgroundAlpha(), 0.7f);
    Frames(62, 1.0f / 60);
    EXPECT_FLOAT_EQ(meter.BackgroundAlpha(), normal);
}

}  // namespace
}  // namespace wf::devconsole
