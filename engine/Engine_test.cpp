/*
 * Checks the frame loop by letting components, routines, tasks and phase hooks log to a list while
 * whole frames run, then comparing that list with the expected order. The hook tests change the
 * hooks from inside a running pass. The last two tests compare game time with real time.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

std::vector<std::string> g_order;

class Phases : public Component {
public:
    bool asked = false;

protected:
    void Update() override {
        if (asked) return;
        asked = true;
        g_order.push_back("update");
        // The lambda captures nothing, so the routine can outlive the lambda object, which is gone
        // at the end of this statement.
        StartRoutine([]() -> Routine {
            co_await NextFrame{};
            g_order.push_back("routine");
        }());
        YieldingTask();
    }
    void LateUpdate() override {
        // Late updates run in the first frame as well; logging only the second keeps the first
        // frame's list to "update".
        if (Time::FrameCount() == 2) g_order.push_back("late");
    }
    void OnDestroy() override { g_order.push_back("destroy"); }

private:
    Task<void> YieldingTask() {
        co_await Yield();
        g_order.push_back("continuation@" + std::to_string(Time::FrameCount()));
    }
};

class EngineLoopTest : public testing::EngineTest {};

TEST_F(EngineLoopTest, OneFrameRunsItsPhasesInOrder) {
    g_order.clear();
    auto* p = GameObject::Create("P")->AddComponent<Phases>();
    Frames(1);
    EXPECT_EQ(g_order, std::vector<std::string>{"update"})
        << "a yielded continuation never runs in the same frame";
    int hook = Engine::AddPhaseHook(EnginePhase::EndOfFrame, [] {
        if (Time::FrameCount() == 2) g_order.push_back("end-of-frame");
    });
    // Only marks the object: it still goes through the next frame, and OnDestroy comes after that
    // frame's end-of-frame hooks.
    Object::Destroy(p->gameObject());
    Frames(1);
    Engine::RemovePhaseHook(hook);
    EXPECT_EQ(g_order, (std::vector<std::string>{"update", "routine", "continuation@2", "late",
                                                 "end-of-frame", "destroy"}));
}

// A pass runs a phase's hooks as they stood when it began, in the order they were added, however many.
TEST_F(EngineLoopTest, APhasePassRunsItsHooksAsTheyStoodWhenItBegan) {
    std::vector<std::string> heard;
    std::vector<int> ids;
    int added = 0;
    // The first removes the last and adds one; ten in all, more than a pass keeps on the stack.
    ids.push_back(Engine::AddPhaseHook(EnginePhase::Tweens, [&] {
        heard.push_back("h0");
        // True in the first pass only, so the swap happens once.
        if (added++ == 0) {
            // All ten hooks are registered before the first pass, so the last id is that of h9.
            Engine::RemovePhaseHook(ids.back());
            ids.push_back(Engine::AddPhaseHook(EnginePhase::Tweens, [&] { heard.push_back("new"); }));
        }
    }));
    // With h0 this makes ten: a pass keeps eight in its fixed array, so h8 and h9 take the heap
    // path.
    for (int i = 1; i < 10; ++i)
        ids.push_back(Engine::AddPhaseHook(EnginePhase::Tweens,
                                           [&heard, i] { heard.push_back("h" + std::to_string(i)); }));
    // Added last yet heard first, because the phase decides before the order of adding.
    Engine::AddPhaseHook(EnginePhase::Input, [&] { heard.push_back("input"); });
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"input", "h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9"}))
        << "the removed one still runs in the pass it was removed in, the added one waits";
    heard.clear();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"input", "h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8",
                                               "new"}));
    // The id of h9 is still in the list; removing an id that has no hook left changes nothing.
    for (int id : ids) Engine::RemovePhaseHook(id);
}

// A pass holds its hooks without owning them: one removed while it runs (itself, here) must live on
// until the pass is over, and go then.
TEST_F(EngineLoopTest, AHookRemovedDuringAPassLivesUntilThePassEnds) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    int id = 0;
    int runs = 0;
    bool aliveAfterRemoval = false;
    // Captures the token by value, so after the reset below the hook is its only owner and the
    // weak pointer tells whether the hook still lives.
    id = Engine::AddPhaseHook(EnginePhase::EndOfFrame, [&id, &runs, &aliveAfterRemoval, &watch, token] {
        ++runs;
        Engine::RemovePhaseHook(id);
        aliveAfterRemoval = !watch.expired();
    });
    token.reset();
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(aliveAfterRemoval) << "the removed hook was released while it ran";
    EXPECT_TRUE(watch.expired()) << "the removed hook outlived its pass";
    Frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(EngineLoopTest, DelaysFollowSimulatedRealTimeEvenWhenGameTimeStops) {
    Time::SetTimeScale(0);
    bool done = false;
    // The closure needs a name that outlives the task: the coroutine reaches its captures through
    // it after each resume.
    auto wait = [&]() -> Task<void> {
        co_await Delay(500);
        done = true;
    };
    Task<void> t = wait();
    // At 1/60 s a frame, 29 frames make about 483 ms and the 30th reaches 500.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(EngineLoopTest, ASlowFrameAdvancesGameTimeByAtMostAThirdOfASecond) {
    // Game time takes min(2, 1/3) of this frame, while the real-time clock takes the full 2 s.
    Frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Engine::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

}  // namespace
}  // namespace wf
