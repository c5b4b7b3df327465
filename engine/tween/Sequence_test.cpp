/*
 * Drives sequences frame by frame on a headless engine and checks the values, callbacks and active
 * state that result. Frames advance by 0.1 throughout, so the number of frames run so far gives
 * the elapsed time. Tweens move plain floats through getter and setter lambdas, and marked
 * callbacks log the frame in which they fire. The tests go from placing entries on the timeline,
 * through loops, easing and nesting, to killing a sequence and refusing late changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf {
namespace {

class SequenceTest : public testing::EngineTest {
protected:
    // The lambdas below refer to these between frames, so they live in the fixture and not in a
    // helper.
    float a = 0, b = 0;
    std::vector<std::string> events;
    // Linear easing lets expected values be read off as plain fractions of the duration. The
    // lambdas capture f by reference, so the target must outlive the tween's updates.
    Tween To(float& f, float end, float duration) {
        return Tweening::To([&f] { return f; }, [&f](float v) { f = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The name is copied into the callback, while the frame number is read when it fires: begin@2
    // means the second frame.
    std::function<void()> Mark(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
};

TEST_F(SequenceTest, IntervalsAppendedTweensAndCallbacksFollowEachOther) {
    auto s = Tweening::CreateSequence()
                 .AppendInterval(0.2f)
                 .AppendCallback(Mark("begin"))
                 .Append(To(a, 1, 0.2f))
                 .Append(To(b, 1, 0.2f))
                 .AppendCallback(Mark("end"));
    EXPECT_NEAR(s.Duration(), 0.6f, 1e-6);
    Frames(1, 0.1f);
    EXPECT_TRUE(events.empty());
    Frames(1, 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"begin@2"});
    EXPECT_NEAR(a, 0, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    b = 3;  // the second tween starts from what it finds when its turn comes
    // The clock reaches 0.5, the middle of b's slot from 0.4 to 0.6, so b is halfway from 3 to 1.
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(b, 2, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(b, 1, 1e-5);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@2", "end@6"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceEntriesOnTheTimeline) {
    float c = 0, d = 0;
    auto s = Tweening::CreateSequence()
                 .Append(To(a, 1, 0.4f))
                 .Join(To(b, 1, 0.2f))          // with a
                 .Insert(0.3f, To(c, 1, 0.2f))  // overlapping the end of a
                 .PrependInterval(0.1f)
                 .Prepend(To(d, 1, 0.1f));  // before everything, then the interval
    // The inserted tween ends at 0.3 + 0.2 = 0.5, past a's 0.4, and the two prepends push it back
    // by 0.1 each, giving 0.7.
    EXPECT_NEAR(s.Duration(), 0.7f, 1e-6);
    Frames(1, 0.1f);
    EXPECT_NEAR(d, 1, 1e-5);
    EXPECT_NEAR(a, 0, 1e-5);
    Frames(2, 0.1f);  // 0.3: a and b a quarter and half in
    EXPECT_NEAR(a, 0.25f, 1e-5);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    Frames(2, 0.1f);  // 0.5
    EXPECT_NEAR(a, 0.75f, 1e-5);
    EXPECT_NEAR(b, 1, 1e-5);
    EXPECT_NEAR(c, 0, 1e-5);
    Frames(1, 0.1f);  // 0.6: c began at 0.5 (0.3 after the shift of 0.2)
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(c, 0.5f, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(c, 1, 1e-5);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EntriesAtTheSameTimeRunInTheOrderTheyWereAdded) {
    auto s =
        Tweening::CreateSequence()
            .AppendCallback(Mark("first"))
            .InsertCallback(0, Mark("second"))
            .PrependCallback(Mark("prepended"))
            .InsertCallback(0.25f, Mark("later"))
            .Append(Tweening::To([] { return 0.0f; }, [this](float) {}, 1.0f, 0.1f).OnStart(Mark("tween")));
    Frames(1, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"prepended@1", "first@1", "second@1"}));
    // The callback inserted at 0.25 lengthened the timeline, so the tween appended after it starts
    // there and not at 0. The third frame, at 0.3, passes both.
    Frames(2, 0.1f);
    EXPECT_EQ(events.back(), "tween@3");
    EXPECT_EQ(events[3], "later@3");
}

TEST_F(SequenceTest, ACallbackSeesTheValueItSetWhenTheNextTweenStarts) {
    // Set the value in a callback, then tween from it (a fade that begins from zero wherever it was).
    a = 0.8f;
    // The tween takes its start value at 0.1, right after the callback has set 0; taking it on
    // creation would give 0.8.
    Tweening::CreateSequence()
        .AppendInterval(0.1f)
        .AppendCallback([this] { a = 0; })
        .Append(To(a, 1, 0.4f))
        .AppendInterval(0.2f)
        .AppendCallback(Mark("done"))
        .SetUpdate(true);
    // SetUpdate(true) makes the sequence ignore the time scale, so it advances even at scale 0.
    Time::SetTimeScale(0);
    Frames(1, 0.1f);
    EXPECT_NEAR(a, 0, 1e-5);
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_TRUE(events.empty());
    Frames(2, 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"done@7"});
}

TEST_F(SequenceTest, LoopsRepeatEverythingAndCallbacksCountThePasses) {
    int passes = 0, completes = 0;
    a = 1;
    auto s = Tweening::CreateSequence()
                 .AppendInterval(0.1f)
                 .Append(To(a, 2, 0.2f))
                 .AppendCallback([&] { ++passes; })
                 .SetLoops(3)
                 .OnComplete([&] { ++completes; });
    // One pass lasts 0.3, so at 0.2 a is halfway from 1 to 2, and the three passes end at 0.9, the
    // ninth frame.
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 1.5f, 1e-5);
    Frames(1, 0.1f);
    EXPECT_EQ(passes, 1);
    // The next pass puts the nested tween back to its start and waits the interval again.
    Frames(1, 0.1f);
    EXPECT_NEAR(a, 1, 1e-5);
    Frames(5, 0.1f);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(a, 2, 1e-5);
    EXPECT_FALSE(s.IsActive());
    Frames(3, 0.1f);
    EXPECT_EQ(passes, 3);
}

TEST_F(SequenceTest, EndlessSequencesRunUntilKilled) {
    int passes = 0;
    auto s = Tweening::CreateSequence().AppendCallback([&] { ++passes; }).AppendInterval(0.2f).SetLoops(-1);
    // Ten frames make 1.0, which is five passes of 0.2 with the callback at the head of each.
    Frames(10, 0.1f);
    EXPECT_EQ(passes, 5);
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    Frames(4, 0.1f);
    EXPECT_EQ(passes, 5);

    // Without length: one pass per frame, never a hang.
    int ticks = 0;
    auto zero = Tweening::CreateSequence().AppendCallback([&] { ++ticks; }).AppendInterval(0).SetLoops(-1);
    Frames(4, 0.1f);
    EXPECT_EQ(ticks, 4);
    zero.Kill();
    // A finite count without length plays every pass at once.
    int counted = 0;
    Tweening::CreateSequence().AppendCallback([&] { ++counted; }).SetLoops(3);
    Frames(1, 0.1f);
    EXPECT_EQ(counted, 3);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackEveryOtherPass) {
    Tweening::CreateSequence().Append(To(a, 1, 0.2f)).Append(To(b, 1, 0.2f)).SetLoops(2, LoopType::Yoyo);
    // The first pass ends at 0.4. The second runs from the end, so b returns to 0 between 0.4 and
    // 0.6, before a does between 0.6 and 0.8.
    Frames(4, 0.1f);
    EXPECT_NEAR(b, 1, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    EXPECT_NEAR(a, 1, 1e-5);
    Frames(3, 0.1f);
    EXPECT_NEAR(b, 0, 1e-5);
    EXPECT_NEAR(a, 0, 1e-5);
}

TEST_F(SequenceTest, TheSequenceEaseShapesTheWholeTimeline) {
    // The sequence's ease bends the position on the timeline, and a's own linear ease then
    // applies: 0.25 * 0.4 = 0.1, half of a's 0.2.
    Tweening::CreateSequence().Append(To(a, 1, 0.2f)).Append(To(b, 1, 0.2f)).SetEase(Ease::InQuad);
    Frames(2, 0.1f);  // half the time, a quarter of the timeline: a at 0.5
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 0, 1e-5);
}

TEST_F(SequenceTest, NestedTweensAreControlledThroughTheirSequence) {
    LogCapture log;
    int nestedCompletes = 0;
    auto nested = To(a, 1, 0.4f).SetId("nested").OnComplete([&] { ++nestedCompletes; });
    auto s = Tweening::CreateSequence().Append(nested).SetId("outer");
    EXPECT_TRUE(nested.IsNested());
    Frames(1, 0.1f);
    // Calls by id pass over a tween held by a sequence, so nothing is killed.
    EXPECT_EQ(Tweening::Kill("nested"), 0);
    EXPECT_FALSE(Tweening::IsTweening("nested"));
    // Killing it through its own handle is refused with a warning, which the capture opened at the
    // top records.
    nested.Kill();
    EXPECT_TRUE(nested.IsActive());
    EXPECT_FALSE(log.Messages(LogType::Warning).empty());
    Frames(1, 0.1f);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 1);

    // Completing the sequence completes what it holds.
    EXPECT_EQ(Tweening::Kill("outer", true), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(nestedCompletes, 1);
    EXPECT_FALSE(nested.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesDelaysAndLoopsTakeTheirSlotOfTheTimeline) {
    float c = 0;
    auto inner = Tweening::CreateSequence().AppendInterval(0.1f).Append(To(a, 1, 0.1f)).SetLoops(2);
    auto s = Tweening::CreateSequence()
                 .Append(inner)                          // 0 .. 0.4
                 .Append(To(b, 1, 0.2f).SetDelay(0.1f))  // 0.4 .. 0.7, moving from 0.5
                 .Join(To(c, 1, 0.1f));                  // 0.4 .. 0.5
    // The inner sequence takes 2 * 0.2 = 0.4, and b's delay belongs to its slot, adding 0.1 + 0.2.
    EXPECT_NEAR(s.Duration(), 0.7f, 1e-6);
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 1, 1e-5);
    Frames(1, 0.1f);  // the inner sequence's second pass waits its interval again
    EXPECT_NEAR(a, 0, 1e-5);
    // At 0.5 b has just used up its delay, while c, joined at the start of the slot and not after
    // the delay, is done.
    Frames(2, 0.1f);
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(c, 1, 1e-5);
    EXPECT_NEAR(b, 0, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    Frames(1, 0.1f);
    EXPECT_NEAR(b, 1, 1e-5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingASequenceFromItsOwnCallbackStopsTheRest) {
    // Declared before it is built so that the callback can capture it by reference; by the first
    // frame it holds the finished sequence.
    Sequence s;
    s = Tweening::CreateSequence()
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback(Mark("after the kill"))
            .Append(To(a, 1, 0.1f));
    Frames(3, 0.1f);
    // The second callback shares time 0 with the kill and still must not run.
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(a, 0, 1e-5);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceAndAStartedTweenCannotBeChanged) {
    LogCapture log;
    auto playing = To(b, 1, 1);
    auto s = Tweening::CreateSequence().AppendInterval(1);
    Frames(1, 0.1f);
    // Once started, the sequence ignores the append with a warning and stays 1 long. Nesting the
    // running tween below gives the second warning.
    s.Append(To(a, 1, 0.1f));
    EXPECT_NEAR(s.Duration(), 1, 1e-6);
    auto other = Tweening::CreateSequence().Append(playing);
    EXPECT_FALSE(playing.IsNested());
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 2u);
}

TEST_F(SequenceTest, KillWithCompleteOnAnEndlessSequenceEndsItsCurrentPass) {
    int passes = 0, completes = 0;
    auto s = Tweening::CreateSequence()
                 .Append(To(a, 1, 0.4f))
                 .AppendCallback([&] { ++passes; })
                 .SetLoops(-1)
                 .OnComplete([&] { ++completes; });
    Frames(1, 0.1f);
    // Endless loops have no last pass to reach, so completing finishes the one in progress: a
    // jumps to its end and the callback fires once.
    s.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace wf
