/*
 * Drives the tween library on a hand-stepped clock: a test creates tweens, advances frames of a
 * chosen length with Engine::Tick or Frames, then compares the values written by the setters, the
 * callback counts and the state of the handles. Many tests tween the fixture's value through
 * FloatTo; those that run several tweens side by side use locals captured by reference. A tween
 * reads its start value on its first update, so an assignment to value before the next tick
 * decides where it starts. Settings such as the default ease are shared by the whole library and
 * stay changed until a reset.
 */
#include "engine/tween/Tweening.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

class TweeningTest : public testing::EngineTest {
protected:
    float value = 0;
    // Leaves the ease unset, so the default (OutQuad) applies; a test that expects evenly spaced
    // values must add SetEase(Ease::Linear). The lambdas capture this, so two live tweens from
    // here write the same value.
    Tween FloatTo(float end, float duration) {
        return Tweening::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Steps of 0.1 s, the value after each.
    std::vector<float> Steps(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            Engine::Tick(0.1f);
            out.push_back(value);
        }
        return out;
    }
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A fatal failure returns from this helper only, which keeps the loop from indexing past the
    // shorter vector; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "step " << i;
}

TEST_F(TweeningTest, AFloatTweenOnASteppedClock) {
    int completed = 0;
    auto tween = FloatTo(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Created between frames: the next tween phase already advances it by its frame.
    ExpectValues(Steps(6), {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f});
    // The sixth frame ran after the end and neither wrote a new value nor completed the tween
    // again.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
    // Auto-kill is on by default, so completing also deactivates the tween; the handle still
    // reports IsComplete.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweening::TotalPlayingTweens(), 0);
}

TEST_F(TweeningTest, AZeroLengthTweenEndsOnItsFirstUpdate) {
    int completed = 0;
    FloatTo(4, 0).OnComplete([&] { ++completed; });
    // Creating a tween writes nothing, even with duration 0; the end value arrives with the first
    // tick.
    EXPECT_EQ(value, 0);
    Engine::Tick(0.1f);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(completed, 1);
    Frames(2, 0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweeningTest, TheDefaultEaseIsOutQuadAndCanBeChanged) {
    auto first = FloatTo(1, 0.2f);
    Engine::Tick(0.1f);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-5);
    // Without this the first tween would keep writing value alongside the second one.
    first.Kill();
    Tweening::SetDefaultEase(Ease::InQuad);
    value = 0;
    FloatTo(1, 0.2f);
    Engine::Tick(0.1f);
    // InQuad at the same halfway point gives 0.5^2 = 0.25.
    EXPECT_NEAR(value, 0.25f, 1e-5);
}

TEST_F(TweeningTest, TheStartValueIsReadWhenTheDelayIsOver) {
    bool started = false;
    FloatTo(10, 0.2f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart([&] { started = true; });
    Engine::Tick(0.1f);
    value = 4;  // set after the call, before the tween starts: the tween goes from here
    // Only 0.2 s of the 0.3 s delay have passed after this tick, so value keeps the 4 assigned
    // above.
    Engine::Tick(0.1f);
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(started);
    // The frame that ends the delay plays only what it has beyond it.
    Engine::Tick(0.2f);
    EXPECT_TRUE(started);
    // The clock is at 0.4 s, 0.1 s past the delay and half of the 0.2 s duration: 4 + (10 - 4) *
    // 0.5 = 7.
    EXPECT_NEAR(value, 7, 1e-4);
    Engine::Tick(0.1f);
    EXPECT_NEAR(value, 10, 1e-4);
}

TEST_F(TweeningTest, GameTimeStopsAtTimeScaleZeroUnscaledGoesOn) {
    float scaled = 0, unscaled = 0;
    Tweening::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.4f).SetEase(Ease::Linear);
    Tweening::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.4f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(2, 0.1f);
    EXPECT_EQ(scaled, 0);
    // Two frames of 0.1 s real time out of 0.4 s make 0.5, while game time stood still.
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
    Time::SetTimeScale(0.5f);
    Frames(2, 0.1f);
    // At scale 0.5 the two frames add 2 * 0.05 = 0.1 s of game time, a quarter of 0.4 s; real time
    // has reached the full 0.4 s.
    EXPECT_NEAR(scaled, 0.25f, 1e-5);
    EXPECT_NEAR(unscaled, 1, 1e-5);
}

TEST_F(TweeningTest, CompleteJumpsToTheEndAndKillLeavesTheValue) {
    int completed = 0, killed = 0;
    auto a = FloatTo(8, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Engine::Tick(0.1f);
    float mid = value;
    a.Kill();
    // A plain kill leaves value where the last update put it and runs OnKill but not OnComplete.
    EXPECT_EQ(value, mid);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    // A killed handle stays usable.
    a.Kill(true);
    a.Complete();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(killed, 1);
    Engine::Tick(0.1f);
    EXPECT_EQ(value, mid);

    // Completed before its first update: the start value is read, the end written, OnComplete runs once.
    value = 2;
    auto b = FloatTo(5, 1).SetDelay(3).OnComplete([&] { ++completed; });
    // Skips the rest of the 3 s delay as well as the tween itself, without needing a tick.
    b.Complete();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(b.IsActive());
    // The tween was auto-killed when it completed, so a second call has no effect.
    b.Complete();
    EXPECT_EQ(completed, 1);

    auto c = FloatTo(9, 1).OnComplete([&] { ++completed; });
    Engine::Tick(0.1f);
    c.Kill(true);
    EXPECT_EQ(value, 9);
    // One completion comes from b and one from c; a was killed without completing.
    EXPECT_EQ(completed, 2);
}

// One way of naming tweens to kill, and how many of the four tweens in the test it must match. The
// name labels failures and also becomes part of the test's name.
struct KillCase {
    const char* name;
    TweenId killBy;
    int expectedKilled;
};

class KillByIdOrTarget : public TweeningTest, public ::testing::WithParamInterface<KillCase> {};

// Base class used to hand the library a Widget's address through a different pointer type.
struct Owner {
    virtual ~Owner() = default;
};
struct Widget : Owner {
    int dummy = 0;
};
// Static storage gives the parameter list and the test body the same addresses to compare.
Widget widget;
Widget other;

TEST_P(KillByIdOrTarget, KillsEveryTweenWhoseIdOrTargetMatches) {
    const auto& c = GetParam();
    float a = 0, b = 0, d = 0, e = 0;
    // Capturing the reference parameter by reference binds to the caller's float, so the lambda
    // stays valid after this helper returns, as long as that float lives.
    auto set = [](float& f) { return [&f](float v) { f = v; }; };
    auto get = [](float& f) { return [&f] { return f; }; };
    Tweening::To(get(a), set(a), 1.0f, 1).SetId("show");
    Tweening::To(get(b), set(b), 1.0f, 1).SetId(7);
    Tweening::To(get(d), set(d), 1.0f, 1).SetId(&widget);
    // Has both a target and a different id, so either "other" or the widget's address finds it.
    // Together with the tween above, whose id is that address, this makes the address cases count
    // 2.
    Tweening::To(get(e), set(e), 1.0f, 1).SetTarget(&widget).SetId("other");
    Engine::Tick(0.1f);
    EXPECT_EQ(Tweening::Kill(c.killBy), c.expectedKilled) << c.name;
    // Killed tweens leave the count at once, without a tick: the address case kills 2 and leaves
    // 2.
    EXPECT_EQ(Tweening::TotalPlayingTweens(), 4 - c.expectedKilled) << c.name;
    // Holds for the cases with no match too, since nothing had that id or target to begin with.
    EXPECT_EQ(Tweening::IsTweening(c.killBy), false) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ids, KillByIdOrTarget,
    ::testing::Values(KillCase{"string", TweenId("show"), 1},
                      KillCase{"std::string", TweenId(std::string("other")), 1},
                      KillCase{"integer", TweenId(7), 1}, KillCase{"other integer", TweenId(8), 0},
                      // The address matches the id of one tween and the target of another.
                      KillCase{"address", TweenId(&widget), 2},
                      // Through a base pointer: the same object, the same id.
                      KillCase{"base pointer", TweenId(static_cast<Owner*>(&widget)), 2},
                      KillCase{"another object", TweenId(&other), 0}, KillCase{"none", TweenId(), 0}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
        std::string name;
        // GoogleTest rejects spaces and punctuation in parameter names, and names must be unique:
        // "std::string" becomes "stdstring", still distinct from "string". The cast is needed
        // because isalnum is undefined for negative char values.
        for (char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(TweeningTest, KillByIdWithCompleteWritesTheEndValues) {
    int completed = 0;
    FloatTo(3, 1).SetId("x").OnComplete([&] { ++completed; });
    Engine::Tick(0.1f);
    EXPECT_TRUE(Tweening::IsTweening("x"));
    EXPECT_EQ(Tweening::Kill("x", true), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completed, 1);
    // The first call removed the tween, so the id matches nothing now.
    EXPECT_EQ(Tweening::Kill("x", true), 0);
}

TEST_F(TweeningTest, LoopsRestartYoyoAndIncremental) {
    int steps = 0;
    FloatTo(1, 0.2f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    // Each pass takes two steps. A frame that lands exactly on the end of a pass shows the end
    // value 1, not the start of the next pass.
    ExpectValues(Steps(6), {0.5f, 1, 0.5f, 1, 0.5f, 1});
    // The last pass counts as a step as well.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);

    value = 0;
    FloatTo(1, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards, so the finished tween leaves value at its start, 0.
    ExpectValues(Steps(4), {0.5f, 1, 0.5f, 0});

    value = 0;
    FloatTo(1, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // Each pass starts where the one before ended and adds the same distance, so three passes from
    // 0 to 1 end at 3.
    ExpectValues(Steps(6), {0.5f, 1, 1.5f, 2, 2.5f, 3});
}

TEST_F(TweeningTest, EndlessLoopsRunUntilKilledAndLongFramesCountEveryPass) {
    int steps = 0;
    auto t = FloatTo(1, 0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Engine::Tick(0.35f);  // one frame spanning three passes
    EXPECT_EQ(steps, 3);
    // The total is now 0.35 + 0.7 = 1.05 s, ten passes and a half. Stopping mid-pass keeps
    // rounding from tipping the count.
    Frames(7, 0.1f);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Kill();
    Frames(3, 0.1f);
    EXPECT_EQ(steps, 10);
}

TEST_F(TweeningTest, CallbacksMayCreateAndKillTweens) {
    float second = 0;
    // Declared outside the callback so that the handle can be checked after the tick that creates
    // the tween.
    Tween follower;
    auto first = FloatTo(1, 0.1f).OnComplete([&] {
        // Created inside the tween phase: it starts in the next one.
        follower = Tweening::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.2f)
                       .SetEase(Ease::Linear);
    });
    Engine::Tick(0.1f);
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(follower.IsActive());
    // The follower got no update in the phase that created it, so its setter has not run.
    EXPECT_EQ(second, 0);
    Engine::Tick(0.1f);
    EXPECT_NEAR(second, 0.5f, 1e-5);

    // A tween that kills itself, and one that kills another that has yet to update in this phase.
    int updates = 0, kills = 0;
    Tween victim;
    // Declared before it is assigned because the callback captures the handle by reference; the
    // assignment is done by the time the first update runs.
    Tween self;
    self = FloatTo(5, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
        self.Kill();
        victim.Kill();
    });
    float victimValue = 0;
    victim =
        Tweening::To([&] { return victimValue; }, [&](float v) { victimValue = v; }, 1.0f, 1).OnKill([&] {
            ++kills;
        });
    Frames(3, 0.1f);
    // Three frames ran, but the tween ended itself in the first; its second Kill call did nothing.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    // The victim was created later and was killed before its own first update, so its setter never
    // ran.
    EXPECT_EQ(victimValue, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweeningTest, CompletingOrKillingWithCompleteFromItsOwnCallbackEndsOnce) {
    int completed = 0;
    Tween t;
    // The first update is at 0.1 of the way; killing with complete there jumps to 2 and must run
    // OnComplete once, although the tween is in the middle of its own update.
    t = FloatTo(2, 1).SetEase(Ease::Linear).OnUpdate([&] { t.Kill(true); }).OnComplete([&] { ++completed; });
    Engine::Tick(0.1f);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    value = 0;
    int byId = 0;
    // The same through the global lookup by id, which has to find the tween while it is updating.
    FloatTo(3, 1).SetId("me").OnUpdate([] { Tweening::Kill("me", true); }).OnComplete([&] { ++byId; });
    Frames(2, 0.1f);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(byId, 1);
}

TEST_F(TweeningTest, GoingBeyondTheCapacityGrowsItWithOneWarning) {
    LogCapture log;
    Tweening::SetTweensCapacity(2, 1);
    for (int i = 0; i < 3; ++i) FloatTo(1, 1);
    // The third tween did not fit in 2 and grew the capacity to 4.
    EXPECT_EQ(Tweening::TweenersCapacity(), 4);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
    FloatTo(1, 1);  // fits in the grown capacity
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
    // Killed tweens free their room.
    Tweening::KillAll();
    for (int i = 0; i < 4; ++i) FloatTo(1, 1);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);

    Tweening::SetLogBehaviour(TweenLogBehaviour::ErrorsOnly);
    EXPECT_FALSE(Tweening::WarningsAllowed());
    // A fifth tween exceeds the capacity of 4 again, but ErrorsOnly holds the warning back.
    FloatTo(1, 1);
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
}

// The library's settings read right after an engine reset, before anything else of it is asked, are the
// defaults again, not the last run's.
TEST_F(TweeningTest, SettingsReadFirstAfterAnEngineResetAreTheDefaults) {
    Tweening::SetDefaultEase(Ease::Linear);
    Tweening::SetDefaultAutoKill(false);
    Tweening::SetLogBehaviour(TweenLogBehaviour::ErrorsOnly);
    Engine::Reset();
    Engine::Init();
    // This has to stay the first library call after the reset: it checks that a plain read notices
    // the reset by itself.
    EXPECT_EQ(Tweening::DefaultEase(), Ease::OutQuad);
    // An unset ease resolves to the current default: OutQuad gives 0.75 at 0.5, where a leftover
    // Linear would give 0.5.
    EXPECT_NEAR(EaseEvaluate(Ease::Unset, 0.5f), 0.75f, 1e-6);
    EXPECT_TRUE(Tweening::DefaultAutoKill());
    EXPECT_EQ(Tweening::LogBehaviour(), TweenLogBehaviour::Default);
    EXPECT_TRUE(Tweening::WarningsAllowed());
}

TEST_F(TweeningTest, AnEngineResetDropsTheTweensOfThePreviousRun) {
    int completed = 0;
    auto old = FloatTo(1, 0.2f).OnComplete([&] { ++completed; });
    Tweening::SetDefaultEase(Ease::Linear);
    Engine::Reset();
    Engine::Init();
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
    // A handle from before the reset can still be asked and reports an inactive tween.
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweening::DefaultEase(), Ease::OutQuad);
    // New tweens play again after the reset (the library installed its phase hook again).
    value = 0;
    FloatTo(1, 0.2f);
    Frames(3, 0.1f);
    EXPECT_EQ(value, 1);
    // The old tween was dropped without its OnComplete, and the new one has no callback to count.
    EXPECT_EQ(completed, 0);
}

// Gives the routine a component to run on.
struct Host : Component {};

TEST_F(TweeningTest, ARoutineWaitsForCompletionAndATaskEndsWithTheTween) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    auto tween = FloatTo(1, 0.3f);
    // The captures live in this lambda object, not in the coroutine's frame, so the lambda must
    // outlive the routine; a temporary called in place would leave it with dangling references.
    auto routine = [&]() -> Routine {
        co_await tween.WaitForCompletion();
        log.push_back("done at " + std::to_string(value));
    };
    host->StartRoutine(routine());
    auto task = tween.AsyncWaitForCompletion();
    Frames(2, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(task.IsCompleted());
    Frames(2, 0.1f);
    // The text shows that the end value was written before the wait ended; std::to_string prints
    // six decimals.
    EXPECT_EQ(log, std::vector<std::string>{"done at 1.000000"});
    EXPECT_TRUE(task.IsCompleted());

    // A killed tween ends the waits as well.
    auto killed = FloatTo(5, 10);
    auto killedTask = killed.AsyncWaitForCompletion();
    killed.Kill();
    // Completed by Kill itself, with no frame in between.
    EXPECT_TRUE(killedTask.IsCompleted());
    // An empty handle gives a finished task, so awaiting it does not hang.
    EXPECT_TRUE(Tween().AsyncWaitForCompletion().IsCompleted());
}

TEST_F(TweeningTest, ValueKindsRelativeSnappingAndCurves) {
    int count = 0;
    Tweening::To([&] { return count; }, [&](int v) { count = v; }, 10, 0.4f).SetEase(Ease::Linear);
    Vector3 position{1, 1, 1};
    // Relative, so the end is start plus (2, 0, 0), that is (3, 1, 1); a quarter of the way x is 1
    // + 0.5 = 1.5.
    Tweening::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{2, 0, 0}, 0.4f)
        .SetEase(Ease::Linear)
        .SetRelative();
    Color colour{1, 0.5f, 0.25f, 1};
    Tweening::ToAlpha([&] { return colour; }, [&](Color c) { colour = c; }, 0, 0.4f).SetEase(Ease::Linear);
    FloatTo(10, 0.4f).SetEase(Ease::Linear).SetSnapping();
    Frames(1, 0.1f);
    EXPECT_EQ(count, 3);  // 2.5 rounds away from zero
    EXPECT_NEAR(position.x, 1.5f, 1e-5);
    EXPECT_NEAR(colour.a, 0.75f, 1e-5);
    EXPECT_EQ(colour.g, 0.5f);
    // Snapping rounds a float tween's 2.5 to 3, like the int tween above.
    EXPECT_EQ(value, 3);
    Frames(3, 0.1f);
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(position == (Vector3{3, 1, 1}));
    EXPECT_EQ(colour.a, 0);

    value = 0;
    // Reaches 1 at half its time, so the tween is at its end value after 0.2 of 0.4 s; a linear
    // ease would give 2 there.
    AnimationCurve quick({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 1)});
    FloatTo(4, 0.4f).SetEase(quick);
    Frames(2, 0.1f);
    EXPECT_NEAR(value, 4, 1e-4);
}

TEST_F(TweeningTest, PauseRewindAndRestartAKeptTween) {
    // Without auto-kill the finished tween stays active, which Restart and Rewind below depend on;
    // it then has to be killed explicitly.
    auto t = FloatTo(1, 0.2f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(2, 0.1f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    Engine::Tick(0.1f);
    // The replay starts from the original 0, not from the 1 the finished tween left behind.
    EXPECT_NEAR(value, 0.5f, 1e-5);
    t.Pause();
    Engine::Tick(0.1f);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    EXPECT_FALSE(t.IsPlaying());
    t.Rewind();
    // Rewind writes the start value at once, without a tick.
    EXPECT_EQ(value, 0);
    t.Play();
    Frames(2, 0.1f);
    EXPECT_EQ(value, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());

    // The same by id.
    value = 0;
    FloatTo(1, 0.4f).SetEase(Ease::Linear).SetId("p");
    EXPECT_EQ(Tweening::Pause("p"), 1);
    Engine::Tick(0.1f);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(Tweening::IsTweening("p"));
    EXPECT_FALSE(Tweening::IsTweening("p", true));
    EXPECT_EQ(Tweening::TotalPlayingTweens(), 0);
    EXPECT_EQ(Tweening::Play("p"), 1);
    Engine::Tick(0.1f);
    // The paused frame did not count: one playing frame of 0.1 out of 0.4 s.
    EXPECT_NEAR(value, 0.25f, 1e-5);
    EXPECT_EQ(Tweening::Complete("p"), 1);
    EXPECT_EQ(value, 1);
    // Completing also killed it, since auto-kill is on here.
    EXPECT_FALSE(Tweening::IsTweening("p"));
}

TEST_F(TweeningTest, ALinkedObjectsDestructionKillsTheTween) {
    auto* go = GameObject::Create("Linked");
    int killed = 0;
    FloatTo(1, 1).SetLink(go).OnKill([&] { ++killed; });
    Engine::Tick(0.1f);
    Object::Destroy(go);  // gone at the end of the next frame
    Engine::Tick(0.1f);
    // Read only after the frame that destroys the object, because the tween may still write during
    // that frame.
    float before = value;
    Frames(2, 0.1f);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(value, before);
}

TEST_F(TweeningTest, ACallbackThatThrowsEndsOnlyItsOwnTween) {
    LogCapture log;
    float other = 0;
    Tweening::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.2f).SetEase(Ease::Linear);
    auto bad = FloatTo(1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    Frames(2, 0.1f);
    // The exception from the first update ended this tween and was logged, while the other one
    // played on to its end.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace wf
