/*
 * Runs the animated, numbered and simple bars on a real canvas, frame by frame, and reads back
 * their fills, texts and events. Tests of the two animated bars build one with MakeBar, usually
 * give it a known start with Set, start an animation, look at the fills part way and then call
 * Settle before checking the end state. The part-way checks count frames at 60 a second against
 * the bar's default 0.4 s pause and 1 s fill, so changing either default shifts what they see. The
 * simple bar needs no frames, as it changes at once.
 */
#include "ui/progress/ProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/host/AppHostObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UITestSupport.h"

namespace wf::ui {
namespace {

// Records the fills at the start of every cycle after the first.
class CountingBar : public ProgressBar {
public:
    std::vector<float> cycleStarts;

protected:
    // Reads the top fill at the moment the hook runs, so the list shows both how many cycles
    // followed the first and where each one began.
    void OnCyclePassed() override { cycleStarts.push_back(TopFill()->FillAmount()); }
};

class ProgressBarTest : public testing::UiTest {
protected:
    // The bar type is a parameter because the tests need the recording bar as well as the numbered
    // one. No canvas group is passed to Setup, so these bars have no alpha to change.
    template <class Bar>
    Bar* MakeBar() {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform& rt = MakeRect("Bar", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
        auto fill = [&](const char* name) {
            return MakeRect(name, &rt.GetGameObject(), {0, 0}, {1, 1}, {})
                .GetGameObject()
                .AddComponent<RoundedRectFillImage>();
        };
        RoundedRectFillImage* bottom = fill("Bottom");
        RoundedRectFillImage* top = fill("Top");
        auto* bar = rt.GetGameObject().AddComponent<Bar>();
        bar->Setup(bottom, top);
        return bar;
    }
    // Frames until the fill settles; fails after a minute of frames.
    static void Settle(const ProgressBar& bar) {
        // The limit keeps a fill that never ends from hanging the test run. It is generous: the
        // longest fill here, 0.2 to 2.5, takes three cycles of about 1.4 s, some 250 of the 3600
        // frames.
        for (int frame = 0; frame < 60 * 60 && bar.IsFilling(); ++frame) Frames(1);
        EXPECT_FALSE(bar.IsFilling()) << "the fill never settled";
    }
};

TEST_F(ProgressBarTest, ValuePastOneFillsInCycles) {
    auto* bar = MakeBar<CountingBar>();
    bar->Set(0.2f);
    std::vector<float> changes;
    bar->OnValueChanged.Subscribe([&](float value) { changes.push_back(value); });
    bar->SetValue(0.7f);
    bar->SetValue(0.7f);
    EXPECT_EQ(changes, std::vector<float>{0.7f}) << "the same value again starts nothing";
    // Stops the fill towards 0.7 and puts both fills back to 0.2, so the cycles counted below
    // start from a known place. The list of changes stays as it was, since Set raises nothing.
    bar->Set(0.2f);
    bar->SetValue(2.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.7f, 2.5f}));
    EXPECT_EQ(bar->BottomFill()->FillAmount(), 1) << "growing: the bottom fill runs ahead";
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.2f);
    // 20 frames are about 0.33 s, still inside the 0.4 s pause.
    Frames(20);
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.2f) << "the fill waits its pause first";
    Settle(*bar);
    // Going from 0.2 to 2.5 passes 1 twice, and each time the top fill starts again at 0. The
    // first stretch is not recorded because the hook runs for later cycles only.
    EXPECT_EQ(bar->cycleStarts, (std::vector<float>{0, 0})) << "0.2 to 1, 0 to 1, 0 to 0.5";
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.5f);
    EXPECT_EQ(bar->FillingDirection(), ProgressBar::Direction::None);
    EXPECT_EQ(bar->BottomFill()->GetColor(), Color::white) << "the blink is back at the base colour";
}

TEST_F(ProgressBarTest, ShrinkingDropsTheTopAndDrainsTheBottom) {
    auto* bar = MakeBar<CountingBar>();
    bar->Set(0.8f);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.8f);
    Frames(20);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.8f) << "0.4 s before it drains";
    // 30 frames in total make 0.5 s, so the pause is over and the bottom fill has begun to move.
    Frames(10);
    EXPECT_LT(bar->BottomFill()->FillAmount(), 0.8f);
    Settle(*bar);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.3f);
    // Going from 0.8 to 0.3 never reaches 0, so there is no second cycle.
    EXPECT_TRUE(bar->cycleStarts.empty());
}

TEST_F(ProgressBarTest, TurningBackCompletesTheRunningFillFirst) {
    auto* bar = MakeBar<CountingBar>();
    bar->Set(0);
    bar->SetValue(0.6f);
    // 40 frames are about 0.67 s: past the pause but well before the fill ends at 1.4 s, so the
    // turn comes in the middle of the growth.
    Frames(40);
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.6f) << "the growing fill jumped to its end";
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.4f);
    Settle(*bar);
    EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), 0.4f);
}

TEST_F(ProgressBarTest, SetShowsAtOnceAndStopsTheAnimation) {
    auto* bar = MakeBar<CountingBar>();
    int changes = 0;
    bar->OnValueChanged.Subscribe([&](float) { ++changes; });
    bar->SetValue(0.5f);
    // Half a second in, the fill is moving, so Set has both a routine and tweens to stop.
    Frames(30);
    bar->Set(1.7f);
    EXPECT_FALSE(bar->IsFilling());
    EXPECT_FALSE(Tweening::IsTweening(bar));
    EXPECT_EQ(bar->BottomFill()->FillAmount(), 1);
    EXPECT_EQ(bar->TopFill()->FillAmount(), 1);
    EXPECT_EQ(bar->Value(), 1);
    EXPECT_EQ(changes, 1) << "Set raises nothing";
}

