/*
 * Checks the formatter's periods and texts directly, then runs the timers frame by frame on
 * simulated time. The fixture gives the timers a text to write and one shared counter of Ended
 * events, so a test that uses two timers counts both. Expected unit texts are bare numbers,
 * because the localization service is not ready here. Time limits are picked from frame count
 * times frame length, with game frames capped at a third of a second.
 */
#include "ui/timers/TimerController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::ui {
namespace {

// Pairs on either side of a unit boundary show where the period switches: in the full format 3600
// s is an hour alone and gives 60, while 3660 s adds a minute and gives 1.
TEST(OfferTimeFormatter, PeriodsFollowTheLargestShownUnit) {
    struct Case {
        int format;  // 0 full, 1 long, 2 short
        double seconds;
        float period;
    } cases[] = {
        {2, 2 * 86400.0, 3600},
        {2, 90 * 60.0, 60},
        {2, 59 * 60.0, 1},
        {1, 86400.0, 3600},
        {1, 3 * 3600.0, 1},
        {0, 86400.0, 3600},
        {0, 86400.0 + 3600, 60},
        {0, 3600.0, 60},
        {0, 3660.0, 1},
        {0, 120.0, 1},
        {0, 125.0, OfferTimeFormatter::SixtiethOfASecond},
        {0, 5.0, OfferTimeFormatter::SixtiethOfASecond},
    };
    for (const Case& c : cases) {
        // No format returns -1, so a branch that forgets to write the period fails the comparison.
        float period = -1;
        const TimeSpan span = TimeSpan::FromSeconds(c.seconds);
        if (c.format == 0) OfferTimeFormatter::ToTimerFullFormat(span, period);
        if (c.format == 1) OfferTimeFormatter::ToTimerLongFormat(span, period);
        if (c.format == 2) OfferTimeFormatter::ToTimerShortFormat(span, period);
        EXPECT_FLOAT_EQ(period, c.period) << "format " << c.format << ", " << c.seconds << " s";
    }
    float period = 0;
    EXPECT_EQ(OfferTimeFormatter::ToTimerShortFormat(TimeSpan::FromSeconds(65), period), "01:05");
    // 3725 is 3600 + 2 * 60 + 5, one non-zero value for each of the three fields.
    EXPECT_EQ(OfferTimeFormatter::ToTimerLongFormat(TimeSpan::FromSeconds(3725), period), "01:02:05");
}

// Before the texts are ready the bare numbers stand in for the unit texts, which shows the parts chosen.
TEST(OfferTimeFormatter, TwoUnitTextsLeaveOutAZeroLargerUnitButKeepTheBlank) {
    EXPECT_EQ(OfferTimeFormatter::GetHoursMinutesString(TimeSpan::FromMinutes(30)), " 30");
    EXPECT_EQ(OfferTimeFormatter::GetHoursMinutesString(TimeSpan::FromMinutes(26 * 60 + 5)), "26 5");
    EXPECT_EQ(OfferTimeFormatter::GetMinutesSecondsString(TimeSpan::FromSeconds(125)), "2 5");
    EXPECT_EQ(OfferTimeFormatter::GetMinutesSecondsString(TimeSpan::FromSeconds(59)), " 59");
}

class TimerControllerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        object = GameObject::Create("Timer");
        text = object->AddComponent<Text>();
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    template <class T>
    T* Make() {
        T* timer = object->AddComponent<T>();
        timer->SetTimerText(text);
        timer->Ended.Subscribe([this] { ++ended; });
        return timer;
    }
    // The remaining time counts down with the game clock or the real clock.
    TimerControllerBase::RemainingTimeFunc Until(double end, bool realTime) {
        return [end, realTime] {
            return TimeSpan::FromSeconds(end -
                                         (realTime ? Time::RealtimeSinceStartup() : Time::TimeSinceStart()));
        };
    }
    // Counts text changes over the given frames of 0.25 s (game frames are capped at a third of a second).
    int Changes(int frames) {
        int changes = 0;
        std::string last = text->GetText();
        // Compares after each single frame, so a text that changes and changes back within the run
        // is still counted.
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.25f);
            if (text->GetText() != last) ++changes;
            last = text->GetText();
        }
        return changes;
    }

    GameObject* object = nullptr;
    Text* text = nullptr;
    int ended = 0;
};