TEST_F(ProgressBarTest, FillRunsOnTheHostObjectWhileTheBarIsInactive) {
    auto* bar = MakeBar<CountingBar>();
    app::CommonAppHostObject* host = app::CommonAppHostObject::Create();
    bar->SetRoutineHost(host);
    bar->Set(0);
    // A target of 1.5 from 0 needs a second cycle, so the routine has to start a new cycle, not
    // just finish a tween, while the bar is inactive.
    bar->SetValue(1.5f);
    bar->GetGameObject().SetActive(false);
    Settle(*bar);
    EXPECT_EQ(bar->cycleStarts.size(), 1u);
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.5f);
    Object::DestroyImmediate(&host->GetGameObject());
}

TEST_F(ProgressBarTest, NumberedBarCarriesTheRestIntoTheNextCycle) {
    struct Case {
        int value;
        std::string first, last;
        float fill;
    };
    // With a maximum of 10, 15 runs to full and leaves 15 - 10 = 5, while -3 runs to empty and
    // comes back as -3 + 10 = 7. 4 stays within the range, so its text is the same before and
    // after.
    const Case cases[] = {{15, "10/10", "5/10", 0.5f}, {-3, "0/10", "7/10", 0.7f}, {4, "4/10", "4/10", 0.4f}};
    for (const Case& c : cases) {
        auto* bar = MakeBar<ProgressBarNumbered>();
        auto* text =
            MakeRect("Text", &bar->GetGameObject(), {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<Text>();
        bar->SetText(text);
        bar->Set(0, 10);
        bar->SetNumberedValue(c.value);
        EXPECT_EQ(text->GetText(), c.first) << c.value;
        // One second is less than the 1.4 s of a first cycle, so the carried value must not show
        // yet.
        Frames(60);
        EXPECT_EQ(text->GetText(), c.first) << c.value << ": during the first cycle";
        Settle(*bar);
        EXPECT_EQ(text->GetText(), c.last) << c.value;
        EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), c.fill) << c.value;
        EXPECT_FLOAT_EQ(bar->BottomFill()->FillAmount(), c.fill) << c.value;
    }
}

TEST_F(ProgressBarTest, NumberedBarWithoutAMaximumSettlesOnAnEmptyBar) {
    auto* bar = MakeBar<ProgressBarNumbered>();
    std::vector<std::string> warnings;
    int sink = Debug::AddSink([&](const LogRecord& r) {
        if (r.type == LogType::Warning) warnings.push_back(r.message);
    });
    bar->SetNumberedValue(5);  // before any maximum: 5 / 0
    Settle(*bar);
    // The sink writes to a local list, so it is removed before the ASSERT below, which leaves the
    // test at once when it fails.
    Debug::RemoveSink(sink);
    EXPECT_EQ(bar->TopFill()->FillAmount(), 0);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0], "ProgressBarNumbered 'Bar' needs a maximum of at least 1; it shows an empty bar.");
    // The 5 set earlier was kept although it could not be shown, so the new maximum gives 5 / 10.
    bar->SetMaxValue(10);
    Settle(*bar);
    EXPECT_FLOAT_EQ(bar->TopFill()->FillAmount(), 0.5f) << "the maximum set afterwards fills it";
}

// Values whose cycles could never end: not numbers, and values so large that a step of one full cycle no
// longer changes them in single precision (2e7 - 1 == 2e7).
TEST_F(ProgressBarTest, ValuesThatCouldNeverSettleAreRefused) {
    auto* bar = MakeBar<CountingBar>();
    bar->Set(0.5f);
    LogCapture log;
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), 2e7f, -2e7f}) {
        bar->SetValue(value);
        EXPECT_FALSE(bar->IsFilling()) << value;
        // The old value has to survive: a refused value that was stored anyway would be the
        // starting point of the next change.
        EXPECT_EQ(bar->Value(), 0.5f) << value;
    }
    EXPECT_TRUE(log.Contains("its fill would never settle"));
}

TEST_F(ProgressBarTest, SimpleBarShowsATruncatedPercentage) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform& rt = MakeRect("Simple", &canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40});
    Image* fill = MakeImage("Fill", &rt.GetGameObject(), {200, 40});
    auto* text =
        MakeRect("Text", &rt.GetGameObject(), {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<Text>();
    auto* bar = rt.GetGameObject().AddComponent<SimpleProgressBar>();
    bar->Setup(fill, text);
    std::vector<float> raised;
    bar->OnValueChanged.Subscribe([&](float value) { raised.push_back(value); });
    struct Case {
        float value;
        std::string text;
        float fill;
    };
    // 0.999 times 100 is 99.9, which truncates to 99, so the text says 100% only for a full bar.
    // 1.4 and -1 are clamped before they reach the text, the fill or the event.
    const Case cases[] = {{1.4f, "100%", 1}, {0.999f, "99%", 0.999f}, {-1, "0%", 0}, {0.5f, "50%", 0.5f}};
    for (const Case& c : cases) {
        bar->SetValue(c.value);
        EXPECT_EQ(text->GetText(), c.text) << c.value;
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill) << c.value;
        EXPECT_FLOAT_EQ(raised.back(), c.fill) << "raised with the clamped value";
    }
}

}  // namespace
}  // namespace wf::ui