TEST_F(TimerControllerTest, AShortTimerRefreshesEveryMinuteAboveAnHourAndEverySecondBelow) {
    auto* timer = Make<TimerController>();
    timer->StartTimer(Until(90 * 60, false));
    EXPECT_EQ(text->GetText(), "1");
    // Over the next 30 minutes the text changes only on the minute: it keeps the hour up to the first
    // refresh below it (at 31 minutes), from then on it changes every second.
    EXPECT_EQ(Changes(1800 * 4), 0);
    // 61 seconds outlast the 60-second wait begun while the hour was shown, so the text must have
    // moved on to the five characters of mm:ss.
    Frames(61 * 4, 0.25f);
    EXPECT_EQ(text->GetText().size(), 5u) << text->GetText();
    // 16 frames are 4 seconds; asking for 3 changes leaves room for where the refresh falls
    // between frames.
    EXPECT_GE(Changes(16), 3);
    EXPECT_EQ(ended, 0);
}

TEST_F(TimerControllerTest, EndsOnceAndShowsTheZeroTime) {
    auto* timer = Make<TimerController>();
    timer->StartTimer(Until(2, false));
    EXPECT_EQ(text->GetText(), "00:02");
    // Ten frames of 0.5 s count as about 3.3 s of game time after the cap, past the 2 s limit,
    // with refreshes left over that would show a second Ended.
    Frames(10, 0.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_FALSE(timer->IsRunning());
    timer->StartTimer(Until(-1, false));
    EXPECT_EQ(ended, 2) << "a time already up ends at the first read";
}

TEST_F(TimerControllerTest, OnlyTheTweenTimerCountsWhileTheGameIsPaused) {
    auto* gameTimer = Make<TimerController>();
    gameTimer->StartTimer(Until(3, true));
    Time::SetTimeScale(0);
    // 5 s of real time pass the 3 s limit, but the routine never comes back from its first wait to
    // read it.
    Frames(10, 0.5f);
    EXPECT_EQ(ended, 0) << "the routine waits on game time";
    gameTimer->StopTimer();
    object->GetComponent<TimerController>()->SetEnabled(false);
    GameObject* other = GameObject::Create("Tween");
    // The tween timer gets its own object and text, so the final 00:00 can only be its writing.
    text = other->AddComponent<Text>();
    object = other;
    auto* tweenTimer = Make<TweenTimerController>();
    tweenTimer->StartTimer(Until(Time::RealtimeSinceStartup() + 3, true));
    EXPECT_FLOAT_EQ(tweenTimer->UpdatePeriod(), 1);
    // 4 s of real time against a limit of 3, with the time scale still at 0.
    Frames(8, 0.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_FALSE(tweenTimer->IsRunning());
    Time::SetTimeScale(1);
}

TEST_F(TimerControllerTest, UITimerFinishesAtOnceAtZeroAndLaterOnGameTime) {
    GameObject* holder = GameObject::Create("UITimer");
    auto* uiTimer = holder->AddComponent<UITimer>();
    int finished = 0;
    uiTimer->Initialize(0, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(holder->ActiveSelf());
    // Adding 10 where the first action adds 1 makes the sum tell which action ran and how often:
    // 11 is one of each.
    uiTimer->Initialize(5, [&] { finished += 10; });
    EXPECT_TRUE(holder->ActiveSelf());
    // 18 frames make 4.5 s, just short of the 5; the 4 after them bring it to 5.5.
    Frames(18, 0.25f);
    EXPECT_EQ(finished, 1);
    Frames(4, 0.25f);
    EXPECT_EQ(finished, 11) << "the new action replaced the old one and ran once";
    EXPECT_FALSE(holder->ActiveSelf());
}

}  // namespace
}  // namespace wf::ui
